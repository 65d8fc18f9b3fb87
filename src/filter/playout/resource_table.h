// Which bit of the 64-bit reservation mask stands for which unit of a board's hardware.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "card/scanned_device.h"
#include "filter/route/widget_kinds.h"

// Every process must lay the mask out alike. `mask` and `others` are in that layout; `units` has bit n for unit n of
// one kind. A connector that works in both directions is one bit, whichever way it is used.
class CResourceTable {
public:
    // False for a record without a device.
    bool Build(const ZYL4ScannedDevice& device);

    uint32_t UnitCount(WidgetKind kind) const { return RangeOf(kind).count; }

    // Units that the board lacks are left out, in both directions.
    uint64_t UnitsOfKind(WidgetKind kind, uint64_t mask) const;
    uint64_t MaskOfUnits(WidgetKind kind, uint64_t units) const;

    std::optional<uint32_t> LowestUnit(WidgetKind kind, uint64_t mask) const;
    bool AnyUnitFree(WidgetKind kind, uint64_t others) const;

    // Whether the units all exist and are all free.
    bool CanReserve(WidgetKind kind, uint64_t units, uint64_t others) const;

    // The same for the one connector that a video output setting names. "Every output" is never free.
    bool IsVideoOutputFree(int32_t videoOutput, uint64_t others) const;

    // `flags` is indexed by widget ID. A widget that cannot be reserved makes the whole mask 0.
    uint64_t MaskFromWidgetUse(std::span<const uint8_t> flags) const;

    // The number of frame stores from the mask's lowest to its highest; 0, with `lowest` -1, when it has none.
    uint32_t FrameStoreSpan(uint64_t mask, int32_t& lowest) const;

private:
    // The units of one kind take consecutive bits, except that output-only connectors follow the input-only ones.
    struct BitRange {
        uint32_t first = 0;
        uint32_t count = 0;
        uint32_t bidirectional = 0;
        uint32_t gap = 0;  // after the bidirectional units

        uint32_t BitOf(uint32_t unit) const { return first + unit + (unit < bidirectional ? 0 : gap); }
        uint64_t AllUnits() const { return (uint64_t{1} << count) - 1; }
    };

    BitRange RangeOf(WidgetKind kind) const { return kind < kKindNone ? ranges[kind] : BitRange{}; }

    std::array<BitRange, kKindNone> ranges{};
};
