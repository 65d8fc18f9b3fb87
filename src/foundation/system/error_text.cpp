#include "foundation/system/error_text.h"

#include <windows.h>

#include <string_view>

std::string SystemErrorText(uint32_t error) {
    char buffer[512];
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                                        MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), buffer, sizeof(buffer), nullptr);
    const std::string_view text(buffer, length);
    return std::string(text.substr(0, text.find(".\r")));
}
