/*
 * Reads the filter's clock, video and audio figures and turns them into texts for two value
 * columns. The name arrays fix how many rows a group has and in which order, and the Read
 * functions must return values to match. Clock and video rows are written out in place, while
 * audio rows come from a table that pairs a kind of figure with a row and a formatter.
 */
#include "pages/statistics_rows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iomanip>

#include "foundation/system/text.h"

namespace {

constexpr const char* kClockRowNames[] = {
    "Type of Reference Clock",
    "Current difference",
    "LSQ line coeffs",
    "Deviation per hour",
};

constexpr const char* kVideoRowNames[] = {
    "Frames played",       "Frames dropped in Renderer", "Average frame rate achieved", "Jitter (std dev frame time)",
    "Average sync offset", "Std dev sync offset",
};

constexpr const char* kAudioRowNames[] = {
    "Properties [freq][N chan]",
    "Input data [dur][num DS smp]",
    "DS sample dur [alloc][last]",
    "Buffer fullness [%][dur]",
    "Clock deviation [src/dev-1][src-dev]",
    "Gap before first in [dur][num out]",
    "Breaks [dur][num]",
    "Desynch [curr][range]",
    "In removs [dur][num]",
    "In adds [dur][num]",
    "Out removs [dur][num]",
    "Out adds [dur][num]",
};

// A line fitted to few points can be arbitrarily steep.
int Truncated(double value) {
    // Converting NaN or a double outside the int range is undefined in C++, so NaN becomes 0 and
    // other values are clamped: 1e12 gives 2147483647.
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, INT32_MIN, INT32_MAX));
}

std::string TwoSignificantDigits(double value) { return Concat(std::setprecision(2), value); }
std::string Milliseconds(int value) { return Concat(value, " ms"); }

const char* ClockTypeText(const FilterLink& filter) {
    const ComPtr<IBaseFilter> base = filter.As<IBaseFilter>();
    ComPtr<IReferenceClock> graphClock;
    if (!base || FAILED(base->GetSyncSource(graphClock.Put()))) return "Unknown";
    // GetSyncSource can succeed with a null clock, which means that the graph runs without one.
    // That differs from a failed call.
    if (!graphClock) return "Not set";
    const ComPtr<IReferenceClock> ownClock = filter.As<IReferenceClock>();
    if (!ownClock) return "Unknown";
    return graphClock.Get() == ownClock.Get() ? "Own" : "External";
}

std::string ClockDifferenceText(const FilterLink& filter) {
    double difference = 0;
    double unused = 0;
    if (filter.Call(&IQORRenderStat::GetClockStat, QORRS_Clock_Diff, &difference, &unused) != S_OK) return "0";
    return Milliseconds(Truncated(std::round(difference)));
}

std::string SlopeText(double slope) {
    // Five decimals would leave little of a very small slope: 0.000034 is shown as 3.4e-05 and not
    // as 0.00003.
    return std::abs(slope) <= 0.0001 ? TwoSignificantDigits(slope) : Fixed(slope, 5);
}

std::string OffsetText(double offset) {
    return (std::abs(offset) >= 1000 ? TwoSignificantDigits(offset) : Fixed(offset, 2)) + " ms";
}

RowValues RateAndChannels(int rate, int channels) { return {Concat(rate, " Hz"), Dec(channels)}; }
RowValues SecondsAndCount(int duration, int count) {
    return {Concat(duration / 1000, '.', Dec(duration % 1000, 3), " sec"), Dec(count)};
}
RowValues TwoDurations(int first, int second) { return {Milliseconds(first), Milliseconds(second)}; }
RowValues Fullness(int size, int fill) {
    // A size of 0 gives 0 % instead of a division by zero. Adding 0.5 before the cut rounds to the
    // nearest: a fill of 2 in a size of 3 is 67 %.
    return {Concat(size == 0 ? 0 : Truncated(fill * 100.0 / size + 0.5), " %"), Milliseconds(fill)};
}
RowValues Deviation(int partsPerMillion, int duration) {
    return {TwoSignificantDigits(partsPerMillion / 1e6), Milliseconds(duration)};
}
RowValues DurationAndCount(int duration, int count) { return {Milliseconds(duration), Dec(count)}; }
// This formatter and LagRange share a row: one fills the first cell, the other the second, and
// neither touches its partner's.
RowValues CurrentLag(int lag, int /*unused*/) { return {Milliseconds(lag), std::nullopt}; }
RowValues LagRange(int least, int greatest) { return {std::nullopt, Concat(least, " -:- ", Milliseconds(greatest))}; }

