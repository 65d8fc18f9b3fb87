/*
 * Flattens a DirectShow media type into a QORMediaFormat, decides whether the filter can play it,
 * and builds such a record from a card format. Reading checks the size of the format block first,
 * then copies its header, works out the stride from the full width, and last narrows the width to
 * the source rectangle. The check for a pin builds on the plain check and fills in what the type
 * leaves out. Row sizes come from the filter's own pixel formats where these know the subtype,
 * else from a table of foreign layouts.
 */
#include "filter/format/media_format.h"

#include <dvdmedia.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "filter/format/rate_codes.h"
#include "foundation/system/bits.h"
#include "foundation/video/video_formats.h"

namespace {

// A FOURCC subtype keeps its first character in the lowest byte of Data1, hence the swap.
constexpr uint32_t Fourcc(const char (&text)[5]) { return ByteSwap32(FourCharCode(text)); }

// RGB subtypes are not character codes. These are the Data1 fields of their GUIDs, which
// Describe() stores in `fourcc` like any other.
constexpr uint32_t kSubtypeRgb8 = 0xE436EB7A;
constexpr uint32_t kSubtypeRgb565 = 0xE436EB7B;
constexpr uint32_t kSubtypeRgb555 = 0xE436EB7C;
constexpr uint32_t kSubtypeRgb24 = 0xE436EB7D;
constexpr uint32_t kSubtypeRgb32 = 0xE436EB7E;
constexpr uint32_t kSubtypeA2R10G10B10 = 0x2F8BB76D;

// A row is the width rounded up to `widthAlignment`, times `pixelBytes`, rounded up to
// `rowAlignment`. RGB24 that is 5 pixels wide takes 15 bytes, padded to 16.
struct RowLayout {
    uint32_t fourcc;
    uint32_t widthAlignment;
    uint32_t pixelBytes;  // of the first plane
    uint32_t rowAlignment = 1;
};

// Subtypes whose media types can be read but not played.
constexpr RowLayout kForeignLayouts[] = {
    {Fourcc("YVYU"), 2, 2},   {Fourcc("HDYC"), 2, 2}, {Fourcc("Y422"), 2, 2},      {Fourcc("YV12"), 2, 1},
    {Fourcc("NV12"), 2, 1},   {Fourcc("I420"), 2, 1}, {Fourcc("YVU9"), 4, 1},      {Fourcc("IYU2"), 1, 3},
    {Fourcc("Y444"), 1, 3},   {Fourcc("r210"), 1, 4}, {Fourcc("RB16"), 1, 6},      {Fourcc("AB16"), 1, 8},
    {Fourcc("AR16"), 1, 8},   {kSubtypeRgb8, 1, 1},   {kSubtypeRgb565, 1, 2},      {kSubtypeRgb555, 1, 2},
    {kSubtypeRgb24, 1, 3, 4}, {kSubtypeRgb32, 1, 4},  {kSubtypeA2R10G10B10, 1, 4},
};

// An unknown code keeps its width, through an alignment of 1, but gets no row bytes, through 0
// bytes a pixel.
RowLayout ForeignLayoutOf(uint32_t fourcc) {
    const RowLayout* found = std::ranges::find(kForeignLayouts, fourcc, &RowLayout::fourcc);
    return found == std::end(kForeignLayouts) ? RowLayout{fourcc, 1, 0} : *found;
}

// Clamping keeps an oversized value huge. Cut to 32 bits it could wrap round to a small one and
// slip under the size limit.
uint32_t Saturated(uint64_t value) { return static_cast<uint32_t>(std::min<uint64_t>(value, UINT32_MAX)); }

// The format block need not be aligned.
template <typename Header>
Header HeaderOf(const AM_MEDIA_TYPE& type) {
    // Callers must have checked `cbFormat`, since the copy takes the full header size whatever the
    // block holds.
    Header header;
    std::memcpy(&header, type.pbFormat, sizeof header);
    return header;
}

struct VideoDescription {
    QORMediaFormat format;  // of the whole picture
    RECT source{};
    RECT target{};

    // An empty rectangle, such as the all-zero one that stands for the whole picture, is not
    // inverted.
    bool IsSourceInverted() const { return source.right < source.left || source.bottom < source.top; }

