// The thread that keeps the card's queue filled: it gathers a frame's video, captions and audio and sends them out.
#pragma once

#include <array>
#include <atomic>
#include <bitset>
#include <cstdint>
#include <optional>
#include <span>

#include "filter/captions/caption_packets.h"
#include "filter/renderer/frame_stepper.h"
#include "filter/renderer/render_context.h"
#include "filter/renderer/worker_thread.h"
#include "foundation/system/event.h"

// The filter lock guards the members. Stop and the two Await methods wait for the thread, and are called without it.
class RenderWorker {
public:
    RenderWorker(RenderContext& shared, FrameStepper& frameStepper) : context(shared), stepper(frameStepper) {}

    bool HasEvents() const { return flushAcknowledged && firstFrameOut; }

    // From here the start of the card's stream is pending: the worker sends one frame and, as soon as the card runs,
    // pauses it on that frame, or lets it play if the filter is running by then. So again after a change of route.
    HRESULT Start() REQUIRES(context.filterLock);
    bool IsStartPending() const REQUIRES(context.filterLock) {
        context.filterLock.AssertHeld();
        return startPending;
    }
    void Stop(uint32_t timeoutMs = kWaitForever);
    // Whether Start has succeeded since the last Stop.
    bool IsStarted() const { return thread.IsRunning(); }
    void Wake() { thread.Wake(); }

    // No frame goes out while any pin is flushing. Each pin counts once.
    void BeginFlush(uint32_t pin) REQUIRES(context.filterLock);
    bool IsFlushing(uint32_t pin) const REQUIRES(context.filterLock) {
        context.filterLock.AssertHeld();
        return flushingPins[pin];
    }
    // Until the worker has seen the flush, and so has no frame from before it in hand.
    void AwaitFlushAcknowledgement() const;
    void EndFlush(uint32_t pin) REQUIRES(context.filterLock);
    void ForgetFlushes() REQUIRES(context.filterLock) {
        context.filterLock.AssertHeld();
        flushingPins.reset();
    }

    // An application that seeks while stopped pauses the graph for a moment and stops it again. Waiting for the new
    // segment's first frame leaves that picture on the output.
    void ExpectFirstFrame();
    void AwaitFirstFrame() const;
    void ForgetFirstFrame() { firstFramePending = false; }

    // True when the filter runs, every input has ended and has been played, and the card has put out the last frame
    // handed to it, with its sound and captions. The first call that finds the inputs played takes the newest frame on
    // the card as that last one; frames that the card repeats when it runs dry do not count.
    bool HasPlayedOut() REQUIRES(context.filterLock);
    // At Run, a flush, a new segment and Stop: the next end is another one, with an EC_COMPLETE of its own.
    void RearmComplete() REQUIRES(context.filterLock);

private:
    // Its samples go back to their allocators only once the worker has let go of the filter's locks, since that wakes
    // the upstream threads that wait for them.
    struct Frame {
        explicit Frame(SpentSamples& room) : spentSamples(room) {}
        Frame(const Frame&) = delete;
        Frame& operator=(const Frame&) = delete;
        ~Frame() { GiveBackSamples(); }
        void GiveBackSamples() {
            video.sample.Reset();
            for (ComPtr<IMediaSample>& sample : captionSamples) sample.Reset();
            spentSamples.clear();
        }

        int64_t time = kNoTime;  // none while paused
        PickedFrame video;
        bool captionFrame = false;  // takes new caption pairs
        CaptionPairs captions{};
        std::array<ComPtr<IMediaSample>, kCaptionPinCount> captionSamples;  // the pairs came in these
        std::span<uint8_t> audio;
        // The audio samples whose sound it used up, and the pictures passed over for it: the worker's, so that its
        // room is kept from frame to frame.
        SpentSamples& spentSamples;
    };

    void WorkerProc();
    // A failure leaves the time to wait as it is.
    HRESULT RunRound(uint32_t& waitMs);
    // In milliseconds; 0 when a frame may go out. The pictures that a step passes over wait in spentSamples.
    uint32_t DecideWait();
    // Starts the card, or pauses it on its first frame, once it runs.
    void SettleStart() REQUIRES(context.filterLock);
    bool HasQueueRoom();
    // Counts a round that sent no frame, and asks after a number of them.
    bool IdleRoundFindsStreamLost();
    bool HasLostStream();

    // S_FALSE when there is nothing to send yet.
    HRESULT OutputFrame();
    HRESULT GatherFrame(Frame& frame) REQUIRES(context.filterLock);
    // Moves the counter on by the repeats that the room check counted on a card run dry, and not yet foreseen.
    void ForeseeRepeats() REQUIRES(context.filterLock);
    // When the frame that the counter stands at will go out; kNoTime when the card's clock cannot be read.
    int64_t FrameTime() REQUIRES(context.filterLock);
    // How much earlier than its place on the grid the frame is timed, so that its sound has come when it is gathered;
    // also samples the clocks.
    int64_t WaitForSound(int64_t gridTime) REQUIRES(context.filterLock);
    HRESULT GatherCaptions(int64_t time, Frame& frame) REQUIRES(context.filterLock);
    // Whether the first frame since ExpectFirstFrame has gone out.
    bool RecordFrame(int64_t pictureTime, int64_t frameTime, const TransferRecord& learnt) REQUIRES(context.filterLock);
    void RecordCardCounts(const TransferRecord& learnt) REQUIRES(context.filterLock);

    RenderContext& context;
    FrameStepper& stepper;

    // Counts of the card's frames put out, as its last answer to a transfer gives them. A frame handed over goes out
    // when the count passes the count at which it was queued behind the others.
    struct CardCounts {
        uint32_t framesOut = 0;
        uint32_t newestFrameDue = 0;  // when the newest frame handed over will have gone out
    };

    bool startPending GUARDED_BY(context.filterLock) = true;
    CardCounts cardCounts GUARDED_BY(context.filterLock);
    std::optional<uint32_t> lastFrameDue GUARDED_BY(context.filterLock);  // once the inputs have been played
    bool frameInFlight GUARDED_BY(context.filterLock) = false;            // gathered, and not yet recorded
    int64_t soundWait GUARDED_BY(context.filterLock) = 0;                 // see WaitForSound
    uint32_t repeatsForeseen GUARDED_BY(context.filterLock) = 0;          // since the last transfer; ForeseeRepeats
    bool frameSinceStart GUARDED_BY(context.filterLock) = false;
    uint32_t roundsWithoutFrame = 0;  // the thread's own
    SpentSamples spentSamples;        // the thread's own; empty between rounds
    std::bitset<kMaxPins> flushingPins GUARDED_BY(context.filterLock);
    const Event flushAcknowledged{Event::Mode::ManualReset};
    std::atomic<bool> firstFramePending = false;
    const Event firstFrameOut{Event::Mode::AutoReset};

    QORWorkerThread thread;
};
