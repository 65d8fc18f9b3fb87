// The decoders of the HDMI control and status registers and of the HDMI output's HDR metadata.
#include <algorithm>

#include "foundation/codes/audio_codes.h"
#include "foundation/codes/video_codes.h"
#include "foundation/models/capabilities.h"
#include "foundation/video/hdr.h"
#include "regdb/decoders/decoded_lines.h"
#include "regdb/decoders/decoders.h"
#include "regdb/register_numbers.h"

namespace {

constexpr std::string_view kGeneration1OutputStandards[] = {"1080i", "720p", "480i", "576i", "1080p", "SXGA"};
constexpr std::string_view kLaterOutputStandards[] = {"1080i", "720p",     "480i",     "576i", "1080p",
                                                      "1556i", "2Kx1080p", "2Kx1080i", "UHD",  "4K"};
constexpr std::string_view kInputStandards[] = {"1080i", "720p",    "480i",    "576i",  "1080p",
                                                "SXGA",  "2K1080p", "2K1080i", "3840p", "4096p"};
constexpr std::string_view kRates[] = {"",      "60.00", "59.94", "30.00", "29.97", "25.00",
                                       "24.00", "23.98", "50.00", "48.00", "47.95"};
constexpr std::string_view kSamplings[] = {"YC422", "RGB", "YC420", "Unknown/invalid"};
constexpr std::string_view kBitDepths[] = {"8", "10", "12", "Unknown/invalid"};
constexpr std::string_view kEotfs[] = {"Trad Gamma SDR", "Trad Gamma HDR", "SMPTE ST 2084", "HLG"};

constexpr FlagTexts kRgbOrYCbCr{"RGB", "YCbCr"};
constexpr FlagTexts kTenOrEightBit{"10-bit", "8-bit"};
constexpr FlagTexts kDviOrHdmi{"DVI", "HDMI"};
constexpr FlagTexts kInvertedOrNormal{"Inverted", "Normal"};
constexpr FlagTexts kFullOrNarrowRange{"Full Range", "Narrow Range (SMPTE)"};

// The units of CTA-861.3.
constexpr double kChromaticityUnit = 0.00002;
constexpr double kMinimumLuminanceUnit = 0.0001;

// What the HDMI hardware makes of the code, and the card's own text for it where that differs.
std::string OutputStandardText(uint32_t standard, uint32_t generation) {
    std::string_view hdmiText;
    if (generation == 1) hdmiText = TextAt(kGeneration1OutputStandards, standard);
    if (generation >= 2) hdmiText = TextAt(kLaterOutputStandards, standard);

    const std::string cardText = DisplayTextOf(StandardCodeText, standard);
    return hdmiText == cardText ? cardText : Concat(hdmiText, " (", cardText, ")");
}

std::string DecimalThenHex(uint32_t field) { return Concat(field, " (", Hex0x(field, 4), ")"); }

std::string HdrNumberText(double number) { return Fixed(number, 5, 7); }

std::string ChromaticityText(uint32_t field) {
    return field <= ZYL4HdrRegRecord::kMaxChromaticity ? HdrNumberText(field * kChromaticityUnit)
                                                       : Hex(field, 4) + "(invalid)";
}

}  // namespace

std::string RegisterExpert::DecodeHDMIOutputControl::DecodeValue(uint32_t, uint32_t value,
                                                                 ZYL4DeviceID deviceID) const {
    DecodedLines lines(value);
    lines.Add("Video Standard: ", OutputStandardText(Bits(value, 0, 3), ZYL4DeviceHDMIGeneration(deviceID)));
    lines.AddFlag("Color Mode: ", 8, kRgbOrYCbCr);
    lines.AddChoice("Video Rate: ", 9, 12, kRates);
    lines.AddFlag("Scan Mode: ", 13, kProgressiveOrInterlaced);
    lines.AddFlag("Bit Depth: ", 14, kTenOrEightBit);
    lines.AddFlag("Output Color Sampling: ", 15, {"4:4:4", "4:2:2"});
    lines.AddChoice("Output Bit Depth: ", 20, 21, kBitDepths);
    lines.AddChoice("Src Color Sampling: ", 18, 19, kSamplings);
    lines.AddChoice("Src Bits Per Component: ", 16, 17, kBitDepths);
    lines.AddFlag("Output Range: ", 28, {"Full", "SMPTE"});
    lines.AddFlag("Audio Channels: ", 29, {"8", "2"});
    lines.AddFlag("Output: ", 30, kDviOrHdmi);
    if (ZYL4DeviceCountOfHDMIIn(deviceID) > 0 && ZYL4DeviceCountOfHDMIOut(deviceID) > 0) {
        lines.AddFlag("Audio Loopback: ", 31, kOnOrOff);
    }
    return lines.Text();
}

