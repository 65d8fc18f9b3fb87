// Frame stepping: pauses the card's stream and moves it on by a number of pictures. Pictures that the card has queued
// are stepped to there; beyond those, queued input is skipped and the picture stepped to is sent to the card.
#pragma once

#include <array>
#include <cstdint>

#include "filter/com/spent_samples.h"
#include "filter/format/stream_time.h"
#include "filter/renderer/render_context.h"

// The caller holds the filter lock and, unless it is the render worker, the transfer lock.
//
// A step counts pictures, not frames: the frames that repeat a picture, as at a rate below the output's or while
// paused, count once. It ends, with EC_STEP_COMPLETE, once the picture is on air and the filter runs at the time of the
// picture that the next Run plays first: the graph's stream time, which stands still while it is paused, then agrees
// with the pictures again. That picture is the one stepped to, with its sound, unless only the frame that the card
// showed it in held it; then the next.
class FrameStepper {
public:
    // The clock that a step waits on stands still once the card is gone, and the worker asks after its card only
    // between rounds: a wait for a picture's time is taken in rounds no longer than a wait for a vertical.
    static constexpr uint32_t kLongestTimeWaitMs = 50;
    // What RunFrameStep returns for a wait for the next vertical, which gives up after kLongestTimeWaitMs.
    static constexpr uint32_t kAwaitVertical = kWaitForever - 1;

    explicit FrameStepper(RenderContext& shared) : context(shared) {}

    // Asked and not yet left, though it may be complete.
    bool IsActive() const REQUIRES(context.filterLock) {
        context.filterLock.AssertHeld();
        return phase != Phase::Idle && phase != Phase::Held;
    }
    bool IsComplete() const REQUIRES(context.filterLock) {
        context.filterLock.AssertHeld();
        return phase == Phase::Complete;
    }
    // Asked and not yet complete: the application waits for it.
    bool IsPending() const REQUIRES(context.filterLock) {
        context.filterLock.AssertHeld();
        return IsActive() && phase != Phase::Complete;
    }
    // The next frame sent is the one stepped to, and the card is to show it at once. It goes out as a paused frame
    // does: silent, and with no picture or sound used up.
    bool ShowsNextFrame() const REQUIRES(context.filterLock) {
        context.filterLock.AssertHeld();
        return phase == Phase::SendingPicture;
    }

    void Request(uint32_t pictures) REQUIRES(context.filterLock);
    // Tells the graph, and lets a running filter play on.
    void Cancel() REQUIRES(context.filterLock);
    void Reset() REQUIRES(context.filterLock);
    // At the Pause that follows a complete step: the picture stepped to stays on air, and the card's queue as the step
    // left it, until the filter runs.
    void Hold() REQUIRES(context.filterLock);

    // One round of the worker. Returns how many milliseconds it is to wait: 0 to send a frame now, kWaitForever once
    // the step is complete, and at most kLongestTimeWaitMs, or kAwaitVertical, while the step waits for a time. The
    // pictures that the step passes over at the input go into `passedOver`, for the worker to give back once it holds
    // no lock of the filter.
    uint32_t RunFrameStep(SpentSamples& passedOver) REQUIRES(context.filterLock);
    // Every frame that the card has taken: the buffer it went to, its picture's start time and the frame's time.
    void OnFrameOut(uint32_t buffer, int64_t pictureTime, int64_t frameTime) REQUIRES(context.filterLock);
    // The card's queue has been emptied, and the pictures' times may start again.
    void ForgetFramesOut() REQUIRES(context.filterLock);

private:
    enum class Phase { Idle, Requested, Skipping, SendingPicture, PictureSent, AwaitingTime, Complete, Held };

    // What went into one of the card's frame buffers.
    struct SentFrame {
        int64_t pictureTime = kNoTime;
        int64_t frameTime = kNoTime;  // none while paused
    };

    uint32_t BeginStep(SpentSamples& passedOver) REQUIRES(context.filterLock);
    uint32_t SkipInput(SpentSamples& passedOver) REQUIRES(context.filterLock);
    bool SkipInputFrame(SpentSamples& passedOver) REQUIRES(context.filterLock);
    uint32_t AwaitTime(int64_t time) REQUIRES(context.filterLock);
    uint32_t AwaitDueTime() REQUIRES(context.filterLock);
    uint32_t Complete() REQUIRES(context.filterLock);
    SentFrame& SentTo(uint32_t buffer) REQUIRES(context.filterLock) { return sentFrames[buffer % sentFrames.size()]; }

    RenderContext& context;
    Phase phase GUARDED_BY(context.filterLock) = Phase::Idle;
    uint32_t count GUARDED_BY(context.filterLock) = 0;           // pictures still to step
    int64_t shownTime GUARDED_BY(context.filterLock) = kNoTime;  // of the newest picture that the step has put on air
    int64_t dueTime GUARDED_BY(context.filterLock) = kNoTime;
    // By frame buffer: the stream's buffers are consecutive, and no more of them than this.
    std::array<SentFrame, OutputStream::kMaxFrames> sentFrames GUARDED_BY(context.filterLock){};
};
