// Names the video format of a signal from what an input's status registers report about it.
#pragma once

#include <cstdint>

#include "foundation/codes/video_codes.h"
#include "foundation/codes/video_format_codes.h"

inline constexpr uint32_t kScanCode2048Wide = 8;

// ZYL4_FORMAT_UNKNOWN when no format fits. `scanCode` tells a 2048-wide raster from a 1920-wide one; `squareFamily`
// picks the 4x1920x1080 and 4x2048x1080 formats over the 3840x2160 and 4096x2160 ones.
ZYL4VideoFormatCode VideoFormatFromInputRaster(ZYL4FrameRateCode rate, ZYL4StandardCode standard, bool levelB,
                                               uint32_t scanCode, bool psf, bool squareFamily);

// The same, with the standard that the scan code stands for.
ZYL4VideoFormatCode VideoFormatFromInputScan(ZYL4FrameRateCode rate, uint32_t scanCode, bool progressive, bool levelB,
                                             bool psf);
