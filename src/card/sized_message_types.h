// What callers hand to the driver's sized messages. The card places these and returns them; only the driver knows what
// they mean.
#pragma once

#include <array>
#include <cstdint>

using ZYL4SizedBlock1 = std::array<uint8_t, 380>;
using ZYL4SizedBlock3 = std::array<uint8_t, 176>;
using ZYL4SizedBlock5 = std::array<uint8_t, 1128>;
using ZYL4SizedBlock6 = std::array<uint8_t, 2600>;

using ZYL4SizedMessageWords = std::array<uint32_t, 15>;
