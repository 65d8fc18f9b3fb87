// What the card can do, from the model tables and a few registers.

#include "foundation/models/capabilities.h"

#include <optional>

#include "card/card.h"
#include "regdb/fields/control_fields.h"
#include "regdb/register_numbers.h"

namespace {

// Goes with a false answer from FindCapabilityRegister. The two queries test that answer first, so
// they do not use these numbers as a register, mask or shift.
constexpr ZYL4RegisterAccess kNoCapabilityRegister{~0u, ~0u, ~0u, ~0u};

// Makes one switch case from a row of a selector list. `value` goes unused because the case label
// is the enumerator itself, and `device` is not an argument: it must be in scope under that name
// wherever the macro is expanded.
#define TARVEX_CAPABILITY_CASE(name, value, answer) \
    case name: return answer(device);

// The switch has no default, so a selector outside the list falls through to the empty optional.
// That keeps an unknown selector apart from a known one whose answer is false.
std::optional<bool> ModelAnswer(ZYL4CapFlagCode selector, ZYL4DeviceID device) {
    switch (selector) { ZYL4_CAP_FLAG_CODES(TARVEX_CAPABILITY_CASE) }
    return std::nullopt;
}

// Chosen over the version above by the selector's type alone. A known selector with a count of 0
// gives an optional that holds 0, not an empty one.
std::optional<uint32_t> ModelAnswer(ZYL4CapCountCode selector, ZYL4DeviceID device) {
    switch (selector) { ZYL4_CAP_COUNT_CODES(TARVEX_CAPABILITY_CASE) }
    return std::nullopt;
}

#undef TARVEX_CAPABILITY_CASE

}  // namespace

bool CZYL4Card::HasFormatFor(ZYL4FrameRateCode rate, ZYL4GeometryCode geometry, ZYL4StandardCode standard) const {
    return DeviceSupportsRateGeometryStandard(GetDeviceID(), rate, geometry, standard);
}

bool CZYL4Card::Has3GSDIOutput(uint16_t output) const { return ZYL4DeviceHas3GSDIOutput(GetDeviceID(), output); }

bool CZYL4Card::HasAnySDIInput(uint16_t input) const { return ZYL4DeviceHasAnySDIInput(GetDeviceID(), input); }

bool CZYL4Card::HasWidget(ZYL4WidgetCode widget) const { return ZYL4DeviceHasWidget(GetDeviceID(), widget); }

bool CZYL4Card::HasInputConnector(ZYL4InputConnectorCode connector) const {
    return ZYL4DeviceHasInputConnector(GetDeviceID(), connector);
}

bool CZYL4Card::AcceptsVideoFormat(ZYL4VideoFormatCode format) const {
    return ZYL4DeviceAcceptsVideoFormat(GetDeviceID(), format);
}

bool CZYL4Card::AcceptsPixelFormat(ZYL4FbfCode pixelFormat) const {
    return ZYL4DeviceAcceptsPixelFormat(GetDeviceID(), pixelFormat);
}

bool CZYL4Card::AcceptsConverterMode(ZYL4ConverterModeCode mode) const {
    return ZYL4DeviceAcceptsConverterMode(GetDeviceID(), mode);
}

bool CZYL4Card::AcceptsKeyerMode(ZYL4KeyerModeCode mode) const {
    return ZYL4DeviceAcceptsKeyerMode(GetDeviceID(), mode);
}

uint32_t CZYL4Card::GetBaseFrameBytes() const { return ZYL4DeviceBaseFrameBytes(GetDeviceID()); }

uint32_t CZYL4Card::GetFrameCount() const { return ZYL4DeviceCountOfFrames(GetDeviceID()); }

uint32_t CZYL4Card::GetFrameCountLessAudio() const { return ZYL4DeviceFrameCountLessAudio(GetDeviceID()); }

uint32_t CZYL4Card::GetFrameCountLessTwo() const { return ZYL4DeviceFrameCountLessTwo(GetDeviceID()); }