struct AudioFigure {
    QORRenStat_Audio kind;
    size_t row;  // in kAudioRowNames
    RowValues (*format)(int first, int second);
};

// The row numbers index kAudioRowNames, so a name inserted or moved there needs the numbers here
// changed too. Thirteen figures fill twelve rows, because two of them share row 7.
constexpr AudioFigure kAudioFigures[] = {
    {QORRS_Aud_In_Props, 0, RateAndChannels},  {QORRS_Aud_In_Smp, 1, SecondsAndCount},
    {QORRS_Aud_In_Size, 2, TwoDurations},      {QORRS_Aud_In_Buf, 3, Fullness},
    {QORRS_Aud_Clock, 4, Deviation},           {QORRS_Aud_Out_Empty, 5, DurationAndCount},
    {QORRS_Aud_Out_Fill, 6, DurationAndCount}, {QORRS_Aud_Out_Diff, 7, CurrentLag},
    {QORRS_Aud_Out_Range, 7, LagRange},        {QORRS_Aud_In_Del, 8, DurationAndCount},
    {QORRS_Aud_In_Add, 9, DurationAndCount},   {QORRS_Aud_Out_Del, 10, DurationAndCount},
    {QORRS_Aud_Out_Add, 11, DurationAndCount},
};

}  // namespace

std::span<const char* const> ClockRowNames() { return kClockRowNames; }
std::span<const char* const> VideoRowNames() { return kVideoRowNames; }
std::span<const char* const> AudioRowNames() { return kAudioRowNames; }

std::vector<RowValues> ReadClockRows(const FilterLink& filter) {
    constexpr double kMillisecondsPerHour = 3'600'000;

    const RowValues type{ClockTypeText(filter)};
    const RowValues difference{ClockDifferenceText(filter)};
    double slope = 0;
    double offset = 0;
    if (filter.Call(&IQORRenderStat::GetClockStat, QORRS_Clock_LSQ, &slope, &offset) != S_OK) {
        // Without a fitted line the last two rows show zeros, yet the first two keep their own
        // texts and the group still has four rows.
        return {type, difference, {"0.0", "0.0"}, {"0"}};
    }
    // The line is evaluated at one hour: a slope of 0.00001 and an offset of 2.5 give 36 + 2.5,
    // cut to 38 ms.
    const int driftPerHour = Truncated(slope * kMillisecondsPerHour + offset);
    return {type, difference, {SlopeText(slope), OffsetText(offset)}, {Milliseconds(driftPerHour)}};
}

std::vector<RowValues> ReadVideoRows(const FilterLink& filter) {
    // The rate comes as frames per 100 seconds, so 2997 is shown as 29.97.
    const auto hundredths = static_cast<uint32_t>(filter.Read(&IQualProp::get_AvgFrameRate));
    return {
        {Dec(filter.Read(&IQualProp::get_FramesDrawn))},
        {Dec(filter.Read(&IQualProp::get_FramesDroppedInRenderer))},
        {Concat(hundredths / 100, '.', Dec(hundredths % 100, 2))},
        {Milliseconds(filter.Read(&IQualProp::get_Jitter))},
        {Milliseconds(filter.Read(&IQualProp::get_AvgSyncOffset))},
        {Milliseconds(filter.Read(&IQualProp::get_DevSyncOffset))},
    };
}

bool ReadAudioRows(const FilterLink& filter, int pin, std::vector<RowValues>& rows) {
    // All rows exist from the start, so a figure can be stored by its row number, and a failure
    // midway still leaves a full-sized result with empty cells.
    rows.assign(std::size(kAudioRowNames), {});
    for (const AudioFigure& figure : kAudioFigures) {
        int first = 0;
        int second = 0;
        if (filter.Call(&IQORRenderStat::GetAudioStat, figure.kind, pin, &first, &second) != S_OK) return false;
        const auto [left, right] = figure.format(first, second);
        if (left) rows[figure.row].front() = left;
        if (right) rows[figure.row].back() = right;
    }
    return true;
}
