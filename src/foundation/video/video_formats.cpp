/*
 * Answers questions about a video format, a raster, an input's scan code or a converter mode by
 * looking up constant tables. Questions about a format start at RowOfVideoFormat, whose row holds
 * the scan, geometry and rate; line counts and widths take a second step, from that geometry into
 * kGeometries. Converter modes are searched for in a table of their own. The tables here never
 * change and no function stores anything, so calls need no particular order. Values without a row
 * end in a fallback row or a default case rather than an error.
 */
#include "foundation/video/video_formats.h"

#include <algorithm>

#include "foundation/video/format_table.h"

namespace {

// One raster with its whole size and its relatives with and without VANC lines. Rasters that
// differ only in VANC lines repeat the same byVancMode list, so a lookup can start from any of
// them: 1920x1080, 1920x1112 and 1920x1114 all carry the same three entries.
struct GeometryRow {
    ZYL4GeometryCode geometry;
    // Size of the whole picture, not of a quadrant: ZYL4_FG_4x1920x1080 has 3840 by 2160 here.
    uint32_t width;
    uint32_t lines;
    // Indexed directly by the VANC mode's numeric value, so the order of the entries must follow
    // that enum, with the raster without VANC lines in the place of ZYL4_VANCMODE_OFF.
    ZYL4GeometryCode byVancMode[ZYL4_VANCMODE_INVALID];
};

// Indexed by geometry; the last row answers for every invalid value.
constexpr GeometryRow kGeometries[ZYL4_FG_INVALID + 1] = {
    {ZYL4_FG_1920x1080, 1920, 1080, {ZYL4_FG_1920x1080, ZYL4_FG_1920x1112, ZYL4_FG_1920x1114}},
    {ZYL4_FG_1280x720, 1280, 720, {ZYL4_FG_1280x720, ZYL4_FG_1280x740, ZYL4_FG_1280x740}},
    {ZYL4_FG_720x486, 720, 486, {ZYL4_FG_720x486, ZYL4_FG_720x508, ZYL4_FG_720x514}},
    {ZYL4_FG_720x576, 720, 576, {ZYL4_FG_720x576, ZYL4_FG_720x598, ZYL4_FG_720x612}},
    {ZYL4_FG_1920x1114, 1920, 1114, {ZYL4_FG_1920x1080, ZYL4_FG_1920x1112, ZYL4_FG_1920x1114}},
    {ZYL4_FG_2048x1114, 2048, 1114, {ZYL4_FG_2048x1080, ZYL4_FG_2048x1112, ZYL4_FG_2048x1114}},
    {ZYL4_FG_720x508, 720, 508, {ZYL4_FG_720x486, ZYL4_FG_720x508, ZYL4_FG_720x514}},
    {ZYL4_FG_720x598, 720, 598, {ZYL4_FG_720x576, ZYL4_FG_720x598, ZYL4_FG_720x612}},
    {ZYL4_FG_1920x1112, 1920, 1112, {ZYL4_FG_1920x1080, ZYL4_FG_1920x1112, ZYL4_FG_1920x1114}},
    {ZYL4_FG_1280x740, 1280, 740, {ZYL4_FG_1280x720, ZYL4_FG_1280x740, ZYL4_FG_1280x740}},
    {ZYL4_FG_2048x1080, 2048, 1080, {ZYL4_FG_2048x1080, ZYL4_FG_2048x1112, ZYL4_FG_2048x1114}},
    {ZYL4_FG_2048x1556, 2048, 1556, {ZYL4_FG_2048x1556, ZYL4_FG_2048x1588, ZYL4_FG_2048x1588}},
    {ZYL4_FG_2048x1588, 2048, 1588, {ZYL4_FG_2048x1556, ZYL4_FG_2048x1588, ZYL4_FG_2048x1588}},
    {ZYL4_FG_2048x1112, 2048, 1112, {ZYL4_FG_2048x1080, ZYL4_FG_2048x1112, ZYL4_FG_2048x1114}},
    {ZYL4_FG_720x514, 720, 514, {ZYL4_FG_720x486, ZYL4_FG_720x508, ZYL4_FG_720x514}},
    {ZYL4_FG_720x612, 720, 612, {ZYL4_FG_720x576, ZYL4_FG_720x598, ZYL4_FG_720x612}},
    {ZYL4_FG_4x1920x1080, 3840, 2160, {ZYL4_FG_4x1920x1080, ZYL4_FG_4x1920x1080, ZYL4_FG_4x1920x1080}},
    {ZYL4_FG_4x2048x1080, 4096, 2160, {ZYL4_FG_4x2048x1080, ZYL4_FG_4x2048x1080, ZYL4_FG_4x2048x1080}},
    {ZYL4_FG_4x3840x2160, 7680, 4320, {ZYL4_FG_4x3840x2160, ZYL4_FG_4x3840x2160, ZYL4_FG_4x3840x2160}},
    {ZYL4_FG_4x4096x2160, 8192, 4320, {ZYL4_FG_4x4096x2160, ZYL4_FG_4x4096x2160, ZYL4_FG_4x4096x2160}},
    {ZYL4_FG_INVALID, 0, 0, {ZYL4_FG_INVALID, ZYL4_FG_INVALID, ZYL4_FG_INVALID}},
};

// RowOfGeometry uses the geometry as an array index, so a row in the wrong place would answer for
// another raster. A forgotten row fails here too: the array's size is fixed, so its last element
// would be zero-initialized and sort below the row before it.
static_assert(std::ranges::is_sorted(kGeometries, {}, &GeometryRow::geometry));

// Values above ZYL4_FG_INVALID are clamped to it and reach the closing row, with 0 lines, 0 width
// and only invalid geometries. The reference points into a constant table and stays valid for the
// whole run.
const GeometryRow& RowOfGeometry(ZYL4GeometryCode geometry) { return kGeometries[std::min(geometry, ZYL4_FG_INVALID)]; }

// A converter mode with the format it takes in and the format it gives out.
struct ConverterRow {
    ZYL4ConverterModeCode mode;
    ZYL4VideoFormatCode input;
    ZYL4VideoFormatCode output;
};

// Searched by mode, so the order of rows is free. An input format does not identify a mode:
// ZYL4_FORMAT_525i_5994 is the input of five rows, counting the one that puts out the same format
// again.
constexpr ConverterRow kConversions[] = {
    {ZYL4_CONVERT_525i_5994_TO_1080i_5994, ZYL4_FORMAT_525i_5994, ZYL4_FORMAT_1080i_5994},
    {ZYL4_CONVERT_625i_5000_TO_1080i_5000, ZYL4_FORMAT_625i_5000, ZYL4_FORMAT_1080i_5000},
    {ZYL4_CONVERT_525i_5994_TO_720p_5994, ZYL4_FORMAT_525i_5994, ZYL4_FORMAT_720p_5994},
    {ZYL4_CONVERT_625i_5000_TO_720p_5000, ZYL4_FORMAT_625i_5000, ZYL4_FORMAT_720p_5000},
    {ZYL4_CONVERT_1080i_5994_TO_525i_5994, ZYL4_FORMAT_1080i_5994, ZYL4_FORMAT_525i_5994},
    {ZYL4_CONVERT_720p_5994_TO_525i_5994, ZYL4_FORMAT_720p_5994, ZYL4_FORMAT_525i_5994},
    {ZYL4_CONVERT_1080i_5000_TO_625i_5000, ZYL4_FORMAT_1080i_5000, ZYL4_FORMAT_625i_5000},
    {ZYL4_CONVERT_720p_5000_TO_625i_5000, ZYL4_FORMAT_720p_5000, ZYL4_FORMAT_625i_5000},
    {ZYL4_CONVERT_1080i_5000_TO_720p_5000, ZYL4_FORMAT_1080i_5000, ZYL4_FORMAT_720p_5000},
    {ZYL4_CONVERT_1080i_5994_TO_720p_5994, ZYL4_FORMAT_1080i_5994, ZYL4_FORMAT_720p_5994},
    {ZYL4_CONVERT_1080i_6000_TO_720p_6000, ZYL4_FORMAT_1080i_6000, ZYL4_FORMAT_720p_6000},
    {ZYL4_CONVERT_525i_2398_TO_1080psf_2398, ZYL4_FORMAT_525i_2398, ZYL4_FORMAT_1080psf_2398},
    {ZYL4_CONVERT_525i_5994_TO_1080psf_2398, ZYL4_FORMAT_525i_5994, ZYL4_FORMAT_1080psf_2398},
    {ZYL4_CONVERT_720p_5000_TO_1080i_5000, ZYL4_FORMAT_720p_5000, ZYL4_FORMAT_1080i_5000},
    {ZYL4_CONVERT_720p_5994_TO_1080i_5994, ZYL4_FORMAT_720p_5994, ZYL4_FORMAT_1080i_5994},
    {ZYL4_CONVERT_720p_6000_TO_1080i_6000, ZYL4_FORMAT_720p_6000, ZYL4_FORMAT_1080i_6000},
    {ZYL4_CONVERT_720p_2398_TO_1080psf_2398, ZYL4_FORMAT_720p_2398, ZYL4_FORMAT_1080psf_2398},
    {ZYL4_CONVERT_1080psf_2398_TO_720p_2398, ZYL4_FORMAT_1080psf_2398, ZYL4_FORMAT_720p_2398},
    {ZYL4_CONVERT_1080psf_2398_TO_525i_2398, ZYL4_FORMAT_1080psf_2398, ZYL4_FORMAT_525i_2398},
    {ZYL4_CONVERT_525i_5994_TO_525i_5994, ZYL4_FORMAT_525i_5994, ZYL4_FORMAT_525i_5994},
    {ZYL4_CONVERT_625i_5000_TO_625i_5000, ZYL4_FORMAT_625i_5000, ZYL4_FORMAT_625i_5000},
    {ZYL4_CONVERT_525psf_2997_TO_525i_5994, ZYL4_FORMAT_525psf_2997, ZYL4_FORMAT_525i_5994},
    {ZYL4_CONVERT_625psf_2500_TO_625i_5000, ZYL4_FORMAT_625psf_2500, ZYL4_FORMAT_625i_5000},
    {ZYL4_CONVERT_1080psf_2500_TO_1080i_5000, ZYL4_FORMAT_1080psf_2500, ZYL4_FORMAT_1080i_5000},
    {ZYL4_CONVERT_1080psf_2997_TO_1080i_5994, ZYL4_FORMAT_1080psf_2997, ZYL4_FORMAT_1080i_5994},
    {ZYL4_CONVERT_1080psf_3000_TO_1080i_6000, ZYL4_FORMAT_1080psf_3000, ZYL4_FORMAT_1080i_6000},
    {ZYL4_CONVERT_720p_6000_TO_1080p_3000, ZYL4_FORMAT_720p_6000, ZYL4_FORMAT_1080p_3000},
};

// Returns a copy because the row for an unlisted mode is built on the spot; a reference to it
// would dangle. That row has ZYL4_FORMAT_UNKNOWN on both sides, so callers need no check of their
// own.
ConverterRow RowOfConverterMode(ZYL4ConverterModeCode mode) {
    const auto row = std::ranges::find(kConversions, mode, &ConverterRow::mode);
    return row != std::end(kConversions) ? *row : ConverterRow{mode, ZYL4_FORMAT_UNKNOWN, ZYL4_FORMAT_UNKNOWN};
}

// The raster codes of an input's status register.
constexpr uint8_t kScanCode525 = 1;
constexpr uint8_t kScanCode625 = 2;
constexpr uint8_t kScanCode720 = 3;
constexpr uint8_t kScanCode1080 = 4;
// Leads to the same standards as kScanCode1080.
constexpr uint8_t kScanCodeOther1080 = 8;
constexpr uint8_t kScanCode2Kx1556 = 9;

// 50 frames a second and more; 47.95 and 48 do not count.
bool IsHighFrameRate(ZYL4FrameRateCode rate) {
    // Each rate is listed by name, so a rate added to the enum counts as low here until it is
    // added too. StandardOfVideoFormat uses the answer to choose between the ordinary 4K standards
    // and the HFR ones.
    return rate == ZYL4_FRAMERATE_5000 || rate == ZYL4_FRAMERATE_5994 || rate == ZYL4_FRAMERATE_6000 ||
           rate == ZYL4_FRAMERATE_11988 || rate == ZYL4_FRAMERATE_12000;
}

}  // namespace

