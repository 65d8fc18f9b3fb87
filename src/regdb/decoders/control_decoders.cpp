// The decoders of the global and per-channel control registers.
#include "foundation/codes/control_codes.h"
#include "foundation/codes/video_codes.h"
#include "foundation/models/capabilities.h"
#include "regdb/decoders/decoded_lines.h"
#include "regdb/decoders/decoders.h"
#include "regdb/fields/control_fields.h"
#include "regdb/register_numbers.h"

namespace {

// Two codes outgrew their fields, and each has its top bit elsewhere.
uint32_t FrameRateIn(uint32_t globalControl) {
    // The high field goes right above the low one, at a place taken from the low field's width. If
    // that is three bits, low 2 with high 1 gives 2 | 1 << 3 = 10. Reading the low field alone
    // would take this for code 2.
    const uint32_t low = kGlobalFrameRateLow.ValueIn(globalControl);
    return low | kGlobalFrameRateHigh.ValueIn(globalControl) << kGlobalFrameRateLow.Width();
}
uint32_t PixelFormatIn(uint32_t channelControl) {
    // Same joining as in FrameRateIn, for the channel's pixel format.
    const uint32_t low = kChannelPixelFormatLow.ValueIn(channelControl);
    return low | kChannelPixelFormatHigh.ValueIn(channelControl) << kChannelPixelFormatLow.Width();
}

// One mark for each LED, the first LED first.
std::string LedsText(uint32_t globalControl) {
    const uint32_t leds = kGlobalLeds.ValueIn(globalControl);
    std::string text;
    // Bit 0 comes first, so the text runs opposite to the way a binary number is written: 0b0001
    // in a field of four shows as "*...".
    for (unsigned led = 0; led < kGlobalLeds.Width(); ++led) text += Bit(leds, led) ? '*' : '.';
    return text;
}

// The channels, counted from 1, whose link-B mode the second global control register holds.
constexpr unsigned kLinkBChannelsInGlobal2[] = {4, 6, 8};

}  // namespace

std::string RegisterExpert::DecodeGlobalControlReg::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    // The codes appear in display form here, while DecodeGlobalControlChanReg shows the same
    // fields by value name.
    lines.Add("Frame Rate: ", DisplayTextOf(FrameRateCodeText, FrameRateIn(value)));
    lines.Add("Frame Geometry: ", DisplayTextOf(GeometryCodeText, kGlobalGeometry.ValueIn(value)));
    lines.Add("Standard: ", DisplayTextOf(StandardCodeText, kGlobalStandard.ValueIn(value)));
    lines.Add("Reference Source: ", DisplayTextOf(ReferenceCodeText, kGlobalReferenceCode.ValueIn(value)));
    lines.AddField(kGlobalLinkB12);
    lines.Add("LEDs ", LedsText(value));
    lines.Add("Register Clocking: ", DisplayTextOf(RegWriteCodeText, kGlobalRegisterWriteMode.ValueIn(value)));
    // Only channels 1 and 2 belong to this value; DecodeGlobalControl2 goes on from channel 3.
    // AddFlag gets no register number to check a row against, so the loop bounds have to keep rows
    // and register together.
    for (unsigned channel = 0; channel < 2; ++channel) {
        lines.AddFlag(Concat("Ch ", channel + 1, " RP-188 output: "), kRp188OutputFields[channel], kEnabledOrDisabled);
    }
    // The channel field counts from 0, while the bank is shown as stored.
    lines.Add("Color Correction: Channel: ", kGlobalColorCorrectionChannel.ValueIn(value) + 1, " Bank ",
              kGlobalColorCorrectionBank.ValueIn(value));
    return lines.Text();
}

