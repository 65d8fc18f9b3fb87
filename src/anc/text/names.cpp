/*
 * Turns enumeration values, line numbers, horizontal offsets and identifier pairs into text. Each
 * enumeration has a constant table indexed by its numeric value, and one bounds-checked lookup
 * serves them all. Positions go through a switch that picks out the special values before the rest
 * are formatted as numbers. Nothing here changes state, so the functions can be called in any
 * order.
 */
#include "anc/text/names.h"

#include <span>

#include "anc/packet/location.h"
#include "foundation/system/text.h"

namespace {

struct ValueTexts {
    std::string_view compact;
    std::string_view full;
};

// The row number is the enumerator's value, here and in the tables below. A new enumerator needs
// its row at the matching position, or the texts after it shift to the wrong values.
constexpr ValueTexts kBufferFormatTexts[] = {
    {"UNK", "QORAncillaryBufferFormat_Unknown"},
    {"FBVANC", "QORAncillaryBufferFormat_FBVANC"},
    {"SDI", "QORAncillaryBufferFormat_SDI"},
    {"RTP", "QORAncillaryBufferFormat_RTP"},
};

constexpr ValueTexts kChannelTexts[] = {
    {"C", "QORAncillaryDataChannel_C"},
    {"Y", "QORAncillaryDataChannel_Y"},
};

constexpr ValueTexts kCodingTexts[] = {
    {"Dig", "QORAncillaryDataCoding_Digital"},
    {"Ana", "QORAncillaryDataCoding_Raw"},
    {"???", "QORAncillaryDataCoding_Unknown"},
};

constexpr ValueTexts kLinkTexts[] = {
    {"A", "QORAncillaryDataLink_A"},
    {"B", "QORAncillaryDataLink_B"},
};

constexpr ValueTexts kStreamTexts[] = {
    {"DS1", "QORAncillaryDataStream_1"},
    {"DS2", "QORAncillaryDataStream_2"},
    {"DS3", "QORAncillaryDataStream_3"},
    {"DS4", "QORAncillaryDataStream_4"},
};

std::string_view TextOf(std::span<const ValueTexts> texts, uint32_t value, bool compact) {
    // The value arrives as unsigned, so a negative one becomes very large and also ends here with
    // the empty text.
    if (value >= texts.size()) return {};
    return compact ? texts[value].compact : texts[value].full;
}

}  // namespace

std::string_view QORAncillaryBufferFormatToString(QORAncillaryBufferFormat format, bool compact) {
    return TextOf(kBufferFormatTexts, format, compact);
}

std::string_view QORAncillaryDataChannelToString(QORAncillaryDataChannel channel, bool compact) {
    return TextOf(kChannelTexts, channel, compact);
}

std::string_view QORAncillaryDataCodingToString(QORAncillaryDataCoding coding, bool compact) {
    return TextOf(kCodingTexts, coding, compact);
}

std::string_view QORAncillaryDataLinkToString(QORAncillaryDataLink link, bool compact) {
    // The link is checked before the lookup, so an invalid one gives "?" in both the compact and
    // the full form.
    return IsValidAncLink(link) ? TextOf(kLinkTexts, link, compact) : "?";
}

std::string_view QORAncillaryDataStreamToString(QORAncillaryDataStream stream, bool compact) {
    return TextOf(kStreamTexts, stream, compact);
}

std::string QORAncLineNumberToString(uint16_t line) {
    switch (line) {
        case kAncLineAnyVanc: return "VANC";
        case kAncLineUnspecified: return "UNSP";
        case kAncLineOverflow: return "OVFL";
        case kAncLineUnknown: return "UNKN";
        default: return Concat('L', line);
    }
}

std::string QORAncHorizOffsetToString(uint16_t offset) {
    // The mask is applied here and again in the default case, so bits outside it change neither
    // the choice of a special name nor the number shown.
    switch (offset & kAncOffsetMask) {
        case kAncOffsetHanc: return "HANC";
        case kAncOffsetVanc: return "VANC";
        case kAncOffsetUnspecified: return "UNSP";
        case kAncOffsetOverflow: return "OVFL";
        case kAncOffsetUnknown: return "UNKN";
        default: return Concat('+', offset & kAncOffsetMask);
    }
}

std::ostream& QORAncPrintIdentifierPair(std::ostream& stream, const std::array<uint8_t, 2>& didAndSdid) {
    return stream << 'x' << Hex(didAndSdid[0], 2) << 'x' << Hex(didAndSdid[1], 2);
}
