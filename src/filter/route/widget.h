// A widget: one piece of the card's signal path as an output route sees it.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "filter/route/widget_kinds.h"
#include "foundation/codes/audio_codes.h"
#include "foundation/codes/crosspoint_codes.h"

class CRouteCard;
struct QORRouteContext;

// The facts of one piece of hardware. The lists point into constant tables.
struct WidgetLayout {
    WidgetKind kind;
    uint32_t index;  // the instance within its kind
    uint32_t widgetID;
    std::initializer_list<ZYL4InputXptCode> inputs;
    std::initializer_list<ZYL4OutputXptCode> outputs;
};

struct InputSlot {
    ZYL4InputXptCode input = ZYL4_INPUT_CROSSPOINT_INVALID;
    ZYL4OutputXptCode source = ZYL4_XptBlack;  // black: not connected
};

// Records what a builder wants of the hardware; only ApplyToDevice touches the card. A widget whose ID is kNullWidgetId
// stands in for hardware that the card lacks: it ignores every change, so threads may share it.
class CWidget {
public:
    explicit CWidget(const WidgetLayout& layout) : layout(layout) {}
    virtual ~CWidget() = default;

    WidgetKind Kind() const { return layout.kind; }
    uint32_t Index() const { return layout.index; }
    uint32_t WidgetID() const { return layout.widgetID; }
    bool IsNull() const { return layout.widgetID == kNullWidgetId; }

    // Only the slots below the count reach the card.
    uint32_t GetInputSlotCount() const { return layout.inputs.size(); }
    InputSlot GetInputSlot(uint32_t index) const;
    void ConnectInput(uint32_t index, ZYL4OutputXptCode source);

    uint32_t GetOutputCount() const { return layout.outputs.size(); }
    // Black for an index beyond the count.
    ZYL4OutputXptCode GetOutputCrosspoint(uint32_t index) const;

    // Makes the widget part of the route although nothing feeds it.
    void SetUserMark(bool marked);
    // The audio system that an output carries. Widgets that carry no audio ignore it.
    void SetOutputMode(ZYL4AudioSystemCode audioSystem);
    ZYL4AudioSystemCode GetOutputMode() const { return outputMode; }

    // No connection, no audio and no mark.
    bool IsUnused() const;
    void ResetUse();

    // False unless the card is open; an unused widget then succeeds without touching it. `firstUser` says that no other
    // instance holds anything on the card, so that timing which the channels share may change.
    bool ApplyToDevice(CRouteCard* card, const QORRouteContext& context, bool firstUser) const;

protected:
    // Sets up the hardware of a used widget on an open card. Much of it needs nothing but its connections.
    virtual bool Configure(CRouteCard&, const QORRouteContext&, bool /*firstUser*/) const { return true; }

private:
    static constexpr uint32_t kMaxInputSlots = 4;

    std::optional<uint32_t> SlotOfIndex(uint32_t index) const;

    WidgetLayout layout;
    std::array<ZYL4OutputXptCode, kMaxInputSlots> sources{};
    ZYL4AudioSystemCode outputMode = ZYL4_AUDIOSYSTEM_INVALID;
    bool userMark = false;
};
