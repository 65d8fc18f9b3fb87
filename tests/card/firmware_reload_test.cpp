/*
 * Checks that a reload request fails with 3 in register 63, succeeds with 2, and then sets bit 8
 * of that register.
 */
#include "tests/card/card_fixture.h"

namespace {

TEST(FirmwareReload, NeedsACpldThatCanDoIt) {
    CardOnBoard(0x10402100).ExpectRefused({CARD_CALL(RequestFirmwareReload(true))});

    CardOnBoard rig;
    rig.board.Poke(63, 3);
    EXPECT_FALSE(rig.card.RequestFirmwareReload(true));
    rig.board.Poke(63, 2);
    EXPECT_TRUE(rig.card.RequestFirmwareReload(true));
    EXPECT_EQ(rig.TakeWrites(), (sim::RegisterWrites{{63, 1, 0x100, 8}}));
}

}  // namespace
