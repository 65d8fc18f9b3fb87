// The decoders of the HDMI control and status registers and of the HDMI output's HDR metadata.
#include <algorithm>

#include "foundation/codes/audio_codes.h"
#include "foundation/codes/video_codes.h"
#include "foundation/models/capabilities.h"
#include "foundation/video/hdr.h"
#include "regdb/decoders/decoded_lines.h"
#include "regdb/decoders/decoders.h"
#include "regdb/fields/hdmi_fields.h"
#include "regdb/register_numbers.h"

namespace {

// The position in the table is the standard's code in the register, so entries must not be
// reordered. The generations part at code 5: "SXGA" here, "1556i" in the next table.
constexpr std::string_view kGeneration1OutputStandards[] = {"1080i", "720p", "480i", "576i", "1080p", "SXGA"};
constexpr std::string_view kLaterOutputStandards[] = {"1080i", "720p",     "480i",     "576i", "1080p",
                                                      "1556i", "2Kx1080p", "2Kx1080i", "UHD",  "4K"};
// Serves every HDMI generation; DecodeHDMIInputStatus only changes the field from which the index
// is read.
constexpr std::string_view kInputStandards[] = {"1080i", "720p",    "480i",    "576i",  "1080p",
                                                "SXGA",  "2K1080p", "2K1080i", "3840p", "4096p"};
// Indexed by the EOTF code of CTA-861.3. DecodeHDMIOutHDRControl limits its index by the size of
// this table.
constexpr std::string_view kEotfs[] = {"Trad Gamma SDR", "Trad Gamma HDR", "SMPTE ST 2084", "HLG"};

// The units of CTA-861.3.
constexpr double kChromaticityUnit = 0.00002;
// Applies to the minimum alone. The maximum luminance and the light levels are in whole candelas
// per square metre and are printed unscaled.
constexpr double kMinimumLuminanceUnit = 0.0001;

// What the HDMI hardware makes of the code, and the card's own text for it where that differs.
std::string OutputStandardText(uint32_t standard, uint32_t generation) {
    // Stays empty for a generation of 0, which matches neither table; the card's text then stands
    // alone in its brackets.
    std::string_view hdmiText;
    if (generation == 1) hdmiText = TextAt(kGeneration1OutputStandards, standard);
    if (generation >= 2) hdmiText = TextAt(kLaterOutputStandards, standard);

    // The same code is looked up in the card's own list of standards. If both texts agree, one is
    // shown; if not, the HDMI text comes first and the card's follows in brackets.
    const std::string cardText = DisplayTextOf(StandardCodeText, standard);
    return hdmiText == cardText ? cardText : Concat(hdmiText, " (", cardText, ")");
}

// A field of 5 reads "5 (0x0005)".
std::string DecimalThenHex(uint32_t field) { return Concat(field, " (", Hex0x(field, 4), ")"); }

std::string HdrNumberText(double number) { return Fixed(number, 5, 7); }

// A field of 15635 gives 0.31270. One above the maximum is no coordinate, so its raw hexadecimal
// digits are shown with a mark instead of a scaled number.
std::string ChromaticityText(uint32_t field) {
    return field <= ZYL4HdrRegRecord::kMaxChromaticity ? HdrNumberText(field * kChromaticityUnit)
                                                       : Hex(field, 4) + "(invalid)";
}

}  // namespace

// The standard is added by hand because its text depends on the card's HDMI generation; the other
// fields read the same on every card.
std::string RegisterExpert::DecodeHDMIOutputControl::DecodeValue(uint32_t, uint32_t value,
                                                                 ZYL4DeviceID deviceID) const {
    DecodedLines lines(value);
    lines.Add(kHdmiOutStandard.label,
              OutputStandardText(kHdmiOutStandard.ValueIn(value), ZYL4DeviceHDMIGeneration(deviceID)));
    lines.AddFields({kHdmiOutRgb, kHdmiOutFrameRate, kHdmiOutProgressive, kHdmiOutAtLeast10Bit, kHdmiOut444,
                     kHdmiOutBitDepth, kHdmiOutSourceSampling, kHdmiOutSourceBitDepth, kHdmiOutFullRange,
                     kHdmiOutEightAudioChannels, kHdmiOutDvi});
    // Loopback runs from an HDMI input to an HDMI output, so the line is left out unless the card
    // has both.
    if (ZYL4DeviceCountOfHDMIIn(deviceID) > 0 && ZYL4DeviceCountOfHDMIOut(deviceID) > 0) {
        lines.AddField(kHdmiOutAudioLoopback);
    }
    return lines.Text();
}

