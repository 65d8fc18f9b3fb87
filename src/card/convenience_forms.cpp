// Forms of the card's operations that fix an argument or widen a result.

#include "card/card.h"

// Each of these four pointer forms answers false on a null pointer before the card is read, and
// passes 0 as the reference form's second argument.
bool CZYL4Card::GetLtcInputPresent(bool* present) const { return present && GetLtcInputPresent(*present, 0); }
bool CZYL4Card::GetHdmiIn8ChannelAudio(bool* enabled) const { return enabled && GetHdmiIn8ChannelAudio(*enabled, 0); }
bool CZYL4Card::GetHdmiInAudioOptions(uint32_t* options) const { return options && GetHdmiInAudioOptions(*options, 0); }
bool CZYL4Card::GetHdmiInRgbRange(uint32_t* range) const { return range && GetHdmiInRgbRange(*range, 0); }

// Goes through a bool because the reference form takes one. On failure `enabled` keeps its old
// value; otherwise it becomes 0 or 1.
bool CZYL4Card::GetChannel4kMode(uint32_t& enabled, ZYL4ChannelCode channel) const {
    bool flag = false;
    if (!GetChannel4kMode(flag, channel)) return false;
    enabled = flag;
    return true;
}

bool CZYL4Card::GetChannel4kMode(uint32_t* enabled, ZYL4ChannelCode channel) const {
    return enabled && GetChannel4kMode(*enabled, channel);
}

bool CZYL4Card::GetChannelQuadQuadMode(uint32_t& enabled, ZYL4ChannelCode channel) const {
    bool flag = false;
    if (!GetChannelQuadQuadMode(flag, channel)) return false;
    enabled = flag;
    return true;
}

// Unlike the widened mode getters above, this stores a value even when the read fails, so callers
// must check the result before using `*filter`.
bool CZYL4Card::GetRP188Filter(ZYL4ChannelCode channel, uint32_t* filter) const {
    if (!filter) return false;
    uint16_t narrow = 0;
    const bool succeeded = GetRP188Filter(channel, narrow);
    *filter = narrow;
    return succeeded;
}

// The overload called here sends an unlock if the wrapped buffer turns out to have no content.
bool CZYL4Card::DmaBufferLock(const void* memory, uint32_t byteCount) {
    return DmaBufferLock(ZYL4HostBuffer(memory, byteCount));
}
