// The system's own words for its error numbers.
#pragma once

#include <cstdint>
#include <string>

// The message for a Win32, Winsock or COM error number in the default language. Empty for a number that has none.
std::string SystemMessageText(uint32_t error);

// The same without its closing full stop and line end.
std::string SystemErrorText(uint32_t error);
