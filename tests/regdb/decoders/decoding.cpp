/*
 * Turns decoder text into lines and finds, by flipping each of the 32 bits in turn and decoding
 * again, which bits each line depends on. A bit whose flip changes nothing for this value is not
 * shown, even if the decoder reads it.
 */
#include "tests/regdb/decoders/decoding.h"

#include <bit>

#include "foundation/system/bits.h"
#include "foundation/system/text.h"

namespace {

// Each pass takes the lowest run of set bits and clears it: 0x00400007 becomes 0-2,22. A zero mask
// gives an empty text.
std::string BitRangesText(uint32_t mask) {
    std::string text;
    while (mask != 0) {
        const unsigned first = std::countr_zero(mask);
        const unsigned last = first + std::countr_one(mask >> first) - 1;
        text += Concat(text.empty() ? "" : ",", first, last > first ? Concat("-", last) : "");
        mask &= ~BitMask(first, last);
    }
    return text;
}

Lines SplitLines(const std::string& text) {
    if (text.empty()) return {};
    Lines lines(1);
    for (char character : text) {
        if (character == '\n') {
            lines.emplace_back();
        } else {
            lines.back() += character;
        }
    }
    return lines;
}

}  // namespace

Lines Decode(uint32_t number, uint32_t value, ZYL4DeviceID deviceID) {
    return SplitLines(RegisterExpert::DecodeRegisterValue(number, value, deviceID));
}

Lines Layout(uint32_t number, uint32_t value, ZYL4DeviceID deviceID) {
    Lines lines = Decode(number, value, deviceID);
    std::vector<uint32_t> masks(lines.size());
    for (unsigned bit = 0; bit < 32; ++bit) {
        const Lines flipped = Decode(number, value ^ BitMask(bit), deviceID);
        // at() throws if a flip leaves fewer lines, so Layout needs values whose line count does
        // not shrink.
        for (size_t i = 0; i < lines.size(); ++i) masks[i] = WithBit(masks[i], bit, flipped.at(i) != lines[i]);
    }
    for (size_t i = 0; i < lines.size(); ++i) lines[i] = Concat("[", BitRangesText(masks[i]), "] ", lines[i]);
    return lines;
}
