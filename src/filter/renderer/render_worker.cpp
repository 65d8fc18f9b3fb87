#include "filter/renderer/render_worker.h"

#include <algorithm>
#include <utility>

#include "filter/com/errors.h"
#include "filter/format/rate_codes.h"

namespace {

constexpr uint32_t kRetryMs = 5;
constexpr uint32_t kStartPollMs = 10;
constexpr uint32_t kFirstFrameTimeoutMs = 1'000;
constexpr uint32_t kFlushTimeoutMs = 10'000;

// A card that plays takes a frame at every vertical. A round that sends none lasts at most 50 ms: a wait for a vertical
// gives up then, and a step waits for its picture's time in rounds as long (FrameStepper::kLongestTimeWaitMs). So a
// running filter, or one with a step pending, asks within half a second whether its card is still there.
constexpr uint32_t kRoundsBetweenStreamChecks = 10;

}  // namespace

HRESULT RenderWorker::Start() {
    context.filterLock.AssertHeld();
    startPending = true;
    frameSinceStart = false;
    roundsWithoutFrame = 0;
    cardCounts = {};  // the stream is initialised afresh
    repeatsForeseen = 0;
    context.frameGrid.Restart();
    stepper.ForgetFramesOut();
    ForgetFlushes();
    flushAcknowledged.Reset();
    return thread.Start([this] { WorkerProc(); });
}

void RenderWorker::Stop(uint32_t timeoutMs) {
    thread.Stop(timeoutMs);
    flushAcknowledged.Set();  // for a flush that is waiting to end
}

void RenderWorker::BeginFlush(uint32_t pin) {
    context.filterLock.AssertHeld();
    if (flushingPins.none()) {
        flushAcknowledged.Reset();
        Wake();
    }
    flushingPins[pin] = true;
}

void RenderWorker::AwaitFlushAcknowledgement() const {
    if (thread.IsRunning()) flushAcknowledged.Wait(kFlushTimeoutMs);
}

void RenderWorker::EndFlush(uint32_t pin) {
    context.filterLock.AssertHeld();
    flushingPins[pin] = false;
    frameSinceStart = false;  // the card's queue has been emptied, so a pending start needs another frame
    repeatsForeseen = 0;
    context.frameGrid.Restart();
    stepper.ForgetFramesOut();
    if (!stepper.IsActive()) stepper.Reset();  // a picture held since a step gives way to the new one
    if (flushingPins.none()) Wake();
}

void RenderWorker::ExpectFirstFrame() {
    firstFrameOut.Reset();
    firstFramePending = true;
}

void RenderWorker::AwaitFirstFrame() const {
    if (firstFramePending) firstFrameOut.Wait(kFirstFrameTimeoutMs);
}

void RenderWorker::WorkerProc() {
    // The graph's clock, its event sink and foreign samples are all called from here.
    const bool inApartment = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
    context.device.AwaitOutputVertical();

    for (uint32_t waitMs = kWaitForever; thread.AwaitWork(waitMs);) {
        waitMs = kWaitForever;
        const HRESULT result = ExceptionBarrier([&] { return RunRound(waitMs); });
        if (FAILED(result)) {
            CriticalSectionLock lock(context.filterLock);
            context.graph.NotifyErrorAbort(result);
        }
    }
    if (inApartment) CoUninitialize();
}

HRESULT RenderWorker::RunRound(uint32_t& waitMs) {
    const uint32_t pauseMs = DecideWait();
    spentSamples.clear();  // what a step passed over, now that the worker holds no lock
    if (pauseMs != 0) {
        context.device.ForgetTransferAnswer();
        if (IdleRoundFindsStreamLost()) return kErrorNoDevice;
        waitMs = pauseMs;
        if (pauseMs == FrameStepper::kAwaitVertical) {
            context.device.AwaitOutputVertical();
            waitMs = 0;
        }
        return S_OK;
    }
    if (!HasQueueRoom()) {
        if (IdleRoundFindsStreamLost()) return kErrorNoDevice;
        context.device.AwaitOutputVertical();
        waitMs = 0;
        return S_OK;
    }
    const HRESULT result = OutputFrame();
    if (result == S_OK) roundsWithoutFrame = 0;
    if (result == S_FALSE && IdleRoundFindsStreamLost()) return kErrorNoDevice;
    if (SUCCEEDED(result)) waitMs = result == S_OK ? 0 : kRetryMs;
    return result;
}

uint32_t RenderWorker::DecideWait() {
    CriticalSectionLock lock(context.filterLock);
    if (context.IsStopped()) return kWaitForever;
    if (flushingPins.any()) {
        lock.Unlock();  // the flush's thread wants the lock next
        flushAcknowledged.Set();
        return kWaitForever;
    }
    // A change of route has started the stream afresh, with nothing queued: it settles as a start at Pause does, and a
    // step loses the frames that it was counting.
    if (context.device.TakeRestart()) {
        if (stepper.IsActive()) {
            stepper.Cancel();
        } else {
            stepper.Reset();  // a picture held since a step is gone with the queue
        }
        stepper.ForgetFramesOut();
        startPending = true;
        frameSinceStart = false;
    }
    if (startPending) {
        if (!frameSinceStart) return 0;
        SettleStart();
        if (startPending) return kStartPollMs;
    }
    return stepper.RunFrameStep(spentSamples);
}

