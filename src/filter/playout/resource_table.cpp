/*
 * Lays a board's units out over the 64-bit reservation mask and translates between mask bits and
 * unit numbers of one kind. Build gives each kind it adds a range of bits, and the queries read
 * those ranges through RangeOf, so until Build has succeeded no kind has any units. The table does
 * not know what is reserved: callers pass that in as a mask.
 */
#include "filter/playout/resource_table.h"

#include <algorithm>
#include <bit>

#include "filter/format/settings.h"
#include "filter/format/supported_devices.h"
#include "foundation/models/capabilities.h"

bool CResourceTable::Build(const ZYL4ScannedDevice& device) {
    const ZYL4DeviceID model = device.deviceID;
    if (model == DEVICE_ID_NONE) return false;

    // The order of the calls below is the layout. Moving a kind, or changing a count, shifts the
    // bits of all that follow, and a process built otherwise would take one unit for another.
    uint32_t nextBit = 0;
    const auto add = [&](WidgetKind kind, uint32_t count) {
        ranges[kind] = {.first = nextBit, .count = count};
        nextBit += count;
    };
    // Takes two ranges that overlap in the shared connectors. From bit 10, 2 inputs and 4 outputs
    // that are bidirectional share bits 10 and 11, and outputs 2 and 3 take 12 and 13. One-way, 2
    // inputs and 2 outputs share none: the gap of 2 puts the outputs at 12 and 13.
    const auto addConnectors = [&](WidgetKind inputKind, uint32_t inputs, WidgetKind outputKind, uint32_t outputs,
                                   bool bidirectional) {
        const uint32_t shared = bidirectional ? std::min(inputs, outputs) : 0;
        ranges[inputKind] = {.first = nextBit, .count = inputs};
        ranges[outputKind] = {.first = nextBit, .count = outputs, .bidirectional = shared, .gap = inputs - shared};
        nextBit += inputs + outputs - shared;
    };

    const uint32_t monitors = ZYL4DeviceHasWidget(model, ZYL4_WgtSDIMonOut1) ? 1 : 0;
    const bool sharedAnalogAudio = ZYL4DeviceTraitAnalogAudioOut(model);

    add(kKindFrameStore, ZYL4DeviceCountOfFrameStores(model));
    add(kKindCsc, CountOfUsableCscs(model));
    add(kKindTsiMux, CountOfTsiMuxes(model));
    add(kKindDvConverter, device.dvcProHD || device.hdv);
    add(kKind4KDownConverter, ZYL4DeviceTraitCount12(model));
    // The record counts the monitor among the SDI outputs. It is taken out here to get a bit that
    // no input shares.
    addConnectors(kKindSdiInput, device.sdiInputCount, kKindSdiOutput, device.sdiOutputCount - monitors,
                  ZYL4DeviceOffersBidirectionalSDI(model));
    add(kKindSdiMonitor, monitors);
    add(kKindHdmiInput, device.hdmiInputCount);
    add(kKindHdmiOutput, device.hdmiOutputCount);
    add(kKindAnalogVideoInput, device.analogVideoInputCount);
    add(kKindAnalogVideoOutput, device.analogVideoOutputCount);
    // One unit a direction, however many channels; with the trait, both directions are one bit.
    addConnectors(kKindAnalogAudioInput, sharedAnalogAudio || device.analogAudioInputChannels != 0,
                  kKindAnalogAudioOutput, sharedAnalogAudio || device.analogAudioOutputChannels != 0,
                  sharedAnalogAudio);
    add(kKindAesInput, device.aesAudioInputChannels != 0);
    add(kKindAesOutput, device.aesAudioOutputChannels != 0);
    return true;
}

uint64_t CResourceTable::UnitsOfKind(WidgetKind kind, uint64_t mask) const {
    const BitRange range = RangeOf(kind);
    uint64_t units = 0;
    for (uint32_t unit = 0; unit < range.count; ++unit) units |= (mask >> range.BitOf(unit) & 1) << unit;
    return units;
}

uint64_t CResourceTable::MaskOfUnits(WidgetKind kind, uint64_t units) const {
    const BitRange range = RangeOf(kind);
    uint64_t mask = 0;
    for (uint32_t unit = 0; unit < range.count; ++unit) mask |= (units >> unit & 1) << range.BitOf(unit);
    return mask;
}

std::optional<uint32_t> CResourceTable::LowestUnit(WidgetKind kind, uint64_t mask) const {
    const uint64_t units = UnitsOfKind(kind, mask);
    if (units == 0) return std::nullopt;
    return std::countr_zero(units);
}

bool CResourceTable::AnyUnitFree(WidgetKind kind, uint64_t others) const {
    return UnitsOfKind(kind, others) != RangeOf(kind).AllUnits();
}

// A unit that the board lacks is never in `free`, so asking for it fails like asking for a taken
// one. Asking for no units succeeds.
bool CResourceTable::CanReserve(WidgetKind kind, uint64_t units, uint64_t others) const {
    const uint64_t free = RangeOf(kind).AllUnits() & ~UnitsOfKind(kind, others);
    return (units & ~free) == 0;
}

bool CResourceTable::IsVideoOutputFree(int32_t videoOutput, uint64_t others) const {
    const auto isFree = [&](WidgetKind kind, uint32_t unit) { return CanReserve(kind, uint64_t{1} << unit, others); };
    if (videoOutput == kVideoOutputAnalog) return isFree(kKindAnalogVideoOutput, 0);
    if (videoOutput == kVideoOutputHdmi) return isFree(kKindHdmiOutput, 0);
    if (!IsSdiVideoOutput(videoOutput)) return false;

    // The monitor output is numbered after the others.
    const uint32_t connector = SdiIndexOfVideoOutput(videoOutput);
    // With four outputs, index 4 is unit 0 of the monitor kind, which CanReserve refuses on a
    // board without a monitor.
    const uint32_t outputs = UnitCount(kKindSdiOutput);
    return connector < outputs ? isFree(kKindSdiOutput, connector) : isFree(kKindSdiMonitor, connector - outputs);
}

uint64_t CResourceTable::MaskFromWidgetUse(std::span<const uint8_t> flags) const {
    uint64_t mask = 0;
    for (uint32_t widgetID = 0; widgetID < flags.size(); ++widgetID) {
        if (flags[widgetID] == 0) continue;
        const WidgetUnit* widget = FindWidgetUnit(widgetID);
        // A partial mask would hide a widget in use from the other instances; BuildRoute takes 0
        // as a failure.
        if (!widget) return 0;
        mask |= MaskOfUnits(widget->kind, uint64_t{1} << widget->unit);
    }
    return mask;
}

// Stores 1 and 3 give units 1010 in binary: `lowest` is 1, and 101 is three wide, so the span is 3
// although store 2 is not in the mask.
uint32_t CResourceTable::FrameStoreSpan(uint64_t mask, int32_t& lowest) const {
    const uint64_t stores = UnitsOfKind(kKindFrameStore, mask);
    lowest = stores == 0 ? -1 : std::countr_zero(stores);
    return stores == 0 ? 0 : static_cast<uint32_t>(std::bit_width(stores >> lowest));
}