    // Only the width changes. At 2 bytes a pixel, a 1920-wide picture with a source from 0 to 1280
    // keeps its stride of 3840 while its row bytes fall to 2560. The subtraction is unsigned so
    // that extreme coordinates wrap instead of overflowing; CheckVideoMediaType() refuses the
    // results that make no sense.
    QORMediaFormat NarrowedToSource() const {
        QORMediaFormat narrowed = format;
        if (source.left != 0 || source.right != 0) {
            narrowed.width = static_cast<uint32_t>(source.right) - static_cast<uint32_t>(source.left);
        }
        return narrowed;
    }
};

template <typename Header>
VideoDescription DescribeCommonFields(const Header& header) {
    return {.format = {.width = static_cast<uint32_t>(header.bmiHeader.biWidth),
                       .height = header.bmiHeader.biHeight,
                       .frameDuration = header.AvgTimePerFrame},
            .source = header.rcSource,
            .target = header.rcTarget};
}

// The MPEG blocks begin with one of the two plain headers.
std::optional<VideoDescription> Describe(const AM_MEDIA_TYPE* type, bool allowMpeg) {
    // This check must come first, as it is what guarantees that the headers copied below lie
    // wholly within the block.
    if (!IsVideoInfoMediaType(type, allowMpeg)) return std::nullopt;

    VideoDescription video;
    if (type->formattype == FORMAT_VideoInfo || type->formattype == FORMAT_MPEGVideo) {
        video = DescribeCommonFields(HeaderOf<VIDEOINFOHEADER>(*type));
    } else {
        const auto header = HeaderOf<VIDEOINFOHEADER2>(*type);
        video = DescribeCommonFields(header);
        // The plain header has no such field, so there the flags stay kInterlaceNotGiven, which
        // negotiation reads as either kind of scan.
        video.format.interlaceFlags = static_cast<int32_t>(header.dwInterlaceFlags);
        video.format.aspectX = header.dwPictAspectRatioX;
        video.format.aspectY = header.dwPictAspectRatioY;
    }
    video.format.fourcc = type->subtype.Data1;
    // Needs `width` and `fourcc` to be set already, and must precede any narrowing, because the
    // stride describes the whole picture.
    video.format.rowStride = video.format.RowBytes();
    return video;
}

void SetAspect(QORMediaFormat& format, bool wide) {
    format.aspectX = wide ? 16 : 4;
    format.aspectY = wide ? 9 : 3;
}

int32_t InterlaceFlagsOf(ZYL4VideoFormatCode format) {
    constexpr int32_t kInterlaced =
        AMINTERLACE_IsInterlaced | AMINTERLACE_FieldPatBothRegular | AMINTERLACE_DisplayModeBobOrWeave;
    // Interlaced formats differ only in the Field1First bit. Progressive and segmented frames both
    // give 0, so a segmented format is described as progressive media.
    switch (FieldDominanceOfVideoFormat(format)) {
        case kUpperFieldFirst: return kInterlaced | AMINTERLACE_Field1First;
        case kLowerFieldFirst: return kInterlaced;
        default: return 0;
    }
}

}  // namespace

bool QORMediaFormat::IsInterlaced() const { return (interlaceFlags & AMINTERLACE_IsInterlaced) != 0; }

// The rounding is done in 64 bits: a width of 0xFFFFFFFF with an alignment of 2 becomes
// 0x100000000, which is then clamped rather than wrapping to 0.
uint32_t QORMediaFormat::AlignedWidth() const {
    const PixelFormat* pixels = FindPixelFormat(fourcc);
    return Saturated(
        RoundUp<uint64_t>(width, pixels ? pixels->widthAlignment : ForeignLayoutOf(fourcc).widthAlignment));
}

uint32_t QORMediaFormat::RowBytes() const {
    if (FindPixelFormat(fourcc)) return RowBytesOfFourcc(fourcc, AlignedWidth());
    const RowLayout layout = ForeignLayoutOf(fourcc);
    return Saturated(RoundUp(uint64_t{AlignedWidth()} * layout.pixelBytes, layout.rowAlignment));
}

bool IsVideoInfoMediaType(const AM_MEDIA_TYPE* type, bool allowMpeg) {
    // Both sizes are larger than the plain header that Describe() copies from the start of such a
    // block.
    constexpr ULONG kMpeg1BlockBytes = 104;
    constexpr ULONG kMpeg2BlockBytes = 136;

    if (!type || type->majortype != MEDIATYPE_Video || !type->pbFormat) return false;
    if (type->formattype == FORMAT_VideoInfo) return type->cbFormat >= sizeof(VIDEOINFOHEADER);
    if (type->formattype == FORMAT_VideoInfo2) return type->cbFormat >= sizeof(VIDEOINFOHEADER2);
    if (type->formattype == FORMAT_MPEGVideo) return allowMpeg && type->cbFormat >= kMpeg1BlockBytes;
    if (type->formattype == FORMAT_MPEG2Video) return allowMpeg && type->cbFormat >= kMpeg2BlockBytes;
    return false;
}

bool ReadVideoFormatFromMediaType(const AM_MEDIA_TYPE* type, QORMediaFormat* format, RECT* source, RECT* target) {
    if (!format) return false;

    const std::optional<VideoDescription> described = Describe(type, /*allowMpeg*/ true);
    // On failure the outputs are overwritten with an empty format and empty rectangles, unlike in
    // CheckVideoMediaType(), which leaves its output alone.
    const VideoDescription video = described.value_or(VideoDescription{});
    *format = source || target ? video.format : video.NarrowedToSource();
    if (source) *source = video.source;
    if (target) *target = video.target;
    return described.has_value();
}

