// Uncompressed AVI clips, as the platform's AVI splitter reads them.
#pragma once

#include <string>

// 625-line UYVY pictures at 25 a second, numbered as PaintPicture numbers them, and, when `samples` is not 0, 48 kHz
// 16-bit stereo whose samples count from 1 as AudioFeed counts them, as the splitter's first stream. Each picture's
// sound comes before it in the file, and sound that outlasts the pictures after the last of them.
std::string UyvyClip(int pictures, int samples = 0);

// The same at another raster and rate, with the pictures numbered from `firstPicture`; the sound still counts from 1.
struct ClipShape {
    int width = 720;
    int height = 576;
    int rate = 25;  // pictures in `per` seconds
    int per = 1;
    int firstPicture = 0;
};

std::string UyvyClip(int pictures, int samples, const ClipShape& shape);
