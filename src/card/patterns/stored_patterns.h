// The test patterns that are made of horizontal bands, each one line repeated.
#pragma once

#include <array>
#include <cstdint>

#include "card/patterns/pattern_canvas.h"
#include "card/patterns/pattern_settings.h"
#include "card/patterns/stored_lines.h"

// Its lines count from the first active one. A segment without a line is unused.
struct ZYL4PatternSegment {
    uint16_t firstLine = 0;
    uint16_t lastLine = 0;
    StoredLine line = nullptr;
};

using ZYL4PatternSegments = std::array<ZYL4PatternSegment, 8>;

// The standards above 2K have no segments.
struct ZYL4StoredPattern {
    const char* name;
    ZYL4PatternSegments of1080;  // interlaced or progressive
    ZYL4PatternSegments of720;
    ZYL4PatternSegments of525;
    ZYL4PatternSegments of625;
    ZYL4PatternSegments of2K;
};

// By pattern index.
extern const std::array<ZYL4StoredPattern, kStoredPatternCount> ZYL4PatternSegmentTable;

// A line is not scaled to the raster: it is cut, or continued in black. False when a line cannot be packed.
bool PaintStoredPattern(const PatternCanvas& canvas, const ZYL4StoredPattern& pattern);
