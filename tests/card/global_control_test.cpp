#include "tests/card/card_fixture.h"
#include "tests/support/row_trace.h"

namespace {

TEST(GlobalControl, EachAccessorHasItsField) {
    CardOnBoard().ExpectFields({
        FIELD(0, 0x800000, bool, SetGlobalBit23(value), GetGlobalBit23(value)),
        FIELD(0, 0x8000000, bool, SetGlobalBit27(value), GetGlobalBit27(value)),
        FIELD(267, 0x10000, bool, SetIndependentChannelMode(value), GetIndependentChannelMode(value)),
        FIELD(10260, 0xFFFFFFFF, uint32_t, SetProgressivePictureFlag(value), GetProgressivePictureFlag(value)),
        FIELD(10270, 0xFFFFFFFF, uint32_t, SetEveryFrameTaskMode(value), GetEveryFrameTaskMode(value)),
        FIELD(10272, 0xFFFFFFFF, uint32_t, SetDefaultVideoOutMode(value), GetDefaultVideoOutMode(value)),
    });
}

TEST(GlobalControl, ACardWithoutIndependentChannelsIgnoresTheBit) {
    CardOnBoard rig(0x10402100);
    rig.board.Poke(267, 1 << 16);
    rig.ExpectRefused({CARD_CALL(SetIndependentChannelMode(true)), CARD_CALL(IsIndependentChannelMode())});
    EXPECT_TRUE(rig.card.SetChannelStandard(ZYL4_STANDARD_720, ZYL4_CHANNEL3));
    EXPECT_EQ(rig.TakeWrites(), (sim::RegisterWrites{{0, 1, 0x380, 7}}));
}

TEST(Reference, ASourceIsACodeABankAndAPtpFlag) {
    const struct {
        uint32_t model, source, code, bankBits, readBack;
    } cases[] = {
        {0x10646700, 3, 3, 0, 3},   {0x10646700, 8, 0, 1, 8},   {0x10646700, 11, 3, 1, 11}, {0x10646700, 12, 4, 3, 12},
        {0x10646700, 13, 4, 1, 13}, {0x10646700, 14, 5, 3, 14}, {0x10646700, 15, 5, 1, 15}, {0x10538200, 9, 1, 1, 9},
        {0x10538200, 12, 4, 1, 13}, {0x10565400, 10, 2, 0, 2},  {0x10565400, 16, 4, 0, 4},  {0x10767400, 16, 4, 0, 16},
        {0x10767400, 5, 5, 0, 5},   {0x10767400, 17, 6, 0, 17}, {0x10767400, 18, 7, 0, 18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        CardOnBoard rig(c.model);
        ZYL4ReferenceCode source{};
        EXPECT_TRUE(rig.card.SelectReferenceSource(Code{c.source}) && rig.card.ReadReferenceSource(source));
        EXPECT_EQ(rig.board.Peek(0), c.code << 10);
        EXPECT_EQ(rig.board.Peek(267), c.bankBits);
        EXPECT_EQ(source, c.readBack);
    }
}

TEST(Reference, TheExternalReferenceTakesItsConnectorBackFromLtc) {
    const uint32_t cases[][2] = {{0x10565400, 0x20}, {0x10402100, 0x10}, {0x10518400, 0x30}};
    for (const auto& [model, connector] : cases) {
        ROW_TRACE(model, connector);
        CardOnBoard rig(model);
        rig.board.Poke(95, 0x30);
        EXPECT_TRUE(rig.card.SelectReferenceSource(ZYL4_REFERENCE_FREERUN));
        EXPECT_EQ(rig.board.Peek(95), 0x30u);
        EXPECT_TRUE(rig.card.SelectReferenceSource(ZYL4_REFERENCE_EXTERNAL));
        EXPECT_EQ(rig.board.Peek(95), connector);
    }
}

TEST(Reference, NoFailedAccessIsHidden) {
    CardOnBoard rig(0x10710851);
    rig.board.Poke(267, 1);
    ZYL4ReferenceCode source{};
    rig.ExpectFailWithEachRequest(
        {CARD_CALL(SelectReferenceSource(ZYL4_REFERENCE_EXTERNAL)), CARD_CALL(ReadReferenceSource(source))});
}

}  // namespace
