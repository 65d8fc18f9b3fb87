// Chooses the video format, raster and frame-buffer format that a card plays a media format in.
#pragma once

#include <cstdint>

#include "filter/format/media_format.h"
#include "filter/format/output_format.h"
#include "foundation/models/device_id.h"

// The bits of `flags`.
constexpr uint32_t kNegotiateAllow4K = 0x01;
constexpr uint32_t kNegotiateMediaVanc = 0x06;  // a media raster a little taller than a picture holds VANC lines
constexpr uint32_t kNegotiateNeedVanc = 0x08;   // the frames must have VANC lines
constexpr uint32_t kNegotiateAllowDv = 0x10;    // DVCPRO and HDV frames may be used
constexpr uint32_t kNegotiateAnalog = 0x20;     // the output cannot show 2048 x 1556
constexpr uint32_t kNegotiatePsf = 0x40;        // play as segmented frames

uint32_t ScanTypeMaskFromFlags(uint32_t flags, int32_t interlaceFlags);

// The picture that a raster of that size would hold under VANC lines. Invalid for any other size, and for RGB.
ZYL4GeometryCode PictureUnderVancLines(uint32_t fourcc, uint32_t width, uint32_t lines);

// `rateInUse` is the rate that another instance runs the card at, if any; the result keeps to its family. A `preferred`
// format that the device runs is played whatever the size of the media. On failure `format` is untouched.
bool NegotiateOutputFormat(ZYL4DeviceID device, const QORMediaFormat& media, uint32_t flags, QOROutputFormat* format,
                           ZYL4FrameRateCode rateInUse, ZYL4VideoFormatCode preferred);
