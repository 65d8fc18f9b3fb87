/*
 * Works out how a frame lies in memory and maps between buffer lines and SMPTE line numbers. A
 * table built at compile time holds a bare one-plane raster for each pair of standard and pixel
 * format. The constructor copies an entry, writes the codes into it, then adds VANC lines and
 * chroma planes; those two steps read the codes and the bare sizes back from the layout, so the
 * order matters. Both line mappings take the field parity from the same helper, so that they split
 * interlaced lines alike.
 */
#include "foundation/video/raster_layout.h"

#include <algorithm>
#include <ostream>

#include "foundation/system/bits.h"
#include "foundation/system/text.h"
#include "foundation/video/field_lines.h"
#include "foundation/video/video_formats.h"

namespace {

// The two tall counts cover the whole buffer, picture included: 1112 for the 1080 raster means 32
// VANC lines above the picture.
struct StandardRaster {
    uint32_t pixels;
    uint32_t lines;
    uint32_t tallLines = 0;  // 0 where the raster has no VANC
    uint32_t tallerLines = 0;
};

// By standard.
constexpr std::array<StandardRaster, ZYL4_STANDARD_INVALID> kRasters{{
    {1920, 1080, 1112, 1114},  // 1080
    {1280, 720, 740, 740},     // 720
    {720, 486, 508, 514},      // 525
    {720, 576, 598, 612},      // 625
    {1920, 1080, 1112, 1114},  // 1080p
    {2048, 1556, 1588, 1588},  // 2K
    {2048, 1080, 1112, 1114},  // 2Kx1080p
    {2048, 1080, 1112, 1114},  // 2Kx1080i
    {3840, 2160},              // 3840x2160p
    {4096, 2160},              // 4096x2160p
    {3840, 2160},              // 3840HFR
    {4096, 2160},              // 4096HFR
    {7680, 4320},              // 7680
    {8192, 4320},              // 8192
    {3840, 2160},              // 3840i
    {4096, 2160},              // 4096i
}};

constexpr uint32_t kThreePlane525Lines = 480;
constexpr uint32_t kPacked12Bit625Pitch = 864;

constexpr bool HasThreePlanes(ZYL4FbfCode pixelFormat) {
    return pixelFormat == ZYL4_FBF_8BIT_YCBCR_420PL3 || pixelFormat == ZYL4_FBF_8BIT_YCBCR_422PL3 ||
           pixelFormat == ZYL4_FBF_10BIT_YCBCR_420PL3_LE || pixelFormat == ZYL4_FBF_10BIT_YCBCR_422PL3_LE;
}

// The pixels that a buffer line stores; 0 where the pixel format does not exist in that standard.
constexpr uint32_t StoredPixels(ZYL4StandardCode standard, ZYL4FbfCode pixelFormat) {
    // The standard is used as an index without a check, so it must be below ZYL4_STANDARD_INVALID.
    // The loops that build the layout table keep to that.
    const uint32_t fullWidth = kRasters[standard].pixels;
    switch (pixelFormat) {
        case ZYL4_FBF_8BIT_DVCPRO:
        case ZYL4_FBF_8BIT_HDV:
            // Both squeeze an HD line.
            if (standard == ZYL4_STANDARD_720) return 960;
            if (standard != ZYL4_STANDARD_1080 && standard != ZYL4_STANDARD_1080p) return 0;
            return pixelFormat == ZYL4_FBF_8BIT_DVCPRO ? 1280 : 1440;
        case ZYL4_FBF_10BIT_RAW_RGB:
        case ZYL4_FBF_10BIT_RAW_YCBCR:
            return standard == ZYL4_STANDARD_1080p || standard == ZYL4_STANDARD_2K ? fullWidth : 0;
        default: return fullWidth;
    }
}

// In 32-bit words; 0 for the pixel formats that have no raster.
constexpr uint32_t LinePitch(ZYL4FbfCode pixelFormat, uint32_t pixels) {
    // For planar formats this is the pitch of the luma plane alone. With 1920 pixels, 10-bit luma
    // in 16-bit units takes 960 words and 8-bit luma 480.
    switch (pixelFormat) {
        case ZYL4_FBF_10BIT_YCBCR:
        case ZYL4_FBF_10BIT_YCBCR_DPX: return 32 * DivideRoundingUp(pixels, 48);  // whole blocks of 128 bytes
        case ZYL4_FBF_8BIT_YCBCR:
        case ZYL4_FBF_8BIT_YCBCR_YUY2:
        case ZYL4_FBF_8BIT_DVCPRO:
        case ZYL4_FBF_8BIT_HDV:
        case ZYL4_FBF_10BIT_YCBCR_420PL3_LE:
        case ZYL4_FBF_10BIT_YCBCR_422PL3_LE: return pixels / 2;
        case ZYL4_FBF_ARGB:
        case ZYL4_FBF_RGBA:
        case ZYL4_FBF_ABGR:
        case ZYL4_FBF_10BIT_RGB:
        case ZYL4_FBF_10BIT_DPX:
        case ZYL4_FBF_10BIT_YCBCRA:
        case ZYL4_FBF_10BIT_DPX_LE:
        case ZYL4_FBF_10BIT_RGB_PACKED: return pixels;
        case ZYL4_FBF_8BIT_YCBCR_420PL3:
        case ZYL4_FBF_8BIT_YCBCR_422PL3:
        case ZYL4_FBF_8BIT_YCBCR_420PL2: return pixels / 4;
        case ZYL4_FBF_24BIT_RGB:
        case ZYL4_FBF_24BIT_BGR: return 3 * pixels / 4;
        case ZYL4_FBF_48BIT_RGB: return 3 * pixels / 2;
        case ZYL4_FBF_12BIT_RGB_PACKED: return 9 * pixels / 8;
        case ZYL4_FBF_10BIT_ARGB: return 4 * pixels / 3;
        case ZYL4_FBF_16BIT_ARGB: return 2 * pixels;
        case ZYL4_FBF_10BIT_RAW_RGB:
        case ZYL4_FBF_10BIT_RAW_YCBCR: return 5 * pixels / 16;
        default: return 0;
    }
}

constexpr ZYL4RasterLayout BareRaster(ZYL4StandardCode standard, ZYL4FbfCode pixelFormat) {
    const uint32_t pixels = StoredPixels(standard, pixelFormat);
    // The general formula would give 9 * 720 / 8 = 810 words here, but this pair has a fixed pitch
    // of 864.
    const bool padded = standard == ZYL4_STANDARD_625 && pixelFormat == ZYL4_FBF_12BIT_RGB_PACKED;
    const uint32_t pitch = padded ? kPacked12Bit625Pitch : LinePitch(pixelFormat, pixels);
    // A stored width of 0 ends here too, since it makes the pitch 0. The default layout has no
    // planes and so is invalid.
    if (pitch == 0) return {};

    const bool cropped = standard == ZYL4_STANDARD_525 && HasThreePlanes(pixelFormat);
    return {cropped ? kThreePlane525Lines : kRasters[standard].lines, pixels, pitch, 0};
}

// By standard and pixel format.
constexpr auto ZYL4RasterLayoutTable = [] {
    std::array<std::array<ZYL4RasterLayout, ZYL4_FBF_INVALID>, ZYL4_STANDARD_INVALID> table;
    for (uint32_t standard = 0; standard < ZYL4_STANDARD_INVALID; ++standard) {
        for (uint32_t pixelFormat = 0; pixelFormat < ZYL4_FBF_INVALID; ++pixelFormat) {
            table[standard][pixelFormat] = BareRaster(ZYL4StandardCode{standard}, ZYL4FbfCode{pixelFormat});
        }
    }
    return table;
}();

constexpr PlaneLabels LabelsOf(ZYL4FbfCode pixelFormat) {
    // This test has to come first, because IsPlanarPixelFormat accepts three-plane formats as well
    // and would label them as two planes.
    if (HasThreePlanes(pixelFormat)) return {"Y", "Cb", "Cr"};
    if (IsPlanarPixelFormat(pixelFormat)) return {"Y", "CbCr"};
    switch (pixelFormat) {
        case ZYL4_FBF_10BIT_YCBCR:
        case ZYL4_FBF_8BIT_YCBCR:
        case ZYL4_FBF_8BIT_YCBCR_YUY2:
        case ZYL4_FBF_10BIT_YCBCR_DPX:
        case ZYL4_FBF_10BIT_RAW_YCBCR: return {"YCbCr"};
        case ZYL4_FBF_ARGB:
        case ZYL4_FBF_10BIT_ARGB:
        case ZYL4_FBF_16BIT_ARGB: return {"ARGB"};
        case ZYL4_FBF_10BIT_RGB:
        case ZYL4_FBF_24BIT_RGB:
        case ZYL4_FBF_48BIT_RGB:
        case ZYL4_FBF_12BIT_RGB_PACKED:
        case ZYL4_FBF_10BIT_RGB_PACKED:
        case ZYL4_FBF_10BIT_RAW_RGB: return {"RGB"};
        case ZYL4_FBF_RGBA: return {"RGBA"};
        case ZYL4_FBF_ABGR: return {"ABGR"};
        case ZYL4_FBF_24BIT_BGR: return {"BGR"};
        case ZYL4_FBF_10BIT_YCBCRA: return {"YCbCrA"};
        default: return {};
    }
}

void AddVancLines(ZYL4RasterLayout& layout) {
    const StandardRaster& raster = kRasters[layout.standard];
    const uint32_t allLines = layout.vancMode == ZYL4_VANCMODE_TALL ? raster.tallLines : raster.tallerLines;
    // Such a raster keeps its line count and a firstActiveLine of 0, although vancMode still
    // records the mode that was asked for.
    if (allLines == 0) return;
    // Must precede the update of lines, which still holds the picture height here: 525 lines in
    // the taller mode give 514 - 486 = 28.
    layout.firstActiveLine = allLines - layout.lines;
    layout.lines = allLines;
}

// Plane 0, the luma, is the bare raster; the chroma planes are fractions of it.
void AddChromaPlanes(ZYL4RasterLayout& layout) {
    // Every plane is described with the full number of rows, so the row length carries the whole
    // reduction. For 1920x1080 in 8-bit 4:2:0 with three planes, a chroma row is 1920 / 4 = 480
    // bytes, and 480 * 1080 equals the real 960 * 540. With two planes, Cb and Cr share one plane,
    // hence half the luma.
    const uint32_t lumaBytes = layout.bytesPerRow[0];
    if (HasThreePlanes(layout.pixelFormat)) {
        const bool is420 =
            layout.pixelFormat == ZYL4_FBF_8BIT_YCBCR_420PL3 || layout.pixelFormat == ZYL4_FBF_10BIT_YCBCR_420PL3_LE;
        layout.planeCount = 3;
        layout.bytesPerRow[1] = layout.bytesPerRow[2] = lumaBytes / (is420 ? 4 : 2);
    } else {
        // Of the two-plane formats only 8-bit 4:2:0 has a raster.
        layout.planeCount = 2;
        layout.bytesPerRow[1] = lumaBytes / 2;
    }
}

// Null when the layout's lines have no SMPTE numbers.
const StandardLineNumbers* LineNumbersOf(const ZYL4RasterLayout& layout) {
    return layout.IsValid() && IsValidVancMode(layout.vancMode) ? LineNumbersOfStandard(layout.standard) : nullptr;
}

// Whether the odd buffer lines (1) or the even ones (0) hold field 2.
uint32_t Field2Parity(ZYL4StandardCode standard) { return ZYL4FieldLines(standard).field1First ? 1 : 0; }

bool IsPast(uint32_t line, uint32_t lastLine) { return lastLine != 0 && line > lastLine; }

}  // namespace

