#include "filter/renderer/frame_stepper.h"

#include <algorithm>

#include "filter/format/rate_codes.h"

namespace {

constexpr uint32_t kSendFrameNow = 0;
constexpr uint32_t kNextRoundMs = 1;
constexpr uint32_t kAwaitInputMs = 10;

}  // namespace

void FrameStepper::Request(uint32_t frames) {
    context.filterLock.AssertHeld();
    Reset();
    phase = Phase::Requested;
    count = frames;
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
    queueStepped = false;
    dueTime = kNoTime;
}

uint32_t FrameStepper::RunFrameStep(bool justPaused) {
    context.filterLock.AssertHeld();
    switch (phase) {
        case Phase::Idle: return kSendFrameNow;
        case Phase::Requested: return BeginStep(justPaused);
        case Phase::Skipping: return SkipInput();
        case Phase::AwaitingFrame: return AwaitFrame();
        case Phase::FrameOut: return Complete();
        case Phase::Complete: break;
    }
    return kWaitForever;
}

void FrameStepper::OnFrameOut(int64_t frameTime) {
    context.filterLock.AssertHeld();
    if (phase != Phase::AwaitingFrame) return;
    Reset();
    phase = Phase::FrameOut;
    dueTime = frameTime;
}

uint32_t FrameStepper::BeginStep(bool justPaused) {
    context.filterLock.AssertHeld();
    CDeviceWrap& device = context.device;
    CVideoContainer& video = context.inputs.video;
    if (device.GetCirculateState() != kCirculatePaused) device.PauseCirculate();

    if (justPaused) {
        // Coming to rest on the first frame was the first step.
        const int64_t nextTime = video.DropNewest(true);
        if (--count == 0) return AwaitTime(nextTime);
        queueStepped = true;
        return SkipInput();
    }

    uint32_t stepped = 0;
    bool cardDone = true;
    if (!device.StepOutputFrame(count, &stepped, &cardDone)) {
        Cancel();
        return kSendFrameNow;
    }
    const uint32_t remaining = count - stepped;
    if (remaining == 0 && !cardDone) {
        return AwaitTime(AddTimes(context.GetStreamTime(), FramesToDuration(context.outputRate, stepped - 1)));
    }
    const int64_t nextTime = video.DropNewest(true);
    if (remaining == 0) return AwaitTime(nextTime);
    count = std::min(remaining, UINT32_MAX - 1) + 1;
    return SkipInput();
}

// The picture is on the output already; only its time has yet to come.
uint32_t FrameStepper::AwaitTime(int64_t time) {
    context.filterLock.AssertHeld();
    phase = Phase::AwaitingFrame;
    count = 0;
    dueTime = time;
    return kNextRoundMs;
}

uint32_t FrameStepper::SkipInput() {
    context.filterLock.AssertHeld();
    while (count > 1 && SkipInputFrame()) {
        --count;
        ++context.frameCounter;
    }
    phase = count > 1 ? Phase::Skipping : Phase::AwaitingFrame;
    return count > 1 ? kAwaitInputMs : kSendFrameNow;
}

// A frame is skipped only once its audio has arrived too, though that audio stays queued.
bool FrameStepper::SkipInputFrame() {
    context.filterLock.AssertHeld();
    RenderInputs& inputs = context.inputs;
    if (inputs.video.IsEmpty()) return false;
    const bool hasAudio = CountConnected(context.pins.Audio()) != 0;
    if (hasAudio && inputs.audio.MinQueuedSamples() < context.AudioSamplesForFrame()) return false;
    inputs.video.DropNewest(false);
    return true;
}

uint32_t FrameStepper::AwaitFrame() {
    context.filterLock.AssertHeld();
    if (count == 1 && dueTime == kNoTime) {
        if (context.inputs.video.IsEmpty()) return kAwaitInputMs;
        dueTime = context.inputs.video.HeadTime();
    }
    const int64_t remaining = dueTime == kNoTime ? 0 : SubtractTimes(dueTime, context.GetStreamTime());
    if (remaining > kTimeUnitsPerMillisecond) {
        return static_cast<uint32_t>(std::min<int64_t>(remaining / kTimeUnitsPerMillisecond, kLongestTimeWaitMs));
    }
    if (count != 1) return Complete();
    // A change of format or setting has set the stream up afresh, and it takes no frame until it is started.
    if (context.device.GetCirculateState() == kCirculateInitialized) {
        Cancel();
    } else {
        context.device.FlushCirculate();
    }
    return kSendFrameNow;
}

uint32_t FrameStepper::Complete() {
    context.filterLock.AssertHeld();
    phase = Phase::Complete;
    count = 0;
    dueTime = kNoTime;
    context.graph.NotifyStepComplete(false);
    return kWaitForever;
}