void RenderWorker::SettleStart() {
    context.filterLock.AssertHeld();
    const bool play = context.IsRunning() && !stepper.IsActive();
    if (!play && context.device.GetCirculateState() != kCirculateRunning) return;
    play ? context.device.StartCirculate() : context.device.PauseCirculate();
    startPending = false;
}

bool RenderWorker::HasQueueRoom() {
    CriticalSectionLock lock(context.transferLock);
    return context.device.HasQueueRoom();
}

// A card that is gone, or one that refused the stream, never takes a frame; a running graph would wait for it for
// ever, and so would a pending step, whose picture waits for room or for a time on a clock that stands still without
// the card. Its last answer may still have offered room, and the frame then waits for a reading of the card's clock or
// for a picture, so every round that sends nothing counts. A stream that stands paused or waits for its first picture,
// as after the end of the programme, is not lost: a paused filter with no step pending is told nothing.
bool RenderWorker::IdleRoundFindsStreamLost() {
    return ++roundsWithoutFrame % kRoundsBetweenStreamChecks == 0 && HasLostStream();
}

bool RenderWorker::HasLostStream() {
    CriticalSectionLock lock(context.filterLock);
    return (context.IsRunning() || stepper.IsPending()) && context.device.IsLost();
}

HRESULT RenderWorker::OutputFrame() {
    Frame frame(spentSamples);  // declared before the locks, so that its samples go back after them
    CriticalSectionLock filterLock(context.filterLock);
    if (context.IsStopped() || flushingPins.any()) return S_OK;

    std::optional<TransferRecord> learnt;
    {
        CriticalSectionLock transferLock(context.transferLock);
        if (const HRESULT result = GatherFrame(frame); result != S_OK) return result;
        const bool showAtOnce = stepper.ShowsNextFrame();
        frameInFlight = true;
        filterLock.Unlock();
        learnt = context.device.TransferFrame(frame.video.data, &frame.captions, frame.captionFrame, frame.audio,
                                              showAtOnce);
    }
    frame.GiveBackSamples();
    filterLock.Lock();
    frameInFlight = false;
    if (!learnt) return E_FAIL;
    const bool firstFrame = RecordFrame(frame.video.sampleTime, frame.time, *learnt);
    filterLock.Unlock();
    if (firstFrame) firstFrameOut.Set();
    return S_OK;
}

HRESULT RenderWorker::GatherFrame(Frame& frame) {
    context.filterLock.AssertHeld();
    RenderInputs& inputs = context.inputs;
    if (inputs.video.IsEmpty()) return S_FALSE;
    // The picture stepped to goes out as a paused one does.
    if (context.IsRunning() && !stepper.ShowsNextFrame()) {
        ForeseeRepeats();
        const int64_t gridTime = FrameTime();
        if (gridTime == kNoTime) return S_FALSE;
        frame.time = gridTime - WaitForSound(gridTime);
    }

    // Once the last picture has been shown, no later one will make the remaining captions due, or hold the sound back.
    const bool videoEnded = inputs.video.IsDrained();
    if (const HRESULT result = inputs.video.PickFrame(frame.time, frame.video, &frame.spentSamples); result != S_OK)
        return result;
    const HRESULT result = GatherCaptions(videoEnded ? kEndOfTime : frame.video.sampleTime, frame);
    if (FAILED(result)) return result;

    if (inputs.audio.HasMixBuffer()) {
        const uint32_t sampleCount = context.AudioSamplesForFrame();
        const ShownPicture picture{frame.video.placedTime, frame.video.gridTime, frame.video.shownBefore, videoEnded};
        if (!inputs.audio.GatherFrame(frame.time, sampleCount, picture, &frame.spentSamples)) return E_FAIL;
        frame.audio = inputs.audio.MixedAudio(sampleCount);
    }
    return S_OK;
}

// The card ran dry and has repeated frames since the last went on air, so this one goes on air that many verticals
// later than the grid has it: it is timed for that vertical, and the pictures catch up with it as they do after repeats
// that only a transfer's answer tells. The room check counted the repeats, and never more than the answer will.
void RenderWorker::ForeseeRepeats() {
    context.filterLock.AssertHeld();
    const uint32_t repeats = context.device.RepeatsSinceNewestFrame();
    if (repeats <= repeatsForeseen) return;
    context.frameCounter += repeats - repeatsForeseen;
    repeatsForeseen = repeats;
    context.inputs.video.CatchUp();
}

