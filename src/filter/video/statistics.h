// Running sums behind the filter's quality and clock figures. The filter lock guards them; assigning {} resets them.
#pragma once

#include <cstdint>
#include <optional>

#include "filter/video/line_fit.h"

// When video samples arrive. The first two are left out of the sums, since they come in a burst at the start.
struct VideoReceiveStats {
    static constexpr int64_t kUncountedSamples = 2;

    int64_t count = 0;
    uint32_t droppedFrames = 0;   // kept by the render worker
    int64_t firstStreamTime = 0;  // of the first sample in the sums
    int64_t lastStreamTime = 0;
    int64_t sumOffsetMs = 0;  // how late each sample came, a second at most either way
    int64_t sumOffsetSqMs = 0;
    int64_t sumIntervalMs = 0;
    int64_t sumIntervalSqMs = 0;

    void Add(int64_t sampleTime, int64_t streamTime);
};

// How far the graph's clock has run ahead of the card's since the first reading.
class ClockDeviationStats {
public:
    void Add(int64_t graphTime, int64_t cardTime);

    double LastDiffMs() const { return lastDiffMs; }

    // The drift as a ratio and the offset in milliseconds; empty until two readings differ.
    std::optional<FittedLine> Trend() const;

private:
    int64_t graphOrigin = 0;
    int64_t cardOrigin = 0;
    LineFit sums;
    uint32_t n = 0;
    double lastDiffMs = 0;
};