std::string RegisterExpert::DecodeGlobalControl2::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    lines.AddFields({kGlobal2ReferenceUpperBank, kGlobal2Quad1To4, kGlobal2Quad5To8, kGlobal2IndependentChannels,
                     kGlobal2TwoMegabyteFrames, kGlobal2AudioMixerPresent, kGlobal2PartnerProduct});
    // Audio systems are counted by kChannelCount, which takes one system for each channel.
    for (unsigned system = 0; system < kChannelCount; ++system) {
        lines.AddFlag(Concat("Audio ", system + 1, " Play/Capture Mode: "), AudioPlayCaptureField(system), kOnOrOff);
    }
    for (unsigned channel = 2; channel < kChannelCount; ++channel) {
        lines.AddFlag(Concat("Ch ", channel + 1, " RP188 Output: "), kRp188OutputFields[channel], kEnabledOrDisabled);
    }
    // These numbers count from 1 already, so the index takes one off where the other loops add one
    // to the label.
    for (const unsigned channel : kLinkBChannelsInGlobal2) {
        lines.AddFlag(Concat("Ch ", channel, " 1080p50/p60 Link-B Mode: "), kLinkBFields[channel - 1],
                      kEnabledOrDisabled);
    }
    // Pair 1 is labelled "Ch 3/4 2SI Mode: ".
    for (unsigned pair = 0; pair < kTsiOfPair.size(); ++pair) {
        lines.AddFlag(Concat("Ch ", 2 * pair + 1, "/", 2 * pair + 2, " 2SI Mode: "), kTsiOfPair[pair],
                      kEnabledOrDisabled);
    }
    lines.AddFields({kGlobal2TsiMinimumDelay1To4, kGlobal2TsiMinimumDelay5To8});
    return lines.Text();
}

std::string RegisterExpert::DecodeGlobalControl3::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    lines.AddFields({kGlobal3AnalogInputs1To4, kGlobal3QuadQuad1To4, kGlobal3QuadQuadSquares});
    // The one text here that ends in a line feed; DecodedLines puts none after its last line.
    return lines.Text() + '\n';
}

// Reads a channel's register with the global register's fields, so rate, geometry and standard
// have to sit at the same bits in both.
std::string RegisterExpert::DecodeGlobalControlChanReg::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    lines.Add("Frame Rate: ", ValueNameOf(FrameRateCodeText, FrameRateIn(value)));
    lines.Add("Frame Geometry: ", ValueNameOf(GeometryCodeText, kGlobalGeometry.ValueIn(value)));
    lines.Add("Standard: ", ValueNameOf(StandardCodeText, kGlobalStandard.ValueIn(value)));
    return lines.Text();
}

std::string RegisterExpert::DecodeChannelControlReg::DecodeValue(uint32_t number, uint32_t value,
                                                                 ZYL4DeviceID deviceID) const {
    DecodedLines lines(value);
    lines.AddField(kChannelDisplay);
    lines.Add("Format: ", ValueNameOf(FbfCodeText, PixelFormatIn(value)));
    lines.AddFields({kChannelDisabled, kChannelSqueeze, kChannelVerticalFlip, kChannelDrtDisplay, kChannelFieldMode,
                     kChannelDither8BitInputs});
    // Each step doubles the size, starting at 2 MB for 0: a field of 2 gives 2 << 2 = 8 MB.
    lines.Add(kChannelFrameSize.label, 2u << kChannelFrameSize.ValueIn(value), " MB");
    // The override is shown for channel 1's register only, and only on a device that offers it;
    // otherwise it has no line.
    if (number == kRegCh1Control && ZYL4DeviceOffersFrameSizeOverride(deviceID)) {
        lines.AddField(kChannelFrameSizeOverride);
    }
    lines.AddFields({kChannelRgbRange, kChannelVancShift});
    return lines.Text();
}

std::string RegisterExpert::DecodeChannelControlExtReg::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    lines.AddFields({kChannelInputDecimate, kChannelHdmiRxDirect, kChannelPulldown});
    return lines.Text();
}

// Attached to no register.
std::string RegisterExpert::DecodeFBControlReg::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    lines.AddFlag("", 29, kOnOrOff);
    // A five-bit number, 0 to 31, shown raw since no code table is applied.
    lines.Add("Format: ", HexThenDecimal(Bits(value, 15, 19), 4));
    return lines.Text();
}

// Attached to no register.
std::string RegisterExpert::DecodeVidControlReg::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    lines.AddFlag("Aspect Ratio: ", 31, {"16x9", "4x3"});
    lines.AddFlag("Depth: ", 30, {"Monochrome", "Color"});
    return lines.Text();
}