std::string RegisterExpert::DecodeHDMIInputStatus::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID deviceID) const {
    const uint32_t standard = ZYL4DeviceHDMIGeneration(deviceID) < 2 ? Bits(value, 24, 26) : Bits(value, 4, 9);
    const std::string_view rate = TextAt(kRates, Bits(value, 28, 31));

    DecodedLines lines(value);
    lines.AddFlag("HDMI Input: ", 0, {"Locked", "Unlocked"});
    lines.AddFlag("HDMI Input: ", 1, {"Stable", "Unstable"});
    lines.AddFlag("Color Mode: ", 2, kRgbOrYCbCr);
    lines.AddFlag("Bitdepth: ", 3, kTenOrEightBit);
    lines.AddFlag("Audio Channels: ", 12, {"2", "8"});
    lines.AddFlag("Scan Mode: ", 13, kProgressiveOrInterlaced);
    lines.AddFlag("Standard: ", 14, {"SD", "HD"});
    lines.Add("Video Standard: ", TextAt(kInputStandards, standard));
    lines.AddFlag("Protocol: ", 27, kDviOrHdmi);
    lines.Add("Video Rate : ", rate.empty() ? "invalid" : rate);
    return lines.Text();
}

std::string RegisterExpert::DecodeHDMIInputControl::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    lines.AddFlag("HDMI In EDID Write-Enable: ", 0, kEnabledOrDisabled);
    lines.AddFlag("HDMI Force Output Params: ", 1, kSetOrNotSet);
    lines.Add("HDMI In Audio Chan Select: ", DisplayTextOf(AudioPairCodeText, Bits(value, 2, 3)));
    lines.AddFlag("hdmi_rx_8ch_src_off: ", 4, kYOrN);
    lines.AddFlag("Swap HDMI In Audio Ch. 3/4: ", 5, kYOrN);
    lines.AddFlag("Swap HDMI Out Audio Ch. 3/4: ", 6, kYOrN);
    lines.AddFlag("HDMI Prefer 420: ", 7, kSetOrNotSet);
    lines.AddFlag("hdmi_rx_spdif_err: ", 8, kSetOrNotSet);
    lines.AddFlag("hdmi_rx_afifo_under: ", 9, kSetOrNotSet);
    lines.AddFlag("hdmi_rx_afifo_empty: ", 10, kSetOrNotSet);
    lines.AddFlag("H polarity: ", 16, kInvertedOrNormal);
    lines.AddFlag("V polarity: ", 17, kInvertedOrNormal);
    lines.AddFlag("F polarity: ", 18, kInvertedOrNormal);
    lines.AddFlag("DE polarity: ", 19, kInvertedOrNormal);
    lines.Add("Tx Src Sel: ", DecimalThenHex(Bits(value, 20, 23)));
    lines.AddFlag("Tx Center Cut: ", 24, kSetOrNotSet);
    lines.AddFlag("Tx 12 bit: ", 26, kSetOrNotSet);
    lines.AddFlag("RGB Input Gamut: ", 28, kFullOrNarrowRange);
    lines.Add("Tx_ch12_sel: ", DecimalThenHex(Bits(value, 29, 30)));
    // The last bit has two meanings.
    lines.AddFlag("Input AVI Gamut: ", 31, kFullOrNarrowRange);
    lines.AddFlag("EDID: ", 31, kSetOrNotSet);
    return lines.Text();
}

std::string RegisterExpert::DecodeHDMIOutHDRPrimary::DecodeValue(uint32_t number, uint32_t value,
                                                                 ZYL4DeviceID deviceID) const {
    if (!ZYL4DeviceOffersHDMIHDROut(deviceID)) return {};
    const uint32_t low = Bits(value, 0, 15);
    const uint32_t high = Bits(value, 16, 31);

    DecodedLines lines(value);
    if (number >= kRegHDMIHDRGreenPrimary && number <= kRegHDMIHDRWhitePoint) {
        lines.Add("X: ", ChromaticityText(low));
        lines.Add("Y: ", ChromaticityText(high));
    } else if (number == kRegHDMIHDRMasteringLuminence) {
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
    const size_t eotf = std::min<size_t>(Bits(value, 16, 23), std::size(kEotfs) - 1);
    const uint32_t descriptorID = Bits(value, 24, 31);

    DecodedLines lines(value);
    lines.AddFlag("HDMI Out Dolby Vision Enabled: ", 6, kYOrN);
    lines.AddFlag("HDMI HDR Out Enabled: ", 7, kYOrN);
    lines.AddFlag("Constant Luminance: ", 0, kYOrN);
    lines.Add("EOTF: ", kEotfs[eotf]);
    lines.Add("Static MetaData Desc ID: ", Hex(descriptorID, 2), " (", descriptorID, ")");
    return lines.Text();
}
