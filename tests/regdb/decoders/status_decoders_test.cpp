/*
 * Checks the decoding of interrupt, input, link and reference status registers. The expected
 * answers fix which lines a device model gets, the order they come in and the bits behind each
 * one. Several fields are split, with a high bit stored far from the low ones, so the test values
 * set those high bits in some fields and leave them clear in others. Registers that repeat one
 * layout for later inputs are checked mainly for the input numbers they print.
 */
#include <gtest/gtest.h>

#include "tests/regdb/decoders/decoding.h"

TEST(StatusDecoders, StatusShowsWhatTheModelHas) {
    // Bits 31, 21 and 17 are set, one each for an interrupt, a field ID and a presence line, as
    // these three kinds word their states differently. Lines are grouped by input and output
    // rather than by bit, so Input 1 comes first with bits 20, 21 and 30.
    EXPECT_EQ(Layout(21, 0x80220000, DEVICE_ID_10402100), (Lines{
                                                              "[20] Input 1 Vertical Blank: Inactive",
                                                              "[21] Input 1 Field ID: 1",
                                                              "[30] Input 1 Vertical Interrupt: Inactive",
                                                              "[18] Input 2 Vertical Blank: Inactive",
                                                              "[19] Input 2 Field ID: 0",
                                                              "[29] Input 2 Vertical Interrupt: Inactive",
                                                              "[22] Output 1 Vertical Blank: Inactive",
                                                              "[23] Output 1 Field ID: 0",
                                                              "[31] Output 1 Vertical Interrupt: Active",
                                                              "[4] Output 2 Vertical Blank: Inactive",
                                                              "[5] Output 2 Field ID: 0",
                                                              "[8] Output 2 Vertical Interrupt: Inactive",
                                                              "[2] Output 3 Vertical Blank: Inactive",
                                                              "[3] Output 3 Field ID: 0",
                                                              "[7] Output 3 Vertical Interrupt: Inactive",
                                                              "[0] Output 4 Vertical Blank: Inactive",
                                                              "[1] Output 4 Field ID: 0",
                                                              "[6] Output 4 Vertical Interrupt: Inactive",
                                                              "[12] Aux Vertical Interrupt: Inactive",
                                                              "[14] I2C 1 Interrupt: Inactive",
                                                              "[13] I2C 2 Interrupt: Inactive",
                                                              "[16] Chunk Rate Interrupt: Inactive",
                                                              "[9] Generic UART Interrupt: Inactive",
                                                              "[15] Uart 1 Rx Interrupt: Inactive",
                                                              "[24] Uart 1 Tx Interrupt: Inactive",
                                                              "[26] Uart 2 Tx Interrupt: Inactive",
                                                              "[17] LTC In 1 Present: Y",
                                                              "[25] Wrap Rate Interrupt: Inactive",
                                                              "[27] Audio Out Wrap Interrupt: Inactive",
                                                              "[28] Audio 50Hz Interrupt: Inactive",
                                                          }));
    // The full answer above has 30 lines. Without outputs 3 and 4 (six lines), the four UART lines
    // and the LTC line, 19 remain; one serial port brings three back.
    EXPECT_EQ(Decode(21, 0, DEVICE_ID_10646703).size(), 19u);  // two outputs, no serial port, no LTC input
    EXPECT_EQ(Decode(21, 0, DEVICE_ID_10352300).size(), 22u);  // the same with one serial port
}

TEST(StatusDecoders, Status2GivesEachBitOneLine) {
    // Only the lowest and the highest bit are set, so the three lines looked up below show one
    // inactive and two active states.
    const Lines lines = Layout(265, 0x80000001);
    std::string bits;
    // Takes the text between the brackets: in "[20] Input" the closing bracket is at index 3, so
    // two characters are copied from index 1.
    for (const std::string& line : lines) bits += line.substr(1, line.find(']') - 1) + " ";
    // Each of the 32 bits appears once. The groups of three are vertical blank, field ID and
    // interrupt, for inputs 3-8 and then outputs 5-8; the last two bits stand outside that
    // pattern.
    EXPECT_EQ(bits, "20 21 30 18 19 29 16 17 28 14 15 27 12 13 26 10 11 25 8 9 31 6 7 24 4 5 23 2 3 22 0 1 ");
    EXPECT_EQ(lines.at(0), "[20] Input 3 Vertical Blank: Inactive");
    // Six inputs with three lines each take up indexes 0-17, so output 5 has 18-20 and its
    // interrupt comes last.
    EXPECT_EQ(lines.at(20), "[31] Output 5 Vertical Interrupt: Active");
    EXPECT_EQ(lines.at(30), "[0] HDMI In Hot-Plug Detect Interrupt: Active");
}