std::string VideoFormatCodeText(ZYL4VideoFormatCode format, bool useFrameRate) {
    const VideoFormatRow& row = RowOfVideoFormat(format);
    // A row may lack a frame-rate text; the ordinary text then serves even when useFrameRate is
    // set.
    return useFrameRate && row.frameRateText ? row.frameRateText : row.text;
}

ZYL4GeometryCode GeometryOfVideoFormat(ZYL4VideoFormatCode format) { return RowOfVideoFormat(format).geometry; }

ZYL4FrameRateCode FrameRateOfVideoFormat(ZYL4VideoFormatCode format) { return RowOfVideoFormat(format).rate; }

ZYL4StandardCode StandardOfVideoFormat(ZYL4VideoFormatCode format, bool psfAsInterlaced) {
    const VideoFormatRow& row = RowOfVideoFormat(format);
    // Level B has to be settled before the geometry is looked at. A level B row with a 2048x1080
    // geometry would otherwise come out as ZYL4_STANDARD_2Kx1080p, and a 4K one as a valid 4K
    // standard.
    if (row.scan == FormatScan::kLevelB) {
        return Is4KFormat(format) || Is8KFormat(format) ? ZYL4_STANDARD_INVALID : ZYL4_STANDARD_1080;
    }

    // True for segmented formats alone, so the caller's flag has no effect on progressive or
    // interlaced rows. It is read only for the 2048x1080 and the two 4K geometries below.
    const bool asInterlaced = psfAsInterlaced && row.scan == FormatScan::kSegmented;
    switch (row.geometry) {
        case ZYL4_FG_720x486: return ZYL4_STANDARD_525;
        case ZYL4_FG_720x576: return ZYL4_STANDARD_625;
        case ZYL4_FG_1280x720: return ZYL4_STANDARD_720;
        // Segmented and interlaced pictures share ZYL4_STANDARD_1080 whatever psfAsInterlaced
        // says.
        case ZYL4_FG_1920x1080: return row.scan == FormatScan::kProgressive ? ZYL4_STANDARD_1080p : ZYL4_STANDARD_1080;
        case ZYL4_FG_2048x1080: return asInterlaced ? ZYL4_STANDARD_2Kx1080i : ZYL4_STANDARD_2Kx1080p;
        case ZYL4_FG_2048x1556: return ZYL4_STANDARD_2K;
        case ZYL4_FG_4x1920x1080:
            // Tested before the rate, so a segmented format treated as interlaced cannot become
            // HFR. Past this line the rate decides: 50 gives ZYL4_STANDARD_3840HFR, 48 gives
            // ZYL4_STANDARD_3840x2160p.
            if (asInterlaced) return ZYL4_STANDARD_3840i;
            return IsHighFrameRate(row.rate) ? ZYL4_STANDARD_3840HFR : ZYL4_STANDARD_3840x2160p;
        case ZYL4_FG_4x2048x1080:
            if (asInterlaced) return ZYL4_STANDARD_4096i;
            return IsHighFrameRate(row.rate) ? ZYL4_STANDARD_4096HFR : ZYL4_STANDARD_4096x2160p;
        // The 8K rasters have one standard each; neither the rate nor the scan matters.
        case ZYL4_FG_4x3840x2160: return ZYL4_STANDARD_7680;
        case ZYL4_FG_4x4096x2160: return ZYL4_STANDARD_8192;
        // Also reached by geometries with VANC lines, which have no case above.
        default: return ZYL4_STANDARD_INVALID;
    }
}

