/*
 * Works out averages, deviations and a rate from running sums; one summed sample is enough for the
 * counts and the average offset, two are needed for the others.
 */
#include "filter/renderer/quality_figures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "filter/format/stream_time.h"

namespace {

// The cap keeps the cast within int, since converting a larger double is undefined.
int Rounded(double value) { return static_cast<int>(std::min<double>(value + 0.5, INT32_MAX)); }

int StandardDeviation(int64_t sum, int64_t sumOfSquares, int64_t count) {
    // The square of a sum of milliseconds leaves 64 bits after five weeks on air.
    const double squareOfSum = static_cast<double>(sum) * static_cast<double>(sum);
    // For 1 and 3 the sum is 4 and the squares 10: 10 - 16 / 2 = 2, over 1 gives a root of 1.41,
    // rounded to 1.
    const double spread = static_cast<double>(sumOfSquares) - std::floor(squareOfSum / static_cast<double>(count));
    return Rounded(std::sqrt(std::max(spread, 0.0) / static_cast<double>(count - 1)));
}

}  // namespace

QualityFigures QualityFiguresOf(const VideoReceiveStats& stats) {
    QualityFigures figures;
    const int64_t summed = stats.count - VideoReceiveStats::kUncountedSamples;
    if (summed < 1) return figures;
    figures.framesDropped = static_cast<int>(stats.droppedFrames);
    figures.framesDrawn = static_cast<int>(stats.count);
    figures.averageOffset = static_cast<int>((stats.sumOffsetMs + summed / 2) / summed);
    if (summed < 2) return figures;

    figures.jitter = StandardDeviation(stats.sumIntervalMs, stats.sumIntervalSqMs, summed);
    figures.offsetDeviation = StandardDeviation(stats.sumOffsetMs, stats.sumOffsetSqMs, summed);
    if (const int64_t elapsed = SubtractTimes(stats.lastStreamTime, stats.firstStreamTime); elapsed > 0) {
        const auto intervals = static_cast<double>(summed - 1);
        // 26 samples over one second span 25 intervals, which gives 2500.
        figures.averageFrameRate = Rounded(intervals * kTimeUnitsPerSecond * 100 / static_cast<double>(elapsed));
    }
    return figures;
}
