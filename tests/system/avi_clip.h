// Uncompressed AVI clips, as the platform's AVI splitter reads them.
#pragma once

#include <string>

// 625-line UYVY pictures at 25 a second, numbered as PaintPicture numbers them, and, when `samples` is not 0, 48 kHz
// 16-bit stereo whose samples count from 1 as AudioFeed counts them, as the splitter's first stream. Each picture's
// sound comes before it in the file, and sound that outlasts the pictures after the last of them.
std::string UyvyClip(int pictures, int samples = 0);