// Goes from format to geometry to line count, so a 4x1920x1080 format gives 2160, the whole
// picture. An invalid geometry gives 0.
uint32_t ActiveLinesOfVideoFormat(ZYL4VideoFormatCode format) { return LinesOfGeometry(GeometryOfVideoFormat(format)); }

uint32_t ActiveWidthOfVideoFormat(ZYL4VideoFormatCode format) { return WidthOfGeometry(GeometryOfVideoFormat(format)); }

// Segmented and level B rows count as progressive, since only kInterlaced is ruled out.
bool IsProgressiveStorageFormat(ZYL4VideoFormatCode format) {
    // The film rates of 525 lines are named interlaced but stored as whole frames.
    return RowOfVideoFormat(format).scan != FormatScan::kInterlaced || format == ZYL4_FORMAT_525i_2398 ||
           format == ZYL4_FORMAT_525i_2400;
}

bool IsPsfFormat(ZYL4VideoFormatCode format) {
    // Level B is a separate scan value, so a level B format is not segmented by this test,
    // although StandardOfVideoFormat can give both the same standard.
    return RowOfVideoFormat(format).scan == FormatScan::kSegmented && !Is2Kx1556Format(format);
}

bool IsLevelBFormat(ZYL4VideoFormatCode format) { return RowOfVideoFormat(format).scan == FormatScan::kLevelB; }

