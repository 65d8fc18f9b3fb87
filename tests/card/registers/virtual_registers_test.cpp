/*
 * Checks that payload id settings are translated before they are stored: codes 0, 2 and 7 are
 * written here as 1, 2 and 3, while code 8 is refused.
 */
#include "tests/card/card_fixture.h"

namespace {

TEST(VirtualRegisters, EachChannelHasThreePayloadIdRegisters) {
    CardOnBoard rig;
    EXPECT_TRUE(rig.card.WriteVpidTransferCharacteristics(1, Code{0}));
    EXPECT_TRUE(rig.card.WriteVpidLuminance(2, Code{2}));
    EXPECT_TRUE(rig.card.WriteVpidColorimetry(3, Code{7}));
    EXPECT_EQ(rig.TakeWrites(), (sim::RegisterWrites{{10530, 1}, {10538, 2}, {10552, 3}}));
    rig.ExpectRefused({
        CARD_CALL(WriteVpidTransferCharacteristics(1, Code{8})),
        CARD_CALL(WriteVpidColorimetry(1, Code{8})),
        CARD_CALL(WriteVpidLuminance(1, Code{8})),
    });
}

}  // namespace
