// The system's own words for its error numbers.
#pragma once

#include <cstdint>
#include <string>

// The message for a Win32 or Winsock error number in the default language, without its closing full stop and line end.
// Empty for a number that has none.
std::string SystemErrorText(uint32_t error);
