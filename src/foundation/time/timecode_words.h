// One RP-188 timecode as the hardware and the driver carry it.
#pragma once

#include <cstdint>

struct ZYL4TimecodeWords {
    static constexpr uint32_t kInvalidWord = 0xFFFFFFFF;

    uint32_t dbb = kInvalidWord;  // distributed binary bits
    uint32_t low = kInvalidWord;
    uint32_t high = kInvalidWord;

    // Only three words of all ones mean "no timecode"; all zeros are midnight.
    constexpr bool IsValid() const { return dbb != kInvalidWord || low != kInvalidWord || high != kInvalidWord; }

    bool operator==(const ZYL4TimecodeWords&) const = default;
};
static_assert(sizeof(ZYL4TimecodeWords) == 12);
