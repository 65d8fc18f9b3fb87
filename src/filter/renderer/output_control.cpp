/*
 * Gives the card its video format and settings, then fits the queues to the raster and rate that
 * it reports back. Starting, a new video type and a setting that alters raster or rate all lead to
 * FollowOutputFormat, which rereads both, reconfigures the video queue and settles the line shift.
 * The device therefore has to take its format or setting first. `live` decides whether a stopped
 * filter's settings go as far as the card.
 */
#include "filter/renderer/output_control.h"

#include <dvdmedia.h>

#include <algorithm>

#include "filter/dshow/allocator.h"
#include "filter/format/rate_codes.h"
#include "foundation/video/video_formats.h"

namespace {

// Whether the media would show its fields in the wrong order on that output. Media that does not say is taken to.
bool FieldOrderDiffers(const QORMediaFormat& media, ZYL4VideoFormatCode output) {
    const FieldDominance outputOrder = FieldDominanceOfVideoFormat(output);
    if (outputOrder != kUpperFieldFirst && outputOrder != kLowerFieldFirst) return false;
    if (media.interlaceFlags == kInterlaceNotGiven) return true;
    if (!media.IsInterlaced()) return false;
    // With Field1First set and an upper-first output both sides are true, so nothing differs; with
    // a lower-first output, true != false reports a clash.
    return ((media.interlaceFlags & AMINTERLACE_Field1First) != 0) != (outputOrder == kUpperFieldFirst);
}

// A foreign allocator may report anything.
uint32_t NotNegative(long value) { return static_cast<uint32_t>(std::max(value, 0L)); }

}  // namespace

HRESULT OutputControl::ReserveBoard(bool reserve) {
    context.AssertOutputLocked();
    // The exchange stores the wish even where nothing else happens: a filter that is not stopped,
    // or has no connections, only has its flag changed.
    if (live.exchange(reserve) == reserve || !context.IsStopped() || CountConnected(context.pins.All()) == 0)
        return S_OK;
    const bool withVideo = context.pins.Video().IsConnected();
    const HRESULT result = reserve ? ApplyMediaFormat(withVideo, true) : S_OK;
    if (reserve && SUCCEEDED(result)) return result;
    // Reached on giving up the route and on a refusal alike. With video connected the controller
    // keeps its format, since the pin's type still stands.
    ReleaseOutput(!withVideo);
    live = false;
    return result;
}

void OutputControl::SetFieldsChanged(bool changed) {
    context.AssertOutputLocked();
    fieldsChanged = changed;
    UpdateLineShift();
}

HRESULT OutputControl::ReadVideoType(const AM_MEDIA_TYPE* type, QORMediaFormat& format) {
    return CheckVideoMediaTypeForPin(type, &format, context.PropertyOr(QORRP_VidKeyMode, false));
}

bool OutputControl::AcceptsVideoType(const AM_MEDIA_TYPE* type) {
    QORMediaFormat format;
    if (FAILED(ReadVideoType(type, format))) return false;
    const bool needsRoute = !context.IsStopped() || live;
    return context.device.CheckMediaFormat(format, needsRoute) == S_OK;
}

HRESULT OutputControl::SetFilterProperty(QORRenProp index, int value) {
    context.AssertOutputLocked();
    if (context.IsStopped()) return context.device.SetProperty(index, value, live);

    // If the old value cannot be read, the new one stands in for it, and the fallback below sets
    // the same value again.
    const int previous = context.PropertyOr(index, value);
    if (const HRESULT result = context.device.SetProperty(index, value, true); FAILED(result)) return result;
    const HRESULT result = FollowSetting();
    // The queue cannot fit the pictures to the new raster, so the card goes back to the old one.
    if (FAILED(result) && SUCCEEDED(context.device.SetProperty(index, previous, true))) FollowSetting();
    return result;
}

HRESULT OutputControl::FollowSetting() {
    context.AssertOutputLocked();
    // The two members hold what the queues were last fitted to, so only a real change of raster or
    // rate refits them. Other settings need no more than a fresh look at the field order.
    const bool sameRaster = context.PropertyOr(QORRP_FrameGeometry, ZYL4_FG_INVALID) == geometry;
    const bool sameRate = context.PropertyOr(QORRP_FrameRate, ZYL4_FRAMERATE_UNKNOWN) == context.outputRate;
    if (!sameRaster || !sameRate) return FollowOutputFormat(Pictures::AsBefore);
    UpdateLineShift();
    return S_OK;
}

HRESULT OutputControl::ApplyMediaFormat(bool withVideo, bool apply) {
    context.AssertOutputLocked();
    QORMediaFormat format;
    if (withVideo) {
        CMTSingle type;
        if (const HRESULT result = context.pins.Video().CopyConnectionType(type); FAILED(result)) return result;
        if (const HRESULT result = ReadVideoType(type.Get(), format); FAILED(result)) return result;
    }
    return context.device.SetMediaFormat(format, apply);
}

void OutputControl::ApplyWithoutVideo() {
    context.AssertOutputLocked();
    if (SUCCEEDED(ApplyMediaFormat(false, live))) return;
    ReleaseOutput(true);
    live = false;
}

