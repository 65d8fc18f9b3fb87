/*
 * Holds the connections, audio system and mark that builders record in a widget, until
 * ApplyToDevice passes a used widget on to the Configure of its class. Reading and connecting an
 * input both go through SlotOfIndex, so an index means the same slot to either.
 */
#include "filter/route/widget.h"

#include <algorithm>

#include "filter/route/route_card.h"

namespace {

constexpr bool CarriesAudio(WidgetKind kind) {
    return kind == kKindSdiOutput || kind == kKindSdiMonitor || kind == kKindHdmiOutput ||
           kind == kKindAnalogAudioOutput || kind == kKindAesOutput;
}

}  // namespace

InputSlot CWidget::GetInputSlot(uint32_t index) const {
    const auto slot = SlotOfIndex(index);
    if (!slot) return {};
    // A slot beyond the layout's inputs still yields its recorded source, but with an invalid
    // input: slot 1 of a plain SDI output is such a case.
    return {*slot < GetInputSlotCount() ? layout.inputs.begin()[*slot] : ZYL4_INPUT_CROSSPOINT_INVALID, sources[*slot]};
}

void CWidget::ConnectInput(uint32_t index, ZYL4OutputXptCode source) {
    const auto slot = SlotOfIndex(index);
    if (slot && !IsNull()) sources[*slot] = source;
}

ZYL4OutputXptCode CWidget::GetOutputCrosspoint(uint32_t index) const {
    return index < GetOutputCount() ? layout.outputs.begin()[index] : ZYL4_XptBlack;
}

void CWidget::SetUserMark(bool marked) {
    if (!IsNull()) userMark = marked;
}

void CWidget::SetOutputMode(ZYL4AudioSystemCode audioSystem) {
    if (!IsNull() && CarriesAudio(Kind())) outputMode = audioSystem;
}

bool CWidget::IsUnused() const {
    return !userMark && outputMode == ZYL4_AUDIOSYSTEM_INVALID &&
           std::ranges::all_of(sources, [](ZYL4OutputXptCode source) { return source == ZYL4_XptBlack; });
}

void CWidget::ResetUse() {
    if (IsNull()) return;
    sources.fill(ZYL4_XptBlack);
    outputMode = ZYL4_AUDIOSYSTEM_INVALID;
    userMark = false;
}

bool CWidget::ApplyToDevice(CRouteCard* card, const QORRouteContext& context, bool firstUser) const {
    if (!card || !card->IsDeviceOpen()) return false;
    return IsUnused() || Configure(*card, context, firstUser);
}

// A plain SDI output has a second slot too: a connection there makes the output used, and goes no further.
std::optional<uint32_t> CWidget::SlotOfIndex(uint32_t index) const {
    switch (Kind()) {
        case kKindFrameStore:
        case kKindCsc:
        case kKindTsiMux:
        case kKindSdiOutput:
        // Every index above 0 lands in slot 1, so connecting index 3 replaces what index 1 had.
        case kKindSdiMonitor: return std::min(index, 1u);
        case kKindAnalogVideoOutput:
        case kKindDvConverter: return 0;
        // An HDMI output with one input therefore drops indices 1 to 3.
        default: return index < GetInputSlotCount() ? std::optional(index) : std::nullopt;
    }
}
