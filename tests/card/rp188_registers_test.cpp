/*
 * Checks the RP188 timecode registers of eight channels on an emulated board, comparing logged
 * writes with the register numbers in one table. A channel has one word shared by data, filter,
 * bypass source and bypass bit, plus two whole data words. Setters for the shared word must
 * therefore write under a mask.
 */
#include "foundation/time/timecode_words.h"
#include "tests/card/card_fixture.h"
#include "tests/support/row_trace.h"

namespace {

// One row for a channel, by channel index. The first two channels share enable register 0 and the
// others 267, so a bit alone does not identify a channel: bit 28 serves both channel 0 and channel
// 2.
constexpr struct {
    uint32_t dbb, low, high, enableRegister, enableBit;
} kChannels[] = {
    {29, 30, 31, 0, 28},      {64, 65, 66, 0, 29},      {268, 269, 270, 267, 28}, {273, 274, 275, 267, 29},
    {342, 340, 341, 267, 30}, {418, 416, 417, 267, 31}, {427, 425, 426, 267, 26}, {436, 434, 435, 267, 27},
};

TEST(Rp188Registers, EachChannelHasItsOwn) {
    CardOnBoard rig;
    for (uint32_t channel = 0; channel < 8; ++channel) {
        const auto& c = kChannels[channel];
        const Code ch{channel};
        rig.ExpectFields({
            FIELD(c.enableRegister, 1u << c.enableBit, uint32_t, SetRP188Output(ch, value), GetRP188Output(ch, value)),
            FIELD(c.dbb, 0xFF000000, uint16_t, SetRP188Filter(ch, value), GetRP188Filter(ch, value)),
            READ_ONLY_FIELD(c.dbb, 0x800000, bool, IsRP188BypassEnabled(ch, value)),
        });

        rig.board.ClearLog();
        // Just the low byte of the first word is stored: 0xFFFFFF12 goes out as 0x12 under mask
        // 0xFF, which spares the filter in bits 24 to 31 and the bypass bit 23.
        EXPECT_TRUE(rig.card.SetRP188DataCopy(ch, 0, {0xFFFFFF12, 0x34, 0x56}));
        EXPECT_TRUE(rig.card.EnableRP188Bypass(ch) && rig.card.DisableRP188Bypass(ch));
        EXPECT_EQ(rig.TakeWrites(), (sim::RegisterWrites{{c.dbb, 0x12, 0xFF, 0},
                                                         {c.low, 0x34},
                                                         {c.high, 0x56},
                                                         {c.dbb, 1, 0x800000, 23},
                                                         {c.dbb, 0, 0x800000, 23}}));
        ZYL4TimecodeWords timecode;
        EXPECT_TRUE(rig.card.GetRP188DataCopy(ch, 0, timecode));
        EXPECT_TRUE((timecode == ZYL4TimecodeWords{0x12, 0x34, 0x56}));
    }
}

TEST(Rp188Registers, TheBypassSourceLiesInTheChannelsGroup) {
    CardOnBoard rig;
    // Columns are channel, source asked for, code written and source read back. A source counts by
    // its place in a group of four, and places 1 and 2 swap codes: for channel 5, source 2 is
    // written as 1 and reads back as 6, the same place among channels 4 to 7.
    const uint32_t cases[][4] = {{5, 2, 1, 6}, {5, 5, 2, 5}, {0, 7, 3, 3}, {3, 4, 0, 0}};
    for (const auto& [channel, source, code, readBack] : cases) {
        ROW_TRACE(channel, source, code, readBack);
        ZYL4ChannelCode found{};
        EXPECT_TRUE(rig.card.SetRP188BypassSource(Code{channel}, Code{source}) &&
                    rig.card.GetRP188BypassSource(Code{channel}, found));
        EXPECT_EQ(rig.TakeWrites(), (sim::RegisterWrites{{kChannels[channel].dbb, code, 0x600000, 21}}));
        EXPECT_EQ(found, readBack);
    }
}

TEST(Rp188Registers, AFailedReadNeverLooksLikeATimecode) {
    CardOnBoard rig;
    for (const uint32_t reg : {29, 30, 31}) {
        ROW_TRACE(reg);
        rig.board.FailRead(reg);
        // Preset words show that a failure at any one of the three registers replaces the old
        // timecode with an invalid one.
        ZYL4TimecodeWords timecode{1, 2, 3};
        EXPECT_FALSE(rig.card.GetRP188Data(ZYL4_CHANNEL1, timecode));
        EXPECT_FALSE(timecode.IsValid());
        rig.board.Heal();
    }
    uint32_t enabled = 7;
    rig.ExpectFailWithEachRequest(
        {CARD_CALL(SetRP188Data(Code{0}, {1, 2, 3})), CARD_CALL(GetRP188Output(Code{0}, enabled))});
    EXPECT_EQ(enabled, 2u);
    rig.ExpectRefused({CARD_CALL(SetRP188Data(Code{0}, {})), CARD_CALL(SetRP188Data(Code{8}, {1, 2, 3})),
                       CARD_CALL(SetRP188BypassSource(Code{0}, Code{8})), CARD_CALL(GetRP188Output(Code{9}, enabled))});
}

}  // namespace
