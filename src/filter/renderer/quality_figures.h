// The figures of IQualProp, worked out from the video pin's running sums.
#pragma once

#include "filter/video/statistics.h"

// Each is 0 until there are enough samples for it.
struct QualityFigures {
    int framesDropped = 0;
    int framesDrawn = 0;
    int averageFrameRate = 0;  // frames per 100 seconds
    int jitter = 0;            // this and the rest in milliseconds
    int averageOffset = 0;
    int offsetDeviation = 0;
};

QualityFigures QualityFiguresOf(const VideoReceiveStats& stats);
