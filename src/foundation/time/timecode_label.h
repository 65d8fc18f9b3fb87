// The hours, minutes, seconds and frames of a timecode, as text and as the BCD digits of RP-188 words.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/time/timecode_words.h"

// In the low word.
inline constexpr unsigned kRP188DropFrameBit = 10;

bool RP188DropFrameBit(const ZYL4TimecodeWords& words);

struct TimecodeLabel {
    // Reads two digits at each of the offsets 0, 3, 6 and 9; the separators may be any characters.
    static std::optional<TimecodeLabel> FromText(std::string_view text);

    // "01:02:03:04", or "01:02:03;04" for drop-frame.
    std::string ToText(bool dropFrame) const;

    static TimecodeLabel FromWords(const ZYL4TimecodeWords& words);

    // Every bit but the digits is 0.
    ZYL4TimecodeWords ToWords() const;

    // Drop-frame counting omits the first labels of every minute but each tenth. Moves such a label to the first one
    // that exists.
    void SkipDroppedLabels(uint32_t droppedPerMinute);

    uint32_t hours = 0;
    uint32_t minutes = 0;
    uint32_t seconds = 0;
    uint32_t frames = 0;
};
