// The decoders of the video mixers' registers.
#include "foundation/video/line_fills.h"
#include "regdb/decoders/decoded_lines.h"
#include "regdb/decoders/decoders.h"
#include "regdb/fields/mixer_fields.h"

namespace {

// The field without its fraction bits, then those bits alone.
std::string SplitFieldText(uint32_t field) {
    // Covers the lowest kMixerSplitFractionBits bits, of which there must be at least one.
    const uint32_t fraction = BitMask(0, kMixerSplitFractionBits - 1);
    // The upper part is masked, not shifted down, so the two hexadecimal numbers add up to the
    // field as stored.
    return Hex(field & ~fraction, 4) + " " + Hex(field & fraction, 4);
}

}  // namespace

// All lines come from the field definitions, so a label is changed there and not here.
std::string RegisterExpert::DecodeVidProcControl::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    lines.AddFields({kMixerMode, kMixerForegroundControl, kMixerBackgroundControl, kMixerVancFromForeground,
                     kMixerForegroundMatte, kMixerBackgroundMatte, kMixerOutOfSync, kMixerVideoLimiting,
                     kMixerSplitStandard});
    return lines.Text();
}

std::string RegisterExpert::DecodeSplitControl::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    // Start and slope bypass AddField because both are fixed-point numbers, to be shown in two
    // parts.
    lines.Add(kMixerSplitStart.label, SplitFieldText(kMixerSplitStart.ValueIn(value)));
    lines.Add(kMixerSplitSlope.label, SplitFieldText(kMixerSplitSlope.ValueIn(value)));
    lines.AddField(kMixerSplitVertical);
    return lines.Text();
}

std::string RegisterExpert::DecodeFlatMatteValue::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    lines.Add(kMixerMatteCb.label, Hex(kMixerMatteCb.ValueIn(value), 3));
    // Luma is stored as a distance above black, so the black level is added back and a stored 0
    // reads as kBlackLuma10Bit. The chroma values are stored whole and get no offset.
    lines.Add(kMixerMatteY.label, Hex(kMixerMatteY.ValueIn(value) + kBlackLuma10Bit, 3));
    lines.Add(kMixerMatteCr.label, Hex(kMixerMatteCr.ValueIn(value), 3));
    return lines.Text();
}
