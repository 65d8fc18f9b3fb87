/*
 * Checks two layouts of timecode registers, with values chosen so that selection bits and enable
 * bits can be told apart.
 */
#include <gtest/gtest.h>

#include "tests/regdb/decoders/decoding.h"

TEST(TimecodeDecoders, DbbSelectionsCountOnlyWhenEnabled) {
    // Bits 16-17 hold 3, so the selected timecode has arrived. Bits 22-23 hold 2: bit 23 turns the
    // bypass on, and the clear bit 22 picks SDI In 1.
    EXPECT_EQ(Layout(342, 0x0A830102), (Lines{
                                           "[16-17] RP188: Selected RP-188 received",
                                           "[22-23] Bypass: SDI In 1",
                                           "[24-31] Filter: 0A",
                                           "[0-15] DBB: 01 02",
                                       }));
    // The opposite case: the selection bits 17 and 22 are set but 16 and 23 are clear, so both
    // selections are ignored.
    EXPECT_EQ(Decode(29, 0x00420000),
              (Lines{"RP188: No RP-188 received", "Bypass: Disabled", "Filter: 00", "DBB: 00 00"}));
}

TEST(TimecodeDecoders, LtcStatusAndControl) {
    // The low byte 0x2B is 00101011 in binary, so bits 1-3 hold 5 between the set bits 0 and 5.
    EXPECT_EQ(Layout(233, 0x0070102B), (Lines{
                                           "[0] LTC 1 Input Present: Y",
                                           "[1-3] LTC 1 Input FB Timing Select): 0x05 (5)",
                                           "[4] LTC 1 Bypass: Disabled",
                                           "[5] LTC 1 Bypass Select: 1",
                                           "[8] LTC 2 Input Present: N",
                                           "[9-11] LTC 2 Input FB Timing Select): 0x00 (0)",
                                           "[12] LTC 2 Bypass: Enabled",
                                           "[13] LTC 2 Bypass Select: 0",
                                           "[16-18] LTC 1 Output FB Timing Select): 0x00 (0)",
                                           "[20-22] LTC 2 Output FB Timing Select): 0x07 (7)",
                                       }));
}
