// The audio systems: each plays out of, and records into, a buffer in card memory.

#include "card/card.h"
#include "foundation/models/capabilities.h"

bool CZYL4Card::GetAudioMemoryAddress(uint32_t offset, uint32_t& address, ZYL4AudioSystemCode audioSystem) const {
    address = 0;
    const ZYL4DeviceID device = GetDeviceID();
    if (audioSystem >= ZYL4DeviceCountOfAudioSystems(device) + (IsAudioMixerPresent() ? 1u : 0u)) return false;

    // One unit each, downwards from the top of memory.
    if (ZYL4DeviceReservesAudioFrames(device)) {
        address = ZYL4DeviceFrameMemoryBytes(device) - (audioSystem + 1) * kFrameUnitBytes + offset;
        return true;
    }

    // The last frame, in the size of the channel with the system's number.
    const auto channel = static_cast<ZYL4ChannelCode>(audioSystem);
    ZYL4GeometryCode geometry = ZYL4_FG_INVALID;
    ZYL4FbfCode pixelFormat = ZYL4_FBF_INVALID;
    if (!GetFrameBufferGeometry(geometry, channel) || !ReadFrameBufferFormat(channel, pixelFormat)) return false;
    const uint32_t lastFrame = ZYL4DeviceCountOfFramesFor(device, geometry, pixelFormat) - 1;
    address = lastFrame * ZYL4DeviceFrameBytesFor(device, geometry, pixelFormat) + offset;
    return true;
}
