/*
 * Writes register fields for one ancillary engine and fills in its missing settings. Write shifts
 * each field into the engine's own register block, while the resolving methods fall back on what
 * the card reports for the channel.
 */
#include "card/anc_engines/anc_engine.h"

#include <algorithm>

namespace {

constexpr bool IsUsableFrameSize(ZYL4FrameSizeCode size) {
    return size == ZYL4_FRAMESIZE_8MB || size == ZYL4_FRAMESIZE_16MB || size == ZYL4_FRAMESIZE_32MB;
}

}  // namespace

bool AncEngine::Write(std::initializer_list<FieldWrite> writes) {
    // Fields written before a failure keep their new values, and an empty list succeeds.
    return std::ranges::all_of(
        writes, [this](const FieldWrite& write) { return card.WriteField(FieldOf(index, write.field), write.value); });
}

bool AncEngine::SwitchAncSpaces(uint32_t controlRegister, bool on) {
    return Write({
        {kAncHancChromaEnable.In(controlRegister), on},
        {kAncHancLumaEnable.In(controlRegister), on},
        {kAncVancChromaEnable.In(controlRegister), on},
        {kAncVancLumaEnable.In(controlRegister), on},
    });
}

ZYL4ChannelCode AncEngine::ResolveChannel(ZYL4ChannelCode channel) const {
    // Engine and channel numbers correspond, so the index serves as the channel.
    return IsValidChannel(channel) ? channel : static_cast<ZYL4ChannelCode>(index);
}

std::optional<ZYL4StandardCode> AncEngine::ResolveStandard(ZYL4ChannelCode channel, ZYL4StandardCode standard) const {
    if (IsValidStandard(standard)) return standard;
    // The parameter is reused for the card's answer, which must pass the same check.
    if (card.GetChannelStandard(standard, ResolveChannel(channel)) && IsValidStandard(standard)) return standard;
    return std::nullopt;
}

std::optional<uint32_t> AncEngine::FrameEnd(uint32_t frame, ZYL4ChannelCode channel,
                                            ZYL4FrameSizeCode frameSize) const {
    if (!IsUsableFrameSize(frameSize)) {
        if (!card.GetFrameBufferSize(ResolveChannel(channel), frameSize)) return std::nullopt;
        if (!IsUsableFrameSize(frameSize)) return std::nullopt;
    }
    // Frames count from 0, so frame 2 ends at three frame sizes.
    return FrameSizeCodeBytes(frameSize) * (frame + 1);
}
