// What writing packets into the lines of a frame buffer needs to know and do.
#pragma once

#include <cstdint>
#include <span>

#include "foundation/system/host_buffer.h"
#include "foundation/video/raster_layout.h"

// In standard definition a packet takes consecutive samples, not those of one channel.
bool QORAncIsSDLayout(const ZYL4RasterLayout& layout);

// Packs ten-bit samples into the start of a line of a ZYL4_FBF_10BIT_YCBCR frame, in whole groups of twelve: a part
// group is left out. False, with nothing written, for less than one group, for any other pixel format and for a line
// that the layout or the buffer does not hold.
bool WriteFrameLine16Bit(std::span<const uint16_t> samples, ZYL4HostBuffer& frame, const ZYL4RasterLayout& layout,
                         uint32_t line);
