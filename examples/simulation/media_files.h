// Pictures and sound as files that any viewer opens, and what a clip's header says. A failed write throws.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "foundation/video/raster_layout.h"

void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);

// A frame of the card as a 24-bit BMP file. False, with nothing written, unless it is UYVY, YUY2, v210 or ARGB.
bool WriteBitmap(const std::filesystem::path& path, const ZYL4RasterLayout& layout, std::span<const uint8_t> frame);

// Interleaved 16-bit stereo at 48 kHz as a WAV file.
void WriteWave(const std::filesystem::path& path, std::span<const int16_t> stereo);

// The length in pictures that an AVI file's header gives its first video stream; 0 if it cannot be read. A file cut
// short keeps the header of the whole.
uint32_t PicturesInAviHeader(const std::filesystem::path& path);
