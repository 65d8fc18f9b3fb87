// The decoders of the ancillary extractors' and inserters' registers. Most serve several registers of a block.
#include <algorithm>

#include "regdb/decoders/decoded_lines.h"
#include "regdb/decoders/decoders.h"
#include "regdb/fields/anc_fields.h"

namespace {

// Takes the place of a label, or of the whole text, when a decoder is given a register it doesn't
// serve.
constexpr char kOtherRegisterText[] = "Invalid register type";

// A register with a number in each half.
struct NumberPair {
    // The lookup compares this field's register alone, so both fields of a row have to lie in the
    // same register.
    ShownField low;
    ShownField high;
};

constexpr NumberPair kExtractorPairs[] = {
    {kAncExtractorField1Cutoff, kAncExtractorField2Cutoff},
    {kAncExtractorField1Blanking, kAncExtractorField2Blanking},
    {kAncExtractorFieldIdRises, kAncExtractorFieldIdFalls},
    {kAncExtractorField1AnalogStart, kAncExtractorField2AnalogStart},
};

constexpr NumberPair kInserterPairs[] = {
    {kAncInserterField1Bytes, kAncInserterField2Bytes},
    {kAncInserterHancPixelDelay, kAncInserterVancPixelDelay},
    {kAncInserterField1FirstActive, kAncInserterField2FirstActive},
    {kAncInserterActivePixels, kAncInserterTotalPixels},
    {kAncInserterFieldIdRises, kAncInserterFieldIdFalls},
    {kAncInserterField1ChromaBlankStart, kAncInserterField2ChromaBlankStart},
};

// Picks the row by the register's offset within its block, so that one row serves the matching
// register of other blocks too, then shows the two fields as two lines. Without a matching row the
// value isn't decoded at all.
std::string NumberPairText(std::span<const NumberPair> pairs, uint32_t number, uint32_t value) {
    const auto pair = std::ranges::find_if(pairs, [number](const NumberPair& pair) {
        return OffsetInBlock(pair.low.registerNumber) == OffsetInBlock(number);
    });
    if (pair == pairs.end()) return kOtherRegisterText;
    DecodedLines lines(value);
    lines.AddField(pair->low);
    lines.AddField(pair->high);
    return lines.Text();
}

// Both kinds of control register begin with these.
void AddAncSpaces(DecodedLines& lines) {
    lines.AddFields({kAncHancLumaEnable, kAncVancLumaEnable, kAncHancChromaEnable, kAncVancChromaEnable});
}

}  // namespace

std::string RegisterExpert::DecodeAncExtControlReg::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    AddAncSpaces(lines);
    lines.AddFields({kAncExtractorProgressive, kAncExtractorSynchronise, kAncExtractorDisabled,
                     kAncExtractorSdDemultiplex, kAncExtractorMetadataFromMsbs});
    return lines.Text();
}

std::string RegisterExpert::DecodeAncExtFieldLinesReg::DecodeValue(uint32_t number, uint32_t value,
                                                                   ZYL4DeviceID) const {
    return NumberPairText(kExtractorPairs, number, value);
}

std::string RegisterExpert::DecodeAncExtStatusReg::DecodeValue(uint32_t number, uint32_t value, ZYL4DeviceID) const {
    static constexpr std::string_view kLabels[] = {"Total bytes: ", "Total F1 bytes: ", "Total F2 bytes: "};
    // The labels follow the registers' order: one past kExtractorTotalStatus gives "Total F1
    // bytes: ". An offset below it wraps to a huge unsigned index, which TextAt answers with an
    // empty view as it does an index past the end.
    const std::string_view label = TextAt(kLabels, OffsetInBlock(number) - kExtractorTotalStatus);
    DecodedLines lines(value);
    // An unknown register still gets its count and overrun lines, with the fallback text in the
    // label's place.
    lines.Add(label.empty() ? kOtherRegisterText : label, kAncExtractorStatusBytes.ValueIn(value));
    lines.AddField(kAncExtractorOverrun);
    return lines.Text();
}

std::string RegisterExpert::DecodeAncExtIgnoreDIDReg::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    // The least significant byte comes first: 0x04030201 lists 01, 02, 03, 04.
    const auto did = [value](unsigned place) { return Hex(ByteOf(value, place), 2); };
    return Concat("Ignoring DIDs ", did(0), ", ", did(1), ", ", did(2), ", ", did(3));
}

// The value goes unused, since its bits stand for lines rather than for fields; the text only
// tells which field and stream this register covers.
std::string RegisterExpert::DecodeAncExtAnalogFilterReg::DecodeValue(uint32_t number, uint32_t, ZYL4DeviceID) const {
    static constexpr std::string_view kStreams[] = {"F1 Y", "F2 Y", "F1 C", "F2 C"};
    // Table order is register order, so two past kExtractorField1AnalogLuma is "F1 C".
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
    lines.AddFields({kAncInserterPayloadLuma, kAncInserterPayloadChroma, kAncInserterPayloadField1,
                     kAncInserterPayloadField2, kAncInserterProgressive, kAncInserterDisabled,
                     kAncInserterSdPacketSplit});
    return lines.Text();
}

std::string RegisterExpert::DecodeAncInsChromaBlankReg::DecodeValue(uint32_t number, uint32_t, ZYL4DeviceID) const {
    static constexpr std::string_view kFields[] = {"F1", "F2"};
    // Only two offsets match; any other, lower ones included, ends at the fallback text.
    const std::string_view field = TextAt(kFields, OffsetInBlock(number) - kInserterField1ChromaBlanking);
    if (field.empty()) return kOtherRegisterText;
    return Concat("Each 1 bit specifies if chroma in ", field, " should be blanked or passed thru");
}
