// Names of filters and pins on their way to COM callers.
#pragma once

#include <windows.h>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// DirectShow's name fields hold this many characters and a terminator.
constexpr size_t kMaxNameLength = 127;

// Convert from and to the thread's ANSI code page.
std::wstring WidenText(std::string_view text);
std::string NarrowText(std::wstring_view text);

// Cuts the name to fit and always terminates it.
void CopyName(std::wstring_view name, std::span<wchar_t> field);

// A copy in task memory, for the caller to free.
HRESULT CopyToTaskMemory(std::wstring_view text, LPWSTR* out);
