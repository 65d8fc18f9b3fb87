// Interrupts and events by channel, and the waits for a vertical or a field.

#include "card/card.h"
#include "card/channel_registers.h"
#include "regdb/fields/status_fields.h"

namespace {

constexpr uint32_t kVerticalTimeoutMs = 50;

constexpr PerChannel<ZYL4EventType> kOutputVerticals{eOutput1, eOutput2, eOutput3, eOutput4,
                                                     eOutput5, eOutput6, eOutput7, eOutput8};
constexpr PerChannel<ZYL4EventType> kInputVerticals{eInput1, eInput2, eInput3, eInput4,
                                                    eInput5, eInput6, eInput7, eInput8};

// The field that each channel is in.
constexpr PerChannel<RegisterField> FieldIdsOf(const PerChannel<VerticalStatusBits>& ports) {
    PerChannel<RegisterField> fields;
    for (size_t i = 0; i < ports.size(); ++i) fields[i] = ports[i].fieldId;
    return fields;
}

constexpr PerChannel<RegisterField> kOutputFieldIds = FieldIdsOf(kOutputVerticalStatus);
constexpr PerChannel<RegisterField> kInputFieldIds = FieldIdsOf(kInputVerticalStatus);

// A bad channel gives a number that is no event type, and so is refused like one.
constexpr auto kNoEventType = static_cast<ZYL4EventType>(kEventTypeCount);

ZYL4EventType OutputVertical(ZYL4ChannelCode channel) {
    return IsValidChannel(channel) ? kOutputVerticals[channel] : kNoEventType;
}

ZYL4EventType InputVertical(ZYL4ChannelCode channel) {
    return IsValidChannel(channel) ? kInputVerticals[channel] : kNoEventType;
}

bool IsVertical(ZYL4EventType type) {
    for (uint32_t channel = 0; channel < kChannelCount; ++channel) {
        if (type == kOutputVerticals[channel] || type == kInputVerticals[channel]) return true;
    }
    return false;
}

}  // namespace

bool CZYL4Card::EnableInterruptType(ZYL4EventType type) {
    return IsValidEventType(type) && ConfigureInterrupt(/*enable=*/true, type);
}

bool CZYL4Card::DisableInterruptType(ZYL4EventType type) {
    return IsValidEventType(type) && (IsVertical(type) || ConfigureInterrupt(/*enable=*/false, type));
}

bool CZYL4Card::EnableOutputVerticalIrq(ZYL4ChannelCode channel) {
    return EnableInterruptType(OutputVertical(channel));
}

bool CZYL4Card::EnableInputVerticalIrq(ZYL4ChannelCode channel) { return EnableInterruptType(InputVertical(channel)); }

bool CZYL4Card::DisableOutputVerticalIrq(ZYL4ChannelCode channel) {
    return DisableInterruptType(OutputVertical(channel));
}

bool CZYL4Card::DisableInputVerticalIrq(ZYL4ChannelCode channel) {
    return DisableInterruptType(InputVertical(channel));
}

bool CZYL4Card::ReadVideoInterruptControls(uint32_t& control1, uint32_t& control2) const {
    return ReadRegister(kRegVidIntControl, control1) && ReadRegister(kRegVidIntControl2, control2);
}

bool CZYL4Card::StartSubscription(ZYL4EventType type) {
    return IsValidEventType(type) && ConfigureSubscription(/*subscribe=*/true, type, eventHandles[type]);
}

bool CZYL4Card::StopSubscription(ZYL4EventType type) {
    return IsValidEventType(type) && ConfigureSubscription(/*subscribe=*/false, type, eventHandles[type]);
}

bool CZYL4Card::StartOutputVerticalSubscription(ZYL4ChannelCode channel) {
    return StartSubscription(OutputVertical(channel));
}

bool CZYL4Card::StartInputVerticalSubscription(ZYL4ChannelCode channel) {
    return StartSubscription(InputVertical(channel));
}

bool CZYL4Card::StopOutputVerticalSubscription(ZYL4ChannelCode channel) {
    return StopSubscription(OutputVertical(channel));
}

bool CZYL4Card::StopInputVerticalSubscription(ZYL4ChannelCode channel) {
    return StopSubscription(InputVertical(channel));
}

bool CZYL4Card::GetOutputVerticalInterruptCount(uint32_t& count, ZYL4ChannelCode channel) {
    count = 0;
    return IsValidChannel(channel) && getInterruptCount(OutputVertical(channel), count);
}

bool CZYL4Card::GetInputVerticalInterruptCount(uint32_t& count, ZYL4ChannelCode channel) {
    count = 0;
    return IsValidChannel(channel) && getInterruptCount(InputVertical(channel), count);
}

bool CZYL4Card::GetEventCount(ZYL4EventType type, uint32_t& count) const {
    count = 0;
    if (!IsValidEventType(type)) return false;
    count = eventCounters[type];
    return true;
}

bool CZYL4Card::GetOutputVerticalEventCount(uint32_t& count, ZYL4ChannelCode channel) const {
    return GetEventCount(OutputVertical(channel), count);
}

bool CZYL4Card::GetInputVerticalEventCount(uint32_t& count, ZYL4ChannelCode channel) const {
    return GetEventCount(InputVertical(channel), count);
}

bool CZYL4Card::SetEventCount(ZYL4EventType type, uint32_t count) {
    if (!IsValidEventType(type)) return false;
    eventCounters[type] = count;
    return true;
}

bool CZYL4Card::SetOutputVerticalEventCount(uint32_t count, ZYL4ChannelCode channel) {
    return SetEventCount(OutputVertical(channel), count);
}

bool CZYL4Card::SetInputVerticalEventCount(uint32_t count, ZYL4ChannelCode channel) {
    return SetEventCount(InputVertical(channel), count);
}

bool CZYL4Card::AwaitOutputVerticals(ZYL4ChannelCode channel, uint16_t count) {
    return IsValidChannel(channel) && AwaitVerticals(kOutputVerticals[channel], count);
}

bool CZYL4Card::AwaitInputVerticals(ZYL4ChannelCode channel, uint16_t count) {
    return IsValidChannel(channel) && AwaitVerticals(kInputVerticals[channel], count);
}

bool CZYL4Card::AwaitOutputField(uint32_t fieldId, ZYL4ChannelCode channel) {
    return IsValidChannel(channel) && AwaitField(kOutputVerticals[channel], kOutputFieldIds[channel], fieldId);
}

bool CZYL4Card::AwaitInputField(uint32_t fieldId, ZYL4ChannelCode channel) {
    return IsValidChannel(channel) && AwaitField(kInputVerticals[channel], kInputFieldIds[channel], fieldId);
}

bool CZYL4Card::AwaitVerticals(ZYL4EventType type, uint16_t count) {
    for (uint16_t waited = 0; waited < count; ++waited) {
        if (!WaitForInterruptEvent(type, kVerticalTimeoutMs)) return false;
    }
    return count > 0;
}

bool CZYL4Card::AwaitField(ZYL4EventType type, const RegisterField& fieldIdBit, uint32_t fieldId) {
    const bool arrived = AwaitVerticals(type, 1);
    return ReadFieldOr(fieldIdBit, 0u) == fieldId ? arrived : AwaitVerticals(type, 1);
}
