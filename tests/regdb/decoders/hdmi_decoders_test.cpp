/*
 * Checks the HDMI input, output and HDR decoders, whose text can depend on the device ID as well
 * as on the value. Four models stand for the cases told apart here: no HDMI, generation 1,
 * generation 2 with HDR, and output only. Calls that name no device fall back to DEVICE_ID_NONE.
 */
#include <gtest/gtest.h>

#include "tests/regdb/decoders/decoding.h"
#include "tests/support/row_trace.h"

namespace {

constexpr ZYL4DeviceID kWithoutHdmi = DEVICE_ID_10538200;
constexpr ZYL4DeviceID kGeneration1 = DEVICE_ID_10378800;
constexpr ZYL4DeviceID kGeneration2WithHdr = DEVICE_ID_10478300;
constexpr ZYL4DeviceID kOutputOnly = DEVICE_ID_10798400;

}  // namespace

TEST(HdmiDecoders, OutputControl) {
    // Some fields traced: rate code 2 in bits 9-12 is 59.94, output depth code 2 in bits 20-21 is
    // 12, and source sampling code 3 in bits 18-19 reads as unknown.
    EXPECT_EQ(Layout(125, 0x202D4502, kGeneration2WithHdr), (Lines{
                                                                "[0-3] Video Standard: 480i (525i)",
                                                                "[8] Color Mode: RGB",
                                                                "[9-12] Video Rate: 59.94",
                                                                "[13] Scan Mode: Interlaced",
                                                                "[14] Bit Depth: 10-bit",
                                                                "[15] Output Color Sampling: 4:2:2",
                                                                "[20-21] Output Bit Depth: 12",
                                                                "[18-19] Src Color Sampling: Unknown/invalid",
                                                                "[16-17] Src Bits Per Component: 10",
                                                                "[28] Output Range: SMPTE",
                                                                "[29] Audio Channels: 8",
                                                                "[30] Output: HDMI",
                                                                "[31] Audio Loopback: Off",
                                                            }));
    // For this model the text ends before the loopback line.
    EXPECT_EQ(Decode(125, 0, kOutputOnly).back(), "Output: HDMI");
    // Rate code 11 has no name, so the label stands alone.
    EXPECT_EQ(Decode(125, 11 << 9, kOutputOnly).at(2), "Video Rate: ");
}

TEST(HdmiDecoders, OutputStandardDependsOnTheGeneration) {
    // The text can be a name, a note in parentheses or both. Code 8 is only the note (UHD) on
    // generation 1 but the name UHD on generation 2, so the leading space in some rows is part of
    // the expected text. Code 5 names a different standard on each generation.
    const std::tuple<ZYL4DeviceID, uint32_t, std::string> cases[] = {
        {kWithoutHdmi, 0, " (1080i)"},          {kGeneration1, 5, "SXGA (2K)"},  {kGeneration1, 8, " (UHD)"},
        {kGeneration2WithHdr, 5, "1556i (2K)"}, {kGeneration2WithHdr, 8, "UHD"}, {kGeneration2WithHdr, 13, " (8K)"},
    };
    for (const auto& [deviceID, standard, text] : cases) {
        ROW_TRACE(deviceID, standard, text);
        EXPECT_EQ(Decode(125, standard, deviceID).at(0), "Video Standard: " + text);
    }
}

TEST(HdmiDecoders, InputStatus) {
    // The value carries two standard codes at once: 8 in bits 4-9 and 5 in bits 24-26. Generation
    // 2 reads the first as 3840p and generation 1 the second as SXGA, so one value tests both
    // layouts.
    EXPECT_EQ(Layout(126, 0x85001085, kGeneration2WithHdr), (Lines{
                                                                "[0] HDMI Input: Locked",
                                                                "[1] HDMI Input: Unstable",
                                                                "[2] Color Mode: RGB",
                                                                "[3] Bitdepth: 8-bit",
                                                                "[12] Audio Channels: 2",
                                                                "[13] Scan Mode: Interlaced",
                                                                "[14] Standard: HD",
                                                                "[4-9] Video Standard: 3840p",
                                                                "[27] Protocol: HDMI",
                                                                "[28-31] Video Rate : 50.00",
                                                            }));
    EXPECT_EQ(Layout(126, 0x85001085, kGeneration1).at(7), "[24-26] Video Standard: SXGA");
    EXPECT_EQ(Decode(126, 63 << 4, kGeneration2WithHdr).at(7), "Video Standard: ");
    // Unlike the output decoder, which leaves the label bare, this one writes invalid for a rate
    // code without a name.
    for (uint32_t rate : {0, 11, 15}) EXPECT_EQ(Decode(126, rate << 28).back(), "Video Rate : invalid");
}

