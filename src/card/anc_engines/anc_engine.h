// What the ancillary extractors and inserters have in common.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>

#include "card/card.h"
#include "regdb/fields/anc_fields.h"

// One extractor or inserter. All of a kind have the same block of registers, so a field is named by its place in the
// first one's block.
class AncEngine {
public:
    static constexpr uint32_t kCount = 8;

    struct FieldWrite {
        RegisterField field;
        uint32_t value = 0;
    };

    static constexpr RegisterField FieldOf(uint32_t engine, const RegisterField& field) {
        return {field.registerNumber + engine * kBlockStride, field.mask, field.shift};
    }

    AncEngine(CZYL4Card& card, uint32_t index) : card(card), index(index) {}

    // In order, up to the first that fails.
    bool Write(std::initializer_list<FieldWrite> writes);
    // Turns the luma and chroma of both HANC and VANC on or off.
    bool SwitchAncSpaces(uint32_t controlRegister, bool on);

    // These put the engine's own channel in place of an invalid one, and the channel's standard or frame size in place
    // of one that the engine cannot use.
    ZYL4ChannelCode ResolveChannel(ZYL4ChannelCode channel) const;
    std::optional<ZYL4StandardCode> ResolveStandard(ZYL4ChannelCode channel, ZYL4StandardCode standard) const;
    // The address just past the frame, from which its ancillary areas are counted back.
    std::optional<uint32_t> FrameEnd(uint32_t frame, ZYL4ChannelCode channel, ZYL4FrameSizeCode frameSize) const;

private:
    static constexpr uint32_t kBlockStride = 64;

    CZYL4Card& card;
    uint32_t index;
};
