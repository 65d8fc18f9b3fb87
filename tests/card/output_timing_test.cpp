/*
 * Checks how output timing is written, offset and limited. The control value goes to one register
 * or to all those of a model, depending on whether its channels are independent. The OutputTiming
 * fixture uses a model with a single timing register, so the log shows each step of an offset
 * change once. Offsets need a readable video format, and a change by one step also watches
 * register 18 before it settles.
 */
#include <climits>

#include "tests/card/card_fixture.h"
#include "tests/support/row_trace.h"

namespace {

using namespace std::chrono_literals;

// One timing register, and a format so that the offsets have limits.
struct OutputTiming : testing::Test, CardOnBoard {
    OutputTiming() : CardOnBoard(0x10402100) { board.Poke(0, 4); }
};

TEST(OutputTimingControl, SharedChannelsAllTakeTheValue) {
    // Bit 16 of register 267 makes the channels independent, and then only the register of the
    // channel named is written. Otherwise the model's registers are written from the last channel
    // down to register 14.
    const struct {
        uint32_t model, mode;
        std::vector<uint32_t> registers;
    } cases[] = {
        {0x10538200, 0, {484, 483, 482, 481, 480, 479, 478, 14}},
        {0x10565400, 0, {480, 479, 478, 14}},
        {0x10646703, 0, {478, 14}},
        {0x10402100, 0, {14}},
        {0x10565400, 1 << 16, {478}},
    };
    for (const auto& c : cases) {
        ROW_TRACE(c.model, c.mode, c.registers);
        CardOnBoard rig(c.model);
        rig.board.Poke(267, c.mode);
        EXPECT_TRUE(rig.card.SetOutputTimingControl(0x1234, 1));
        sim::RegisterWrites expected;
        for (const uint32_t reg : c.registers) expected.push_back({reg, 0x1234});
        EXPECT_EQ(rig.TakeWrites(), expected);

        uint32_t value = 0;
        EXPECT_TRUE(rig.card.GetOutputTimingControl(value, 1));
        // The last register written is also the one read back: 14 with shared channels, 478 for
        // the second channel alone.
        EXPECT_EQ(rig.board.Reads().back(), c.registers.back());
        rig.ExpectFailWithEachRequest({CARD_CALL(SetOutputTimingControl(0, 1))});
        rig.ExpectRefused({CARD_CALL(SetOutputTimingControl(0, 8)), CARD_CALL(GetOutputTimingControl(value, 0x10000))});
    }
}

TEST_F(OutputTiming, OffsetsAreClampedAndKeepTheOtherHalf) {
    // The register holds 4096 plus the horizontal offset in its low half and 2048 plus the
    // vertical one in its high half: 16 gives 0x1010 and -5 gives 0x07FB. Clamping has to come
    // before the addition, which INT_MAX would overflow.
    const struct {
        int32_t h, v;
        uint32_t timing;
        int32_t hBack, vBack;
    } cases[] = {
        {16, -5, 0x07FB1010, 16, -5},
        {5000, 5000, 0x0C001800, 2048, 1024},
        {INT_MIN, INT_MIN, 0x04000800, -2048, -1024},
        {INT_MAX, INT_MAX, 0x0C001800, 2048, 1024},
    };
    for (const auto& c : cases) {
        ROW_TRACE(c.h, c.v, c.timing, c.hBack, c.vBack);
        int32_t h = 0;
        int32_t v = 0;
        EXPECT_TRUE(card.SetVideoHOffset(c.h) && card.SetVideoVOffset(c.v));
        EXPECT_EQ(board.Peek(14), c.timing);
        EXPECT_TRUE(card.GetVideoHOffset(h) && card.GetVideoVOffset(v));
        EXPECT_EQ(std::pair(h, v), std::pair(c.hBack, c.vBack));
    }
}

TEST_F(OutputTiming, ASingleStepOvershootsForOnePassOfTheRaster) {
    uint32_t reads = 0;
    // The values run 0, 1, 2, 3, 4, 0, and the wait ends at the sixth read, when the number falls
    // back.
    board.OnRead(18, [&] { return reads++ % 5; });
    EXPECT_TRUE(card.SetVideoHOffset(1));
    EXPECT_EQ(reads, 6u);
    EXPECT_TRUE(card.SetVideoHOffset(1));
    EXPECT_TRUE(card.SetVideoHOffset(0));
    // A step to 1 first writes 3, two beyond the target, and a step down to 0 first writes -2,
    // which is 0x0FFE. The repeated call for 1 changes nothing and so writes nothing.
    EXPECT_EQ(TakeWrites(),
              (sim::RegisterWrites{{14, 0x08001003}, {14, 0x08001001}, {14, 0x08000FFE}, {14, 0x08001000}}));
}

TEST_F(OutputTiming, TheStepIsFinishedEvenIfTheLineNeverComesRound) {
    uint32_t reads = 0;
    // This number only grows, so the wait has to end by time: at 10 ms a request it may take no
    // more than 11 reads. The target must still be written, or the overshoot would stay in the
    // register.
    board.OnRead(18, [&] { return reads++; });
    board.SetTimePerRequest(10ms);
    EXPECT_TRUE(card.SetVideoHOffset(1));
    EXPECT_LE(reads, 11u);
    EXPECT_EQ(board.Peek(14), 0x08001001u);

    board.FailRead(18, 1);
    EXPECT_TRUE(card.SetVideoHOffset(2));
    EXPECT_EQ(board.FaultsStruck(), 1u);
    EXPECT_EQ(board.Peek(14), 0x08001002u);
}

TEST_F(OutputTiming, AFailedReadInventsNoOffsetAndWritesNothing) {
    int32_t offset = 7;
    // Register 18 is excepted because a failed read there only ends the wait, as the test above
    // shows.
    ExpectFailWithEachRequest({CARD_CALL(SetVideoHOffset(1)), CARD_CALL(SetVideoVOffset(1))}, {18});
    board.ClearLog();
    // Each setter needs the old value to keep the other half, so it must not write when the read
    // fails.
    board.FailRead(14);
    EXPECT_FALSE(card.SetVideoHOffset(9) || card.SetVideoVOffset(9));
    EXPECT_FALSE(card.GetVideoHOffset(offset) || card.GetVideoVOffset(offset));
    EXPECT_EQ(offset, 7);
    EXPECT_TRUE(board.Writes().empty());
}

TEST_F(OutputTiming, LimitsNeedAFormat) {
    std::array<int32_t, 6> n{};
    EXPECT_TRUE(card.CheckedGetOutputTimingLimits(&n[0], &n[1], &n[2], &n[3], &n[4], &n[5]));
    // For each direction the order is default, minimum, maximum. The clamps follow from it: 6144 -
    // 4096 = 2048 and 3072 - 2048 = 1024.
    EXPECT_EQ(n, (std::array{4096, 2048, 6144, 2048, 1024, 3072}));
    EXPECT_FALSE(card.CheckedGetOutputTimingLimits(&n[0], &n[1], &n[2], &n[3], &n[4], nullptr));
    board.Poke(0, 0);
    EXPECT_FALSE(card.GetOutputTimingLimits(n[0], n[1], n[2], n[3], n[4], n[5]));
    EXPECT_FALSE(card.SetVideoVOffset(1));
}

}  // namespace
