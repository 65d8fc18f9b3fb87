// The status and controls of the HDMI inputs.
#include <optional>

#include "card/card.h"
#include "foundation/models/capabilities.h"
#include "regdb/fields/hdmi_fields.h"

namespace {

struct InputRegisters {
    uint32_t status;
    uint32_t control;
};

constexpr InputRegisters kSingleInput{kRegHDMIInputStatus, kRegHDMIInputControl};
constexpr std::array<InputRegisters, 4> kFourInputs{{
    {kHdmiInputBlocks[0] + kHdmiInput1And2StatusOffset, kHdmiInputBlocks[0] + kHdmiInput1And2ControlOffset},
    {kHdmiInputBlocks[1] + kHdmiInput1And2StatusOffset, kHdmiInputBlocks[1] + kHdmiInput1And2ControlOffset},
    {kHdmiInputBlocks[2] + kHdmiInput3And4StatusOffset, kHdmiInputBlocks[2] + kHdmiInput3And4ControlOffset},
    {kHdmiInputBlocks[3] + kHdmiInput3And4StatusOffset, kHdmiInputBlocks[3] + kHdmiInput3And4ControlOffset},
}};

bool HasInput(const CZYL4Card& card, uint32_t input) { return input < ZYL4DeviceCountOfHDMIIn(card.OpenedDeviceID()); }

bool IsFirstInput(const CZYL4Card& card, uint32_t input) { return input == 0 && HasInput(card, input); }

// A card with a single input answers for any index.
std::optional<InputRegisters> FindRegisters(const CZYL4Card& card, uint32_t input) {
    const uint32_t inputCount = ZYL4DeviceCountOfHDMIIn(card.OpenedDeviceID());
    if (inputCount == 1) return kSingleInput;
    if (input < inputCount && input < kFourInputs.size()) return kFourInputs[input];
    return std::nullopt;
}

}  // namespace

bool CZYL4Card::GetHdmiInStatusRegister(uint32_t& registerNumber, uint32_t input) const {
    registerNumber = 0;
    const auto registers = FindRegisters(*this, input);
    if (!registers || !HasInput(*this, input)) return false;
    registerNumber = registers->status;
    return true;
}

bool CZYL4Card::ReadHdmiInStatus(uint32_t& status, uint32_t input) const {
    uint32_t registerNumber = 0;
    return GetHdmiInStatusRegister(registerNumber, input) && ReadRegister(registerNumber, status);
}

bool CZYL4Card::GetHdmiInLocked(bool& locked, uint32_t input) const {
    locked = false;
    uint32_t status = 0;
    if (!ReadHdmiInStatus(status, input)) return false;
    const bool mustBeStable = _boardID == DEVICE_ID_10266401;
    locked = kHdmiInLocked.ValueIn(status) != 0 && (!mustBeStable || kHdmiInStable.ValueIn(status) != 0);
    return true;
}

bool CZYL4Card::GetHdmiInProtocol(uint32_t& protocol, uint32_t input) const {
    protocol = kHdmiProtocolUnknown;
    uint32_t status = 0;
    if (!ReadHdmiInStatus(status, input)) return false;
    protocol = kHdmiInDvi.ValueIn(status) != 0 ? kHdmiProtocolDvi : kHdmiProtocolHdmi;
    return true;
}

bool CZYL4Card::GetHdmiInBitDepth(uint32_t& depth, uint32_t input) const {
    depth = kHdmiBitDepthUnknown;
    uint32_t status = 0;
    if (!ReadHdmiInStatus(status, input)) return false;
    depth = kHdmiIn10Bit.ValueIn(status) != 0 ? kHdmiBitDepth10 : kHdmiBitDepth8;
    return true;
}

bool CZYL4Card::GetHdmiInColorSpace(uint32_t& colorMode, uint32_t input) const {
    const auto registers = FindRegisters(*this, input);
    return registers && ReadField(kHdmiInRgb.In(registers->status), colorMode);
}

bool CZYL4Card::GetHdmiInAviFullRange(uint32_t& range, uint32_t input) const {
    const auto registers = FindRegisters(*this, input);
    return registers && ReadField(kHdmiInAviFullRange.In(registers->control), range);
}

bool CZYL4Card::HdmiInCodeIsThreeOrMore(uint32_t code, uint32_t input) const {
    return HasInput(*this, input) && code >= 3;
}

bool CZYL4Card::SetHdmiInRgbRange(uint32_t range, uint32_t input) {
    return IsFirstInput(*this, input) && WriteField(kHdmiInRgbFullRange, range);
}

bool CZYL4Card::GetHdmiInRgbRange(uint32_t& range, uint32_t input) const {
    return IsFirstInput(*this, input) && ReadField(kHdmiInRgbFullRange, range);
}

bool CZYL4Card::GetHdmiInAudioChannels(uint32_t& channels, uint32_t input) const {
    if (input != 0) return false;
    channels = kHdmiAudioChannelsUnknown;
    bool twoChannels = false;
    if (!ReadField(kHdmiInTwoAudioChannels, twoChannels)) return false;
    channels = twoChannels ? kHdmiAudio2Channels : kHdmiAudio8Channels;
    return true;
}

bool CZYL4Card::SetHdmiInAudioOptions(uint32_t options, uint32_t input) {
    return IsFirstInput(*this, input) && WriteField(kHdmiInAudioOptions, options);
}

bool CZYL4Card::GetHdmiInAudioOptions(uint32_t& options, uint32_t input) const {
    return IsFirstInput(*this, input) && ReadField(kHdmiInAudioOptions, options);
}

bool CZYL4Card::SetHdmiIn8ChannelAudio(bool enable, uint32_t input) {
    return input == 0 && WriteField(kHdmiInEightChannelAudioOff, !enable);
}

bool CZYL4Card::GetHdmiIn8ChannelAudio(bool& enabled, uint32_t input) const {
    return input == 0 && ReadInvertedFlag(kHdmiInEightChannelAudioOff, enabled);
}

bool CZYL4Card::GetHdmiInStatusBit10(uint32_t& value) const {
    return HasHdmiOutput() && ReadField(kHdmiInStatusBit10, value);
}

bool CZYL4Card::GetHdmiInStatusBit11(uint32_t& value) const {
    return HasHdmiOutput() && ReadField(kHdmiInStatusBit11, value);
}