// The extern declaration in the header gives this table external linkage; constexpr alone would
// keep it local to this translation unit.
constexpr std::array<PlaneLabels, ZYL4_FBF_INVALID> ZYL4PlaneLabelTable = [] {
    std::array<PlaneLabels, ZYL4_FBF_INVALID> table;
    for (uint32_t pixelFormat = 0; pixelFormat < table.size(); ++pixelFormat) {
        table[pixelFormat] = LabelsOf(ZYL4FbfCode{pixelFormat});
    }
    return table;
}();

ZYL4RasterLayout::ZYL4RasterLayout(ZYL4VideoFormatCode videoFormat, ZYL4FbfCode pixelFormat,
                                   ZYL4VancModeCode vancMode) {
    const ZYL4StandardCode formatStandard = StandardOfVideoFormat(videoFormat, false);
    // An early return leaves the members at their defaults, which form the invalid layout.
    if (!IsValidStandard(formatStandard) || !IsValidPixelFormat(pixelFormat) || !IsValidVancMode(vancMode)) return;
    if (IsPlanarPixelFormat(pixelFormat) && vancMode != ZYL4_VANCMODE_OFF) return;

    // The 2048-wide level B formats run in the plain 1080 standard, whose raster is too narrow for them.
    const ZYL4GeometryCode activeGeometry = GeometryOfVideoFormat(videoFormat);
    const bool widened = formatStandard == ZYL4_STANDARD_1080 && activeGeometry == ZYL4_FG_2048x1080;
    *this = ZYL4RasterLayoutTable[widened ? ZYL4_STANDARD_2Kx1080i : formatStandard][pixelFormat];

    // The copied entry carries no codes, so they are set only after the assignment. A widened
    // format keeps the plain 1080 standard here, which does AddVancLines no harm because both
    // rasters have the same line counts. If the entry was invalid, the steps below may still
    // change lines or planeCount, but pixels and bytesPerRow[0] stay 0 and IsValid stays false.
    this->standard = formatStandard;
    this->videoFormat = videoFormat;
    this->pixelFormat = pixelFormat;
    this->vancMode = vancMode;
    this->geometry = GeometryWithVanc(activeGeometry, vancMode);
    if (vancMode != ZYL4_VANCMODE_OFF) AddVancLines(*this);
    if (IsPlanarPixelFormat(pixelFormat)) AddChromaPlanes(*this);
}

