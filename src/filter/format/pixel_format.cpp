/*
 * Translates between media subtypes and frame-buffer formats, and works out what a card frame
 * costs in memory. The lookups search one small table, by subtype or by frame-buffer format. The
 * sizes build on each other: raster and format give a padded width, the width gives row bytes, and
 * row bytes times lines give frame bytes. A format without a row gives a width of 0, so the later
 * sizes become 0 too. The memory units are chosen by raster instead, not computed from the byte
 * sizes.
 */
#include "filter/format/pixel_format.h"

#include <algorithm>
#include <iterator>

#include "foundation/system/bits.h"
#include "foundation/video/video_formats.h"

namespace {

// Searches stop at the first match, so a subtype or frame-buffer format must not appear twice. A
// v210 row is padded to 48 pixels, which is eight groups of 6 pixels, or 128 bytes.
constexpr PixelFormat kPixelFormats[] = {
    {DS_FCC_V210, "v210", ZYL4_FBF_10BIT_YCBCR, 6, 16, 48, false},
    {DS_FCC_UYVY, "UYVY", ZYL4_FBF_8BIT_YCBCR, 2, 4, 2, false},
    {DS_FCC_YUY2, "YUY2", ZYL4_FBF_8BIT_YCBCR_YUY2, 2, 4, 2, false},
    {DS_FCC_ARGB, "ARGB", ZYL4_FBF_ARGB, 1, 4, 1, true},
    {DS_FCC_AB10, "AB10", ZYL4_FBF_10BIT_RGB, 1, 4, 1, true},
    {DS_FCC_BR16, "BR16", ZYL4_FBF_48BIT_RGB, 1, 6, 1, true},
};

// A raster without a narrower DV form gives 0, which makes its row and frame sizes 0 as well.
uint32_t DvWidthFor(ZYL4GeometryCode geometry, ZYL4FbfCode format) {
    switch (geometry) {
        case ZYL4_FG_1920x1080: return format == ZYL4_FBF_8BIT_HDV ? 1440 : 1280;
        case ZYL4_FG_1280x720: return 960;
        default: return 0;
    }
}

}  // namespace

const PixelFormat* FindPixelFormat(uint32_t fourcc) {
    const PixelFormat* found = std::ranges::find(kPixelFormats, fourcc, &PixelFormat::fourcc);
    return found == std::end(kPixelFormats) ? nullptr : found;
}

uint32_t FourccOfFrameBufferFormat(ZYL4FbfCode format) {
    // The DV formats have no row of their own. As UYVY they get 2 bytes per pixel, so a 1280-pixel
    // DVCPRO row takes 2560 bytes.
    if (IsDvFrameBufferFormat(format)) return DS_FCC_UYVY;
    const PixelFormat* found = std::ranges::find(kPixelFormats, format, &PixelFormat::frameBufferFormat);
    return found == std::end(kPixelFormats) ? uint32_t{DS_FCC_UNK} : found->fourcc;
}

ZYL4FbfCode FrameBufferFormatOfFourcc(uint32_t fourcc) {
    const PixelFormat* pixels = FindPixelFormat(fourcc);
    return pixels ? pixels->frameBufferFormat : ZYL4_FBF_INVALID;
}

const char* GetFCCModeText(uint32_t fourcc) {
    if (const PixelFormat* pixels = FindPixelFormat(fourcc)) return pixels->text;
    return fourcc == DS_FCC_UNK ? "UNK" : "FCC?";
}

bool IsRgbFourcc(uint32_t fourcc) {
    const PixelFormat* pixels = FindPixelFormat(fourcc);
    return pixels && pixels->rgb;
}

bool IsRgbFrameBufferFormat(ZYL4FbfCode format) {
    switch (format) {
        case ZYL4_FBF_ARGB:
        case ZYL4_FBF_RGBA:
        case ZYL4_FBF_10BIT_RGB:
        case ZYL4_FBF_ABGR:
        case ZYL4_FBF_10BIT_DPX:
        case ZYL4_FBF_24BIT_RGB:
        case ZYL4_FBF_24BIT_BGR:
        case ZYL4_FBF_10BIT_DPX_LE:
        case ZYL4_FBF_48BIT_RGB:
        case ZYL4_FBF_12BIT_RGB_PACKED:
        case ZYL4_FBF_10BIT_RGB_PACKED:
        case ZYL4_FBF_10BIT_ARGB:
        case ZYL4_FBF_16BIT_ARGB:
        case ZYL4_FBF_10BIT_RAW_RGB: return true;
        default: return false;
    }
}

uint32_t RowBytesOfFourcc(uint32_t fourcc, uint32_t width) {
    const PixelFormat* pixels = FindPixelFormat(fourcc);
    if (!pixels) return 0;
    // Rounding up first makes the v210 division exact: 1280 pixels become 1296, and 1296 * 16 / 6
    // is 3456 bytes. The 64-bit type keeps the rounding and the product from wrapping before the
    // cap is applied.
    const uint64_t padded = fourcc == DS_FCC_V210 ? RoundUp<uint64_t>(width, pixels->widthAlignment) : width;
    return static_cast<uint32_t>(std::min<uint64_t>(padded * pixels->groupBytes / pixels->groupPixels, UINT32_MAX));
}

uint32_t AlignedWidthFor(ZYL4GeometryCode geometry, ZYL4FbfCode format) {
    if (IsDvFrameBufferFormat(format)) return DvWidthFor(geometry, format);
    const PixelFormat* pixels = FindPixelFormat(FourccOfFrameBufferFormat(format));
    return pixels ? RoundUp(WidthOfGeometry(geometry), pixels->widthAlignment) : 0;
}

uint32_t RowBytesFor(ZYL4GeometryCode geometry, ZYL4FbfCode format) {
    return RowBytesOfFourcc(FourccOfFrameBufferFormat(format), AlignedWidthFor(geometry, format));
}

uint32_t FrameBytesFor(ZYL4GeometryCode geometry, ZYL4FbfCode format) {
    return RowBytesFor(geometry, format) * LinesOfGeometry(geometry);
}

uint32_t FrameUnitsFor(ZYL4GeometryCode geometry, ZYL4FbfCode format) {
    if (FourccOfFrameBufferFormat(format) == DS_FCC_UNK || !IsValidGeometry(geometry)) return 0;

    // At 6 bytes per pixel a 1920 x 1080 frame takes 12,441,600 bytes and needs two units, while
    // ARGB at 8,294,400 bytes still fits in one.
    const bool deep = format == ZYL4_FBF_48BIT_RGB;
    switch (geometry) {
        case ZYL4_FG_1920x1080: return deep ? 2 : 1;
        case ZYL4_FG_1920x1112:
        case ZYL4_FG_1920x1114:
        case ZYL4_FG_2048x1080:
        case ZYL4_FG_2048x1112:
        case ZYL4_FG_2048x1114: return 2;
        case ZYL4_FG_2048x1556:
        case ZYL4_FG_2048x1588: return deep ? 4 : 2;
        case ZYL4_FG_4x1920x1080: return deep ? 8 : 4;
        case ZYL4_FG_4x2048x1080: return 8;
        case ZYL4_FG_4x3840x2160: return deep ? 24 : 16;
        case ZYL4_FG_4x4096x2160:
            if (format == ZYL4_FBF_8BIT_YCBCR || format == ZYL4_FBF_8BIT_YCBCR_YUY2) return 16;
            return deep ? 26 : 17;
        default: return 1;
    }
}