// The card's clock is read only to tie the grid, and at a rate that has no grid.
int64_t RenderWorker::FrameTime() {
    context.filterLock.AssertHeld();
    const FrameRate rate = FractionOfRateCode(context.outputRate);
    if (!context.frameGrid.IsTied(rate)) {
        const int64_t now = context.device.ReadCardStreamTime();
        if (now == kNoTime) return kNoTime;
        context.frameGrid.Tie(rate, context.frameCounter, now, context.inputs.video.HeadTime());
        soundWait = 0;
    }
    return context.frameGrid.TimeOf(context.frameCounter);
}

// A source whose sound comes after its time would have a frame gathered before all of its sound is there: a live one
// hands each packet over only once it has been captured whole. Its pictures wait for the sound instead: each frame is
// timed that many whole frames before the grid, so that the pictures keep their places among the frames and the sound
// keeps its place with them. The wait grows as the sound is seen to come later, and is learnt afresh once the grid is
// tied again; a frame taken back shows its picture once more, in silence.
int64_t RenderWorker::WaitForSound(int64_t gridTime) {
    context.filterLock.AssertHeld();
    const int64_t longestWait = context.inputs.audio.LongestSoundWait();
    // One reading of the card's counter, and of the graph's clock only if it is another one. The counter is read for
    // sound that comes late as well, to know how long before its time the frame is gathered.
    const bool readsCard = context.graph.clock || longestWait > 0;
    const std::optional<int64_t> cardTime = readsCard ? context.device.ReadCardTime() : std::nullopt;
    context.SampleClocks(cardTime);
    if (longestWait <= 0 || !cardTime) return soundWait;

    // All of the frame's sound, to its end, must have come by now.
    const FrameRate rate = FractionOfRateCode(context.outputRate);
    const int64_t frameDuration = rate.ToTime(1);
    const int64_t needed = gridTime + frameDuration + longestWait - context.device.CardStreamTime(cardTime);
    if (needed > soundWait && frameDuration > 0) {
        soundWait = rate.ToTime((needed + frameDuration - 1) / frameDuration);
        context.inputs.video.RestartOutputTimes();
    }
    return soundWait;
}

HRESULT RenderWorker::GatherCaptions(int64_t time, Frame& frame) {
    context.filterLock.AssertHeld();
    frame.captionFrame = context.device.IsCaptionFrame();
    if (!frame.captionFrame) return S_OK;
    for (uint32_t i = 0; i < kCaptionPinCount; ++i) {
        const HRESULT result =
            context.inputs.captions[i].PairForTime(time, &frame.captions[i], frame.captionSamples[i]);
        if (FAILED(result)) return result;
    }
    return S_OK;
}

bool RenderWorker::RecordFrame(int64_t pictureTime, int64_t frameTime, const TransferRecord& learnt) {
    context.filterLock.AssertHeld();
    frameSinceStart = true;
    stepper.OnFrameOut(learnt.frame, pictureTime, frameTime);
    // The repeats that the gather foresaw have moved the grid on already.
    const uint32_t unforeseen = learnt.newlyDropped - std::min(learnt.newlyDropped, std::exchange(repeatsForeseen, 0));
    context.frameCounter += uint64_t{unforeseen} + 1;
    if (unforeseen != 0) context.inputs.video.CatchUp();
    if (context.receiveStats.count > VideoReceiveStats::kUncountedSamples) {
        context.receiveStats.droppedFrames = learnt.framesDropped;
    }
    RecordCardCounts(learnt);
    if (HasPlayedOut()) context.graph.NotifyComplete();
    return firstFramePending.exchange(false);
}

void RenderWorker::RecordCardCounts(const TransferRecord& learnt) {
    context.filterLock.AssertHeld();
    const uint32_t framesOut = learnt.framesProcessed;
    const uint32_t newestFrameDue = framesOut + learnt.bufferLevel;
    // A stream set up afresh counts from 0 again, and the frames queued before are gone.
    if (lastFrameDue && static_cast<int32_t>(framesOut - cardCounts.framesOut) < 0) lastFrameDue = newestFrameDue;
    cardCounts = {framesOut, newestFrameDue};
}

bool RenderWorker::HasPlayedOut() {
    context.filterLock.AssertHeld();
    // The frame on its way to the card is recorded, and this asked again, once the transfer has returned.
    if (frameInFlight || !context.IsRunning() || !context.inputs.IsDrained()) return false;
    // An empty queue has sent nothing since the card's queue was last flushed.
    if (!lastFrameDue) {
        lastFrameDue = context.inputs.video.IsEmpty() ? cardCounts.framesOut : cardCounts.newestFrameDue;
    }
    return static_cast<int32_t>(cardCounts.framesOut - *lastFrameDue) >= 0;
}

void RenderWorker::RearmComplete() {
    context.filterLock.AssertHeld();
    context.graph.RearmComplete();
    lastFrameDue.reset();
}
