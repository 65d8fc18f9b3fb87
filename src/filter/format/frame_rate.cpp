/*
 * Turns frame durations into fractional frame rates, and frame counts back into time. FromDuration
 * looks the duration up in a table of standard rates. Approximate tries the narrow ranges of that
 * table first, then a fraction with one small term, then a reduced fraction with a growing
 * tolerance. OfDuration joins the two, starting from the wide ranges. Durations count 10,000,000
 * units to the second, so 400000 is 25 frames per second.
 */
#include "filter/format/frame_rate.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <optional>

#include "filter/format/stream_time.h"

namespace {

// Both ends belong to the range.
struct DurationRange {
    int32_t shortest;
    int32_t longest;

    bool Contains(int64_t duration) const { return duration >= shortest && duration <= longest; }
};

// The narrow range admits only the exact duration rounded down or up; the wide one reaches about
// half a percent outwards. Neither kind overlaps its neighbours, so the order of the rows does not
// matter.
struct StandardRate {
    DurationRange wide;
    DurationRange narrow;
    FrameRate rate;
};

// The wide ranges of a whole rate and of its 1000/1001 companion meet half-way between the two.
constexpr StandardRate kStandardRates[] = {
    {{82917, 83375}, {83333, 83334}, {120, 1}},          {{83376, 83834}, {83416, 83417}, {120000, 1001}},
    {{99500, 100500}, {100000, 100000}, {100, 1}},       {{165833, 166750}, {166666, 166667}, {60, 1}},
    {{166751, 167668}, {166833, 166834}, {60000, 1001}}, {{199000, 201000}, {200000, 200000}, {50, 1}},
    {{207292, 208438}, {208333, 208334}, {48, 1}},       {{208439, 209584}, {208541, 208542}, {48000, 1001}},
    {{331667, 333500}, {333333, 333334}, {30, 1}},       {{333501, 335335}, {333666, 333667}, {30000, 1001}},
    {{398000, 402000}, {400000, 400000}, {25, 1}},       {{414583, 416875}, {416666, 416667}, {24, 1}},
    {{416876, 419169}, {417083, 417084}, {24000, 1001}}, {{663333, 667000}, {666666, 666667}, {15, 1}},
    {{667001, 670670}, {667333, 667334}, {15000, 1001}},
};

constexpr int64_t kShortestDuration = kTimeUnitsPerMillisecond;
constexpr int64_t kLongestDuration = 1000 * kTimeUnitsPerSecond;
constexpr int32_t kDefaultTolerance = 10;
constexpr int32_t kLeastMultiplierLimit = 10;

// Answers 1 when a term is zero, where std::gcd would return the other term; so a zero candidate
// never looks like the best one in ReducedRate.
int64_t CommonDivisor(int64_t a, int64_t b) { return a == 0 || b == 0 ? 1 : std::gcd(a, b); }

// Adding half the numerator rounds to the nearest unit: 30000/1001 gives 10010015000 / 30000 =
// 333667. The numerator must not be zero.
int64_t DurationError(int64_t numerator, int64_t denominator, int64_t duration) {
    return std::abs((denominator * kTimeUnitsPerSecond + numerator / 2) / numerator - duration);
}

// The best fraction with one small term, the other being rounded down or up, as it is or scaled by 1000/1001.
std::optional<FrameRate> SimpleRate(int64_t duration, int64_t tolerance, int32_t multiplierLimit) {
    struct Family {
        int64_t numeratorScale;
        int64_t denominatorScale;
        int64_t roundUp;
    };
    constexpr Family kFamilies[] = {{1, 1, 0}, {1, 1, 1}, {1000, 1001, 0}, {1000, 1001, 1}};

    // The small term is the seconds for a rate of at least one frame per second, else the frames.
    // This keeps the term that is rounded down at 1 or more, so DurationError never divides by
    // zero. For 800000, term 1 gives 12/1, which is far off, and term 2 gives 25/2, which is
    // exact.
    const bool fast = duration <= kTimeUnitsPerSecond;
    std::optional<FrameRate> best;
    // Starting one above the tolerance lets an error equal to it pass. Later fractions must be
    // strictly better, so 25/2 is not replaced by 50/4.
    int64_t bestError = tolerance + 1;
    for (const Family& family : kFamilies) {
        for (int64_t term = 1; term < multiplierLimit; ++term) {
            const int64_t frames = fast ? term * kTimeUnitsPerSecond / duration + family.roundUp : term;
            const int64_t seconds = fast ? term : term * duration / kTimeUnitsPerSecond + family.roundUp;
            const int64_t numerator = frames * family.numeratorScale;
            const int64_t denominator = seconds * family.denominatorScale;
            const int64_t error = DurationError(numerator, denominator, duration);
            if (error >= bestError) continue;

            // A divisor of seconds also divides the denominator, so both divisions are exact. A
            // factor shared only with 1001 stays: 7000/1001 is not reduced.
            const int64_t divisor = CommonDivisor(numerator, seconds);
            best = {static_cast<int32_t>(numerator / divisor), static_cast<int32_t>(denominator / divisor)};
            bestError = error;
        }
    }
    return best;
}

// Reduces one second over the duration, halving both and doubling the tolerance until the terms are small enough.
std::optional<FrameRate> ReducedRate(int64_t duration, int64_t tolerance) {
    constexpr int64_t kSearchRadius = 2;
    const int64_t termLimit = kTimeUnitsPerSecond / std::max<int64_t>(tolerance, kDefaultTolerance);

    int64_t frame = duration;
    for (int64_t second = kTimeUnitsPerSecond; second > 0; second /= 2) {
        // Looks up to 2 units either side for the value that shares the largest divisor with
        // second. For 1234567 and tolerance 10 the terms must stay below 1000000. The first pass
        // gives 1250000/154321 and the second 1000000/123457, both too large; the third finds
        // 308640 beside 308642 and returns 15625/1929.
        int64_t nearby = frame - kSearchRadius;
        for (int64_t candidate = nearby + 1; candidate <= frame + kSearchRadius; ++candidate) {
            if (CommonDivisor(candidate, second) > CommonDivisor(nearby, second)) nearby = candidate;
        }
        const int64_t divisor = CommonDivisor(nearby, second);
        const int64_t numerator = second / divisor;
        const int64_t denominator = nearby / divisor;
        if (numerator < termLimit && denominator < termLimit &&
            DurationError(numerator, denominator, duration) <= tolerance) {
            return FrameRate{static_cast<int32_t>(numerator), static_cast<int32_t>(denominator)};
        }
        frame = (frame + 1) / 2;
        tolerance *= 2;
    }
    return std::nullopt;
}

}  // namespace