HRESULT CheckVideoMediaType(const AM_MEDIA_TYPE* type, QORMediaFormat* format) {
    const std::optional<VideoDescription> video = Describe(type, /*allowMpeg*/ false);
    if (!video) return VFW_E_INVALIDMEDIATYPE;
    const QORMediaFormat media = video->NarrowedToSource();
    // The subtype is judged after the block, so VFW_E_INVALIDSUBTYPE tells the caller that the
    // rest of the type could at least be read.
    if (!FindPixelFormat(media.fourcc)) return VFW_E_INVALIDSUBTYPE;

    // A negative width reads as a huge one, which the limit on the frame refuses.
    const bool empty = media.width == 0 || media.height == 0;
    // The product is taken in 64 bits, as two 32-bit factors could wrap to a small size.
    const bool tooLarge = uint64_t{media.rowStride} * media.Lines() > INT32_MAX;
    // The stride falls below the row bytes when the source rectangle is wider than the picture,
    // for example a source of 1920 in a picture of 720.
    if (empty || tooLarge || video->IsSourceInverted() || media.rowStride < media.RowBytes() ||
        media.frameDuration < 0) {
        return VFW_E_INVALIDMEDIATYPE;
    }
    if (format) *format = media;
    return S_OK;
}

HRESULT CheckVideoMediaTypeForPin(const AM_MEDIA_TYPE* type, QORMediaFormat* format, bool alphaRequired) {
    QORMediaFormat media;
    if (const HRESULT result = CheckVideoMediaType(type, &media); FAILED(result)) return result;
    if (alphaRequired && !IsAlphaFourcc(media.fourcc)) return VFW_E_INVALIDSUBTYPE;

    // It is the width that decides, so 720 x 486 without a duration plays at 25 frames a second.
    if (media.frameDuration == 0) {
        media.frameDuration = DurationOfRateCode(media.width <= 525 ? ZYL4_FRAMERATE_2997 : ZYL4_FRAMERATE_2500);
    }
    // If either half of the ratio is missing, both are replaced. 720 x 486 becomes 4:3, while 1280
    // x 720 becomes 16:9 by its width.
    if (media.aspectX == 0 || media.aspectY == 0) SetAspect(media, media.width > 720 || media.Lines() > 625);
    if (format) *format = media;
    return S_OK;
}

HRESULT MediaFormatFromVideoFormat(ZYL4VideoFormatCode videoFormat, ZYL4FbfCode frameBufferFormat,
                                   ZYL4VancModeCode vancMode, QORMediaFormat* format) {
    if (!format) return E_POINTER;
    *format = {};
    // By now `format` has been cleared, so a refused argument leaves an empty record and not the
    // caller's old one.
    const uint32_t fourcc = FourccOfFrameBufferFormat(frameBufferFormat);
    if (!ZYL4IsDefinedVideoFormat(videoFormat) || fourcc == DS_FCC_UNK || !IsValidVancMode(vancMode)) {
        return E_INVALIDARG;
    }

    const ZYL4GeometryCode geometry = GeometryWithVancMode(videoFormat, vancMode);
    const ZYL4FrameRateCode rate = FrameRateOfVideoFormat(videoFormat);
    format->fourcc = fourcc;
    // The width includes the padding that the frame-buffer format asks for, and the line count
    // includes the VANC lines, so the media can be wider and taller than the visible picture.
    format->width = AlignedWidthFor(geometry, frameBufferFormat);
    format->height = static_cast<int32_t>(LinesOfGeometry(geometry));
    format->interlaceFlags = InterlaceFlagsOf(videoFormat);
    format->frameDuration = DurationOfRateCode(rate == ZYL4_FRAMERATE_UNKNOWN ? ZYL4_FRAMERATE_2997 : rate);
    SetAspect(*format, !IsSDFormat(videoFormat));
    return S_OK;
}

ZYL4FbfCode DvFormatOfSize(const QORMediaFormat& media, ZYL4GeometryCode geometry) {
    if (media.width == 0 || media.Lines() != LinesOfGeometry(geometry)) return ZYL4_FBF_INVALID;
    // DVCPRO is tried first and wins if both formats should have the same width.
    for (const ZYL4FbfCode format : {ZYL4_FBF_8BIT_DVCPRO, ZYL4_FBF_8BIT_HDV}) {
        if (media.width == AlignedWidthFor(geometry, format)) return format;
    }
    return ZYL4_FBF_INVALID;
}

ZYL4FbfCode FrameBufferFormatForMedia(const QORMediaFormat& media, ZYL4GeometryCode geometry, bool dvHdvAllowed) {
    // UYVY of any other size, or without permission, falls through to the format that the FOURCC
    // alone gives.
    if (dvHdvAllowed && media.fourcc == DS_FCC_UYVY) {
        if (const ZYL4FbfCode format = DvFormatOfSize(media, geometry); IsValidPixelFormat(format)) return format;
    }
    return FrameBufferFormatOfFourcc(media.fourcc);
}