uint32_t LinesOfGeometry(ZYL4GeometryCode geometry) { return RowOfGeometry(geometry).lines; }

uint32_t WidthOfGeometry(ZYL4GeometryCode geometry) { return RowOfGeometry(geometry).width; }

ZYL4GeometryCode GeometryWithoutVanc(ZYL4GeometryCode geometry) {
    // The column for ZYL4_VANCMODE_OFF leads back to the plain raster: 1920x1114 gives 1920x1080,
    // and 1920x1080 gives itself.
    return GeometryWithVanc(geometry, ZYL4_VANCMODE_OFF);
}

ZYL4GeometryCode GeometryWithVanc(ZYL4GeometryCode geometry, ZYL4VancModeCode mode) {
    // The mode is checked before it serves as an index, because the row has just
    // ZYL4_VANCMODE_INVALID entries. The present geometry may already have VANC lines: 720x598
    // with the mode at index 2 gives 720x612, not a raster taller still.
    return IsValidVancMode(mode) ? RowOfGeometry(geometry).byVancMode[mode] : ZYL4_FG_INVALID;
}

ZYL4StandardCode StandardOfScanCode(uint32_t scanCode, bool progressive) {
    // The cast drops everything above the low byte, so 0x104 is read as 4 and gives a 1080
    // standard. The progressive argument matters for the two 1080 codes alone.
    switch (static_cast<uint8_t>(scanCode)) {
        case kScanCode525: return ZYL4_STANDARD_525;
        case kScanCode625: return ZYL4_STANDARD_625;
        case kScanCode720: return ZYL4_STANDARD_720;
        case kScanCode1080:
        case kScanCodeOther1080: return progressive ? ZYL4_STANDARD_1080p : ZYL4_STANDARD_1080;
        case kScanCode2Kx1556: return ZYL4_STANDARD_2K;
        default: return ZYL4_STANDARD_INVALID;
    }
}

// Two modes may share an input and differ in output, so a caller that needs the full conversion
// asks for both sides. Each call searches the table again.
ZYL4VideoFormatCode UpDownModeInputFormat(ZYL4ConverterModeCode mode) { return RowOfConverterMode(mode).input; }

ZYL4VideoFormatCode UpDownModeOutputFormat(ZYL4ConverterModeCode mode) { return RowOfConverterMode(mode).output; }
