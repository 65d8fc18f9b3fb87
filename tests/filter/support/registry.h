// Looking into the registry.
#pragma once

#include <windows.h>

#include <array>
#include <optional>
#include <string>

#include "filter/com/registry_key.h"

inline bool RegistryKeyExists(HKEY root, const std::wstring& path) {
    return RegistryKey().Open(root, path, KEY_READ) == ERROR_SUCCESS;
}

// A string value of the key; its default value when no name is given.
inline std::optional<std::wstring> RegistryText(HKEY root, const std::wstring& path, const wchar_t* name = nullptr) {
    std::array<wchar_t, 1024> text{};
    DWORD size = sizeof text;
    if (RegGetValueW(root, path.c_str(), name, RRF_RT_REG_SZ, nullptr, text.data(), &size) != ERROR_SUCCESS) return {};
    return text.data();
}
