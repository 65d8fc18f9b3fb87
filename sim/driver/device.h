// One board and its driver, as one process sees them. Board is the test's view of it; the request handlers and the
// redirected imports are the product's.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "sim/board.h"
#include "sim/driver/card_clock.h"
#include "sim/driver/channels.h"
#include "sim/driver/event_table.h"
#include "sim/driver/faults.h"
#include "sim/driver/frame_memory.h"
#include "sim/driver/open_files.h"
#include "sim/driver/picture_digests.h"
#include "sim/driver/register_file.h"
#include "sim/driver/stream_engine.h"
#include "sim/host/backplane.h"

namespace sim {

// A block that a client has left with the driver under a tag.
struct TaggedBlock {
    bool used;
    uint32_t tag;
    uint32_t bytes;
    std::array<uint8_t, 0x10000> data;
};

// What all processes share of a board, beside its memory.
struct BoardState {
    RegisterFile::State registers;
    CardClock clock;
    EventTable events;
    std::array<StreamEngine, kChannelCount> streams;
    std::array<TaggedBlock, 16> taggedBlocks;
    std::array<uint32_t, 0x4000> region2;
    std::optional<uint32_t> pictureLimit;
    PictureDigests digests;
    bool pulled;
};

// The caller's buffers in one transfer.
struct FrameBuffers {
    std::span<uint8_t> picture;
    std::span<uint8_t> audio;
    std::span<uint8_t> anc1;
    std::span<uint8_t> anc2;
};

struct TransferResult {
    uint32_t frame;
    StreamStatus status;
};

// A test's callback. It is called with no lock held, so the caller keeps it alive meanwhile.
template <typename Signature>
using Hook = std::shared_ptr<std::function<Signature>>;

template <typename Signature>
Hook<Signature> Share(std::function<Signature> function) {
    return function ? std::make_shared<std::function<Signature>>(std::move(function)) : nullptr;
}

// The operations take the backplane's lock themselves; whoever reaches into the members must hold it.
class Device {
public:
    struct Log {
        bool on = true;
        std::vector<Request> requests;
        RegisterWrites writes;
        std::vector<uint32_t> reads;
    };

    struct Recording {
        bool on = true;
        uint32_t pictureBytes = 64;
        Hook<void(const OutputFrame&)> sink;  // Without one, the frames are kept.
        std::vector<OutputFrame> frames;
    };

    Device(Backplane& machine, uint32_t index);
    ~Device();

    // Null when the card has been pulled. The caller closes the handle, and calls OnClose first.
    HANDLE Open(const OpenCall& call);
    // Told of every handle that the process closes.
    void OnClose(HANDLE handle);

    // Leaves the answer in the request, and returns a Win32 error code.
    DWORD Serve(HANDLE file, Request& request);

    std::optional<uint32_t> ReadRegister(uint32_t reg, uint32_t mask, uint32_t shift);
    bool WriteRegister(const RegisterWrite& write);

    std::optional<TransferResult> Transfer(ChannelSide side, const FrameBuffers& buffers);
    // Any write to frame memory but a transfer's.
    void WriteMemory(uint64_t address, std::span<const uint8_t> bytes);

    // WaitForSingleObject on an event subscribed to `type`.
    DWORD AwaitEvent(HANDLE event, uint32_t type, DWORD timeoutMs);

    // Plays every vertical up to `target`.
    void AdvanceTo(Ticks target);
    void Step(uint32_t channel);
    Ticks Now() const;

    Backplane& backplane;
    const uint32_t model;
    Shared<BoardState> state;
    RegisterFile registers;
    FrameMemory memory;
    OpenFiles files;
    Faults faults;
    Log log;
    Recording recording;
    Usage usage;
    OpenCall lastOpen;
    Hook<Verdict(Request&)> interceptor;
    Hook<void(const Request&)> observer;

private:
    DWORD Answer(HANDLE file, Request& request, const Hook<Verdict(Request&)>& hook);

    Ticks NextVertical(uint32_t channel) const;
    std::optional<OutputFrame> OnVertical(uint32_t channel);
    OutputFrame Record(uint32_t channel, const std::optional<QueuedFrame>& fresh);
    size_t LimitPicture(size_t bytes) const;

    FrameMemory companions;  // The audio and ancillary data of queued frames.
};

}  // namespace sim
