// The decoders of the global and per-channel control registers.
#include "foundation/codes/control_codes.h"
#include "foundation/codes/video_codes.h"
#include "foundation/models/capabilities.h"
#include "regdb/decoders/decoded_lines.h"
#include "regdb/decoders/decoders.h"
#include "regdb/register_numbers.h"

namespace {

// Two codes outgrew their fields, and each has its top bit elsewhere.
uint32_t FrameRateIn(uint32_t globalControl) { return WithBit(Bits(globalControl, 0, 2), 3, Bit(globalControl, 22)); }
uint32_t PixelFormatIn(uint32_t channelControl) {
    return WithBit(Bits(channelControl, 1, 4), 4, Bit(channelControl, 6));
}

std::string LedsText(uint32_t globalControl) {
    std::string text;
    for (unsigned bit = 16; bit <= 19; ++bit) text += Bit(globalControl, bit) ? '*' : '.';
    return text;
}

struct ChannelBit {
    unsigned channel;  // from 1
    unsigned bit;
};

// In the second global control register.
constexpr ChannelBit kRp188OutputBits[] = {{3, 28}, {4, 29}, {5, 30}, {6, 31}, {7, 26}, {8, 27}};
constexpr ChannelBit kLinkBBits[] = {{4, 13}, {6, 14}, {8, 15}};

}  // namespace

std::string RegisterExpert::DecodeGlobalControlReg::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    lines.Add("Frame Rate: ", DisplayTextOf(FrameRateCodeText, FrameRateIn(value)));
    lines.Add("Frame Geometry: ", DisplayTextOf(GeometryCodeText, Bits(value, 3, 6)));
    lines.Add("Standard: ", DisplayTextOf(StandardCodeText, Bits(value, 7, 9)));
    lines.Add("Reference Source: ", DisplayTextOf(ReferenceCodeText, Bits(value, 10, 12)));
    lines.AddFlag("Ch 2 link B 1080p 50/60: ", 15, kOnOrOff);
    lines.Add("LEDs ", LedsText(value));
    lines.Add("Register Clocking: ", DisplayTextOf(RegWriteCodeText, Bits(value, 20, 21)));
    lines.AddFlag("Ch 1 RP-188 output: ", 28, kEnabledOrDisabled);
    lines.AddFlag("Ch 2 RP-188 output: ", 29, kEnabledOrDisabled);
    lines.Add("Color Correction: Channel: ", Bit(value, 31) ? 2 : 1, " Bank ", Bit(value, 30) ? 1 : 0);
    return lines.Text();
}

std::string RegisterExpert::DecodeGlobalControl2::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    lines.AddFlag("Reference source bit 4: ", 0, kSetOrNotSet);
    lines.AddFlag("Quad Mode Channel 1-4: ", 3, kSetOrNotSet);
    lines.AddFlag("Quad Mode Channel 5-8: ", 12, kSetOrNotSet);
    lines.AddFlag("Independent Channel Mode: ", 16, kSetOrNotSet);
    lines.AddFlag("2MB Frame Support: ", 17, {"Supported", "Unsupported"});
    lines.AddFlag("Audio Mixer: ", 18, {"Present", "Not Present"});
    lines.AddFlag("Is GRYVEL Product: ", 19, kYOrN);
    for (unsigned system = 0; system < kChannelCount; ++system) {
        lines.AddFlag(Concat("Audio ", system + 1, " Play/Capture Mode: "), 4 + system, kOnOrOff);
    }
    for (const auto& [channel, bit] : kRp188OutputBits) {
        lines.AddFlag(Concat("Ch ", channel, " RP188 Output: "), bit, kEnabledOrDisabled);
    }
    for (const auto& [channel, bit] : kLinkBBits) {
        lines.AddFlag(Concat("Ch ", channel, " 1080p50/p60 Link-B Mode: "), bit, kEnabledOrDisabled);
    }
    for (unsigned pair = 0; pair < kChannelCount / 2; ++pair) {
        lines.AddFlag(Concat("Ch ", 2 * pair + 1, "/", 2 * pair + 2, " 2SI Mode: "), 20 + pair, kEnabledOrDisabled);
    }
    lines.AddFlag("2SI Min Align Delay 1-4: ", 24, kEnabledOrDisabled);
    lines.AddFlag("2SI Min Align Delay 5-8: ", 25, kEnabledOrDisabled);
    return lines.Text();
}

std::string RegisterExpert::DecodeGlobalControl3::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    lines.AddFlag("Bidirectional analog 1-4 input: ", 0, kSetOrNotSet);
    lines.AddFlag("Quad Quad Mode Channel 1-4: ", 2, kSetOrNotSet);
    lines.AddFlag("Quad Quad Squares Mode 1-4: ", 4, kSetOrNotSet);
    return lines.Text() + '\n';
}

std::string RegisterExpert::DecodeGlobalControlChanReg::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    lines.Add("Frame Rate: ", ValueNameOf(FrameRateCodeText, FrameRateIn(value)));
    lines.Add("Frame Geometry: ", ValueNameOf(GeometryCodeText, Bits(value, 3, 6)));
    lines.Add("Standard: ", ValueNameOf(StandardCodeText, Bits(value, 7, 9)));
    return lines.Text();
}

std::string RegisterExpert::DecodeChannelControlReg::DecodeValue(uint32_t number, uint32_t value,
                                                                 ZYL4DeviceID deviceID) const {
    DecodedLines lines(value);
    lines.AddFlag("Mode: ", 0, {"Capture", "Display"});
    lines.Add("Format: ", ValueNameOf(FbfCodeText, PixelFormatIn(value)));
    lines.AddFlag("Channel: ", 7, kDisabledOrEnabled);
    lines.AddFlag("Picture Squeeze: ", 9, {"Squeeze", "Normal"});
    lines.AddFlag("Flip Vertical: ", 10, {"Upside Down", "Normal"});
    lines.AddFlag("DRT Display: ", 11, kOnOrOff);
    lines.AddFlag("Frame Buffer Mode: ", 12, {"Field", "Frame"});
    lines.AddFlag("Dither: ", 16, {"Dither 8-bit inputs", "No dithering"});
    lines.Add("Frame Size: ", 2u << Bits(value, 20, 21), " MB");
    if (number == kRegCh1Control && ZYL4DeviceOffersFrameSizeOverride(deviceID)) {
        lines.AddFlag("Frame Size Override: ", 29, kEnabledOrDisabled);
    }
    lines.AddFlag("RGB Range: ", 24, {"Black = 0x40", "Black = 0"});
    lines.AddFlag("VANC Data Shift: ", 31, {"Enabled", "Normal 8 bit conversion"});
    return lines.Text();
}

std::string RegisterExpert::DecodeChannelControlExtReg::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    lines.AddFlag("Input Video 2:1 Decimate: ", 0, kEnabledOrDisabled);
    lines.AddFlag("HDMI Rx Direct: ", 1, kEnabledOrDisabled);
    lines.AddFlag("3:2 Pulldown Mode: ", 2, kEnabledOrDisabled);
    return lines.Text();
}

// Attached to no register.
std::string RegisterExpert::DecodeFBControlReg::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    lines.AddFlag("", 29, kOnOrOff);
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
