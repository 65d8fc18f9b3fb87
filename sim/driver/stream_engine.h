// One channel's streaming engine: a ring of frame buffers that transfers fill and verticals empty (or the reverse).
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "sim/driver/card_clock.h"
#include "sim/stream.h"

namespace sim {

struct StreamSetup {
    bool input;
    uint32_t startFrame;
    uint32_t endFrame;
    uint32_t audioSystem;
    bool withAudio;
    bool withAnc;
};

// A frame in the ring. Its picture is in frame memory; its audio and ancillary data are kept under `place`.
struct QueuedFrame {
    uint32_t frame;
    uint32_t place;  // Below StreamEngine::kMaxQueued.
    uint32_t pictureBytes;
    uint32_t audioBytes;
    uint32_t anc1Bytes;
    uint32_t anc2Bytes;
};

// Lives in shared memory, and only counts: the Device moves the bytes. A command that the state does not allow
// returns false.
class StreamEngine {
public:
    static constexpr uint32_t kMaxQueued = 64;

    bool Init(const StreamSetup& wanted);
    bool Start(Ticks notBefore);
    // Pausing a stream that is not running, or resuming one that is not paused, changes nothing.
    void SetPaused(bool paused);
    // The ring goes on from the frame after `frameOnAir`, which the client may have moved while paused.
    void Flush(uint32_t frameOnAir);
    // Queues frames that the client has put into the ring by other means.
    bool Preroll(uint32_t frames);
    void Stop() { state = kIdle; }

    bool IsActive(bool input) const { return state != kIdle && setup.input == input; }
    const StreamSetup& Setup() const { return setup; }
    StreamStatus Status() const;
    uint32_t ActiveFrame() const { return activeFrame; }
    uint32_t LastPictureBytes() const { return lastPictureBytes; }

    // Where the next transfer goes to (output) or comes from (input); nothing when the ring is full or empty.
    std::optional<QueuedFrame> NextTransfer() const;
    // False if the ring has been flushed or stopped since NextTransfer() gave `moved`.
    bool CompleteTransfer(const QueuedFrame& moved);

    // Gives the frame that has just been played or captured, if any.
    std::optional<QueuedFrame> OnVertical(Ticks now);

private:
    uint32_t Capacity() const;
    uint32_t FrameAfter(uint32_t frame) const;
    QueuedFrame NextFree() const;
    void Push(const QueuedFrame& frame);
    QueuedFrame Pop();

    StreamState state;
    StreamSetup setup;
    Ticks startTime;
    std::array<QueuedFrame, kMaxQueued> queue;
    uint32_t head;
    uint32_t level;
    uint32_t nextFrame;
    uint32_t activeFrame;
    uint32_t lastPictureBytes;
    uint32_t transfers;
    uint32_t processed;
    uint32_t dropped;
};

}  // namespace sim
