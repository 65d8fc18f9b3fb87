// The interpreter of the registry scripts (.rgs) in resources/.
//
//     script = { root "{" { entry } "}" }            root is HKCR or HKCU
//     entry  = "val" name "=" "s" text
//            | [ "NoRemove" | "ForceRemove" ] name [ "=" "s" text ] [ "{" { entry } "}" ]
//
// Tokens are separated by white space or enclosed in single quotes, in which '' stands for one quote.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>

// What %NAME% stands for in a name or text. Replacing follows parsing, so a value cannot change the script's structure.
using ScriptReplacements = std::map<std::wstring, std::wstring, std::less<>>;

// Installing writes the keys and values, after deleting each ForceRemove key with all it holds. Removing deletes the
// ForceRemove keys whole and the other keys once they have no subkeys left, and spares the NoRemove keys; what is
// already gone is no failure. A malformed script gives DISP_E_EXCEPTION before anything is touched.
HRESULT RunRegistryScript(std::wstring_view script, bool install, const ScriptReplacements& replacements);
