// The decoders of the ancillary extractors' and inserters' registers. Most serve several registers of a block.
#include <algorithm>

#include "regdb/decoders/decoded_lines.h"
#include "regdb/decoders/decoders.h"
#include "regdb/register_blocks.h"

namespace {

constexpr char kOtherRegisterText[] = "Invalid register type";

constexpr std::string_view kSynchronizations[] = {"field", "frame", "immediate", "unknown"};

// A register with a number in each half.
struct NumberPair {
    uint32_t offset;
    std::string_view lowLabel;
    unsigned lowLastBit;
    std::string_view highLabel;
    unsigned highLastBit;
};

constexpr NumberPair kExtractorPairs[] = {
    {kExtractorCutoffLines, "F1 cutoff line: ", 10, "F2 cutoff line: ", 26},
    {kExtractorBlankingLines, "F1 VBL start line: ", 10, "F2 VBL start line: ", 26},
    {kExtractorFieldIdLines, "Field ID high on line: ", 10, "Field ID low on line: ", 26},
    {kExtractorAnalogStartLines, "F1 analog start line: ", 10, "F2 analog start line: ", 26},
};

constexpr NumberPair kInserterPairs[] = {
    {kInserterFieldBytes, "F1 byte count: ", 15, "F2 byte count: ", 31},
    {kInserterPixelDelay, "HANC pixel delay: ", 9, "VANC pixel delay: ", 26},
    {kInserterActiveStart, "F1 first active line: ", 10, "F2 first active line: ", 26},
    {kInserterPixelsPerLine, "Active line length: ", 10, "Total line length: ", 27},
    {kInserterFieldIdLines, "Field ID high on line: ", 10, "Field ID low on line: ", 26},
    {kInserterChromaBlankLines, "F1 chroma blnk start line: ", 10, "F2 chroma blnk start line: ", 26},
};

std::string NumberPairText(std::span<const NumberPair> pairs, uint32_t number, uint32_t value) {
    const auto pair = std::ranges::find(pairs, OffsetInBlock(number), &NumberPair::offset);
    if (pair == pairs.end()) return kOtherRegisterText;
    DecodedLines lines(value);
    lines.AddNumber(pair->lowLabel, 0, pair->lowLastBit);
    lines.AddNumber(pair->highLabel, 16, pair->highLastBit);
    return lines.Text();
}

// Both kinds of control register begin with these.
void AddAncSpaces(DecodedLines& lines) {
    lines.AddFlag("HANC Y enable: ", 0, kYOrN);
    lines.AddFlag("VANC Y enable: ", 4, kYOrN);
    lines.AddFlag("HANC C enable: ", 8, kYOrN);
    lines.AddFlag("VANC C enable: ", 12, kYOrN);
}

}  // namespace

std::string RegisterExpert::DecodeAncExtControlReg::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    AddAncSpaces(lines);
    lines.AddFlag("Progressive video: ", 16, kYOrN);
    lines.AddChoice("Synchronize: ", 24, 25, kSynchronizations);
    lines.AddFlag("Memory writes: ", 28, kDisabledOrEnabled);
    lines.AddFlag("SD Y+C Demux: ", 30, kEnabledOrDisabled);
    lines.AddFlag("Metadata from: ", 31, {"LSBs", "MSBs"});
    return lines.Text();
}

std::string RegisterExpert::DecodeAncExtFieldLinesReg::DecodeValue(uint32_t number, uint32_t value,
                                                                   ZYL4DeviceID) const {
    return NumberPairText(kExtractorPairs, number, value);
}

std::string RegisterExpert::DecodeAncExtStatusReg::DecodeValue(uint32_t number, uint32_t value, ZYL4DeviceID) const {
    static constexpr std::string_view kLabels[] = {"Total bytes: ", "Total F1 bytes: ", "Total F2 bytes: "};
    const std::string_view label = TextAt(kLabels, OffsetInBlock(number) - kExtractorTotalStatus);
    DecodedLines lines(value);
    lines.AddNumber(label.empty() ? kOtherRegisterText : label, 0, 15);
    lines.AddFlag("Overrun: ", 28, kYOrN);
    return lines.Text();
}

std::string RegisterExpert::DecodeAncExtIgnoreDIDReg::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    const auto did = [value](unsigned place) { return Hex(ByteOf(value, place), 2); };
    return Concat("Ignoring DIDs ", did(0), ", ", did(1), ", ", did(2), ", ", did(3));
}

std::string RegisterExpert::DecodeAncExtAnalogFilterReg::DecodeValue(uint32_t number, uint32_t, ZYL4DeviceID) const {
    static constexpr std::string_view kStreams[] = {"F1 Y", "F2 Y", "F1 C", "F2 C"};
    const std::string_view stream = TextAt(kStreams, OffsetInBlock(number) - kExtractorField1AnalogLuma);
    if (stream.empty()) return kOtherRegisterText;
    return Concat("Each 1 bit specifies capturing ", stream, " line as analog, else digital");
}

std::string RegisterExpert::DecodeAncInsValuePairReg::DecodeValue(uint32_t number, uint32_t value, ZYL4DeviceID) const {
    return NumberPairText(kInserterPairs, number, value);
}

std::string RegisterExpert::DecodeAncInsControlReg::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    AddAncSpaces(lines);
    lines.AddFlag("Payload Y insert: ", 16, kYOrN);
    lines.AddFlag("Payload C insert: ", 17, kYOrN);
    lines.AddFlag("Payload F1 insert: ", 20, kYOrN);
    lines.AddFlag("Payload F2 insert: ", 21, kYOrN);
    lines.AddFlag("Progressive video: ", 24, kYOrN);
    lines.AddFlag("Memory reads: ", 28, kDisabledOrEnabled);
    lines.AddFlag("SD Packet Split: ", 31, kEnabledOrDisabled);
    return lines.Text();
}

std::string RegisterExpert::DecodeAncInsChromaBlankReg::DecodeValue(uint32_t number, uint32_t, ZYL4DeviceID) const {
    static constexpr std::string_view kFields[] = {"F1", "F2"};
    const std::string_view field = TextAt(kFields, OffsetInBlock(number) - kInserterField1ChromaBlanking);
    if (field.empty()) return kOtherRegisterText;
    return Concat("Each 1 bit specifies if chroma in ", field, " should be blanked or passed thru");
}
