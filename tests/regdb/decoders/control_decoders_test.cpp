/*
 * Checks the decoders of the global and channel control registers. Most cases go through Layout,
 * which reaches a decoder by register number and shows the bits behind each line; the last test
 * calls two decoders directly through kDecoder and compares their whole text. The device ID
 * matters for channel control, where a model can add a line.
 */
#include <gtest/gtest.h>

#include "regdb/decoders/decoders.h"
#include "tests/regdb/decoders/decoding.h"

// The frame rate code has its fourth bit far from the other three: bit 22 set and bits 0-2 clear
// make 8, which is 50.00. Geometry, standard and reference source are plain fields holding 1, 1
// and 3. The LED picture starts with bit 16 on the left, so bit 18 is the third mark.
TEST(ControlDecoders, GlobalControl) {
    EXPECT_EQ(Layout(0, 0x10640C88), (Lines{
                                         "[0-2,22] Frame Rate: 50.00",
                                         "[3-6] Frame Geometry: 1280x720",
                                         "[7-9] Standard: 720p",
                                         "[10-12] Reference Source: Free Run",
                                         "[15] Ch 2 link B 1080p 50/60: Off",
                                         "[16-19] LEDs ..*.",
                                         "[20-21] Register Clocking: Immediate",
                                         "[28] Ch 1 RP-188 output: Enabled",
                                         "[29] Ch 2 RP-188 output: Disabled",
                                         "[30-31] Color Correction: Channel: 1 Bank 0",
                                     }));
    // Bit 31 alone switches the channel, which leaves bit 30 for the bank.
    EXPECT_EQ(Decode(0, 0x80000000).back(), "Color Correction: Channel: 2 Bank 0");
    // Clocking code 3 has no name; the label stays with nothing after it.
    EXPECT_EQ(Decode(0, 0x00300000).at(6), "Register Clocking: ");
    // The same value as for register 0, but this decoder prints only the first three fields and
    // gives them as enum names.
    EXPECT_EQ(Layout(383, 0x10640C88), (Lines{
                                           "[0-2,22] Frame Rate: ZYL4_FRAMERATE_5000",
                                           "[3-6] Frame Geometry: ZYL4_FG_1280x720",
                                           "[7-9] Standard: ZYL4_STANDARD_720",
                                       }));
}

// Each line here depends on a single bit, and lines run by topic rather than by bit. Channel
// numbers do not follow bit numbers: RP188 output has channels 3 to 6 on bits 28 to 31 but 7 and 8
// on bits 26 and 27. Bits 1 and 2 stand behind no line.
TEST(ControlDecoders, GlobalControl2LabelsInterleaveByChannelPair) {
    EXPECT_EQ(Layout(267, 0x04222011), (Lines{
                                           "[0] Reference source bit 4: Set",
                                           "[3] Quad Mode Channel 1-4: Not Set",
                                           "[12] Quad Mode Channel 5-8: Not Set",
                                           "[16] Independent Channel Mode: Not Set",
                                           "[17] 2MB Frame Support: Supported",
                                           "[18] Audio Mixer: Not Present",
                                           "[19] Is GRYVEL Product: N",
                                           "[4] Audio 1 Play/Capture Mode: On",
                                           "[5] Audio 2 Play/Capture Mode: Off",
                                           "[6] Audio 3 Play/Capture Mode: Off",
                                           "[7] Audio 4 Play/Capture Mode: Off",
                                           "[8] Audio 5 Play/Capture Mode: Off",
                                           "[9] Audio 6 Play/Capture Mode: Off",
                                           "[10] Audio 7 Play/Capture Mode: Off",
                                           "[11] Audio 8 Play/Capture Mode: Off",
                                           "[28] Ch 3 RP188 Output: Disabled",
                                           "[29] Ch 4 RP188 Output: Disabled",
                                           "[30] Ch 5 RP188 Output: Disabled",
                                           "[31] Ch 6 RP188 Output: Disabled",
                                           "[26] Ch 7 RP188 Output: Enabled",
                                           "[27] Ch 8 RP188 Output: Disabled",
                                           "[13] Ch 4 1080p50/p60 Link-B Mode: Enabled",
                                           "[14] Ch 6 1080p50/p60 Link-B Mode: Disabled",
                                           "[15] Ch 8 1080p50/p60 Link-B Mode: Disabled",
                                           "[20] Ch 1/2 2SI Mode: Disabled",
                                           "[21] Ch 3/4 2SI Mode: Enabled",
                                           "[22] Ch 5/6 2SI Mode: Disabled",
                                           "[23] Ch 7/8 2SI Mode: Disabled",
                                           "[24] 2SI Min Align Delay 1-4: Disabled",
                                           "[25] 2SI Min Align Delay 5-8: Disabled",
                                       }));
}

// The text ends in a line feed, so splitting it gives one more line that is empty. No bit changes
// it, which Layout shows as empty brackets; a decoder that dropped the line feed would fail here.
TEST(ControlDecoders, GlobalControl3EndsInALineFeed) {
    EXPECT_EQ(Layout(108, 0x04), (Lines{
                                     "[0] Bidirectional analog 1-4 input: Not Set",
                                     "[2] Quad Quad Mode Channel 1-4: Set",
                                     "[4] Quad Quad Squares Mode 1-4: Not Set",
                                     "[] ",
                                 }));
}

// The pixel format is split over bits 1-4 and bit 6, and bit 5 stands behind no line. Bit 7 is
// active low: clear means the channel is enabled. Frame size code 3 in bits 20-21 is 16 MB.
TEST(ControlDecoders, ChannelControl) {
    EXPECT_EQ(Layout(1, 0x20300442, DEVICE_ID_10538200), (Lines{
                                                             "[0] Mode: Display",
                                                             "[1-4,6] Format: ZYL4_FBF_12BIT_RGB_PACKED",
                                                             "[7] Channel: Enabled",
                                                             "[9] Picture Squeeze: Normal",
                                                             "[10] Flip Vertical: Upside Down",
                                                             "[11] DRT Display: Off",
                                                             "[12] Frame Buffer Mode: Frame",
                                                             "[16] Dither: No dithering",
                                                             "[20-21] Frame Size: 16 MB",
                                                             "[29] Frame Size Override: Enabled",
                                                             "[24] RGB Range: Black = 0",
                                                             "[31] VANC Data Shift: Normal 8 bit conversion",
                                                         }));
    // Only channel 1 has the override, and only on some models.
    EXPECT_EQ(Decode(5, 0, DEVICE_ID_10538200).size(), 11u);
    // The same register on another model has 11 lines instead of 12.
    EXPECT_EQ(Decode(1, 0, DEVICE_ID_10244800).size(), 11u);
    EXPECT_EQ(Layout(166, 2), (Lines{
                                  "[0] Input Video 2:1 Decimate: Disabled",
                                  "[1] HDMI Rx Direct: Enabled",
                                  "[2] 3:2 Pulldown Mode: Disabled",
                              }));
}

TEST(ControlDecoders, ThoseWithoutARegisterWorkToo) {
    // 0x201CC000 has 25 in bits 15-19, and the bits on either side, 14 and 20, are set as well, so
    // a field read one bit too wide or shifted by one would give another number.
    EXPECT_EQ(kDecoder<RegisterExpert::DecodeFBControlReg>.DecodeValue(0, 0x201CC000, DEVICE_ID_NONE),
              "On\nFormat: 0x0019 (25)");
    EXPECT_EQ(kDecoder<RegisterExpert::DecodeVidControlReg>.DecodeValue(0, 0x80000000, DEVICE_ID_NONE),
              "Aspect Ratio: 16x9\nDepth: Color");
}
