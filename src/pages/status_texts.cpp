/*
 * Turns the state of the filter's video input and output into short texts. ConnectedVideoFormat
 * finds the input's format and InputText writes it out, while ReadOutputStatus also judges whether
 * the output is steady, which an error or a mismatch with the chosen format prevents.
 */
#include "pages/status_texts.h"

#include <dvdmedia.h>

#include <utility>

#include "filter/dshow/media_type.h"
#include "filter/format/stream_time.h"
#include "foundation/system/text.h"
#include "foundation/video/video_formats.h"
#include "pages/format_names.h"

namespace {

const char* SubtypeText(uint32_t fourcc) {
    // The RGB32 subtype is not built from a FOURCC, so it is recognized by the first part of its
    // GUID before the lookup.
    return fourcc == MEDIASUBTYPE_RGB32.Data1 ? "RGB32" : GetFCCModeText(fourcc);
}

const char* ScanText(const QORMediaFormat& media) {
    if (!media.IsInterlaced()) return "p";
    return (media.interlaceFlags & AMINTERLACE_Field1First) != 0 ? "iT" : "iB";
}

// A duration within one unit of a whole rate's counts as that rate, since sources round either way.
uint64_t FramesPerHundredSeconds(uint64_t duration) {
    // With units of 100 ns, 333333 gives 30 and 333334 gives 29, yet both count as 30 frames per
    // second. 333667 gives 29, as do its neighbours, and is rounded to 2997 hundredths.
    const uint64_t whole = kTimeUnitsPerSecond / duration;
    if (kTimeUnitsPerSecond / (duration + 1) < whole) return whole * 100;
    // A duration of 1 has already returned above, so the divisor is not zero here.
    if (const uint64_t faster = kTimeUnitsPerSecond / (duration - 1); faster > whole) return faster * 100;
    return (kTimeUnitsPerSecond * 100 + duration / 2) / duration;
}

std::string RateText(int64_t duration) {
    if (duration <= 0) return "(AvgTimePerFrame=0, FPS unknown)";
    const uint64_t hundredths = FramesPerHundredSeconds(static_cast<uint64_t>(duration));
    return Concat(hundredths / 100, '.', Dec(hundredths % 100, 2));
}

// Whether the filter has left the output as it found it.
bool IsUnbound(const FilterLink& filter) {
    if (filter.Read(&IQORRenderFilter::GetBoardReserved)) return false;
    const ComPtr<IBaseFilter> base = filter.As<IBaseFilter>();
    FILTER_STATE state = State_Running;
    // While the state is still changing, GetState answers with a success code other than S_OK,
    // which does not count as stopped.
    return base && base->GetState(0, &state) == S_OK && state == State_Stopped;
}

}  // namespace

std::optional<QORMediaFormat> ConnectedVideoFormat(const FilterLink& filter) {
    ComPtr<IEnumPins> pins;
    if (FAILED(filter.Call(&IBaseFilter::EnumPins, pins.Put())) || !pins) return std::nullopt;

    for (ComPtr<IPin> pin; pins->Next(1, pin.Put(), nullptr) == S_OK;) {
        CMTSingle type;
        // A pin without a connection fails here and is passed over. The first pin connected with
        // video decides.
        if (FAILED(pin->ConnectionMediaType(type.Put())) || type->majortype != MEDIATYPE_Video) continue;
        QORMediaFormat media;
        ReadVideoFormatFromMediaType(type.Get(), &media);
        return media;
    }
    return std::nullopt;
}

std::string InputText(const QORMediaFormat& media) {
    return Concat(SubtypeText(media.fourcc), ' ', media.width, 'x', media.Lines(), ScanText(media), ' ',
                  RateText(media.frameDuration));
}

OutputStatus ReadOutputStatus(const FilterLink& filter, uint32_t colorSpace) {
    int code = ZYL4_FORMAT_UNKNOWN;
    int width = 0;
    int height = 0;
    double rate = 0;
    int interlacing = 0;
    HRESULT result = filter.Call(&IQORRenderFilter::GetVideoFormat, &code);
    if (SUCCEEDED(result))
        result = filter.Call(&IQORRenderFilter::GetOutputProps, &width, &height, &rate, &interlacing);
    if (FAILED(result)) return {"Error " + Hex0x(result, 8), /*steady*/ false};

    const auto format = static_cast<ZYL4VideoFormatCode>(code);
    std::string text = Concat(GetFCCModeText(colorSpace), ' ', VideoFormatDisplayName(format));
    if (std::cmp_not_equal(width, ActiveWidthOfVideoFormat(format)) ||
        std::cmp_not_equal(height, ActiveLinesOfVideoFormat(format))) {
        text += Concat(" [", width, 'x', height, ']');
    }
    // Tested before the comparison with the chosen format, so an unbound output counts as steady
    // even when the two differ.
    if (IsUnbound(filter)) return {text + " (Unbound state)", /*steady*/ true};

    const auto chosen = static_cast<ZYL4VideoFormatCode>(filter.Read(&IQORRenderFilter::GetDefaultVideoFormat));
    return {text, chosen == ZYL4_FORMAT_UNKNOWN || IsSameFormatIgnoringPsf(chosen, format)};
}
