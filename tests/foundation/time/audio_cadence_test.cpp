/*
 * Checks how many audio samples go with each video frame when the rates do not divide evenly. The
 * tests collect the counts of five successive frames, the length after which the cadences here
 * repeat, and compare their sum or their order. A wrong order would pass the drift test, so the
 * phases are pinned separately.
 */
#include "foundation/time/audio_cadence.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

using Counts = std::vector<uint32_t>;

Counts Cycle(uint32_t frameRate, uint32_t audioRate, bool doubled = false, uint32_t firstFrame = 0) {
    Counts counts;
    for (uint32_t frame = 0; frame < 5; ++frame) {
        counts.push_back(AudioSamplesInFrame(ZYL4FrameRateCode{frameRate}, ZYL4AudioRateCode{audioRate},
                                             firstFrame + frame, doubled));
    }
    return counts;
}

TEST(AudioCadence, NeverDriftsAgainstVideo) {
    const struct {
        uint32_t code, scale, duration;
    } rates[] = {{1, 60, 1},   {2, 60000, 1001},   {3, 30, 1},  {4, 30000, 1001}, {5, 25, 1},
                 {6, 24, 1},   {7, 24000, 1001},   {8, 50, 1},  {9, 48, 1},       {10, 48000, 1001},
                 {11, 120, 1}, {12, 120000, 1001}, {13, 15, 1}, {14, 15000, 1001}};
    for (const auto& [code, scale, duration] : rates) {
        for (const uint32_t audioRate : {0u, 1u}) {
            const Counts counts = Cycle(code, audioRate);
            const uint64_t samples = std::accumulate(counts.begin(), counts.end(), 0u);
            // Multiplied out to stay in whole numbers. For code 2 at 48000 the five frames hold
            // 4004 samples, and 4004 * 60000 = 5 * 48000 * 1001.
            EXPECT_EQ(samples * scale, 5ull * (audioRate ? 96000 : 48000) * duration) << code << " " << audioRate;
        }
    }
}

TEST(AudioCadence, KeepsItsPhases) {
    EXPECT_EQ(Cycle(2, 0), (Counts{800, 801, 801, 801, 801}));
    EXPECT_EQ(Cycle(2, 1), (Counts{1602, 1601, 1602, 1601, 1602}));
    EXPECT_EQ(Cycle(4, 0), (Counts{1602, 1601, 1602, 1601, 1602}));
    EXPECT_EQ(Cycle(4, 1), (Counts{3204, 3203, 3203, 3203, 3203}));
    EXPECT_EQ(Cycle(12, 0), (Counts{400, 401, 400, 401, 400}));
    EXPECT_EQ(Cycle(12, 1), (Counts{801, 801, 801, 801, 800}));
    EXPECT_EQ(Cycle(14, 0), (Counts{3204, 3203, 3203, 3203, 3203}));
    EXPECT_EQ(Cycle(14, 1), (Counts{6408, 6406, 6406, 6406, 6406}));
    // A frame number beyond the signed 32-bit range; 4000000003 leaves 3 when divided by 5, so the
    // cycle starts at its fourth entry and the 800 comes third.
    EXPECT_EQ(Cycle(2, 0, false, 4'000'000'003), (Counts{801, 801, 800, 801, 801}));
}

TEST(AudioCadence, DoublesOnlyTheRatesFrom24To30) {
    // The index is the rate asked for and the value the rate whose counts it must give: doubled
    // code 3, 30 frames, counts as code 1, 60 frames. Codes 13 and 14 stay as they are.
    const uint32_t doubled[] = {0, 1, 2, 1, 2, 8, 9, 10, 8, 9, 10, 11, 12, 13, 14};
    for (uint32_t rate = 0; rate < std::size(doubled); ++rate)
        EXPECT_EQ(Cycle(rate, 0, true), Cycle(doubled[rate], 0)) << rate;
}

TEST(AudioCadence, IsZeroForUnknownRates) {
    // Parentheses make five zeros; braces would make one element of value 5.
    EXPECT_EQ(Cycle(0, 0), Counts(5));
    EXPECT_EQ(Cycle(15, 0), Counts(5));
    EXPECT_EQ(Cycle(1, 2), Counts(5));
}

}  // namespace
