#include "foundation/system/error_text.h"

#include <windows.h>

std::string SystemMessageText(uint32_t error) {
    char buffer[1024];
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                                        MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), buffer, sizeof(buffer), nullptr);
    return {buffer, length};
}

std::string SystemErrorText(uint32_t error) {
    const std::string text = SystemMessageText(error);
    return text.substr(0, text.find(".\r"));
}
