/*
 * Checks the calls that set up the ancillary-data extractors of a simulated card. A test pokes the
 * registers that describe the card's state, makes a call and compares the writes in order or the
 * registers left behind. Each engine has a block of 64 registers: 4096 for engine 0, 4160 for
 * engine 1, 4224 for engine 2 and 4544 for engine 7. The last tests make accesses fail or ask for
 * an engine that the card does not have.
 */
#include "tests/card/card_fixture.h"
#include "tests/support/row_trace.h"

namespace {

using Writes = sim::RegisterWrites;
using Dids = std::set<uint8_t>;

constexpr uint32_t kFourInputs = 0x10565400;
constexpr uint32_t kNoEngines = 0x10402100;
constexpr Code kOwnChannel{8};
// One past the standards 0 to 15 in the table below. It makes the call look the standard up from
// the channel.
constexpr Code kOwnStandard{16};
constexpr Code k8MB{2};

TEST(AncExtractor, InitialisesInOrderForTheStandardOfItsOwnChannel) {
    CardOnBoard rig;
    rig.board.Poke(267, 1u << 16);  // independent channels
    // Engine 1 belongs to channel 2, whose own register counts only while the channels are
    // independent.
    rig.board.Poke(377, 2u << 7);   // channel 2 is 525i
    EXPECT_TRUE(rig.card.InitAncExtractor(1, kOwnChannel, kOwnStandard));

    // One register holds two line numbers of 11 bits, and each half is a masked write of its own.
    // Values are given unshifted: high(4169, 1) puts 1 into bits 16 to 26 and leaves the 264 in
    // the low half alone.
    const auto low = [](uint32_t reg, uint32_t line) { return sim::RegisterWrite{reg, line, 0x7FF, 0}; };
    const auto high = [](uint32_t reg, uint32_t line) { return sim::RegisterWrite{reg, line, 0x7FF0000, 16}; };
    // clang-format off
    EXPECT_EQ(rig.TakeWrites(), (Writes{
        BitWrite(4160, 16, 0),
        low(4169, 264), low(4165, 30), high(4169, 1), high(4165, 293), low(4170, 525), high(4171, 3), low(4171, 265),
        low(4177, 4), high(4177, 266), {4178, 0x20000}, {4179, 0x40000}, {4180, 0}, {4181, 0},
        {4172, 0xA3A2A1A0}, {4173, 0xA7A6A5A4}, {4174, 0xE3E2E1E0}, {4175, 0xE7E6E5E4}, {4176, 0},
        {4187, 0x02D00000}, BitWrite(4160, 30, 1),
        BitWrite(4160, 8, 1), BitWrite(4160, 0, 1), BitWrite(4160, 12, 1), BitWrite(4160, 4, 1),
        {4160, 1, 0x3000000, 24}, {4161, 0}, {4162, 0}, {4163, 0}, {4164, 0},
    }));
    // clang-format on
}

TEST(AncExtractor, EachStandardHasItsLines) {
    // Offsets from the engine's base, in the order of the values in each row. Offset 0 is the
    // control register and offset 9 is 4169 in the engine 1 test above.
    const std::vector<uint32_t> offsets{0, 9, 5, 10, 11, 17, 18, 19, 27};
    const auto lines = [](uint32_t low, uint32_t high) { return high << 16 | low; };
    const struct {
        std::vector<uint32_t> standards, registers;
    } rows[] = {
        {{0, 7}, {0x01001111, lines(561, 1124), lines(26, 588), 1125, lines(563, 1125), 0, 0, 0, 0x07800000}},
        {{1}, {0x01011111, 746, 745, 750, 0, 0, 0, 0, 0x05000000}},
        {{3},
         {0x41001111, lines(311, 1), lines(33, 346), 625, lines(312, 625), lines(5, 318), 0x10000, 0x10000,
          0x02D00000}},
        {{4, 6, 8, 9, 10, 11}, {0x01011111, 1122, 1125, 1125, 0, 0, 0, 0, 0x07800000}},
        {{5}, {0x01001111, 1122, 1125, 1125, 0, 0, 0, 0, 0x07800000}},
        {{12, 13}, {0x01011111, 0, 0, 0, 0, 0, 0, 0, 0}},
        {{14, 15}, {0x01001111, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    // One rig serves all rows, so each standard must overwrite what the last one left. The zeros
    // for 12 to 15 would otherwise still show the lines of standard 5.
    CardOnBoard rig;
    for (const auto& [standards, registers] : rows) {
        ROW_TRACE(standards, registers);
        for (const uint32_t standard : standards) {
            ROW_TRACE(standard);
            EXPECT_TRUE(rig.card.InitAncExtractor(7, Code{0}, Code{standard}));
            EXPECT_EQ(rig.PeekBlock(4544, offsets), registers) << "standard " << standard;
        }
    }
}

TEST(AncExtractor, EnablingDoesNotUndoAllOfDisabling) {
    CardOnBoard rig;
    // Control bits 0, 4, 8 and 12 are on, as InitAncExtractor leaves them. Disabling clears these
    // four and sets bit 28.
    rig.board.Poke(4224, 0x01001111);
    EXPECT_TRUE(rig.card.EnableAncExtractor(2, false));
    EXPECT_EQ(rig.board.Peek(4224), 0x11000000u);
    EXPECT_TRUE(rig.card.EnableAncExtractor(2, true));
    // Enabling clears bit 28 alone. The four low bits stay off until something sets them again, as
    // InitAncExtractor does.
    EXPECT_EQ(rig.board.Peek(4224), 0x01000000u);
    // Bit 28 of the control register means disabled, so the enabled state is read inverted; the
    // overrun flag is the same bit six registers on.
    rig.ExpectFields({
        READ_ONLY_FIELD(4224, 0x10000000, bool, IsAncExtractorEnabled(2, value)).Inverted(),
        READ_ONLY_FIELD(4230, 0x10000000, bool, GetAncExtractorOverrun(2, value)),
    });
}

TEST(AncExtractor, TheFieldsLieAtTheEndOfAFrameOfTheChannelsSize) {
    // The end is that of frame 2, so three frames from the start: 3 * 8 MB = 0x1800000 for size
    // code 2. The 4K bit makes a frame four times as large, 3 * 32 MB = 0x6000000.
    const struct {
        uint32_t frameSize, channelControl, globalControl2, frameEnd;
    } cases[] = {
        {2, 0, 0, 0x1800000},
        {15, 0, 0, 0x6000000},
        {5, 3u << 20, 0, 0x3000000},  // the channel's own 16 MB
        {2, 0, 1u << 3, 0x6000000},   // 4K
    };
    CardOnBoard rig;
    // The two distances back from the end of the frame at which field 1 and field 2 start.
    rig.board.Poke(10392, 0x5000);
    rig.board.Poke(10393, 0x2000);
    for (const auto& [frameSize, channelControl, globalControl2, end] : cases) {
        ROW_TRACE(frameSize, channelControl, globalControl2, end);
        rig.board.Poke(1, channelControl);
        rig.board.Poke(267, globalControl2);
        EXPECT_TRUE(rig.card.SetAncExtractorField1Buffer(1, 2, kOwnChannel, Code{frameSize}));
        EXPECT_TRUE(rig.card.SetAncExtractorField2Buffer(1, 2, kOwnChannel, Code{frameSize}));
        // Last addresses are inclusive and the fields touch: with an end of 0x1800000, field 1
        // runs from 0x17FB000 to 0x17FDFFF and field 2 from 0x17FE000 to 0x17FFFFF.
        EXPECT_EQ(rig.TakeWrites(),
                  (Writes{{4161, end - 0x5000}, {4162, end - 0x2001}, {4163, end - 0x2000}, {4164, end - 1}}));
    }

    rig.board.Poke(1, 1u << 20);  // 4 MB
    EXPECT_FALSE(rig.card.SetAncExtractorField2Buffer(1, 2, kOwnChannel, Code{5}));
    // The refusal comes before any write, so no half-set buffer is left.
    EXPECT_EQ(rig.TakeWrites(), Writes{});
}

TEST(AncExtractor, IgnoresUpToTwentyIds) {
    CardOnBoard rig;
    EXPECT_TRUE(rig.card.SetAncExtractorIgnoredDIDs(0, {0x61, 0x41, 0x60}));
    // IDs are packed in ascending order, the first in the lowest byte, so 0x41, 0x60 and 0x61 give
    // 0x00616041. All five registers are written, which clears IDs from earlier calls.
    EXPECT_EQ(rig.TakeWrites(), (Writes{{4108, 0x00616041}, {4109, 0}, {4110, 0}, {4111, 0}, {4112, 0}}));

    Dids dids{0x99};
    // An ID in the very last byte, behind many zero bytes, shows that the reader skips zeros and
    // doesn't stop at the first. The 0x99 already in the set must vanish.
    rig.board.Poke(4112, 0x52000000);
    EXPECT_TRUE(rig.card.GetAncExtractorIgnoredDIDs(0, dids));
    EXPECT_EQ(dids, (Dids{0x41, 0x52, 0x60, 0x61}));

    // The set now has 24 IDs, since the four from before are all above 20. They sort last, so they
    // are the ones left out, and the call still succeeds.
    for (uint8_t did = 1; did <= 20; ++did) dids.insert(did);
    EXPECT_TRUE(rig.card.SetAncExtractorIgnoredDIDs(0, dids));
    EXPECT_EQ(rig.board.Peek(4112), 0x14131211u);
    EXPECT_EQ(rig.TakeWrites().size(), 5u);
}

TEST(AncExtractor, NoFailedAccessIsHidden) {
    CardOnBoard rig;
    Dids dids;
    // The channel's own settings are asked for, so the reads that look them up are among the
    // accesses that may fail.
    rig.ExpectFailWithEachRequest({
        CARD_CALL(InitAncExtractor(0, kOwnChannel, kOwnStandard)),
        CARD_CALL(EnableAncExtractor(0, false)),
        CARD_CALL(SetAncExtractorField1Buffer(0, 0, kOwnChannel, k8MB)),
        CARD_CALL(SetAncExtractorField2Buffer(0, 0, kOwnChannel, k8MB)),
        CARD_CALL(SetAncExtractorIgnoredDIDs(0, dids)),
        CARD_CALL(GetAncExtractorIgnoredDIDs(0, dids)),
    });
}

TEST(AncExtractor, RefusesAnEngineThatTheCardLacks) {
    // Engines count from 0, so 4 is the first index missing on a card with four.
    for (const auto& lacking : {std::pair{kFourInputs, 4u}, {kNoEngines, 0u}}) {
        ROW_TRACE(lacking);
        CardOnBoard rig(lacking.first);
        const uint32_t engine = lacking.second;
        // The outputs start with the opposite of what is expected at the end, so a refused getter
        // that left them alone would be noticed.
        Dids dids{1};
        bool enabled = true;
        bool overrun = true;
        rig.ExpectRefused({
            CARD_CALL(InitAncExtractor(engine, Code{0}, Code{0})),
            CARD_CALL(EnableAncExtractor(engine, true)),
            CARD_CALL(IsAncExtractorEnabled(engine, enabled)),
            CARD_CALL(SetAncExtractorField1Buffer(engine, 0, Code{0}, k8MB)),
            CARD_CALL(SetAncExtractorField2Buffer(engine, 0, Code{0}, k8MB)),
            CARD_CALL(SetAncExtractorIgnoredDIDs(engine, dids)),
            CARD_CALL(GetAncExtractorIgnoredDIDs(engine, dids)),
            CARD_CALL(GetAncExtractorOverrun(engine, overrun)),
        });
        EXPECT_TRUE(dids.empty() && !enabled && !overrun);
    }
}

}  // namespace
