/*
 * Answers questions about frame rates from one constant table that pairs each code with its frame
 * duration, exact fraction, family and multiplier. Lookups by code go through RateTableRow, and a
 * code without a row falls back to a row of zeros, so callers need no check of their own. The
 * order of the rows matters: their index is handed out, and the search by duration settles ties by
 * it.
 */
#include "filter/format/rate_codes.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "filter/format/stream_time.h"
#include "foundation/video/video_formats.h"

namespace {

struct RateRow {
    ZYL4FrameRateCode code;
    int64_t duration;
    FrameRate fraction;
    int family;
    uint8_t multiplier;
};

// Durations are rounded to whole 100 ns units: 1001/30000 of a second is 333,666.7 units and is
// stored as 333667.
constexpr RateRow kRates[] = {
    {ZYL4_FRAMERATE_12000, 83333, {120, 1}, 3000, 8},      {ZYL4_FRAMERATE_11988, 83417, {120000, 1001}, 2997, 8},
    {ZYL4_FRAMERATE_6000, 166667, {60, 1}, 3000, 4},       {ZYL4_FRAMERATE_5994, 166833, {60000, 1001}, 2997, 4},
    {ZYL4_FRAMERATE_5000, 200000, {50, 1}, 2500, 4},       {ZYL4_FRAMERATE_4800, 208333, {48, 1}, 2400, 4},
    {ZYL4_FRAMERATE_4795, 208542, {48000, 1001}, 2398, 4}, {ZYL4_FRAMERATE_3000, 333333, {30, 1}, 3000, 2},
    {ZYL4_FRAMERATE_2997, 333667, {30000, 1001}, 2997, 2}, {ZYL4_FRAMERATE_2500, 400000, {25, 1}, 2500, 2},
    {ZYL4_FRAMERATE_2400, 416667, {24, 1}, 2400, 2},       {ZYL4_FRAMERATE_2398, 417083, {24000, 1001}, 2398, 2},
    {ZYL4_FRAMERATE_1500, 666667, {15, 1}, 3000, 1},       {ZYL4_FRAMERATE_1498, 667333, {15000, 1001}, 2997, 1},
};

// The zero multiplier also keeps an unknown format from counting as high frame rate.
constexpr RateRow kNoRate{ZYL4_FRAMERATE_UNKNOWN, 0, {}, -1, 0};
constexpr uint8_t kHighRateMultiplier = 4;

const RateRow& RowOf(ZYL4FrameRateCode rate) {
    const int row = RateTableRow(rate);
    return row < 0 ? kNoRate : kRates[row];
}

}  // namespace

int RateTableRow(ZYL4FrameRateCode rate) {
    const RateRow* row = std::ranges::find(kRates, rate, &RateRow::code);
    return row == std::end(kRates) ? -1 : static_cast<int>(row - kRates);
}

FrameRate FractionOfRateCode(ZYL4FrameRateCode rate) { return RowOf(rate).fraction; }

double FrameRateOfRateCode(ZYL4FrameRateCode rate) {
    const FrameRate fraction = FractionOfRateCode(rate);
    return fraction.IsUsable() ? static_cast<double>(fraction.numerator) / fraction.denominator : 0;
}

int64_t DurationOfRateCode(ZYL4FrameRateCode rate) { return RowOf(rate).duration; }

// Works from the fraction because the rounded duration drifts: 30000 frames of 333667 units come
// out 1 ms longer than the true 1001 seconds.
int64_t FramesToDuration(ZYL4FrameRateCode rate, int64_t frames) { return FractionOfRateCode(rate).ToTime(frames); }

ZYL4FrameRateCode RateCodeOfDuration(int64_t duration) {
    const RateRow* nearest = kRates;
    for (const RateRow& row : kRates) {
        // With the rows slowing down, <= lets the later, slower row win a tie: 83375 is 42 units
        // from both 120 and 119.88, and gives 119.88. Some rate is returned for any duration,
        // however far off.
        if (TimeDistance(duration, row.duration) <= TimeDistance(duration, nearest->duration)) nearest = &row;
    }
    return nearest->code;
}

int RateFamilyOf(ZYL4FrameRateCode rate, uint8_t* multiplier) {
    const RateRow& row = RowOf(rate);
    if (multiplier) *multiplier = row.multiplier;
    return row.family;
}

ZYL4FrameRateCode SameFamilyRate(ZYL4FrameRateCode wanted, ZYL4FrameRateCode current) {
    if (!IsPlayableRate(wanted) || !IsPlayableRate(current)) return ZYL4_FRAMERATE_UNKNOWN;

    const int target = RowOf(current).multiplier;
    // Nearness is measured in multipliers, not in frames a second. With 29.97 wanted beside 50,
    // the target is 4 and the result 59.94; with 24 wanted beside 120, the target is 8 and the
    // result 48, the family's fastest.
    const RateRow* nearest = &RowOf(wanted);
    for (const RateRow& row : kRates) {
        if (row.family != nearest->family) continue;
        if (std::abs(row.multiplier - target) < std::abs(nearest->multiplier - target)) nearest = &row;
    }
    return nearest->code;
}

bool IsHighFrameRateFormat(ZYL4VideoFormatCode format, bool* is48) {
    const ZYL4FrameRateCode rate = FrameRateOfVideoFormat(format);
    if (is48) *is48 = rate == ZYL4_FRAMERATE_4800 || rate == ZYL4_FRAMERATE_4795;
    return RowOf(rate).multiplier >= kHighRateMultiplier;
}
