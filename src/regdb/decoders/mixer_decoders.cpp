// The decoders of the video mixers' registers.
#include "foundation/video/line_fills.h"
#include "regdb/decoders/decoded_lines.h"
#include "regdb/decoders/decoders.h"

namespace {

constexpr std::string_view kShapings[] = {"Full Raster", "Shaped", "Unshaped", "Shaped"};
constexpr std::string_view kLimitings[] = {"Legal SDI", "Off", "Legal Broadcast", "Off"};
constexpr std::string_view kSplitStandards[] = {"1080i", "720p", "480i", "576i", "1080p", "1556i", "?6?", "?7?"};

// The field without its three fraction bits, then those bits alone.
std::string SplitFieldText(uint32_t field) {
    return Hex(WithBits(field, 0, 2, 0), 4) + " " + Hex(Bits(field, 0, 2), 4);
}

}  // namespace

std::string RegisterExpert::DecodeVidProcControl::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    lines.AddChoice("Mode: ", 24, 25, kShapings);
    lines.AddChoice("FG Control: ", 20, 21, kShapings);
    lines.AddChoice("BG Control: ", 22, 23, kShapings);
    lines.AddFlag("VANC Pass-Thru: ", 13, {"Background", "Foreground"});
    lines.AddFlag("FG Matte: ", 18, kEnabledOrDisabled);
    lines.AddFlag("BG Matte: ", 19, kEnabledOrDisabled);
    lines.AddFlag("Input Sync: ", 27, {"not in sync", "in sync"});
    lines.AddChoice("Limiting: ", 11, 12, kLimitings);
    lines.AddChoice("Split Video Std: ", 28, 30, kSplitStandards);
    return lines.Text();
}

std::string RegisterExpert::DecodeSplitControl::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    lines.Add("Split Start: ", SplitFieldText(Bits(value, 0, 15)));
    lines.Add("Split Slope: ", SplitFieldText(Bits(value, 16, 29)));
    lines.AddFlag("Split Type: ", 30, {"Vertical", "Horizontal"});
    return lines.Text();
}

std::string RegisterExpert::DecodeFlatMatteValue::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    lines.Add("Flat Matte Cb: ", Hex(Bits(value, 0, 9), 3));
    // The register holds luma as the distance from black.
    lines.Add("Flat Matte Y: ", Hex(Bits(value, 10, 19) + kBlackLuma10Bit, 3));
    lines.Add("Flat Matte Cr: ", Hex(Bits(value, 20, 29), 3));
    return lines.Text();
}
