// Moves frames, byte ranges, segments and audio between host memory and the card.

#include <limits>

#include "card/card.h"
#include "device/records/data_messages.h"

namespace {

// The driver takes this for the first engine that is free.
constexpr uint32_t kAnyDmaEngine = 7;

// These are the values of the transfer's direction argument: true reads from the card, false
// writes to it.
constexpr bool kFromCard = true;
constexpr bool kToCard = false;

}  // namespace

// The whole-frame, channel-frame and audio fetches all end here, so the choice of engine is made
// in one place for them.
bool CZYL4Card::DmaFetchBytes(uint32_t frame, void* host, uint32_t offset, uint32_t byteCount) {
    return DmaTransfer(kAnyDmaEngine, kFromCard, frame, host, offset, byteCount);
}

// The driver has one request for both directions, but only reads the host memory of a store.
bool CZYL4Card::DmaStoreBytes(uint32_t frame, const void* host, uint32_t offset, uint32_t byteCount) {
    return DmaTransfer(kAnyDmaEngine, kToCard, frame, const_cast<void*>(host), offset, byteCount);
}

bool CZYL4Card::DmaFetchFrame(uint32_t frame, void* host, uint32_t byteCount) {
    return DmaFetchBytes(frame, host, 0, byteCount);
}

bool CZYL4Card::DmaStoreFrame(uint32_t frame, const void* host, uint32_t byteCount) {
    return DmaStoreBytes(frame, host, 0, byteCount);
}

bool CZYL4Card::DmaFetchChannelFrame(uint32_t frame, void* host, uint32_t byteCount, ZYL4ChannelCode channel) {
    uint32_t offset = 0;
    // Frame 0 is passed because `offset` already includes the frame's position; passing `frame` as
    // well would count it twice.
    return GetChannelFrameOffset(frame, channel, offset) && DmaFetchBytes(0, host, offset, byteCount);
}

bool CZYL4Card::DmaStoreChannelFrame(uint32_t frame, const void* host, uint32_t byteCount, ZYL4ChannelCode channel) {
    uint32_t offset = 0;
    return GetChannelFrameOffset(frame, channel, offset) && DmaStoreBytes(0, host, offset, byteCount);
}

// Finds where a frame starts from the channel's own frame size, enlarged four times for 4K and
// four times again for quad-quad. With 8 MB frames and both modes on, a frame takes 128 MB, so
// frame 3 starts at 384 MB. A mode that cannot be read counts as off, but an unreadable frame size
// fails the call.
bool CZYL4Card::GetChannelFrameOffset(uint32_t frame, ZYL4ChannelCode channel, uint32_t& offset) const {
    ZYL4FrameSizeCode size = ZYL4_FRAMESIZE_INVALID;
    if (!GetFrameBufferSize(channel, size)) return false;

    uint64_t frameBytes = FrameSizeCodeBytes(size);
    if (bool is4k = false; GetChannel4kMode(is4k, channel) && is4k) frameBytes *= 4;
    if (bool is8k = false; GetChannelQuadQuadMode(is8k, channel) && is8k) frameBytes *= 4;

    // The product is formed in 64 bits so that an overflow can be seen. At 128 MB a frame, frame
    // 31 still fits in the 32-bit offset, while frame 32 would start at exactly 4 GB and is
    // refused.
    const uint64_t start = frame * frameBytes;
    if (start > std::numeric_limits<uint32_t>::max()) return false;
    offset = static_cast<uint32_t>(start);
    return true;
}

// One request covers `segmentCount` pieces of `segmentBytes` each. The host and card pitches are
// separate, so the two sides may be laid out differently.
bool CZYL4Card::DmaFetchSegments(uint32_t frame, void* host, uint32_t offset, uint32_t segmentBytes,
                                 uint32_t segmentCount, uint32_t hostPitch, uint32_t cardPitch) {
    return DmaTransfer(kAnyDmaEngine, kFromCard, frame, host, offset, segmentBytes, segmentCount, hostPitch, cardPitch,
                       /*wait=*/true);
}

bool CZYL4Card::DmaStoreSegments(uint32_t frame, const void* host, uint32_t offset, uint32_t segmentBytes,
                                 uint32_t segmentCount, uint32_t hostPitch, uint32_t cardPitch) {
    return DmaTransfer(kAnyDmaEngine, kToCard, frame, const_cast<void*>(host), offset, segmentBytes, segmentCount,
                       hostPitch, cardPitch, /*wait=*/true);
}

// Only the target query is made here, so the byte count, segment count and pitches are all zero.
// The channel is checked before the request is built.
bool CZYL4Card::DmaP2PExposeFrame(ZYL4ChannelCode channel, uint32_t frame, uint32_t offset, CHANNEL_P2P_STRUCT* peer) {
    return IsValidChannel(channel) &&
           DmaTransfer(/*engine=*/0, channel, /*queryTarget=*/true, frame, offset, 0, 0, 0, 0, peer);
}

// The caller names the engine here, unlike the fetches and stores above. The channel argument is
// fixed at `ZYL4_CHANNEL1`, as this form takes none.
bool CZYL4Card::DmaP2PSendFrame(uint32_t engine, uint32_t frame, uint32_t offset, uint32_t byteCount,
                                uint32_t segmentCount, uint32_t hostPitch, uint32_t cardPitch,
                                CHANNEL_P2P_STRUCT* peer) {
    return DmaTransfer(engine, ZYL4_CHANNEL1, /*queryTarget=*/false, frame, offset, byteCount, segmentCount, hostPitch,
                       cardPitch, peer);
}

// `offset` counts within the audio system's own memory and is turned into a card address, which is
// then used from frame 0. A null pointer or a zero byte count is refused before the address is
// looked up.
bool CZYL4Card::DmaFetchAudio(ZYL4AudioSystemCode audioSystem, void* host, uint32_t offset, uint32_t byteCount) {
    uint32_t address = 0;
    return host && byteCount != 0 && GetAudioMemoryAddress(offset, address, audioSystem) &&
           DmaFetchBytes(0, host, address, byteCount);
}

bool CZYL4Card::DmaStoreAudio(ZYL4AudioSystemCode audioSystem, const void* host, uint32_t offset, uint32_t byteCount) {
    uint32_t address = 0;
    return host && byteCount != 0 && GetAudioMemoryAddress(offset, address, audioSystem) &&
           DmaStoreBytes(0, host, address, byteCount);
}

bool CZYL4Card::DmaBufferLock(const ZYL4HostBuffer& buffer) {
    // The buffer itself selects the operation: one with content is locked, an empty one asks for
    // an unlock. Nothing is sent if the card is not open.
    ZYL4LockBufferMsg message(buffer, buffer.HasContent() ? ZYL4LockBufferMsg::kLock : ZYL4LockBufferMsg::kUnlock);
    return isOpen && SendDriverMessage(message.header);
}

// Relies on a default-constructed buffer having no content, which turns the lock call into an
// unlock request.
bool CZYL4Card::DmaBufferUnlockAll() { return DmaBufferLock(ZYL4HostBuffer()); }
