// The three streams of a generated programme.
#pragma once

#include <cstdint>

#include "source/push_source.h"

struct Raster {
    int width = 0;
    int height = 0;
    double framesPerSecond = 0;
};

// Interlaced UYVY: colour bars, a grey scale, the frame's number, and a marker that crosses the picture each second.
SourceStream TestPictures(const Raster& raster, uint32_t seconds);

// 16-bit stereo at 48 kHz and -18 dBFS: 1 kHz on the left, 500 Hz on the right.
SourceStream TestTone(uint32_t seconds);

// CEA-608 roll-up captions, one byte pair a frame and one line a second.
SourceStream TestCaptions(double framesPerSecond, uint32_t seconds);
