// The kinds of card hardware that routes use and instances reserve, and the unit of each that a widget ID stands for.
#pragma once

#include <cstdint>
#include <span>

#include "foundation/codes/widget_codes.h"
#include "foundation/models/device_id.h"

enum WidgetKind : uint32_t {
    kKindFrameStore = 0,
    kKindCsc = 1,
    kKindTsiMux = 2,
    kKindSdiInput = 4,
    kKindSdiOutput = 5,
    kKindSdiMonitor = 6,
    kKindHdmiInput = 7,
    kKindHdmiOutput = 8,
    kKindAnalogVideoInput = 9,
    kKindAnalogVideoOutput = 10,
    kKindAnalogAudioInput = 12,
    kKindAnalogAudioOutput = 13,
    kKindAesInput = 14,
    kKindAesOutput = 15,
    kKindDvConverter = 16,
    kKind4KDownConverter = 17,
    kKindNone = 18,
};

// A widget ID is a ZYL4WidgetCode, or one of these for hardware that the card's routing does not know.
constexpr uint32_t kWidgetAnalogAudioIn = 111;
constexpr uint32_t kWidgetAnalogAudioOut = 112;
constexpr uint32_t kWidgetAesIn = 113;
constexpr uint32_t kWidgetAesOut = 114;
constexpr uint32_t kWidgetIdCount = 115;
constexpr uint32_t kNullWidgetId = kWidgetIdCount;

// The generations of one connector are different widgets but the same unit.
struct WidgetUnit {
    WidgetKind kind;
    uint32_t widgetID;
    uint32_t unit;
};

std::span<const WidgetUnit> WidgetUnitTable();

// Null for an ID that is not in the table.
const WidgetUnit* FindWidgetUnit(uint32_t widgetID);

uint32_t CountOfTsiMuxes(ZYL4DeviceID device);
