/*
 * Drives the card's timecode accessors against a simulated board and checks register numbers,
 * masks and refusals. A test pokes registers or calls a setter, then compares the logged writes or
 * the value read back. What a connector can do depends on the model id given to the rig, and the
 * clock channel calls also need independent channel mode.
 */
#include "foundation/time/timecode_words.h"
#include "tests/card/card_fixture.h"
#include "tests/support/row_trace.h"

namespace {

TEST(Ltc, EachAccessorHasItsField) {
    CardOnBoard().ExpectFields({
        READ_ONLY_FIELD(95, 0x10, bool, GetLtcInputEnable(value)),
        READ_ONLY_FIELD(95, 0x10, bool, GetLtcOnReferenceInput(value)).Inverted(),
        FIELD(95, 0x100, bool, SetLtcEmbeddedInEnable(value), GetLtcEmbeddedInEnable(value)),
        READ_ONLY_FIELD(233, 0x100, bool, GetLtcInputPresent(value, 1)),
    });
}

TEST(Ltc, OneModelHasTheSharedConnectorTheOtherWayRound) {
    for (const auto& [model, ltc] : {std::pair{0x10538200u, 1u}, {0x10402100, 0}}) {
        ROW_TRACE(model, ltc);
        CardOnBoard rig(model);
        EXPECT_TRUE(rig.card.SetLtcInputEnable(true));
        // One call writes two opposite bits: enabling gives 1 in bit 4 and 0 in bit 5 on the first
        // model, and the reverse on the second.
        EXPECT_EQ(rig.TakeWrites(), (sim::RegisterWrites{{95, ltc, 0x10, 4}, {95, 1 - ltc, 0x20, 5}}));
        rig.ExpectFailWithEachRequest({CARD_CALL(SetLtcOnReferenceInput(false))});
    }
}

TEST(Ltc, TheFirstInputIsPresentByEitherOfTwoBits) {
    CardOnBoard rig;
    bool present = false;
    for (const uint32_t bits : {1u, 0u, 2u}) {
        ROW_TRACE(bits);
        rig.board.Poke(21, (bits & 1) << 17);
        // Bit 8 belongs to the second input and stays set throughout, so the row with bits 0 fails
        // if the wrong bit is read. For bits 2 the register holds 0x101 and only bit 0 reports the
        // first input.
        rig.board.Poke(233, bits >> 1 | 0x100);
        EXPECT_TRUE(rig.card.GetLtcInputPresent(&present));
        EXPECT_EQ(present, bits != 0);
    }
    rig.ExpectFailWithEachRequest({CARD_CALL(GetLtcInputPresent(present, 0))});
}

TEST(Ltc, TheWordsTravelWithoutDbb) {
    CardOnBoard rig(0x10402100);
    ZYL4TimecodeWords timecode;
    for (const auto& [connector, reg] : {std::pair{0u, 112u}, {1, 254}}) {
        ROW_TRACE(connector, reg);
        // The leading 9 reaches no register: only the other two words are written, and the read
        // back puts 0 in its place.
        EXPECT_TRUE(rig.card.WriteAnalogLtcOutput(connector, {9, 0x1234 + connector, 0x5678}));
        EXPECT_EQ(rig.TakeWrites(), (sim::RegisterWrites{{reg, 0x1234 + connector}, {reg + 1, 0x5678}}));
        EXPECT_TRUE(rig.card.ReadAnalogLtcInput(connector, timecode));
        EXPECT_EQ(timecode, (ZYL4TimecodeWords{0, 0x1234 + connector, 0x5678}));
    }
    rig.ExpectFailWithEachRequest({CARD_CALL(WriteAnalogLtcOutput(0, {})), CARD_CALL(ReadAnalogLtcInput(0, timecode))});
    EXPECT_FALSE(timecode.IsValid());
}

TEST(Ltc, AClockFieldHoldsItsChannelLessOne) {
    CardOnBoard rig;
    uint32_t channel = 0;
    rig.ExpectRefused({CARD_CALL(SetLtcInputClockChannel(0, 3)), CARD_CALL(GetLtcInputClockChannel(0, channel))});

    ASSERT_TRUE(rig.card.SetIndependentChannelMode(true));
    EXPECT_TRUE(rig.card.SetLtcInputClockChannel(0, 3));
    EXPECT_TRUE(rig.card.SetLtcInputClockChannel(1, 7));
    EXPECT_TRUE(rig.card.SetLtcOutputClockChannel(0, 6));
    // Channel 3 is stored as 2 from bit 1 (0x4), channel 7 as 6 from bit 9 (0xC00), and output
    // channel 6 as 5 from bit 16 (0x50000).
    EXPECT_EQ(rig.board.Peek(233), 0x50C04u);
    EXPECT_TRUE(rig.card.GetLtcInputClockChannel(1, channel));
    EXPECT_EQ(channel, 7u);
    EXPECT_TRUE(rig.card.GetLtcOutputClockChannel(0, channel));
    EXPECT_EQ(channel, 6u);

    rig.ExpectRefused({
        CARD_CALL(SetLtcInputClockChannel(0, 0)),
        CARD_CALL(SetLtcInputClockChannel(0, 8)),
        CARD_CALL(SetLtcOutputClockChannel(0, 0)),
        CARD_CALL(SetLtcOutputClockChannel(1, 1)),
    });
}

TEST(Ltc, TheSecondOutputHasItsOwnClock) {
    CardOnBoard rig(0x10518400);
    rig.board.Poke(267, 1u << 16);  // independent channels
    EXPECT_TRUE(rig.card.SetLtcOutputClockChannel(1, 7));
    // Channel 7 is stored as 6 in bits 20 to 22, apart from the first output's field at bit 16.
    EXPECT_EQ(rig.TakeWrites(), (sim::RegisterWrites{{233, 6, 0x700000, 20}}));
}

TEST(Ltc, RefusesConnectorsThatTheCardLacks) {
    ZYL4TimecodeWords timecode{0, 0, 0};
    bool present = false;
    CardOnBoard(0x10244800)
        .ExpectRefused({
            CARD_CALL(ReadAnalogLtcInput(1, timecode)),
            CARD_CALL(GetLtcInputPresent(present, 1)),
            CARD_CALL(WriteAnalogLtcOutput(0, timecode)),
        });
    EXPECT_FALSE(timecode.IsValid());
}

}  // namespace