bool ZYL4RasterLayout::IsWide2KRaster() const {
    // The format takes precedence because a 2048-wide level B format has the plain 1080 standard,
    // which would not reveal the width.
    if (ZYL4IsDefinedVideoFormat(videoFormat)) return GeometryOfVideoFormat(videoFormat) == ZYL4_FG_2048x1080;
    return standard == ZYL4_STANDARD_2Kx1080p || standard == ZYL4_STANDARD_2Kx1080i;
}

const uint8_t* ZYL4RasterLayout::LineStart(const void* buffer, uint32_t line, uint16_t plane) const {
    if (!buffer || line >= lines || plane >= planeCount) return nullptr;
    size_t offset = size_t{line} * RowBytes(plane);
    for (uint16_t earlier = 0; earlier < plane; ++earlier) offset += PlaneBytes(earlier);
    return static_cast<const uint8_t*>(buffer) + offset;
}

uint8_t* ZYL4RasterLayout::LineStart(void* buffer, uint32_t line, uint16_t plane) const {
    // The cast to const void* selects the other overload; without it this one would call itself
    // endlessly. Removing const from the result is legitimate because the caller passed a mutable
    // buffer.
    return const_cast<uint8_t*>(LineStart(static_cast<const void*>(buffer), line, plane));
}

