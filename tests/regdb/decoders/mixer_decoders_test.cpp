/*
 * Checks the text that a few mixer registers decode to, comparing whole answers where it can, so
 * that line order counts as well as wording.
 */
#include <gtest/gtest.h>

#include "tests/regdb/decoders/decoding.h"

TEST(MixerDecoders, Control) {
    // Bits 20-21 of 0x70243000 hold 2 (Unshaped), and so do bits 11-12 (Legal Broadcast). Bits
    // 28-30 hold 7, a value without a name, which is shown as ?7?.
    EXPECT_EQ(Layout(488, 0x70243000), (Lines{
                                           "[24-25] Mode: Full Raster",
                                           "[20-21] FG Control: Unshaped",
                                           "[22-23] BG Control: Full Raster",
                                           "[13] VANC Pass-Thru: Background",
                                           "[18] FG Matte: Enabled",
                                           "[19] BG Matte: Disabled",
                                           "[27] Input Sync: in sync",
                                           "[11-12] Limiting: Legal Broadcast",
                                           "[28-30] Split Video Std: ?7?",
                                       }));
    // Values 1 and 3 share one text in both of these fields.
    for (uint32_t field : {1, 3}) {
        EXPECT_EQ(Decode(9, field << 20).at(1), "FG Control: Shaped");
        EXPECT_EQ(Decode(9, field << 11).at(7), "Limiting: Off");
    }
}

TEST(MixerDecoders, Split) {
    // Bits 16-29 hold 0x3FFD, printed as 3FF8 and 0005: the low three bits stand apart.
    EXPECT_EQ(Layout(12, 0x7FFD1234), (Lines{
                                          "[0-15] Split Start: 1230 0004",
                                          "[16-29] Split Slope: 3FF8 0005",
                                          "[30] Split Type: Vertical",
                                      }));
}

TEST(MixerDecoders, MatteLumaCountsFromBlack) {
    // Bits 10-19 are zero yet print as 040, because 0x40 is added to Y; Cb and Cr print as stored.
    EXPECT_EQ(Layout(490, 0x3C000200), (Lines{
                                           "[0-9] Flat Matte Cb: 200",
                                           "[10-19] Flat Matte Y: 040",
                                           "[20-29] Flat Matte Cr: 3C0",
                                       }));
}
