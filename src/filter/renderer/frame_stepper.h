// Frame stepping: pauses the card's stream and moves it on by a number of frames. Frames that the card has queued are
// stepped there; beyond those, queued input is skipped.
#pragma once

#include <cstdint>

#include "filter/format/stream_time.h"
#include "filter/renderer/render_context.h"

// The caller holds the filter lock and, unless it is the render worker, the transfer lock.
class FrameStepper {
public:
    // The clock that a step waits on stands still once the card is gone, and the worker asks after its card only
    // between rounds: a wait for a picture's time is taken in rounds no longer than a wait for a vertical.
    static constexpr uint32_t kLongestTimeWaitMs = 50;

    explicit FrameStepper(RenderContext& shared) : context(shared) {}

    bool IsActive() const REQUIRES(context.filterLock) {
        context.filterLock.AssertHeld();
        return phase != Phase::Idle;
    }
    bool IsComplete() const REQUIRES(context.filterLock) {
        context.filterLock.AssertHeld();
        return phase == Phase::Complete;
    }
    // Asked and not yet complete: the application waits for it.
    bool IsPending() const REQUIRES(context.filterLock) {
        context.filterLock.AssertHeld();
        return phase != Phase::Idle && phase != Phase::Complete;
    }
    // The next frame sent is the one stepped to, and the card is to show it at once.
    bool ShowsNextFrame() const REQUIRES(context.filterLock) {
        context.filterLock.AssertHeld();
        return queueStepped;
    }

    void Request(uint32_t frames) REQUIRES(context.filterLock);
    // Tells the graph, and lets a running filter play on.
    void Cancel() REQUIRES(context.filterLock);
    void Reset() REQUIRES(context.filterLock);

    // One round of the worker. Returns how many milliseconds it is to wait: 0 to send a frame now, kWaitForever once
    // the step is complete, and at most kLongestTimeWaitMs while the step waits for a time. `justPaused`: in this round
    // the worker has paused the card on its first frame.
    uint32_t RunFrameStep(bool justPaused) REQUIRES(context.filterLock);
    void OnFrameOut(int64_t frameTime) REQUIRES(context.filterLock);

private:
    enum class Phase { Idle, Requested, Skipping, AwaitingFrame, FrameOut, Complete };

    uint32_t BeginStep(bool justPaused) REQUIRES(context.filterLock);
    uint32_t AwaitTime(int64_t time) REQUIRES(context.filterLock);
    uint32_t SkipInput() REQUIRES(context.filterLock);
    bool SkipInputFrame() REQUIRES(context.filterLock);
    uint32_t AwaitFrame() REQUIRES(context.filterLock);
    uint32_t Complete() REQUIRES(context.filterLock);

    RenderContext& context;
    Phase phase GUARDED_BY(context.filterLock) = Phase::Idle;
    uint32_t count GUARDED_BY(context.filterLock) = 0;  // frames still to step
    bool queueStepped GUARDED_BY(context.filterLock) = false;
    int64_t dueTime GUARDED_BY(context.filterLock) = kNoTime;
};
