// The table of video formats behind video_formats.h. For the foundation's own use.
#pragma once

#include <span>

#include "foundation/codes/video_codes.h"
#include "foundation/codes/video_format_codes.h"

// How a format's pictures travel. Level A is plain progressive.
enum class FormatScan : uint8_t { kProgressive, kInterlaced, kSegmented, kLevelB };

struct VideoFormatRow {
    ZYL4VideoFormatCode format;
    const char* text;
    ZYL4GeometryCode geometry;
    ZYL4FrameRateCode rate;
    FormatScan scan;
    const char* frameRateText = nullptr;  // only where `text` names the field rate
};

// Every format, in ascending order.
std::span<const VideoFormatRow> VideoFormatRows();

// A value that is no format gets the row of ZYL4_FORMAT_UNKNOWN, whose parts are invalid.
const VideoFormatRow& RowOfVideoFormat(ZYL4VideoFormatCode format);
