#include "filter/renderer/quality_figures.h"

#include <gtest/gtest.h>

#include <array>

namespace {

std::array<int, 6> Figures(const VideoReceiveStats& stats) {
    const auto [dropped, drawn, rate, jitter, offset, deviation] = QualityFiguresOf(stats);
    return {dropped, drawn, rate, jitter, offset, deviation};
}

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
    const VideoReceiveStats stats{.count = kFrames + 2,
                                  .lastStreamTime = (kFrames - 1) * 400'000,
                                  .sumOffsetMs = kFrames * 20,
                                  .sumOffsetSqMs = kFrames * (20 * 20 + 3 * 3),
                                  .sumIntervalMs = kFrames * 40,
                                  .sumIntervalSqMs = kFrames * (40 * 40 + 2 * 2)};
    EXPECT_EQ(Figures(stats), (std::array<int, 6>{0, kFrames + 2, 2500, 2, 20, 3}));
}

}  // namespace