TEST(StatusDecoders, InputStatusKeepsTheReferenceScanBitOutOfItsGeometry) {
    // The far bit counts as 8. Input 1 has zero in bits 0-2 and bit 28 set, so its rate code is 8
    // (50.00); Input 2 has 1 in bits 12-14 and bit 31 set, so its geometry code is 9 (2K x 1556).
    // The reference has no far bit: bits 20-22 hold 4 (1125), and counting bit 23 in would make
    // 12. The AES bits are inverted, so the set bit 25 means invalid.
    EXPECT_EQ(Layout(22, 0x92C414B0), (Lines{
                                          "[0-2,28] Input 1 Frame Rate: 50.00",
                                          "[4-6,30] Input 1 Geometry: 750",
                                          "[7] Input 1 Scan Mode: Progressive",
                                          "[8-10,29] Input 2 Frame Rate: 29.97",
                                          "[12-14,31] Input 2 Geometry: 2K x 1556",
                                          "[15] Input 2 Scan Mode: Interlaced",
                                          "[16-19] Reference Frame Rate: 29.97",
                                          "[20-22] Reference Geometry: 1125",
                                          "[23] Reference Scan Mode: Progressive",
                                          "[24] AES Channel 1-2: Valid",
                                          "[25] AES Channel 3-4: Invalid",
                                          "[26] AES Channel 5-6: Valid",
                                          "[27] AES Channel 7-8: Valid",
                                      }));
}

TEST(StatusDecoders, LaterInputsAreNamedByTheirRegister) {
    // The fields sit as in register 22, but the scan mode is printed first. Input 5 has geometry 2
    // plus 8 from bit 30, which is 10 (Invalid HI); Input 6 has rate 1 plus 8 from bit 29, which
    // is 9 (48.00).
    EXPECT_EQ(Decode(458, 0x600061A2), (Lines{
                                           "Input 5 Scan Mode: Progressive",
                                           "Input 5 Frame Rate: 59.94",
                                           "Input 5 Geometry: Invalid HI",
                                           "Input 6 Scan Mode: Interlaced",
                                           "Input 6 Frame Rate: 48.00",
                                           "Input 6 Geometry: Reserved",
                                       }));
    // Even a register of zeros gives its full set of lines, so the input numbers can be checked
    // without a meaningful value.
    EXPECT_EQ(Decode(288, 0).at(0), "Input 3 Scan Mode: Interlaced");
    EXPECT_EQ(Decode(459, 0).at(5), "Input 8 Geometry: Unknown");
}

TEST(StatusDecoders, SdiLinks) {
    // Each input takes one byte. The low byte 0xC1 sets the three speed bits 0, 6 and 7, and each
    // adds its own name to the line; the next byte, 0x24, sets none of them, which reads as 1.5G.
    EXPECT_EQ(Layout(287, 0x24C1, DEVICE_ID_10798400), (Lines{
                                                           "[0,6-7] SDI In 3 Link Speed: 3G 6G 12G",
                                                           "[1] SDI In 3 SMPTE Level B: N",
                                                           "[4] SDI In 3 Link A VPID Valid: N",
                                                           "[5] SDI In 3 Link B VPID Valid: N",
                                                           "[2] SDI In 3 3Gb-to-3Ga Conversion: Disabled",
                                                           "[8,14-15] SDI In 4 Link Speed: 1.5G",
                                                           "[9] SDI In 4 SMPTE Level B: N",
                                                           "[12] SDI In 4 Link A VPID Valid: N",
                                                           "[13] SDI In 4 Link B VPID Valid: Y",
                                                           "[10] SDI In 4 3Gb-to-3Ga Conversion: Enabled",
                                                       }));
    // One input, without 12G or ancillary engines.
    EXPECT_EQ(Decode(232, 0x84, DEVICE_ID_10244800).at(0), "SDI In 1 Link Speed:");
    // 0x84 sets bit 7 (12G) and bit 2 (conversion), neither of which this model offers. The speed
    // line above then ends after its label instead of falling back to 1.5G, and the conversion
    // reads n/a even though its bit is set.
    EXPECT_EQ(Decode(232, 0x84, DEVICE_ID_10244800).at(4), "SDI In 1 3Gb-to-3Ga Conversion: n/a");

    // Register 457 serves inputs 5-8, and this model answers with no lines for it, though it does
    // report inputs 3 and 4 above.
    EXPECT_EQ(Decode(457, 0, DEVICE_ID_10798400), Lines{});
    // Input 8 has the top byte, so its conversion bit is 24 + 2 = 26.
    EXPECT_EQ(Decode(457, 0x04000000, DEVICE_ID_10538200).back(), "SDI In 8 3Gb-to-3Ga Conversion: Enabled");
}

TEST(StatusDecoders, ReferenceSelect) {
    // Only bits 4 and 10 are set. Decoding starts at bit 4; bits 0-3 have no line.
    EXPECT_EQ(Layout(95, 0x410), (Lines{
                                     "[4] BNC Select(Qend): LTCIn1",
                                     "[5] Ref BNC (Murra): Disabled",
                                     "[6] LTC Present (also Reg 21): N",
                                     "[7] LTC Emb Out Enable: N",
                                     "[8] LTC Emb In Enable: N",
                                     "[9] LTC Emb In Received: N",
                                     "[10] LTC BNC Out Source: E-E",
                                 }));
}
