// The property requests that carry a command for the streaming engine.
#include <algorithm>
#include <mutex>

#include "foundation/system/bits.h"
#include "sim/driver/handlers.h"

namespace sim {
namespace {

// Byte offsets into the request. The ordinary and the extended init differ only in where their
// options start.
constexpr size_t kCommandAt = 24;
constexpr size_t kSelectorAt = 28;
constexpr size_t kParam1At = 32;
constexpr size_t kParam2At = 36;
constexpr size_t kParam3At = 40;
constexpr size_t kOptionsAt = 44;
constexpr size_t kExtendedOptionsAt = 72;

// These numbers arrive in the request itself, so they must keep their values.
enum Command : uint32_t {
    kInit = 0,
    kStart = 1,
    kStop = 2,
    kPauseOrResume = 3,
    kQueryStatus = 4,
    kQueryFrame = 5,
    kFlush = 6,
    kPreroll = 7,
    kBlockTransfer = 8,
    kAbort = 9,
    kStartAtTime = 10,
    kBlockTransfer3 = 11,
    kBlockTransfer4 = 12,
    kQueryFrame2 = 13,
    kTask = 14,
};

// Checks the wanted ring against frame memory and the engine's state, and only then changes the
// channel's direction. It takes the backplane lock itself.
bool Init(const Call& call, ChannelSide side, size_t optionsAt) {
    constexpr size_t kAudioOption = 0, kAncOption = 6;
    constexpr unsigned kCaptureBit = 0;
    const Request& request = call.request;
    Device& device = call.device;
    const StreamSetup setup{.input = side.input,
                            .startFrame = request.U32(kParam1At),
                            .endFrame = request.U32(kParam2At),
                            .audioSystem = request.U32(kParam3At),
                            .withAudio = request.U8(optionsAt + kAudioOption) != 0,
                            .withAnc = request.U8(optionsAt + kAncOption) != 0};

    std::scoped_lock lock(device.backplane);
    const uint64_t frameBytes = device.registers.FrameBytes(side.channel);
    // Tests the last frame, the highest in the ring: with 8 MB frames and end frame 6, it starts
    // at 48 MB and needs memory up to 56 MB.
    if (!device.memory.Contains(setup.endFrame * frameBytes, frameBytes)) return false;
    // Comes before the register change, so an init refused because the stream is in use leaves the
    // capture bit alone.
    if (!device.state->streams[side.channel].Init(setup)) return false;
    const uint32_t control = kChannels[side.channel].control;
    device.registers.Poke(control, WithBit(device.registers.Peek(control), kCaptureBit, side.input));
    return true;
}

// The card's own time, in 100 ns; one too far off to count in ticks never comes.
Ticks StartTime(const Request& request) {
    constexpr auto kLatest = static_cast<uint64_t>(std::chrono::floor<Duration>(Ticks::max() / 2).count());
    // The first parameter is the high half: 1 and 0 give 2^32 units, about 429.5 seconds.
    const uint64_t time = uint64_t{request.U32(kParam1At)} << 32 | request.U32(kParam2At);
    // The cap comes before the cast; a time above the signed range would otherwise turn negative
    // and count as already past.
    return Duration(static_cast<int64_t>(std::min(time, kLatest)));
}

}  // namespace

bool ServeControl(const Call& call) {
    const Request& request = call.request;
    const uint32_t command = request.U32(kCommandAt);
    const auto side = SideOfSelector(request.U32(kSelectorAt));
    if (!side) return false;
    // Handled before the lock below, which Init takes for itself, and before the check for an
    // active stream, which an idle engine would fail.
    if (command == kInit) return Init(call, *side, kOptionsAt);

    std::scoped_lock lock(call.device.backplane);
    StreamEngine& engine = call.device.state->streams[side->channel];
    // A stream going the other way counts as inactive here. Stopping or aborting then succeeds
    // without touching it, and other commands fail.
    if (!engine.IsActive(side->input)) return command == kStop || command == kAbort;
    switch (command) {
        case kStart: return engine.Start(Ticks::zero());
        case kStartAtTime: return engine.Start(StartTime(request));
        // An option byte of 0 pauses and any other value resumes. The request succeeds even if the
        // engine's state makes it a no-op.
        case kPauseOrResume: engine.SetPaused(request.U8(kOptionsAt) == 0); return true;
        case kPreroll: return engine.Preroll(request.U32(kParam1At));
        case kFlush: {
            const ChannelNumbers& numbers = kChannels[side->channel];
            // The client may have changed the frame register while paused, so the ring goes on
            // from the register and not from the engine's active frame.
            engine.Flush(call.device.registers.Peek(side->input ? numbers.inputFrame : numbers.outputFrame));
            return true;
        }
        case kStop:
        case kAbort: engine.Stop(); return true;
        // Queries and block transfers are refused here; they belong to the handlers further down.
        default: return false;
    }
}

bool ServeExtendedInit(const Call& call) {
    const auto side = SideOfSelector(call.request.U32(kSelectorAt));
    return side && call.request.U32(kCommandAt) == kInit && Init(call, *side, kExtendedOptionsAt);
}

// The block's first words: selector, state, start frame, end frame, level.
bool ServeStatusQuery(const Call& call) {
    constexpr size_t kBlockAt = 32;
    Request& request = call.request;
    const uint32_t selector = request.U32(kSelectorAt);
    const auto side = SideOfSelector(selector);
    if (!side || request.U32(kCommandAt) != kQueryStatus) return false;

    std::scoped_lock lock(call.device.backplane);
    const StreamEngine& engine = call.device.state->streams[side->channel];
    // An inactive direction is no error: the answer is an empty status, with the selector still
    // echoed.
    const StreamStatus status = engine.IsActive(side->input) ? engine.Status() : StreamStatus{};
    const uint32_t words[] = {selector, status.state, status.startFrame, status.endFrame, status.level};
    // The five words fill bytes 32 to 51 of the request, over the places where control requests
    // carry their parameters.
    for (size_t i = 0; i < std::size(words); ++i) request.SetU32(kBlockAt + i * sizeof(uint32_t), words[i]);
    return true;
}

// The blocks of these commands have no known meaning: the command must suit the request, and nothing more happens.
bool ServeOpaqueCommand(const Call& call) {
    const uint32_t command = call.request.U32(kCommandAt);
    switch (call.request.code) {
        case kFrameQueryRequest: return command == kQueryFrame;
        case kBlockTransferRequest: return command == kBlockTransfer;
        case kBlockTransfer3Request: return command == kBlockTransfer3;
        case kBlockTransfer4Request: return command == kBlockTransfer4;
        case kFrameQuery2Request: return command == kQueryFrame2;
        case kTaskRequest: return command == kTask;
        default: return false;
    }
}

}  // namespace sim
