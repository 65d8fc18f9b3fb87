/*
 * Keeps running sums, one set of how late and how evenly samples arrive and one of how two clocks
 * drift apart, so that no single reading has to be stored.
 */
#include "filter/video/statistics.h"

#include <algorithm>

#include "filter/format/stream_time.h"

void VideoReceiveStats::Add(int64_t sampleTime, int64_t streamTime) {
    if (++count > kUncountedSamples) {
        if (count == kUncountedSamples + 1) firstStreamTime = streamTime;

        const int64_t offset = SubtractTimes(streamTime, sampleTime);
        // Limited to a second either way, so one wild stamp adds at most 1000 ms, or 1,000,000 to
        // the squares.
        const int64_t offsetMs =
            std::clamp(offset, -kTimeUnitsPerSecond, kTimeUnitsPerSecond) / kTimeUnitsPerMillisecond;
        sumOffsetMs += offsetMs;
        sumOffsetSqMs += offsetMs * offsetMs;

        int64_t interval = SubtractTimes(streamTime, lastStreamTime);
        // A step backwards counts as a full second too, not as zero.
        if (interval < 0 || interval > kTimeUnitsPerSecond) interval = kTimeUnitsPerSecond;
        const int64_t intervalMs = interval / kTimeUnitsPerMillisecond;
        sumIntervalMs += intervalMs;
        sumIntervalSqMs += intervalMs * intervalMs;
    }
    // Also kept for the uncounted samples: the third one's interval starts at the second's
    // arrival.
    lastStreamTime = streamTime;
}

void ClockDeviationStats::Add(int64_t graphTime, int64_t cardTime) {
    if (n++ == 0) {
        graphOrigin = graphTime;
        cardOrigin = cardTime;
    }
    const int64_t elapsed = SubtractTimes(graphTime, graphOrigin);
    // Positive when the graph's clock gains: 1000 ms elapsed there against 999 on the card gives a
    // lead of 1 ms.
    const auto lead = static_cast<double>(SubtractTimes(elapsed, SubtractTimes(cardTime, cardOrigin)));
    lastDiffMs = lead / kTimeUnitsPerMillisecond;
    sums.Add(static_cast<double>(elapsed), lead);
}

std::optional<FittedLine> ClockDeviationStats::Trend() const {
    std::optional<FittedLine> line = sums.Solve(n);
    // The sums are in time units; the slope is a ratio and needs no scaling.
    if (line) line->intercept /= kTimeUnitsPerMillisecond;
    return line;
}