bool FrameRate::FromDuration(int64_t duration, bool strict) {
    for (const StandardRate& standard : kStandardRates) {
        if ((strict ? standard.narrow : standard.wide).Contains(duration)) {
            *this = standard.rate;
            return true;
        }
    }
    *this = {static_cast<int32_t>(kTimeUnitsPerSecond), static_cast<int32_t>(duration)};
    // The object now holds the raw, unreduced fraction, which Approximate leaves in place when it
    // finds nothing better.
    return false;
}

bool FrameRate::Approximate(int64_t duration, int32_t tolerance, int32_t maxMultiplier) {
    if (duration < kShortestDuration || duration > kLongestDuration) {
        *this = {};
        return false;
    }
    if (FromDuration(duration, /*strict*/ true)) return true;

    if (tolerance <= 0) tolerance = kDefaultTolerance;
    std::optional<FrameRate> rate = SimpleRate(duration, tolerance, std::max(maxMultiplier, kLeastMultiplierLimit));
    if (!rate) rate = ReducedRate(duration, tolerance);
    if (rate) *this = *rate;
    return rate.has_value();
}

int64_t FrameRate::ToTime(int64_t frames) const {
    if (!IsUsable()) return 0;

    // `numerator` frames last exactly one cycle. Splitting both factors by it keeps every product within 64 bits.
    const auto cycleFrames = static_cast<uint64_t>(numerator);
    const auto cycleTime = static_cast<uint64_t>(denominator * kTimeUnitsPerSecond);
    // Negating after the conversion to unsigned is well defined even for the smallest int64_t.
    const uint64_t count = frames < 0 ? 0 - static_cast<uint64_t>(frames) : static_cast<uint64_t>(frames);
    const uint64_t rest = count % cycleFrames;
    // At 30000/1001, 30001 frames make one cycle of 10010000000 and a rest of 1, which adds 333666
    // and a rounded 1: 10010333667 in all.
    const uint64_t time = count / cycleFrames * cycleTime + rest * (cycleTime / cycleFrames) +
                          (rest * (cycleTime % cycleFrames) + cycleFrames / 2) / cycleFrames;
    return static_cast<int64_t>(frames < 0 ? 0 - time : time);
}

FrameRate FrameRate::OfDuration(int64_t duration) {
    FrameRate rate;
    // The wide ranges snap a slightly wrong duration to a standard rate: 400100 becomes 25/1. Only
    // durations outside them are approximated.
    if (!rate.FromDuration(duration, /*strict*/ false)) {
        rate.Approximate(duration, /*tolerance*/ 10, /*maxMultiplier*/ 10);
    }
    return rate;
}
