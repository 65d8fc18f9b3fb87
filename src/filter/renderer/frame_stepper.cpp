#include "filter/renderer/frame_stepper.h"

#include <algorithm>

#include "filter/format/rate_codes.h"

namespace {

constexpr uint32_t kSendFrameNow = 0;
constexpr uint32_t kNextRoundMs = 1;
constexpr uint32_t kAwaitInputMs = 10;

}  // namespace

void FrameStepper::Request(uint32_t pictures) {
    context.filterLock.AssertHeld();
    Reset();
    phase = Phase::Requested;
    count = pictures;
}

void FrameStepper::Cancel() {
    context.filterLock.AssertHeld();
    Reset();
    context.graph.NotifyStepComplete(true);
    if (context.IsRunning()) context.device.StartCirculate();
}

void FrameStepper::Reset() {
    context.filterLock.AssertHeld();
    phase = Phase::Idle;
    count = 0;
    shownTime = kNoTime;
    dueTime = kNoTime;
}

void FrameStepper::Hold() {
    context.filterLock.AssertHeld();
    Reset();
    phase = Phase::Held;
}

uint32_t FrameStepper::RunFrameStep(SpentSamples& passedOver) {
    context.filterLock.AssertHeld();
    switch (phase) {
        case Phase::Idle: return kSendFrameNow;
        case Phase::Requested: return BeginStep(passedOver);
        case Phase::Skipping: return SkipInput(passedOver);
        case Phase::SendingPicture: return kSendFrameNow;
        case Phase::PictureSent:
            // Sent as a paused frame, it would go out once more, in silence, when the card runs.
            context.device.FlushCirculate();
            return AwaitTime(dueTime);
        case Phase::AwaitingTime: return AwaitDueTime();
        case Phase::Complete: break;
        case Phase::Held:
            if (!context.IsRunning()) break;
            phase = Phase::Idle;
            return kSendFrameNow;
    }
    return kWaitForever;
}

void FrameStepper::OnFrameOut(uint32_t buffer, int64_t pictureTime, int64_t frameTime) {
    context.filterLock.AssertHeld();
    SentTo(buffer) = {pictureTime, frameTime};
    if (phase != Phase::SendingPicture) return;
    phase = Phase::PictureSent;
    shownTime = dueTime = pictureTime;
}

void FrameStepper::ForgetFramesOut() {
    context.filterLock.AssertHeld();
    sentFrames.fill({});
}

// The pictures that the card has queued are stepped to on the card; those beyond it come from the input.
uint32_t FrameStepper::BeginStep(SpentSamples& passedOver) {
    context.filterLock.AssertHeld();
    CDeviceWrap& device = context.device;
    device.PauseCirculate();
    const std::optional<OutputStream::QueuedFrames> queue = device.PausedQueue();
    if (!queue) {
        Cancel();
        return kSendFrameNow;
    }

    shownTime = SentTo(queue->onAir).pictureTime;
    uint32_t steppedTo = 0;  // in the card's queue, counted from 1
    for (uint32_t position = 1; position <= queue->count && count > 0; ++position) {
        const int64_t time = SentTo(queue->frames[position - 1]).pictureTime;
        if (!IsValidTime(time) || (IsValidTime(shownTime) && time <= shownTime)) continue;
        shownTime = time;
        steppedTo = position;
        --count;
    }
    // Stepped to on the first queued frame, the card keeps the frames after it for the Run, which plays from there
    // with the sound that they carry. Otherwise the queue plays no more: those before the one stepped to would go
    // back to pictures already on air.
    const bool emptied = count > 0 || steppedTo != 1 || queue->count == 1;
    if (steppedTo != 0 && !device.ShowPausedFrame(queue->frames[steppedTo - 1], emptied)) {
        Cancel();
        return kSendFrameNow;
    }
    if (!emptied) {
        const SentFrame& next = SentTo(queue->frames[0]);
        return AwaitTime(IsValidTime(next.frameTime) ? next.frameTime : next.pictureTime);
    }
    device.FlushCirculate();
    // What the card has shown is behind the step.
    CVideoContainer& video = context.inputs.video;
    while (IsValidTime(shownTime) && IsValidTime(video.HeadStartTime()) && video.HeadStartTime() <= shownTime) {
        video.DropHead(&passedOver);
    }
    if (count == 0) return AwaitTime(video.HeadStartTime());
    phase = Phase::Skipping;
    return SkipInput(passedOver);
}

uint32_t FrameStepper::SkipInput(SpentSamples& passedOver) {
    context.filterLock.AssertHeld();
    while (count > 1 && SkipInputFrame(passedOver)) {
        --count;
        ++context.frameCounter;
    }
    if (count > 1 || context.inputs.video.IsEmpty()) return kAwaitInputMs;
    // A change of format or setting has set the stream up afresh, and it takes no frame until it is started.
    if (context.device.GetCirculateState() == kCirculateInitialized) {
        Cancel();
        return kSendFrameNow;
    }
    context.device.FlushCirculate();
    phase = Phase::SendingPicture;
    return kSendFrameNow;
}

// A picture is skipped only once its audio has arrived too, though that audio stays queued.
bool FrameStepper::SkipInputFrame(SpentSamples& passedOver) {
    context.filterLock.AssertHeld();
    RenderInputs& inputs = context.inputs;
    if (inputs.video.IsEmpty()) return false;
    const bool hasAudio = CountConnected(context.pins.Audio()) != 0;
    if (hasAudio && inputs.audio.MinQueuedSamples() < context.AudioSamplesForFrame()) return false;
    inputs.video.DropHead(&passedOver);
    return true;
}

// The picture is on the output already; only the time that agrees with it has yet to come.
uint32_t FrameStepper::AwaitTime(int64_t time) {
    context.filterLock.AssertHeld();
    phase = Phase::AwaitingTime;
    count = 0;
    dueTime = time;
    return kNextRoundMs;
}

// The stream time moves only while the filter runs; while it is paused, the application has yet to run the graph. The
// step ends at the vertical nearest the due time.
uint32_t FrameStepper::AwaitDueTime() {
    context.filterLock.AssertHeld();
    const int64_t now = context.GetStreamTime();
    if (!context.IsRunning()) return kLongestTimeWaitMs;
    const int64_t halfFrame = std::max<int64_t>(FramesToDuration(context.outputRate, 1) / 2, 0);
    if (IsValidTime(dueTime) && SubtractTimes(dueTime, now) > halfFrame) return kAwaitVertical;
    return Complete();
}

uint32_t FrameStepper::Complete() {
    context.filterLock.AssertHeld();
    phase = Phase::Complete;
    count = 0;
    dueTime = kNoTime;
    context.graph.NotifyStepComplete(false);
    return kWaitForever;
}
