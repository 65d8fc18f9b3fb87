// How one frame lies in a frame buffer: its lines, planes and VANC, and the SMPTE line that each buffer line carries.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string_view>

#include "foundation/codes/video_codes.h"
#include "foundation/codes/video_format_codes.h"

inline constexpr size_t kMaxPlanes = 4;

// What each plane of each pixel format holds, such as "Y", "Cb", "Cr"; empty where there is no plane or no label.
using PlaneLabels = std::array<std::string_view, kMaxPlanes>;
extern const std::array<PlaneLabels, ZYL4_FBF_INVALID> ZYL4PlaneLabelTable;

constexpr bool IsPlanarPixelFormat(ZYL4FbfCode pixelFormat) {
    return pixelFormat == ZYL4_FBF_8BIT_YCBCR_420PL3 || pixelFormat == ZYL4_FBF_8BIT_YCBCR_422PL3 ||
           (pixelFormat >= ZYL4_FBF_10BIT_YCBCR_420PL3_LE && pixelFormat <= ZYL4_FBF_8BIT_YCBCR_422PL2);
}

// Planes follow one another in the buffer, each `lines` rows long. A 4:2:0 chroma plane, which really has half the
// rows, is described as rows of half the length, so that its size comes out right.
struct ZYL4RasterLayout {
    static constexpr uint32_t kNoLineOffset = 0xFFFFFFFF;

    // The invalid layout.
    constexpr ZYL4RasterLayout() = default;

    // A bare raster of one plane that belongs to no format.
    constexpr ZYL4RasterLayout(uint32_t lines, uint32_t pixels, uint32_t linePitch, uint32_t firstActiveLine)
        : lines(lines),
          pixels(pixels),
          linePitch(linePitch),
          firstActiveLine(firstActiveLine),
          bytesPerRow{4 * linePitch},
          planeCount(1) {}

    // Invalid when the card has no such buffer; planar formats, for one, have no VANC.
    ZYL4RasterLayout(ZYL4VideoFormatCode videoFormat, ZYL4FbfCode pixelFormat,
                     ZYL4VancModeCode vancMode = ZYL4_VANCMODE_OFF);

    void ResetToInvalid() { *this = {}; }

    bool IsValid() const { return lines != 0 && pixels != 0 && planeCount != 0 && bytesPerRow[0] != 0; }
    bool IsMultiPlane() const { return planeCount > 1 || IsPlanarPixelFormat(pixelFormat); }

    // 2048 x 1080.
    bool IsWide2KRaster() const;

    // 0 for a plane that the layout does not have.
    uint32_t RowBytes(size_t plane) const { return plane < planeCount && plane < kMaxPlanes ? bytesPerRow[plane] : 0; }
    uint32_t PlaneBytes(size_t plane) const { return RowBytes(plane) * lines; }

    // Null for a null buffer and for a line or plane that the layout does not have.
    const uint8_t* LineStart(const void* buffer, uint32_t line, uint16_t plane = 0) const;
    uint8_t* LineStart(void* buffer, uint32_t line, uint16_t plane = 0) const;

    // False when the buffer does not hold that SMPTE line. The offset is then kNoLineOffset, unless the line is a
    // legal one that lies past the end of the buffer.
    bool LineOffsetOfSmpteLine(uint32_t smpteLine, uint32_t& lineOffset) const;

    // False, with 0 and false as results, when there is no such buffer line.
    bool SmpteLineOfLineOffset(uint32_t lineOffset, uint32_t& smpteLine, bool& isField2) const;

    // One line of text; the detailed form adds the plane sizes and the formats.
    std::ostream& WriteTo(std::ostream& stream, bool detailed = true) const;

    uint32_t lines = 0;  // VANC lines included
    uint32_t pixels = 0;
    uint32_t linePitch = 0;        // of plane 0, in 32-bit words
    uint32_t firstActiveLine = 0;  // the number of VANC lines above the picture
    ZYL4StandardCode standard = ZYL4_STANDARD_INVALID;
    ZYL4VideoFormatCode videoFormat = ZYL4_FORMAT_UNKNOWN;
    ZYL4FbfCode pixelFormat = ZYL4_FBF_INVALID;
    ZYL4VancModeCode vancMode = ZYL4_VANCMODE_INVALID;
    std::array<uint32_t, kMaxPlanes> bytesPerRow{};
    uint16_t planeCount = 0;
    ZYL4GeometryCode geometry = ZYL4_FG_INVALID;
};

inline std::ostream& operator<<(std::ostream& stream, const ZYL4RasterLayout& layout) { return layout.WriteTo(stream); }
