/*
 * Drives the card's ancillary-data inserter calls against a simulated board and compares register
 * writes, stored values and refusals with literal numbers. A test pokes the registers that a call
 * depends on, makes the call through rig.card, then takes the logged writes or peeks at the board.
 * An engine's registers start at 4608 + 64 * engine, so engine 1 is at 4672 and engine 7 at 5056.
 * Write lists are compared as sequences, so the order of writes counts too.
 */
#include "tests/card/card_fixture.h"
#include "tests/support/row_trace.h"

namespace {

using Writes = sim::RegisterWrites;

constexpr uint32_t kFourOutputs = 0x10565400;
constexpr uint32_t kThreeOutputsAndMonitor = 0x10478350;
constexpr uint32_t kNoEngines = 0x10402100;
constexpr uint32_t kIpCard = 0x10646706;
constexpr Code kOwnChannel{8};
constexpr Code kOwnStandard{16};
constexpr Code k8MB{2};

// Both values are distances back from the end of a frame: field 1 starts 0x5000 before it and
// field 2 starts 0x2000 before it. Field 1 thus has 0x5000 - 0x2000 = 0x3000 to itself, which
// InitAncInserter writes to the low half of 4672; the 0x2000 of field 2 goes to the high half.
struct CardWithAncAreas : CardOnBoard {
    CardWithAncAreas() {
        board.Poke(10392, 0x5000);
        board.Poke(10393, 0x2000);
    }
};

TEST(AncInserter, InitialisesInOrder) {
    CardWithAncAreas rig;
    EXPECT_TRUE(rig.card.InitAncInserter(1, Code{0}, Code{0}));
    // clang-format off
    EXPECT_EQ(rig.TakeWrites(), (Writes{
        {4677, 21, 0x7FF, 0}, {4677, 564, 0x7FF0000, 16}, {4678, 1920, 0x7FF, 0}, {4678, 2200, 0xFFF0000, 16},
        {4679, 1125, 0x7FF, 0}, {4680, 1125, 0x7FF0000, 16}, {4680, 563, 0x7FF, 0},
        BitWrite(4673, 24, 0), BitWrite(4673, 31, 0),
        BitWrite(4673, 8, 1), BitWrite(4673, 0, 1), BitWrite(4673, 12, 1), BitWrite(4673, 4, 1),
        {4676, 0, 0x3FF, 0}, {4676, 0, 0x7FF0000, 16}, {4683, 0}, {4684, 0}, {4685, 0},
        {4672, 0x3000, 0xFFFF, 0}, {4672, 0x2000, 0xFFFF0000, 16},
    }));
    // clang-format on
}

TEST(AncInserter, EachStandardHasItsLines) {
    const auto halves = [](uint32_t low, uint32_t high) { return high << 16 | low; };
    // A width of 2048 leaves 0 in its eleven bits.
    const struct {
        // The registers are those at offsets 1, 5, 6, 7 and 8 of the engine. For standard 0,
        // 0x02340015 holds 564 in the high half and 21 in the low half.
        std::vector<uint32_t> standards, registers;
    } rows[] = {
        {{0}, {0x1111, 0x02340015, 0x08980780, 1125, 0x04650233}},
        {{1}, {0x01001111, 26, halves(1280, 1280), 750, 0}},
        {{2}, {0x80001111, halves(21, 283), halves(720, 720), 525, halves(265, 3)}},
        {{3}, {0x80001111, halves(23, 336), halves(720, 864), 625, halves(312, 625)}},
        {{4, 8, 10}, {0x01001111, 42, halves(1920, 2640), 1125, 0}},
        {{5}, {0x1111, 42, halves(0, 2640), 1125, 0}},
        {{6, 9, 11}, {0x01001111, 42, halves(0, 2640), 1125, 0}},
        {{7}, {0x1111, halves(21, 564), halves(0, 2200), 1125, halves(563, 1125)}},
        {{12, 13}, {0x01001111, 0, 0, 0, 0}},
        {{14, 15}, {0x1111, 0, 0, 0, 0}},
    };
    // One card serves all rows, so stale bits would show: bit 31, set for standard 3, must be gone
    // again for standard 4.
    CardOnBoard rig;
    for (const auto& [standards, registers] : rows) {
        ROW_TRACE(standards, registers);
        for (const uint32_t standard : standards) {
            ROW_TRACE(standard);
            EXPECT_TRUE(rig.card.InitAncInserter(7, Code{0}, Code{standard}));
            EXPECT_EQ(rig.PeekBlock(5056, {1, 5, 6, 7, 8}), registers) << "standard " << standard;
        }
    }
}

// Disabling clears bits 0, 4, 8 and 12 and sets bit 28. Enabling clears bit 28 but leaves those
// four at 0; InitAncInserter sets them, yet does not touch bit 28. An engine that was disabled
// therefore needs both calls.
TEST(AncInserter, EnablingDoesNotUndoAllOfDisabling) {
    CardOnBoard rig;
    rig.board.Poke(4737, 0x01001111);
    EXPECT_TRUE(rig.card.EnableAncInserter(2, false));
    EXPECT_EQ(rig.board.Peek(4737), 0x11000000u);
    rig.board.ClearLog();
    EXPECT_TRUE(rig.card.EnableAncInserter(2, true));
    EXPECT_EQ(rig.TakeWrites(), (Writes{{4747, 0}, {4748, 0}, {4749, 0}, BitWrite(4737, 28, 0)}));
    rig.ExpectFields({READ_ONLY_FIELD(4737, 0x10000000, bool, IsAncInserterEnabled(2, value)).Inverted()});
}

TEST(AncInserter, CountsFramesInTheGivenSizeEvenFor4K) {
    CardWithAncAreas rig;
    rig.board.Poke(267, 1u << 3);
    // The address counts back from the end of frame 2: (2 + 1) * 0x800000 - 0x5000 = 0x17FB000 for
    // field 1, and 0x17FE000 for field 2.
    EXPECT_TRUE(rig.card.SetAncInserterField1Buffer(1, 2, 0x30, Code{3}, k8MB));
    EXPECT_TRUE(rig.card.SetAncInserterField2Buffer(1, 2, 0x40, Code{3}, k8MB));
    EXPECT_EQ(rig.TakeWrites(),
              (Writes{{4674, 0x17FB000}, {4672, 0x30, 0xFFFF, 0}, {4675, 0x17FE000}, {4672, 0x40, 0xFFFF0000, 16}}));
}

TEST(AncInserter, AnIpCardTakesRtpParametersForAnyOfEightEngines) {
    CardOnBoard rig(kIpCard);
    EXPECT_TRUE(rig.card.SetAncInserterRtpParams(7, 9, 100, 0xCAFEF00D));
    EXPECT_EQ(rig.TakeWrites(), (Writes{{5074, 9}, {5072, 100}, {5073, 0xCAFEF00D}}));
    rig.ExpectRefused({CARD_CALL(SetAncInserterRtpParams(8, 0, 0, 0))});
    rig.ExpectFailWithEachRequest({CARD_CALL(SetAncInserterRtpParams(0, 0, 0, 0))});
}

TEST(AncInserter, AMonitorOutputHasAnEngineThatCannotBeAsked) {
    CardOnBoard rig(kThreeOutputsAndMonitor);
    // This card accepts engine 4 but refuses 3, so its engine numbers have a gap that a plain
    // upper limit would miss.
    EXPECT_TRUE(rig.card.InitAncInserter(4, Code{0}, Code{0}));
    EXPECT_EQ(rig.board.Peek(4865), 0x1111u);
    bool enabled = false;
    rig.ExpectRefused({CARD_CALL(InitAncInserter(3, Code{0}, Code{0})), CARD_CALL(IsAncInserterEnabled(4, enabled))});
}

TEST(AncInserter, NoFailedAccessIsHidden) {
    CardOnBoard rig;
    rig.board.Poke(1, 2u << 20);
    rig.ExpectFailWithEachRequest({
        CARD_CALL(InitAncInserter(0, kOwnChannel, kOwnStandard)),
        CARD_CALL(EnableAncInserter(0, false)),
        CARD_CALL(SetAncInserterField1Buffer(0, 0, 0, kOwnChannel, Code{0})),
    });
}

TEST(AncInserter, RefusesAnEngineThatTheCardLacks) {
    for (const auto& lacking : {std::pair{kFourOutputs, 4u}, {kNoEngines, 0u}}) {
        ROW_TRACE(lacking);
        CardOnBoard rig(lacking.first);
        const uint32_t engine = lacking.second;
        // Starts as true so that the check below shows that a refused query stores false.
        bool enabled = true;
        rig.ExpectRefused({
            CARD_CALL(InitAncInserter(engine, Code{0}, Code{0})),
            CARD_CALL(IsAncInserterEnabled(engine, enabled)),
            CARD_CALL(SetAncInserterField2Buffer(engine, 0, 0, Code{0}, k8MB)),
            CARD_CALL(SetAncInserterRtpParams(engine, 0, 0, 0)),
            CARD_CALL(EnableAncInserter(8, true)),
        });
        EXPECT_FALSE(enabled);
        EXPECT_TRUE(rig.card.EnableAncInserter(engine, true));  // asks only for one of the eight
    }
}

}  // namespace