// The audio channel select is a pair index: code 2 in bits 2-3 is 5-6. A set polarity bit means
// inverted, as bit 17 shows. Bits 11-15, 25 and 27 stand behind no line.
TEST(HdmiDecoders, InputControl) {
    EXPECT_EQ(Layout(127, 0xC0520109), (Lines{
                                           "[0] HDMI In EDID Write-Enable: Enabled",
                                           "[1] HDMI Force Output Params: Not Set",
                                           "[2-3] HDMI In Audio Chan Select: 5-6",
                                           "[4] hdmi_rx_8ch_src_off: N",
                                           "[5] Swap HDMI In Audio Ch. 3/4: N",
                                           "[6] Swap HDMI Out Audio Ch. 3/4: N",
                                           "[7] HDMI Prefer 420: Not Set",
                                           "[8] hdmi_rx_spdif_err: Set",
                                           "[9] hdmi_rx_afifo_under: Not Set",
                                           "[10] hdmi_rx_afifo_empty: Not Set",
                                           "[16] H polarity: Normal",
                                           "[17] V polarity: Inverted",
                                           "[18] F polarity: Normal",
                                           "[19] DE polarity: Normal",
                                           "[20-23] Tx Src Sel: 5 (0x0005)",
                                           "[24] Tx Center Cut: Not Set",
                                           "[26] Tx 12 bit: Not Set",
                                           "[28] RGB Input Gamut: Narrow Range (SMPTE)",
                                           "[29-30] Tx_ch12_sel: 2 (0x0002)",
                                           "[31] Input AVI Gamut: Full Range",
                                           "[31] EDID: Set",
                                       }));
}

TEST(HdmiDecoders, HdrMetadata) {
    const ZYL4DeviceID device = kGeneration2WithHdr;
    for (uint32_t number : {330, 333}) {
        // X is the low half and Y the high half, in steps of 1/50000, so 50000 is 1.00000. 50001
        // is past the limit and prints as raw hex, C351. The u suffix matters, because 50001 << 16
        // does not fit in a signed int.
        EXPECT_EQ(Decode(number, 50001u << 16 | 50000, device), (Lines{"X: 1.00000", "Y: C351(invalid)"}));
    }
    // The maximum is the low half in whole units; the minimum is the high half in steps of 0.0001,
    // so 50 is 0.00500.
    EXPECT_EQ(Decode(334, 50 << 16 | 1000, device), (Lines{"Min: 0.00500", "Max: 1000.00000"}));
    EXPECT_EQ(Decode(335, 400 << 16 | 1000, device),
              (Lines{"Max Content Light Level: 1000.00000", "Max Frame Light Level: 400.00000"}));
    EXPECT_EQ(Layout(336, 0x1A020081, device), (Lines{
                                                   "[6] HDMI Out Dolby Vision Enabled: N",
                                                   "[7] HDMI HDR Out Enabled: Y",
                                                   "[0] Constant Luminance: Y",
                                                   "[16-23] EOTF: SMPTE ST 2084",
                                                   "[24-31] Static MetaData Desc ID: 1A (26)",
                                               }));
    EXPECT_EQ(Decode(336, 7 << 16, device).at(3), "EOTF: HLG");
    // On this model the whole HDR range gives empty text, which Decode turns into no lines at all
    // rather than one empty line.
    for (uint32_t number = 330; number <= 336; ++number) EXPECT_EQ(Decode(number, 1, kGeneration1), Lines{});
}