bool ZYL4RasterLayout::LineOffsetOfSmpteLine(uint32_t smpteLine, uint32_t& lineOffset) const {
    lineOffset = kNoLineOffset;
    const StandardLineNumbers* numbers = LineNumbersOf(*this);
    if (!numbers) return false;

    const bool progressive = IsProgressiveStandard(standard);
    const FieldLinePair& first = numbers->first[vancMode];
    // The number alone tells the field: from field 2's first line upwards it is field 2, below
    // that field 1. A number between the end of field 1 and the start of field 2 is thus measured
    // against field 1's limit and rejected.
    const bool inField2 = !progressive && smpteLine >= first.field2;
    const uint32_t firstLine = inField2 ? first.field2 : first.field1;
    if (smpteLine < firstLine || IsPast(smpteLine, inField2 ? numbers->last.field2 : numbers->last.field1))
        return false;

    // Wide enough that a line number near 2^31 cannot wrap into the buffer.
    uint64_t offset = smpteLine - firstLine;
    if (!progressive) offset = 2 * offset + (inField2 ? Field2Parity(standard) : 1 - Field2Parity(standard));
    // Clamping keeps an offset beyond 32 bits from being cut down to a small one that would look
    // valid.
    lineOffset = static_cast<uint32_t>(std::min<uint64_t>(offset, kNoLineOffset));
    return lineOffset < lines;
}

bool ZYL4RasterLayout::SmpteLineOfLineOffset(uint32_t lineOffset, uint32_t& smpteLine, bool& isField2) const {
    smpteLine = 0;
    isField2 = false;
    const StandardLineNumbers* numbers = LineNumbersOf(*this);
    if (!numbers || lineOffset >= lines) return false;

    const FieldLinePair& first = numbers->first[vancMode];
    if (IsProgressiveStandard(standard)) {
        smpteLine = first.field1 + lineOffset;
    } else {
        isField2 = lineOffset % 2 == Field2Parity(standard);
        smpteLine = (isField2 ? first.field2 : first.field1) + lineOffset / 2;
    }
    return true;
}

std::ostream& ZYL4RasterLayout::WriteTo(std::ostream& stream, bool detailed) const {
    // An invalid layout may have no planes; showing at least one still prints its row size, as 0.
    const size_t planesShown = std::max<size_t>(planeCount, 1);

    if (!IsValid()) stream << "INVALID: ";
    stream << Dec(lines) << " lines, " << Dec(pixels) << " px/line,";
    for (size_t plane = 0; plane < planesShown; ++plane) {
        if (IsMultiPlane()) stream << " PL" << Dec(plane) << '=';
        stream << Dec(RowBytes(plane)) << " bytes/line";
    }
    stream << ", 1stAct=" << Dec(firstActiveLine);
    if (!detailed) return stream;

    for (size_t plane = 0; plane < planesShown; ++plane) {
        stream << ',';
        if (IsMultiPlane()) stream << " PL" << Dec(plane);
        stream << " bytes=" << Hex0x(PlaneBytes(plane), 8);
    }
    if (ZYL4IsDefinedVideoFormat(videoFormat)) {
        stream << " '" << VideoFormatCodeText(videoFormat, false) << '\'';
    } else {
        stream << ", " << StandardCodeText(standard, false) << (IsWide2KRaster() ? " 2K" : "");
    }
    if (vancMode == ZYL4_VANCMODE_TALL) stream << " TallVANC";
    if (vancMode == ZYL4_VANCMODE_TALLER) stream << " TallerVANC";
    if (IsValidPixelFormat(pixelFormat)) stream << ", " << FbfCodeText(pixelFormat, true);
    return stream;
}
