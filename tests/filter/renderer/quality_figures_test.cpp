/*
 * Checks the figures that QualityFiguresOf derives from the sums kept in VideoReceiveStats. Add
 * takes a sample's time and its arrival, both in 100 ns, and the figures come out in whole
 * milliseconds, with the rate in hundredths of a picture per second. The first two samples are
 * left out of the averages, and the figures stay 0 until the third arrives.
 */
#include "filter/renderer/quality_figures.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "tests/support/row_trace.h"

namespace {

std::array<int, 6> Figures(const VideoReceiveStats& stats) {
    // The binding must name every member, so a figure added to the struct stops this from
    // compiling.
    const auto [dropped, drawn, rate, jitter, offset, deviation] = QualityFiguresOf(stats);
    return {dropped, drawn, rate, jitter, offset, deviation};
}

// In the fourth row the counted offsets are 0 and 10 ms: average 5, deviation sqrt(50), or 7. The
// third and fourth samples arrive at 80 and 130 ms, and one picture in 50 ms is a rate of 2000.
// The intervals of 40 and 50 ms give a jitter of 7.
TEST(QualityFigures, AppearAsSamplesArrive) {
    VideoReceiveStats stats;
    stats.droppedFrames = 9;
    const struct {
        int64_t lateMs;
        std::array<int, 6> figures;
    } arrivals[] = {
        {500, {0, 0, 0, 0, 0, 0}},   {0, {0, 0, 0, 0, 0, 0}},     {0, {9, 3, 0, 0, 0, 0}},
        {10, {9, 4, 2000, 7, 5, 7}}, {0, {9, 5, 2500, 10, 3, 6}}, {0, {9, 6, 2500, 8, 3, 5}},
    };
    int64_t sampleTime = 0;
    for (const auto& [lateMs, figures] : arrivals) {
        stats.Add(sampleTime, sampleTime + lateMs * 10'000);
        EXPECT_EQ(Figures(stats), figures) << stats.count;
        sampleTime += 400'000;
    }
}

TEST(QualityFigures, HoldAfterAYearOnAir) {
    constexpr int64_t kFrames = 25LL * 3600 * 24 * 365;
    // The sums stand for offsets of 20 ms with a variance of 9 and intervals of 40 ms with a
    // variance of 4. The square of sumOffsetMs is about 2.5e20, beyond int64_t, so the deviation
    // cannot be worked out by squaring the sum in that type.
    const VideoReceiveStats stats{.count = kFrames + 2,
                                  .lastStreamTime = (kFrames - 1) * 400'000,
                                  .sumOffsetMs = kFrames * 20,
                                  .sumOffsetSqMs = kFrames * (20 * 20 + 3 * 3),
                                  .sumIntervalMs = kFrames * 40,
                                  .sumIntervalSqMs = kFrames * (40 * 40 + 2 * 2)};
    EXPECT_EQ(Figures(stats), (std::array<int, 6>{0, kFrames + 2, 2500, 2, 20, 3}));
}

// Each picture's offset is cut to whole milliseconds toward zero; the average is then rounded up by half a millisecond,
// which puts a negative one a millisecond nearer zero.
TEST(QualityFigures, CutEachOffsetAndRoundTheAverageUp) {
    // For the last row, -66.7 ms is cut to -66, half a millisecond makes it -65.5, and the cut to
    // an integer gives -65.
    const struct {
        const char* name;
        std::vector<int64_t> offsets;  // in 100 ns, of the samples after the two uncounted ones
        int average;
    } cases[] = {
        {"every picture 80 ms early", {-800'000, -800'000}, -79},
        {"80.5 ms early on average", {-800'000, -810'000}, -80},
        {"every picture 80 ms late", {800'000, 800'000}, 80},
        {"80.5 ms late on average", {800'000, 810'000}, 81},
        {"two frames early at 29.97, 66.7 ms", {-667'334, -667'334}, -65},
    };
    for (const auto& [name, offsets, average] : cases) {
        ROW_TRACE(name);
        VideoReceiveStats stats;
        // Two punctual samples take the uncounted places, so that just the row's offsets are
        // averaged.
        std::vector<int64_t> arrivals{0, 0};
        arrivals.insert(arrivals.end(), offsets.begin(), offsets.end());
        int64_t sampleTime = 0;
        for (const int64_t offset : arrivals) {
            stats.Add(sampleTime, sampleTime + offset);
            sampleTime += 400'000;
        }
        EXPECT_EQ(QualityFiguresOf(stats).averageOffset, average);
    }
}

}  // namespace
