// Finds the video format that a channel's register fields describe.
#include "foundation/video/format_table.h"
#include "foundation/video/video_formats.h"

namespace {

using enum FormatScan;

// Tells the two forms of a 4K format apart.
bool IsSingleRaster4K(ZYL4VideoFormatCode format) {
    return format >= ZYL4_FORMAT_3840x2160psf_2398 && format <= ZYL4_FORMAT_4096x2160p_6000b;
}

// The register fields and mode bits that remain once the standard has chosen a family.
struct FormatParts {
    ZYL4FrameRateCode rate;
    ZYL4GeometryCode geometry;
    bool linkB;
    bool progressivePicture;
    bool quadForm;
};

ZYL4VideoFormatCode Find(const FormatParts& parts, ZYL4GeometryCode raster, FormatScan scan) {
    const bool singleRaster = Is4KGeometry(raster) && !parts.quadForm;
    for (const VideoFormatRow& row : VideoFormatRows()) {
        if (row.geometry == raster && row.rate == parts.rate && row.scan == scan &&
            IsSingleRaster4K(row.format) == singleRaster) {
            return row.format;
        }
    }
    return ZYL4_FORMAT_UNKNOWN;
}

ZYL4VideoFormatCode FirstKnown(ZYL4VideoFormatCode preferred, ZYL4VideoFormatCode fallback) {
    return preferred != ZYL4_FORMAT_UNKNOWN ? preferred : fallback;
}

// Only the progressive-picture mark tells segmented frames from interlaced ones, and only at rates that have both.
ZYL4VideoFormatCode FindInterlacedOrSegmented(const FormatParts& parts, ZYL4GeometryCode raster) {
    const ZYL4VideoFormatCode interlaced = Find(parts, raster, kInterlaced);
    const ZYL4VideoFormatCode segmented = Find(parts, raster, kSegmented);
    return parts.progressivePicture ? FirstKnown(segmented, interlaced) : FirstKnown(interlaced, segmented);
}

// The formats sent as two fields of the 1080-line raster, or of four such rasters.
ZYL4VideoFormatCode FindTwoFieldFormat(const FormatParts& parts) {
    if (parts.linkB) {
        // 47.95 and 48 exist in the wide raster only.
        const ZYL4VideoFormatCode wide = Find(parts, ZYL4_FG_2048x1080, kLevelB);
        return parts.geometry == ZYL4_FG_2048x1080 ? wide : FirstKnown(Find(parts, ZYL4_FG_1920x1080, kLevelB), wide);
    }
    if (Is4KGeometry(parts.geometry)) return Find(parts, parts.geometry, kSegmented);

    const ZYL4VideoFormatCode hd = FindInterlacedOrSegmented(parts, ZYL4_FG_1920x1080);
    return Is2Kx1080Geometry(parts.geometry) ? FirstKnown(Find(parts, ZYL4_FG_2048x1080, kSegmented), hd) : hd;
}

// The progressive formats of 1080 lines and more.
ZYL4VideoFormatCode FindProgressiveFormat(const FormatParts& parts) {
    const ZYL4VideoFormatCode wide = Find(parts, ZYL4_FG_2048x1080, kProgressive);
    if (Is2Kx1080Geometry(parts.geometry)) return wide;

    // The 16:9 rasters have no 47.95 or 48; those rates read as 2K.
    const bool fourQuadrants = Is4KGeometry(parts.geometry) || Is8KGeometry(parts.geometry);
    return FirstKnown(Find(parts, fourQuadrants ? parts.geometry : ZYL4_FG_1920x1080, kProgressive), wide);
}

ZYL4VideoFormatCode FindFormat(ZYL4StandardCode standard, const FormatParts& parts) {
    switch (standard) {
        case ZYL4_STANDARD_1080:
        case ZYL4_STANDARD_3840i:
        case ZYL4_STANDARD_4096i: return FindTwoFieldFormat(parts);
        case ZYL4_STANDARD_1080p:
        case ZYL4_STANDARD_3840x2160p:
        case ZYL4_STANDARD_4096x2160p:
        case ZYL4_STANDARD_3840HFR:
        case ZYL4_STANDARD_4096HFR:
        case ZYL4_STANDARD_7680:
        case ZYL4_STANDARD_8192: return FindProgressiveFormat(parts);
        case ZYL4_STANDARD_720: return Find(parts, ZYL4_FG_1280x720, kProgressive);
        case ZYL4_STANDARD_2K: return Find(parts, ZYL4_FG_2048x1556, kSegmented);
        case ZYL4_STANDARD_525: return FindInterlacedOrSegmented(parts, ZYL4_FG_720x486);
        // 625 lines have a single rate, so the rate field is not looked at.
        case ZYL4_STANDARD_625: return parts.progressivePicture ? ZYL4_FORMAT_625psf_2500 : ZYL4_FORMAT_625i_5000;
        default: return ZYL4_FORMAT_UNKNOWN;
    }
}

}  // namespace

bool ZYL4VideoFormatFromParts(ZYL4VideoFormatCode* result, ZYL4FrameRateCode rate, ZYL4GeometryCode geometry,
                              ZYL4StandardCode standard, bool linkB, bool progressivePicture, bool quadForm) {
    if (!result) return false;
    *result = FindFormat(standard, {rate, geometry, linkB, progressivePicture, quadForm});
    return *result != ZYL4_FORMAT_UNKNOWN;
}

bool ZYL4VideoFormatFromPartsAlt(ZYL4VideoFormatCode* result, ZYL4FrameRateCode rate, ZYL4GeometryCode geometry,
                                 ZYL4StandardCode standard, bool linkB, bool progressivePicture) {
    return ZYL4VideoFormatFromParts(result, rate, geometry, standard, linkB, progressivePicture, /*quadForm=*/true);
}
