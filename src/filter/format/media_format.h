// A DirectShow video media type as a plain record: reading it, checking it, and deriving it from a card format.
#pragma once

#include <cstdint>

#include "filter/com/interfaces.h"
#include "filter/format/output_format.h"

// The interlace flags of a media type whose format block has none.
constexpr int32_t kInterlaceNotGiven = -2;

struct QORMediaFormat {
    uint32_t fourcc = 0;  // 0: there is no format
    uint32_t width = 0;
    int32_t height = 0;                           // negative for a top-down RGB picture
    int32_t interlaceFlags = kInterlaceNotGiven;  // AMINTERLACE bits
    int64_t frameDuration = 0;                    // 0: not given
    uint32_t aspectX = 0;                         // 0: not given
    uint32_t aspectY = 0;
    uint32_t rowStride = 0;  // more than RowBytes() when the picture is a part of a wider one; 0: not given

    bool operator==(const QORMediaFormat&) const = default;

    uint32_t Lines() const { return height < 0 ? 0 - static_cast<uint32_t>(height) : static_cast<uint32_t>(height); }
    bool IsInterlaced() const;

    // These two also know common subtypes that the filter does not play, and stop at UINT32_MAX. An unknown subtype
    // has no row bytes.
    uint32_t AlignedWidth() const;
    uint32_t RowBytes() const;
};

// Whether the type is video with a whole VIDEOINFOHEADER or VIDEOINFOHEADER2 block, or if allowed an MPEG block.
bool IsVideoInfoMediaType(const AM_MEDIA_TYPE* type, bool allowMpeg);

// When neither rectangle is asked for, a source rectangle narrows the width and leaves the stride.
bool ReadVideoFormatFromMediaType(const AM_MEDIA_TYPE* type, QORMediaFormat* format, RECT* source = nullptr,
                                  RECT* target = nullptr);

// S_OK for a type that the filter can play, whose frames are smaller than 2 GiB. Otherwise VFW_E_INVALIDSUBTYPE or
// VFW_E_INVALIDMEDIATYPE, and `format` (which may be null) is untouched.
HRESULT CheckVideoMediaType(const AM_MEDIA_TYPE* type, QORMediaFormat* format);

// The same, with defaults for a frame duration and an aspect ratio that the type does not give.
HRESULT CheckVideoMediaTypeForPin(const AM_MEDIA_TYPE* type, QORMediaFormat* format, bool alphaRequired);

// The media format that fills the card's frames exactly. It has no stride.
HRESULT MediaFormatFromVideoFormat(ZYL4VideoFormatCode videoFormat, ZYL4FbfCode frameBufferFormat,
                                   ZYL4VancModeCode vancMode, QORMediaFormat* format);

// DVCPRO or HDV, when the media has the size of such a frame of that geometry; else ZYL4_FBF_INVALID.
ZYL4FbfCode DvFormatOfSize(const QORMediaFormat& media, ZYL4GeometryCode geometry);

// With `dvHdvAllowed`, UYVY media of a DVCPRO or HDV size takes the frame-buffer format of that name.
ZYL4FbfCode FrameBufferFormatForMedia(const QORMediaFormat& media, ZYL4GeometryCode geometry, bool dvHdvAllowed);
