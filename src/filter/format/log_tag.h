// The filter's parts carry bracketed tags, such as "[Vid Cont 0012FF40]", that tell instances apart in a debugger.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/system/text.h"

inline std::string AddressText(const void* address) {
    return Hex(reinterpret_cast<uintptr_t>(address), 2 * sizeof address);
}
