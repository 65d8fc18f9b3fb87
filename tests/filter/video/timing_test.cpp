#include <gtest/gtest.h>

#include "filter/video/quant_time.h"
#include "filter/video/statistics.h"
#include "tests/support/row_trace.h"

namespace {

TEST(QuantTime, RemovesJitterAndFollowsASkippedFrame) {
    CQuantTime grid;
    grid.SetRate({25, 1});
    EXPECT_EQ(grid.Predict(1), 0);
    EXPECT_EQ(grid.AddTime(0), 0);
    EXPECT_EQ(grid.AddTime(410000), 400000);
    EXPECT_EQ(grid.AddTime(790000), 800000);
    EXPECT_EQ(grid.AddTime(1600000), 1600000);
    EXPECT_EQ(grid.Predict(2), 2400000);
}

// Nearer than three quarters of a frame a stamp only jitters; farther, the source skipped or repeated frames, or
// stamped one wrongly, and the grid moves by as many frames at once.
TEST(QuantTime, MovesAtOnceByAsManyFramesAsAStampIsOff) {
    CQuantTime grid;
    grid.SetRate({25, 1});
    grid.AddTime(5'000'000);
    EXPECT_EQ(grid.AddTime(5'400'000 - 299'999), 5'400'000);
    EXPECT_EQ(grid.AddTime(5'800'000 - 300'000), 5'400'000);

    // The source stands still.
    for (int frame = 0; frame < 8; ++frame) EXPECT_EQ(grid.AddTime(5'400'000), 5'400'000) << frame;
    // Three frames never sent; then one stamped three frames back, and the next in its place again.
    EXPECT_EQ(grid.AddTime(7'000'000), 7'000'000);
    EXPECT_EQ(grid.AddTime(7'400'000), 7'400'000);
    EXPECT_EQ(grid.AddTime(6'600'000), 6'600'000);
    EXPECT_EQ(grid.AddTime(8'200'000 + 100'000), 8'200'000);
    EXPECT_EQ(grid.Rate(), (FrameRate{25, 1}));
}

// The output's frames: a jump is followed one frame at a time.
TEST(QuantTime, TheOutputsGridShiftsAtThreeQuartersOfAFrameAndOnceInEightFrames) {
    CQuantTime grid(CQuantTime::Following::kOneFrameInEight);
    grid.SetRate({25, 1});
    grid.AddTime(5'000'000);
    EXPECT_EQ(grid.AddTime(5'400'000 - 299'999), 5'400'000);
    EXPECT_EQ(grid.AddTime(5'800'000 - 300'000), 5'400'000);

    // The source stands still.
    for (int frame = 1; frame < 8; ++frame) EXPECT_EQ(grid.AddTime(5'400'000), 5'400'000 + frame * 400'000);
    EXPECT_EQ(grid.AddTime(5'400'000), 5'400'000 + 7 * 400'000);
}

// A faster rate is taken at its second spacing; a slower one, whose first spacings look like skipped frames and are
// followed as such, at its fourth. The pictures of the new spacing before it was taken keep their stamps.
TEST(QuantTime, TakesTheRateOfStampsThatKeepAnotherSpacing) {
    const struct {
        const char* name;
        int64_t spacing;
        int spacingsUntilTaken;
        FrameRate taken;
    } cases[] = {
        {"twice as fast", 200'000, 2, {50, 1}},
        {"half as fast", 800'000, 4, {25, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CQuantTime grid;
        grid.SetRate({25, 1});
        for (int frame = 0; frame < 3; ++frame) grid.AddTime(frame * 400'000);
        for (int spacings = 1; spacings <= c.spacingsUntilTaken; ++spacings) {
            const int64_t time = 800'000 + spacings * c.spacing;
            const int64_t gridTime = grid.AddTime(time);
            if (spacings < c.spacingsUntilTaken) {
                EXPECT_EQ(grid.TakeRateChange(), std::nullopt) << spacings;
                continue;
            }
            EXPECT_EQ(gridTime, time);
            EXPECT_EQ(grid.TakeRateChange(), 800'000);
            EXPECT_EQ(grid.Rate(), c.taken);
        }
        const int64_t next = 800'000 + (c.spacingsUntilTaken + 1) * c.spacing;
        EXPECT_EQ(grid.AddTime(next + c.spacing / 8), next);
        EXPECT_EQ(grid.TakeRateChange(), std::nullopt);
    }
}

TEST(QuantTime, DoesNotDriftOverADay) {
    const FrameRate rate{60000, 1001};
    CQuantTime grid;
    grid.SetRate(rate);
    grid.AddTime(0);
    EXPECT_EQ(grid.Predict(5'200'001), rate.ToTime(5'200'001));
}

TEST(QuantTime, MeasuresAnUnknownRateWindowByWindow) {
    CQuantTime grid;
    int64_t trueTime = 7'000'000;
    for (int frame = 0; frame < 3 * 4096 + 10; ++frame) {
        const int64_t gridTime = grid.AddTime(trueTime + (frame % 2 == 0 ? 9000 : -9000));
        // A new window starts from one raw time stamp, jitter and all.
        if (frame >= 64 && frame < 2 * 4096) {
            ASSERT_NEAR(gridTime, trueTime, frame < 4095 ? 2000 : 20000) << frame;
        }
        // The last window alone sees this slightly slower rate.
        trueTime += frame < 2 * 4096 ? 371234 : 371254;
    }
    EXPECT_NEAR(grid.Predict(101) - grid.Predict(1), 100 * 371254, 50);
}

TEST(QuantTime, SurvivesExtremeTimes) {
    for (const FrameRate rate : {FrameRate{25, 1}, FrameRate{}}) {
        ROW_TRACE(rate.numerator, rate.denominator);
        CQuantTime grid;
        grid.SetRate(rate);
        for (int frame = 0; frame < 40; ++frame) {
            const int64_t time = grid.AddTime(frame % 3 == 0 ? INT64_MAX - 1 : INT64_MIN + 1);
            EXPECT_TRUE(time != INT64_MIN && time != INT64_MAX);
        }
    }
}

TEST(VideoReceiveStats, SumsFromTheThirdSampleAndLimitsOutliers) {
    VideoReceiveStats stats;
    stats.Add(0, 100'000);
    stats.Add(400'000, 200'000);
    stats.Add(800'000, 605'000);        // 19 ms early, 40 ms after the last
    stats.Add(INT64_MIN + 1, 500'000);  // both count as one second

    EXPECT_EQ(stats.count, 4);
    EXPECT_EQ(stats.firstStreamTime, 605'000);
    EXPECT_EQ(stats.lastStreamTime, 500'000);
    EXPECT_EQ(stats.sumOffsetMs, 981);
    EXPECT_EQ(stats.sumOffsetSqMs, 1'000'361);
    EXPECT_EQ(stats.sumIntervalMs, 1040);
    EXPECT_EQ(stats.sumIntervalSqMs, 1'001'600);
}

TEST(ClockDeviationStats, FitsTheDriftOfTheGraphClock) {
    ClockDeviationStats stats;
    stats.Add(50'000'000, 900);
    EXPECT_FALSE(stats.Trend());

    // The graph clock is 1 ms ahead after one second and 3 ms after two.
    stats.Add(60'000'000, 900 + 9'990'000);
    stats.Add(70'000'000, 900 + 19'970'000);
    EXPECT_DOUBLE_EQ(stats.LastDiffMs(), 3.0);
    ASSERT_TRUE(stats.Trend());
    EXPECT_DOUBLE_EQ(stats.Trend()->slope, 0.0015);
    EXPECT_NEAR(stats.Trend()->intercept, -1.0 / 6, 1e-9);
}

}  // namespace
