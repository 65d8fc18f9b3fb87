// Where the ancillary regions of an ST 2110 card lie, and how they divide a transfer's two field buffers.
#pragma once

#include <array>
#include <cstdint>

// Counted back from the end of the frame, and 0 where unknown. On the one model with a monitor output, each field's
// region is a transmit part in RTP form followed by a monitor part in the device's own form.
struct AncOffsets {
    bool HasMonitorParts() const { return 0 < monitor2 && monitor2 < field2 && field2 < monitor1 && monitor1 < field1; }

    // By field; both 0 when either offset is unknown.
    std::array<uint32_t, 2> RegionBytes() const {
        if (field1 == 0 || field2 == 0) return {};
        return {field1 > field2 ? field1 - field2 : field2 - field1, field2};
    }

    // By field, where there are monitor parts.
    std::array<uint32_t, 2> TransmitBytes() const { return {field1 - monitor1, field2 - monitor2}; }

    uint32_t field1 = 0;
    uint32_t monitor1 = 0;
    uint32_t field2 = 0;
    uint32_t monitor2 = 0;
};