void OutputControl::ReleaseOutput(bool clearFormat) {
    context.AssertOutputLocked();
    context.device.ReleaseRoute();
    if (clearFormat) context.device.SetMediaFormat({}, false);
}

HRESULT OutputControl::Prepare() {
    context.AssertOutputLocked();
    if (!context.device.IsOpen()) return E_FAIL;
    // Goes to the card even when `live` is false, which is how a connection made while the card
    // was busy gets its programming at last.
    if (const HRESULT result = ApplyMediaFormat(context.pins.Video().IsConnected(), true); FAILED(result)) {
        live = false;
        return result;
    }
    return PrepareInputs();
}

HRESULT OutputControl::ChangeVideoFormat() {
    context.AssertOutputLocked();
    if (const HRESULT result = ApplyMediaFormat(true, true); FAILED(result)) {
        live = false;
        return result;
    }
    // The offset between card and graph clock is taken anew, and the frame grid restarted, before
    // the queues are refitted. A failed sync does not stop the change.
    context.SyncCardClock();
    return FollowOutputFormat(Pictures::New);
}

HRESULT OutputControl::PrepareInputs() {
    context.AssertOutputLocked();
    if (const HRESULT result = FollowOutputFormat(Pictures::New); FAILED(result)) return result;
    for (const auto& pin : context.pins.Captions()) {
        CLine21Container& queue = context.inputs.CaptionsOf(pin->Index());
        // Comes before the connection test, so that a pin which has since left does not keep old
        // captions in its queue.
        queue.Reset();
        if (!pin->IsConnected()) continue;
        if (const HRESULT result = queue.Configure(NotNegative(pin->AllocatorProperties().cBuffers)); FAILED(result)) {
            return result;
        }
    }
    return CountConnected(context.pins.Audio()) != 0 ? PrepareAudio() : S_OK;
}

HRESULT OutputControl::PrepareAudio() {
    context.AssertOutputLocked();
    CAudioStore& audio = context.inputs.audio;
    for (const auto& pin : context.pins.Audio()) {
        if (!pin->IsConnected()) continue;
        const uint32_t bufferBytes = NotNegative(pin->AllocatorProperties().cbBuffer);
        if (const HRESULT result = audio.PrepareInput(AudioInputOfPin(pin->Index()), bufferBytes); FAILED(result))
            return result;
    }
    return audio.SetOutputChannels(context.PropertyOr(QORRP_BoardAudioChannels, 0u));
}

// Fits the queues to the format that the card plays now.
HRESULT OutputControl::FollowOutputFormat(Pictures pictures) {
    context.AssertOutputLocked();
    // Both are stored first because ConfigureVideoQueue works from them and does not ask the card
    // again. A property that cannot be read becomes the invalid or unknown code.
    geometry = context.PropertyOr(QORRP_FrameGeometry, ZYL4_FG_INVALID);
    context.outputRate = context.PropertyOr(QORRP_FrameRate, ZYL4_FRAMERATE_UNKNOWN);
    context.inputs.audio.SetFrameRate(FrameRateOfRateCode(context.outputRate));

    const HRESULT result = ConfigureVideoQueue(pictures);
    // Follows the queue, since a new configuration replaces inputFormat, from which the shift is
    // worked out. It is done on failure too.
    UpdateLineShift();
    return result;
}

HRESULT OutputControl::ConfigureVideoQueue(Pictures pictures) {
    context.AssertOutputLocked();
    CVideoContainer& video = context.inputs.video;
    const ZYL4FbfCode pixelFormat = context.PropertyOr(QORRP_FrameBufferFormat, ZYL4_FBF_INVALID);
    const auto width = static_cast<int32_t>(AlignedWidthFor(geometry, pixelFormat));
    const auto height = static_cast<int32_t>(LinesOfGeometry(geometry));
    const FrameRate rate = FractionOfRateCode(context.outputRate);

    // The source knows nothing of a changed setting. If it has ended, what is queued is all there will be.
    if (pictures == Pictures::AsBefore && video.IsConfigured()) {
        return video.ChangeOutput(width, height, rate, HasVancLines(geometry));
    }

    const CQORPinIn& pin = context.pins.Video();
    // For 4 buffers at the pin the capacity is 4 + kHiddenBuffers. With no pin connected it is 0,
    // yet the queue is still configured for the present output.
    const uint32_t capacity =
        pin.IsConnected() ? NotNegative(pin.AllocatorProperties().cBuffers) + CVideoAllocator::kHiddenBuffers : 0;
    inputFormat = context.device.MediaFormatOrDefault();
    return video.Configure(capacity, inputFormat, width, height, rate, HasVancLines(geometry));
}

// Moving the picture down one line swaps its fields.
void OutputControl::UpdateLineShift() {
    context.AssertOutputLocked();
    const bool mismatch = context.pins.Video().IsConnected() &&
                          FieldOrderDiffers(inputFormat, context.PropertyOr(QORRP_VideoFormat, ZYL4_FORMAT_UNKNOWN));
    // A swap set by SetFieldsChanged and a mismatch cancel out: true != true gives no shift, while
    // either alone moves the picture.
    context.inputs.video.SetLineShift(mismatch != fieldsChanged);
}
