// The parts of a video format and of a frame buffer: standard, geometry, frame rate, pixel format, VANC mode and size.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/codes/code_list.h"

#define ZYL4_STANDARD_CODES(ROW)              \
    ROW(ZYL4_STANDARD_1080, 0, "1080i")       \
    ROW(ZYL4_STANDARD_720, 1, "720p")         \
    ROW(ZYL4_STANDARD_525, 2, "525i")         \
    ROW(ZYL4_STANDARD_625, 3, "625i")         \
    ROW(ZYL4_STANDARD_1080p, 4, "1080p")      \
    ROW(ZYL4_STANDARD_2K, 5, "2K")            \
    ROW(ZYL4_STANDARD_2Kx1080p, 6, "2K1080p") \
    ROW(ZYL4_STANDARD_2Kx1080i, 7, "2K1080i") \
    ROW(ZYL4_STANDARD_3840x2160p, 8, "UHD")   \
    ROW(ZYL4_STANDARD_4096x2160p, 9, "4K")    \
    ROW(ZYL4_STANDARD_3840HFR, 10, "UHD HFR") \
    ROW(ZYL4_STANDARD_4096HFR, 11, "4K HFR")  \
    ROW(ZYL4_STANDARD_7680, 12, "UHD2")       \
    ROW(ZYL4_STANDARD_8192, 13, "8K")         \
    ROW(ZYL4_STANDARD_3840i, 14, "UHDsf")     \
    ROW(ZYL4_STANDARD_4096i, 15, "4Ksf")      \
    ROW(ZYL4_STANDARD_INVALID, 16, "")

// The line structure of a signal. HFR is 50 frames a second and more; the 3840i and 4096i forms are segmented frames.
enum ZYL4StandardCode : uint32_t { ZYL4_STANDARD_CODES(ZYL4_ENUMERATOR) };

constexpr bool IsValidStandard(ZYL4StandardCode standard) { return standard < ZYL4_STANDARD_INVALID; }

constexpr bool IsSDStandard(ZYL4StandardCode standard) {
    return standard == ZYL4_STANDARD_525 || standard == ZYL4_STANDARD_625;
}

#define ZYL4_GEOMETRY_CODES(ROW)              \
    ROW(ZYL4_FG_1920x1080, 0, "1920x1080")    \
    ROW(ZYL4_FG_1280x720, 1, "1280x720")      \
    ROW(ZYL4_FG_720x486, 2, "720x486")        \
    ROW(ZYL4_FG_720x576, 3, "720x576")        \
    ROW(ZYL4_FG_1920x1114, 4, "1920x1114")    \
    ROW(ZYL4_FG_2048x1114, 5, "2048x1114")    \
    ROW(ZYL4_FG_720x508, 6, "720x508")        \
    ROW(ZYL4_FG_720x598, 7, "720x598")        \
    ROW(ZYL4_FG_1920x1112, 8, "1920x1112")    \
    ROW(ZYL4_FG_1280x740, 9, "1280x740")      \
    ROW(ZYL4_FG_2048x1080, 10, "2048x1080")   \
    ROW(ZYL4_FG_2048x1556, 11, "2048x1556")   \
    ROW(ZYL4_FG_2048x1588, 12, "2048x1588")   \
    ROW(ZYL4_FG_2048x1112, 13, "2048x1112")   \
    ROW(ZYL4_FG_720x514, 14, "720x514")       \
    ROW(ZYL4_FG_720x612, 15, "720x612")       \
    ROW(ZYL4_FG_4x1920x1080, 16, "3840x2160") \
    ROW(ZYL4_FG_4x2048x1080, 17, "4096x2160") \
    ROW(ZYL4_FG_4x3840x2160, 18, "7680x4320") \
    ROW(ZYL4_FG_4x4096x2160, 19, "8192x4320")

// The raster of a frame buffer, VANC lines included. The 4x rasters are made of four quadrants.
enum ZYL4GeometryCode : uint32_t { ZYL4_GEOMETRY_CODES(ZYL4_ENUMERATOR) ZYL4_FG_INVALID = 20 };

constexpr bool IsValidGeometry(ZYL4GeometryCode geometry) { return geometry < ZYL4_FG_INVALID; }

constexpr bool Is4KGeometry(ZYL4GeometryCode geometry) {
    return geometry == ZYL4_FG_4x1920x1080 || geometry == ZYL4_FG_4x2048x1080;
}