uint32_t CZYL4Card::GetFrameBytesFor(ZYL4GeometryCode geometry, ZYL4FbfCode pixelFormat) const {
    return ZYL4DeviceFrameBytesFor(GetDeviceID(), geometry, pixelFormat);
}

uint32_t CZYL4Card::GetFrameCountFor(ZYL4GeometryCode geometry, ZYL4FbfCode pixelFormat) const {
    return ZYL4DeviceCountOfFramesFor(GetDeviceID(), geometry, pixelFormat);
}

uint32_t CZYL4Card::GetFrameCountForLessOne(ZYL4GeometryCode geometry, ZYL4FbfCode pixelFormat) const {
    return ZYL4DeviceFrameCountForLessOne(GetDeviceID(), geometry, pixelFormat);
}

uint32_t CZYL4Card::GetFrameCountForLessTwo(ZYL4GeometryCode geometry, ZYL4FbfCode pixelFormat) const {
    return ZYL4DeviceFrameCountForLessTwo(GetDeviceID(), geometry, pixelFormat);
}

// Asks a register, not the model tables. IsFieldSet falls back to false, so a failed read counts
// as no mixer.
bool CZYL4Card::IsAudioMixerPresent() const { return IsFieldSet(kGlobal2AudioMixerPresent); }

bool CZYL4Card::IsHdmiDeviceWithoutMixer() const {
    const ZYL4DeviceID device = GetDeviceID();
    const bool hasHdmi = ZYL4DeviceCountOfHDMIIn(device) > 0 || ZYL4DeviceCountOfHDMIOut(device) > 0;
    // The mixer register is read last, and so not at all for a model without HDMI or for the
    // excluded one. On other HDMI models a failed read makes this true.
    return hasHdmi && device != DEVICE_ID_10767400 && !IsAudioMixerPresent();
}

bool CZYL4Card::IsOemVariant() const { return IsFieldSet(kGlobal2PartnerProduct); }

bool CZYL4Card::QueryBoolCapability(ZYL4CapFlagCode selector, bool& answer) const {
    // Cleared first because ReadRegisterInto leaves its argument alone when the read fails.
    answer = false;
    // Once an override names a field, the register decides: a failed read is returned as a failure
    // and the model tables are not tried.
    if (ZYL4RegisterAccess field; FindCapabilityRegister(selector, field)) {
        return ReadRegisterInto(field.registerNumber, answer, field.mask, field.shift);
    }
    const std::optional<bool> flag = ModelAnswer(selector, GetDeviceID());
    answer = flag.value_or(false);
    // Selector 23 is reserved but listed, so it succeeds with false; 48 is not listed, so it fails
    // with false.
    return flag.has_value();
}

bool CZYL4Card::QueryNumericCapability(ZYL4CapCountCode selector, uint32_t& answer) const {
    answer = 0;
    if (ZYL4RegisterAccess field; FindCapabilityRegister(selector, field)) {
        // This returns before the mixer is added below, so an override that answers
        // kCapCountAudioSystems must include the mixer in its own number.
        return ReadRegisterInto(field.registerNumber, answer, field.mask, field.shift);
    }
    const std::optional<uint32_t> count = ModelAnswer(selector, GetDeviceID());
    answer = count.value_or(0);
    // The audio mixer counts as one more audio system.
    if (selector == kCapCountAudioSystems && IsAudioMixerPresent()) ++answer;
    return count.has_value();
}

// This base version claims no selector, which leaves all answers to ModelAnswer.
bool CZYL4Card::FindCapabilityRegister(ZYL4CapFlagCode /*selector*/, ZYL4RegisterAccess& field) const {
    field = kNoCapabilityRegister;
    return false;
}

bool CZYL4Card::FindCapabilityRegister(ZYL4CapCountCode /*selector*/, ZYL4RegisterAccess& field) const {
    field = kNoCapabilityRegister;
    return false;
}
