// The six media subtypes that the filter plays, the frame-buffer formats that carry them, and the sizes of their rows
// and frames. A subtype is known by the first field of its GUID alone, its "fourcc": the DS_FCC values.
#pragma once

#include <cstdint>

#include "filter/com/interfaces.h"
#include "foundation/codes/video_codes.h"

struct PixelFormat {
    uint32_t fourcc;
    const char* text;
    ZYL4FbfCode frameBufferFormat;
    uint32_t groupPixels;  // the fewest pixels that fill whole bytes,
    uint32_t groupBytes;   // and those bytes
    uint32_t widthAlignment;
    bool rgb;
};

// Null for a subtype that the filter does not play.
const PixelFormat* FindPixelFormat(uint32_t fourcc);

// DS_FCC_UNK or ZYL4_FBF_INVALID when there is no counterpart. DVCPRO and HDV frames hold UYVY.
uint32_t FourccOfFrameBufferFormat(ZYL4FbfCode format);
ZYL4FbfCode FrameBufferFormatOfFourcc(uint32_t fourcc);

// "UNK" for DS_FCC_UNK, "FCC?" for a subtype that the filter does not play.
const char* GetFCCModeText(uint32_t fourcc);

bool IsRgbFourcc(uint32_t fourcc);
bool IsRgbFrameBufferFormat(ZYL4FbfCode format);

// The subtypes that a key signal can be taken from.
constexpr bool IsAlphaFourcc(uint32_t fourcc) { return fourcc == DS_FCC_ARGB || fourcc == DS_FCC_AB10; }

// Frames of a narrower raster, which the card's DV converter stretches.
constexpr bool IsDvFrameBufferFormat(ZYL4FbfCode format) {
    return format == ZYL4_FBF_8BIT_DVCPRO || format == ZYL4_FBF_8BIT_HDV;
}

// Only v210 rows are padded. 0 for a subtype that the filter does not play; UINT32_MAX for a row that is longer.
uint32_t RowBytesOfFourcc(uint32_t fourcc, uint32_t width);

// The pixels per row (padding included), bytes per row and bytes per frame of a card frame; 0 when there is none.
uint32_t AlignedWidthFor(ZYL4GeometryCode geometry, ZYL4FbfCode format);
uint32_t RowBytesFor(ZYL4GeometryCode geometry, ZYL4FbfCode format);
uint32_t FrameBytesFor(ZYL4GeometryCode geometry, ZYL4FbfCode format);

// The 8 MB units of frame memory that the filter allows for one such frame; 0 when there is none.
uint32_t FrameUnitsFor(ZYL4GeometryCode geometry, ZYL4FbfCode format);
