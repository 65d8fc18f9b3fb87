// How card memory is cut into frames, and where it appears when it is mapped into the process.

#include <limits>

#include "card/card.h"
#include "card/channel_registers.h"
#include "foundation/models/capabilities.h"

namespace {

constexpr bool FitsFrameSizeField(ZYL4FrameSizeCode size) { return size <= ZYL4_FRAMESIZE_16MB; }

}  // namespace

bool CZYL4Card::SetFrameBufferSize(ZYL4ChannelCode channel, ZYL4FrameSizeCode size) {
    return IsValidChannel(channel) && FitsFrameSizeField(size) && WriteField(kChannelFrameSize, size);
}

bool CZYL4Card::GetFrameBufferSize(ZYL4ChannelCode channel, ZYL4FrameSizeCode& size) const {
    return IsValidChannel(channel) && ReadField(kChannelFrameSize, size);
}

bool CZYL4Card::SetFrameBufferSizeOverride(ZYL4FrameSizeCode size) {
    if (!ZYL4DeviceOffersFrameSizeOverride(_boardID) || !FitsFrameSizeField(size)) return false;

    // One write, so that the override is never on with the old size.
    uint32_t control = 0;
    if (!ReadRegister(kRegCh1Control, control)) return false;
    control = kChannelFrameSizeOverride.ReplacedIn(kChannelFrameSize.ReplacedIn(control, size), 1);
    return WriteRegister(kRegCh1Control, control) && GetFrameBufferSizeOverride(&frameBufferBytes, &frameBufferCount);
}

bool CZYL4Card::IsFrameSizeOverridden() const {
    return ZYL4DeviceOffersFrameSizeOverride(_boardID) && IsFieldSet(kChannelFrameSizeOverride);
}

bool CZYL4Card::GetFrameBufferSizeOverride(uint32_t* frameBytes, uint32_t* frameCount) const {
    ZYL4FrameSizeCode size = ZYL4_FRAMESIZE_INVALID;
    ZYL4GeometryCode geometry = ZYL4_FG_INVALID;
    if (!IsFrameSizeOverridden() || !ReadField(kChannelFrameSize, size) ||
        !GetFrameBufferGeometry(geometry, ZYL4_CHANNEL1)) {
        return false;
    }
    const uint32_t bytes = FrameSizeCodeBytes(size) * (Is4KGeometry(geometry) ? 4 : 1);
    const uint64_t videoMemoryBytes = uint64_t{ZYL4DeviceCountOfFrames(_boardID)} * kFrameUnitBytes;
    if (frameBytes) *frameBytes = bytes;
    if (frameCount) *frameCount = static_cast<uint32_t>(videoMemoryBytes / bytes);
    return true;
}

void CZYL4Card::UpdateFrameBufferLayout(ZYL4GeometryCode geometry, ZYL4FbfCode pixelFormat, bool resized) {
    if (GetFrameBufferSizeOverride(&frameBufferBytes, &frameBufferCount) || !resized) return;
    frameBufferBytes = ZYL4DeviceFrameBytesFor(_boardID, geometry, pixelFormat);
    frameBufferCount = ZYL4DeviceCountOfFramesFor(_boardID, geometry, pixelFormat);
}

bool CZYL4Card::GetFrameBufferLayout(ZYL4ChannelCode channel, ZYL4GeometryCode& geometry,
                                     ZYL4FbfCode& pixelFormat) const {
    return IsValidChannel(channel) && GetFrameBufferGeometry(geometry, ZYL4_CHANNEL1) &&
           ReadFrameBufferFormat(channel, pixelFormat);
}

bool CZYL4Card::GetLargerFrameBufferFormat(ZYL4FbfCode& pixelFormat) const {
    ZYL4FbfCode first = ZYL4_FBF_INVALID;
    ZYL4FbfCode second = ZYL4_FBF_8BIT_YCBCR;
    ZYL4GeometryCode geometry = ZYL4_FG_INVALID;
    if (!ReadFrameBufferFormat(ZYL4_CHANNEL1, first)) return false;
    if (!ReadFrameBufferFormat(ZYL4_CHANNEL2, second) && ZYL4DeviceCountOfVideoChannels(_boardID) > 1) return false;
    if (!GetFrameBufferGeometry(geometry, ZYL4_CHANNEL1)) return false;

    const bool secondIsLarger =
        ZYL4DeviceFrameBytesFor(_boardID, geometry, second) > ZYL4DeviceFrameBytesFor(_boardID, geometry, first);
    pixelFormat = secondIsLarger ? second : first;
    return true;
}

bool CZYL4Card::FormatChangeResizesFrames(ZYL4ChannelCode /*ignored*/, ZYL4GeometryCode geometry, ZYL4FbfCode from,
                                          ZYL4FbfCode to) const {
    return ZYL4DeviceIsKnownModel(_boardID) &&
           ZYL4DeviceFrameBytesFor(_boardID, geometry, from) != ZYL4DeviceFrameBytesFor(_boardID, geometry, to) &&
           !IsFrameSizeOverridden();
}

bool CZYL4Card::GeometryChangeResizesFrames(ZYL4ChannelCode /*ignored*/, ZYL4GeometryCode from, ZYL4GeometryCode to,
                                            ZYL4FbfCode pixelFormat) const {
    return ZYL4DeviceIsKnownModel(_boardID) &&
           ZYL4DeviceFrameBytesFor(_boardID, from, pixelFormat) != ZYL4DeviceFrameBytesFor(_boardID, to, pixelFormat) &&
           !IsFrameSizeOverridden();
}

bool CZYL4Card::GetFrameBufferBaseAddress(void*& address) {
    if (!frameBuffersBase && !MapFrameBuffers()) return false;
    address = frameBuffersBase;
    return true;
}

bool CZYL4Card::GetPciAccessFrameAddress(ZYL4ChannelCode channel, void*& address) {
    uint32_t frame = 0;
    void* base = nullptr;
    if (!GetPciAccessFrame(channel, frame) || !GetFrameBufferBaseAddress(base)) return false;

    // The frame size of an unknown model is not known, so its mapping is taken to be the access frame itself.
    if (!ZYL4DeviceIsKnownModel(_boardID)) {
        address = channel == ZYL4_CHANNEL1 ? frameBuffersBase2 : frameBuffersBase3;
        return true;
    }
    const uint64_t offset = uint64_t{frameBufferBytes} * (frame < frameBufferCount ? frame : 0);
    const uint64_t start = reinterpret_cast<uintptr_t>(base) + offset;
    if (start > std::numeric_limits<uintptr_t>::max()) return false;
    address = reinterpret_cast<void*>(static_cast<uintptr_t>(start));
    return true;
}

bool CZYL4Card::GetRegisterBaseAddress(uint32_t registerNumber, uint32_t*& address) {
    if (!region1Address && !MapMemoryRegion1()) return false;
    if (registerNumber >= region1Size / sizeof(uint32_t)) return false;
    address = static_cast<uint32_t*>(region1Address) + registerNumber;
    return true;
}

bool CZYL4Card::GetRegion2BaseAddress(void*& address) {
    if (!region2Address && !MapMemoryRegion2()) return false;
    address = region2Address;
    return true;
}