std::string RegisterExpert::DecodeHDMIInputStatus::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID deviceID) const {
    // The standard lies in a different field on cards below generation 2. Reading the wrong one
    // would still give a number, and so a plausible but false name.
    const RegisterField& standardField =
        ZYL4DeviceHDMIGeneration(deviceID) < 2 ? kHdmiInStandardGeneration1 : kHdmiInStandard;
    const std::string_view rate = TextAt(kHdmiRates, kHdmiInFrameRate.ValueIn(value));

    DecodedLines lines(value);
    lines.AddFields({kHdmiInLocked, kHdmiInStable, kHdmiInRgb, kHdmiIn10Bit, kHdmiInTwoAudioChannels,
                     kHdmiInProgressive, kHdmiInHighDefinition});
    lines.Add("Video Standard: ", TextAt(kInputStandards, standardField.ValueIn(value)));
    lines.AddField(kHdmiInDvi);
    // An empty rate text is replaced, so that the line does not end after its label.
    lines.Add("Video Rate : ", rate.empty() ? "invalid" : rate);
    return lines.Text();
}

// The AddFields calls are split around the three fields that need a text of their own: the audio
// pair, the audio system and the pair within its half. The lines appear in the order of the calls,
// so a new field goes where its line should stand.
std::string RegisterExpert::DecodeHDMIInputControl::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    lines.AddFields({kHdmiInEdidWriteEnable, kHdmiOutForceParams});
    lines.Add(kHdmiInAudioPair.label, DisplayTextOf(AudioPairCodeText, kHdmiInAudioPair.ValueIn(value)));
    lines.AddFields({kHdmiInEightChannelAudioOff, kHdmiInSwapAudio3And4, kHdmiOutSwapAudio3And4, kHdmiPrefer420,
                     kHdmiInSpdifError, kHdmiInAudioFifoUnderrun, kHdmiInAudioFifoEmpty, kHdmiHSyncInverted,
                     kHdmiVSyncInverted, kHdmiFieldInverted, kHdmiDataEnableInverted});
    lines.Add(kHdmiOutAudioSystem.label, DecimalThenHex(kHdmiOutAudioSystem.ValueIn(value)));
    lines.AddFields({kHdmiOutCenterCut, kHdmiOut12Bit, kHdmiInRgbFullRange});
    lines.Add(kHdmiOutAudioPairInHalf.label, DecimalThenHex(kHdmiOutAudioPairInHalf.ValueIn(value)));
    lines.AddFields({kHdmiInAviFullRange, kHdmiInEdid});
    return lines.Text();
}

// One decoder for all the static metadata registers, each holding two 16-bit style numbers in its
// low and high field. The number decides what the two mean; for a number outside the three cases
// no line is added.
std::string RegisterExpert::DecodeHDMIOutHDRPrimary::DecodeValue(uint32_t number, uint32_t value,
                                                                 ZYL4DeviceID deviceID) const {
    // Cards without HDR output get an empty text, whatever the register holds.
    if (!ZYL4DeviceOffersHDMIHDROut(deviceID)) return {};
    const uint32_t low = kHdmiHdrLow.ValueIn(value);
    const uint32_t high = kHdmiHdrHigh.ValueIn(value);

    DecodedLines lines(value);
    // Takes in every register from the green primary to the white point, so their numbers must
    // stay consecutive with no other kind of register between them.
    if (number >= kRegHDMIHDRGreenPrimary && number <= kRegHDMIHDRWhitePoint) {
        lines.Add("X: ", ChromaticityText(low));
        lines.Add("Y: ", ChromaticityText(high));
    } else if (number == kRegHDMIHDRMasteringLuminence) {
        // The minimum is in the high field and the maximum in the low one. A high field of 50
        // gives 0.00500, a low field of 1000 gives 1000.00000.
        lines.Add("Min: ", HdrNumberText(high * kMinimumLuminanceUnit));
        lines.Add("Max: ", HdrNumberText(low));
    } else if (number == kRegHDMIHDRLightLevel) {
        lines.Add("Max Content Light Level: ", HdrNumberText(low));
        lines.Add("Max Frame Light Level: ", HdrNumberText(high));
    }
    return lines.Text();
}

std::string RegisterExpert::DecodeHDMIOutHDRControl::DecodeValue(uint32_t, uint32_t value,
                                                                 ZYL4DeviceID deviceID) const {
    if (!ZYL4DeviceOffersHDMIHDROut(deviceID)) return {};
    // The field may hold codes past the table, so the index is held to the last entry: 3 and
    // anything above it read "HLG". The type is spelled out because std::min needs both arguments
    // alike.
    const size_t eotf = std::min<size_t>(kHdmiHdrEotf.ValueIn(value), std::size(kEotfs) - 1);
    const uint32_t descriptorID = kHdmiHdrDescriptorID.ValueIn(value);

    DecodedLines lines(value);
    lines.AddFields({kHdmiDolbyVisionEnable, kHdmiHdrEnable, kHdmiHdrConstantLuminance});
    lines.Add(kHdmiHdrEotf.label, kEotfs[eotf]);
    // The identifier is shown in hexadecimal, then in decimal: 1 reads "01 (1)".
    lines.Add(kHdmiHdrDescriptorID.label, Hex(descriptorID, 2), " (", descriptorID, ")");
    return lines.Text();
}
