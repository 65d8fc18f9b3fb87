// The message box that reports a failed call.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>

constexpr size_t kMaxErrorTextLength = 1023;

// The message and, for a result other than S_OK, the system's text and "Error 0x..." on lines of their own. An insert
// replaces each "%1" of the system's text. What does not fit is cut from before the last line.
std::string ComposeErrorText(std::string_view message, HRESULT result, std::string systemText,
                             const char* insert = nullptr);

// Type 0 takes the icon that suits the result. The active window stands in for an owner that is gone.
void ShowErrorBox(HWND owner, std::string_view message, const char* caption, HRESULT result, UINT type = 0,
                  const char* insert = nullptr);
