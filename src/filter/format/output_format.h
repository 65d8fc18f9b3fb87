// The format that a channel plays out, and what follows from a video format for the card's outputs.
#pragma once

#include <cstdint>

#include "filter/format/pixel_format.h"
#include "foundation/codes/analog_codes.h"
#include "foundation/codes/video_codes.h"
#include "foundation/codes/video_format_codes.h"

struct QOROutputFormat {
    ZYL4VideoFormatCode videoFormat = ZYL4_FORMAT_UNKNOWN;
    ZYL4GeometryCode geometry = ZYL4_FG_INVALID;  // with VANC lines, where the frames have them
    ZYL4FbfCode frameBufferFormat = ZYL4_FBF_INVALID;

    bool operator==(const QOROutputFormat&) const = default;

    bool IsComplete() const {
        return videoFormat != ZYL4_FORMAT_UNKNOWN && geometry != ZYL4_FG_INVALID &&
               frameBufferFormat != ZYL4_FBF_INVALID;
    }
};

inline bool IsRgbFrameBufferFormat(const QOROutputFormat& format) {
    return IsRgbFrameBufferFormat(format.frameBufferFormat);
}

// The 4K formats that need four SDI links.
bool IsHighRate4KFormat(ZYL4VideoFormatCode format);

// Neither interlaced nor segmented.
bool IsProgressiveFormat(ZYL4VideoFormatCode format);

// Applications are told these numbers.
enum FieldDominance : int32_t {
    kSegmentedFrames = -1,
    kProgressiveFrames = 0,
    kUpperFieldFirst = 1,
    kLowerFieldFirst = 2,
};

FieldDominance FieldDominanceOfVideoFormat(ZYL4VideoFormatCode format);

// The segmented format of a pair whose interlaced and segmented members look alike on the wire; else unknown.
ZYL4VideoFormatCode PsfTwinOf(ZYL4VideoFormatCode format);
bool IsSameFormatIgnoringPsf(ZYL4VideoFormatCode a, ZYL4VideoFormatCode b);

// A raster with one VANC form counts as tall.
ZYL4VancModeCode VancModeOfGeometry(ZYL4GeometryCode geometry);
bool HasVancLines(ZYL4GeometryCode geometry);

// An invalid mode counts as off.
ZYL4GeometryCode GeometryWithVancMode(ZYL4VideoFormatCode format, ZYL4VancModeCode vancMode);

ZYL4StandardCode HdmiStandardOfVideoFormat(ZYL4VideoFormatCode format);

// What one SDI link of the standard carries: every raster from 2048 x 1080 up travels as 1080 or 1080p.
ZYL4StandardCode SdiStandardOf(ZYL4StandardCode standard);
ZYL4StandardCode SdiStandardOfVideoFormat(ZYL4VideoFormatCode format);

// The analog output format that shows the video format. A choice of Beta or composite survives where it can.
AnalogFormat AnalogFormatForVideoFormat(AnalogFormat current, ZYL4VideoFormatCode format, bool rgb);