constexpr bool Is8KGeometry(ZYL4GeometryCode geometry) {
    return geometry == ZYL4_FG_4x3840x2160 || geometry == ZYL4_FG_4x4096x2160;
}

// 2048 x 1080, with or without VANC lines.
constexpr bool Is2Kx1080Geometry(ZYL4GeometryCode geometry) {
    return geometry == ZYL4_FG_2048x1080 || geometry == ZYL4_FG_2048x1112 || geometry == ZYL4_FG_2048x1114;
}

#define ZYL4_FRAME_RATE_CODES(ROW)            \
    ROW(ZYL4_FRAMERATE_UNKNOWN, 0, "Unknown") \
    ROW(ZYL4_FRAMERATE_6000, 1, "60.00")      \
    ROW(ZYL4_FRAMERATE_5994, 2, "59.94")      \
    ROW(ZYL4_FRAMERATE_3000, 3, "30.00")      \
    ROW(ZYL4_FRAMERATE_2997, 4, "29.97")      \
    ROW(ZYL4_FRAMERATE_2500, 5, "25.00")      \
    ROW(ZYL4_FRAMERATE_2400, 6, "24.00")      \
    ROW(ZYL4_FRAMERATE_2398, 7, "23.98")      \
    ROW(ZYL4_FRAMERATE_5000, 8, "50.00")      \
    ROW(ZYL4_FRAMERATE_4800, 9, "48.00")      \
    ROW(ZYL4_FRAMERATE_4795, 10, "47.95")     \
    ROW(ZYL4_FRAMERATE_12000, 11, "120.00")   \
    ROW(ZYL4_FRAMERATE_11988, 12, "119.88")   \
    ROW(ZYL4_FRAMERATE_1500, 13, "15.00")     \
    ROW(ZYL4_FRAMERATE_1498, 14, "14.98")     \
    ROW(ZYL4_FRAMERATE_1900, 15, "19.00")     \
    ROW(ZYL4_FRAMERATE_1898, 16, "18.98")     \
    ROW(ZYL4_FRAMERATE_1800, 17, "18.00")     \
    ROW(ZYL4_FRAMERATE_1798, 18, "17.98")

// Frames (never fields) per second.
enum ZYL4FrameRateCode : uint32_t { ZYL4_FRAME_RATE_CODES(ZYL4_ENUMERATOR) ZYL4_FRAMERATE_INVALID = 19 };

#define ZYL4_FBF_CODES(ROW)                                 \
    ROW(ZYL4_FBF_10BIT_YCBCR, 0, "YUV-10")                  \
    ROW(ZYL4_FBF_8BIT_YCBCR, 1, "YUV-8")                    \
    ROW(ZYL4_FBF_ARGB, 2, "RGBA-8")                         \
    ROW(ZYL4_FBF_RGBA, 3, "ARGB-8")                         \
    ROW(ZYL4_FBF_10BIT_RGB, 4, "RGB-10")                    \
    ROW(ZYL4_FBF_8BIT_YCBCR_YUY2, 5, "YUY2-8")              \
    ROW(ZYL4_FBF_ABGR, 6, "ABGR-8")                         \
    ROW(ZYL4_FBF_10BIT_DPX, 7, "RGB-10")                    \
    ROW(ZYL4_FBF_10BIT_YCBCR_DPX, 8, "YUV-DPX10")           \
    ROW(ZYL4_FBF_8BIT_DVCPRO, 9, "DVCProHD")                \
    ROW(ZYL4_FBF_8BIT_YCBCR_420PL3, 10, "YUV-P420")         \
    ROW(ZYL4_FBF_8BIT_HDV, 11, "HDV")                       \
    ROW(ZYL4_FBF_24BIT_RGB, 12, "RGB-8")                    \
    ROW(ZYL4_FBF_24BIT_BGR, 13, "BGR-8")                    \
    ROW(ZYL4_FBF_10BIT_YCBCRA, 14, "YUVA-10")               \
    ROW(ZYL4_FBF_10BIT_DPX_LE, 15, "RGB-L10")               \
    ROW(ZYL4_FBF_48BIT_RGB, 16, "RGB-12")                   \
    ROW(ZYL4_FBF_12BIT_RGB_PACKED, 17, "RGB-12P")           \
    ROW(ZYL4_FBF_PRORES_DVCPRO, 18, "ProRes-DVC")           \
    ROW(ZYL4_FBF_PRORES_HDV, 19, "ProRes-HDV")              \
    ROW(ZYL4_FBF_10BIT_RGB_PACKED, 20, "RGB-P10")           \
    ROW(ZYL4_FBF_10BIT_ARGB, 21, "ARGB-10")                 \
    ROW(ZYL4_FBF_16BIT_ARGB, 22, "ARGB-16")                 \
    ROW(ZYL4_FBF_8BIT_YCBCR_422PL3, 23, "YUV-P8")           \
    ROW(ZYL4_FBF_10BIT_RAW_RGB, 24, "RAW-RGB10")            \
    ROW(ZYL4_FBF_10BIT_RAW_YCBCR, 25, "RAW-YUV10")          \
    ROW(ZYL4_FBF_10BIT_YCBCR_420PL3_LE, 26, "YUV-P420-L10") \
    ROW(ZYL4_FBF_10BIT_YCBCR_422PL3_LE, 27, "YUV-P-L10")    \
    ROW(ZYL4_FBF_10BIT_YCBCR_420PL2, 28, "YUV-P420-10")     \
    ROW(ZYL4_FBF_10BIT_YCBCR_422PL2, 29, "YUV-P-10")        \
    ROW(ZYL4_FBF_8BIT_YCBCR_420PL2, 30, "YUV-P420-8")       \
    ROW(ZYL4_FBF_8BIT_YCBCR_422PL2, 31, "YUV-P-8")          \
    ROW(ZYL4_FBF_INVALID, 32, "Unknown")

