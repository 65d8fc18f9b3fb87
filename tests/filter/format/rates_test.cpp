/*
 * Checks the arithmetic on times, frame rates and rate codes, in units of 100 nanoseconds.
 * FrameRate holds a fraction and converts durations to rates and frame counts to times, while the
 * rate codes are a fixed set that maps to durations, fractions and families. The two must agree on
 * standard rates but settle ties differently, and the limits, roundings and failure values here
 * are what callers can rely on.
 */
#include <gtest/gtest.h>

#include <utility>

#include "filter/format/frame_rate.h"
#include "filter/format/rate_codes.h"
#include "filter/format/stream_time.h"
#include "tests/support/row_trace.h"

namespace {

ZYL4FrameRateCode Rate(uint32_t code) { return static_cast<ZYL4FrameRateCode>(code); }

std::pair<int32_t, int32_t> Terms(const FrameRate& rate) { return {rate.numerator, rate.denominator}; }

TEST(StreamTime, SumsStopAtTheLastValidTime) {
    EXPECT_EQ(AddTimes(5, -7), -2);
    // Sums clamp one short of the ends of the 64-bit range, so neither extreme value itself comes
    // out as a result.
    EXPECT_EQ(AddTimes(INT64_MAX - 1, 9), INT64_MAX - 1);
    EXPECT_EQ(SubtractTimes(-9, INT64_MAX), INT64_MIN + 1);
    // Negating INT64_MIN would overflow, so the subtraction cannot be written as adding the
    // negated value.
    EXPECT_EQ(SubtractTimes(9, INT64_MIN), INT64_MAX - 1);
    EXPECT_EQ(TimeDistance(INT64_MIN, INT64_MAX), INT64_MAX - 1);
}

TEST(FrameRate, RecognisesStandardRatesByDuration) {
    const struct {
        int64_t duration;
        bool strict;
        bool found;
        std::pair<int32_t, int32_t> rate;
    } cases[] = {
        {333667, true, true, {30000, 1001}},
        {333000, false, true, {30, 1}},
        {333500, false, true, {30, 1}},
        {333501, false, true, {30000, 1001}},
        {100500, false, true, {100, 1}},
        {333000, true, false, {10'000'000, 333000}},
        {370000, false, false, {10'000'000, 370000}},
    };
    // Strict mode wants the exact duration. Otherwise a near standard rate is taken, and the tie
    // at 333500, 167 units from both 333333 and 333667, goes to 30. When nothing fits, the result
    // is false but the fraction is still filled, unreduced, from the duration.
    for (const auto& c : cases) {
        FrameRate rate;
        EXPECT_EQ(rate.FromDuration(c.duration, c.strict), c.found) << c.duration;
        EXPECT_EQ(Terms(rate), c.rate) << c.duration;
    }
}

TEST(FrameRate, ApproximatesOtherDurations) {
    const std::pair<int64_t, std::pair<int32_t, int32_t>> cases[] = {
        {417083, {24000, 1001}}, {800000, {25, 2}},    {555556, {18, 1}}, {556111, {18000, 1001}},
        {25'000'000, {2, 5}},    {370000, {1000, 37}}, {9999, {0, 0}},    {10'000'000'001, {0, 0}},
    };
    for (const auto& [duration, expected] : cases) {
        // Starts at 1/1 to show that a duration that is too short or too long clears both terms.
        FrameRate rate{1, 1};
        EXPECT_EQ(rate.Approximate(duration, 10, 10), expected.first != 0) << duration;
        EXPECT_EQ(Terms(rate), expected) << duration;
    }
}

TEST(FrameRate, ConvertsFramesToTimeExactly) {
    const FrameRate ntsc{30000, 1001};
    EXPECT_EQ(ntsc.ToTime(1), 333667);
    EXPECT_EQ(ntsc.ToTime(-2), -667333);
    // Ten years of frames: the plain product would need more than 64 bits.
    EXPECT_EQ(ntsc.ToTime(9'450'000'001), 3'153'150'000'333'667);
    // One frame lasts half a unit here, and the half is rounded away from zero, also for negative
    // counts.
    EXPECT_EQ((FrameRate{20'000'000, 1}.ToTime(-1)), -1);
    EXPECT_EQ((FrameRate{0, 1}.ToTime(5)), 0);
}

TEST(RateCodes, DurationsFractionsAndFamiliesAgree) {
    for (uint32_t code = 1; code <= 14; ++code) {
        const ZYL4FrameRateCode rate = Rate(code);
        uint8_t multiplier = 0;
        const int family = RateFamilyOf(rate, &multiplier);
        // The text has few decimals, so it can differ slightly from the exact fraction.
        EXPECT_NEAR(FrameRateOfRateCode(rate), std::stod(FrameRateCodeText(rate, true)), 0.006) << code;
        // Families are in hundredths and multipliers in halves, so a multiplier of 2 means the
        // family's own rate.
        EXPECT_NEAR(FrameRateOfRateCode(rate), family * multiplier / 200.0, 0.01) << code;
        EXPECT_EQ(FramesToDuration(rate, 1), DurationOfRateCode(rate)) << code;
        EXPECT_EQ(RateCodeOfDuration(DurationOfRateCode(rate)), rate) << code;
    }
    for (const uint32_t code : {0u, 15u, 0xFFFFFFFFu}) {
        ROW_TRACE(code);
        EXPECT_EQ(RateTableRow(Rate(code)), -1);
        EXPECT_EQ(RateFamilyOf(Rate(code)), -1);
        EXPECT_EQ(FrameRateOfRateCode(Rate(code)), 0.0);
    }
}

TEST(RateCodes, ATieBetweenDurationsGoesToTheSlowerRate) {
    // The same midpoint 333500 that FromDuration gives to 30 goes to code 4, 29.97, here.
    // Durations beyond either end of the range take the slowest or fastest code.
    EXPECT_EQ(RateCodeOfDuration(333499), 3u);
    EXPECT_EQ(RateCodeOfDuration(333500), 4u);
    EXPECT_EQ(RateCodeOfDuration(1'000'000), 14u);
    EXPECT_EQ(RateCodeOfDuration(0), 11u);
}

TEST(RateCodes, MovesARateIntoAnotherFamily) {
    // Wanted, current, result.
    const uint32_t cases[][3] = {{5, 2, 8},   {2, 4, 4},   {7, 13, 7}, {7, 11, 10}, {9, 5, 6},
                                 {4, 11, 12}, {4, 13, 14}, {3, 10, 1}, {0, 4, 0},   {4, 15, 0}};
    // The result belongs to the wanted family but stays as close as it can to the speed of the
    // current rate: wanted 25 (code 5) with the faster code 2 gives 8, which is 50. An unknown
    // code on either side gives 0.
    for (const auto& [wanted, current, result] : cases) {
        EXPECT_EQ(SameFamilyRate(Rate(wanted), Rate(current)), result) << wanted << ' ' << current;
    }
}

}  // namespace
