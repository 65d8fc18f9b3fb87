// Carries the video format and the settings to the card, and keeps the queues fitted to what the card then plays.
#pragma once

#include <atomic>
#include <cstdint>

#include "filter/renderer/render_context.h"

// The caller holds an OutputLock, except where a method says otherwise.
class OutputControl {
public:
    explicit OutputControl(RenderContext& shared) : context(shared) {}

    // While the output is live, connections and settings reach the card even though the filter is stopped, and the
    // route outlives Stop. It starts so, and ends when the card refuses a format. Reading needs no lock.
    bool IsLive() const { return live; }
    void SetLive(bool on) { live = on; }
    // The same at the user's wish, which takes or gives up the route of a stopped filter at once.
    HRESULT ReserveBoard(bool reserve) REQUIRES(context.filterLock, context.transferLock);

    // Reading needs no lock.
    bool FieldsChanged() const { return fieldsChanged; }
    void SetFieldsChanged(bool changed) REQUIRES(context.filterLock, context.transferLock);

    // Needs no lock, and changes nothing.
    bool AcceptsVideoType(const AM_MEDIA_TYPE* type);

    HRESULT SetFilterProperty(QORRenProp index, int value) REQUIRES(context.filterLock, context.transferLock);

    // Hands the controller the video pin's format, or none. Unless `apply`, it is only checked and stored.
    HRESULT ApplyMediaFormat(bool withVideo, bool apply) REQUIRES(context.filterLock, context.transferLock);
    // For a filter whose only inputs are audio or captions. A refusal ends the live output.
    void ApplyWithoutVideo() REQUIRES(context.filterLock, context.transferLock);
    void ReleaseOutput(bool clearFormat) REQUIRES(context.filterLock, context.transferLock);

    // At the start of streaming: programs the card and prepares every queue.
    HRESULT Prepare() REQUIRES(context.filterLock, context.transferLock);
    // The video pin has taken a new type while the filter is paused or running.
    HRESULT ChangeVideoFormat() REQUIRES(context.filterLock, context.transferLock);

private:
    enum class Pictures { AsBefore, New };

    HRESULT ReadVideoType(const AM_MEDIA_TYPE* type, QORMediaFormat& format);
    HRESULT PrepareInputs() REQUIRES(context.filterLock, context.transferLock);
    HRESULT PrepareAudio() REQUIRES(context.filterLock, context.transferLock);
    HRESULT FollowSetting() REQUIRES(context.filterLock, context.transferLock);
    HRESULT FollowOutputFormat(Pictures pictures) REQUIRES(context.filterLock, context.transferLock);
    HRESULT ConfigureVideoQueue(Pictures pictures) REQUIRES(context.filterLock, context.transferLock);
    void UpdateLineShift() REQUIRES(context.filterLock, context.transferLock);

    RenderContext& context;
    std::atomic<bool> live = true;
    std::atomic<bool> fieldsChanged = false;
    QORMediaFormat inputFormat GUARDED_BY(context.filterLock);  // what the video queue was configured for,
    ZYL4GeometryCode geometry GUARDED_BY(context.filterLock) = ZYL4_FG_INVALID;  // and into which raster
};