// The pixel format of a frame buffer. ARGB displays as "RGBA-8" and RGBA as "ARGB-8" on purpose.
enum ZYL4FbfCode : uint32_t { ZYL4_FBF_CODES(ZYL4_ENUMERATOR) };

constexpr bool IsValidPixelFormat(ZYL4FbfCode pixelFormat) { return pixelFormat < ZYL4_FBF_INVALID; }

#define ZYL4_VANC_MODE_CODES(ROW)          \
    ROW(ZYL4_VANCMODE_OFF, 0, "off")       \
    ROW(ZYL4_VANCMODE_TALL, 1, "tall")     \
    ROW(ZYL4_VANCMODE_TALLER, 2, "taller") \
    ROW(ZYL4_VANCMODE_INVALID, 3, "")

// How much vertical ancillary space a frame buffer carries above the picture.
enum ZYL4VancModeCode : uint32_t { ZYL4_VANC_MODE_CODES(ZYL4_ENUMERATOR) };

constexpr bool IsValidVancMode(ZYL4VancModeCode mode) { return mode < ZYL4_VANCMODE_INVALID; }

// The size of one frame buffer, as a channel's registers give it. The codes are not in order of size.
enum ZYL4FrameSizeCode : uint32_t {
    ZYL4_FRAMESIZE_2MB = 0,
    ZYL4_FRAMESIZE_4MB = 1,
    ZYL4_FRAMESIZE_8MB = 2,
    ZYL4_FRAMESIZE_16MB = 3,
    ZYL4_FRAMESIZE_6MB = 4,
    ZYL4_FRAMESIZE_10MB = 5,
    ZYL4_FRAMESIZE_12MB = 6,
    ZYL4_FRAMESIZE_14MB = 7,
    ZYL4_FRAMESIZE_18MB = 8,
    ZYL4_FRAMESIZE_20MB = 9,
    ZYL4_FRAMESIZE_22MB = 10,
    ZYL4_FRAMESIZE_24MB = 11,
    ZYL4_FRAMESIZE_26MB = 12,
    ZYL4_FRAMESIZE_28MB = 13,
    ZYL4_FRAMESIZE_30MB = 14,
    ZYL4_FRAMESIZE_32MB = 15,
    ZYL4_FRAMESIZE_INVALID = 16,
};

// 0 for an invalid code.
uint32_t FrameSizeCodeBytes(ZYL4FrameSizeCode size);

std::string StandardCodeText(ZYL4StandardCode value, bool displayForm);
std::string GeometryCodeText(ZYL4GeometryCode value, bool displayForm);
std::string FrameRateCodeText(ZYL4FrameRateCode value, bool displayForm);
std::string FbfCodeText(ZYL4FbfCode value, bool displayForm);
std::string VancModeCodeText(ZYL4VancModeCode value, bool displayForm);
