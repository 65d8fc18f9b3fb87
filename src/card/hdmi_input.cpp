// The status and controls of the HDMI inputs.
#include <optional>

#include "card/card.h"
#include "foundation/models/capabilities.h"
#include "regdb/register_numbers.h"

namespace {

struct InputRegisters {
    uint32_t status;
    uint32_t control;
};

constexpr InputRegisters kSingleInput{kRegHDMIInputStatus, kRegHDMIInputControl};
constexpr std::array<InputRegisters, 4> kFourInputs{{{7445, 7446}, {9493, 9494}, {11283, 11284}, {12307, 12308}}};

// In any input's status register.
constexpr unsigned kLockedBit = 0;
constexpr unsigned kStableBit = 1;
constexpr unsigned kRgbBit = 2;
constexpr unsigned k10BitBit = 3;
constexpr unsigned kDviBit = 27;

// In any input's control register.
constexpr unsigned kAviFullRangeBit = 31;

constexpr RegisterField kStatusBit10 = RegisterBit(kRegHDMIInputStatus, 10);
constexpr RegisterField kStatusBit11 = RegisterBit(kRegHDMIInputStatus, 11);
constexpr RegisterField kTwoChannelAudio = RegisterBit(kRegHDMIInputStatus, 12);
constexpr RegisterField kEightChannelAudioOff = RegisterBit(kRegHDMIInputControl, 4);
constexpr RegisterField kAudioOptions = RegisterBits(kRegHDMIInputControl, 4, 5);
constexpr RegisterField kRgbRange = RegisterBit(kRegHDMIInputControl, 28);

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
    locked = Bit(status, kLockedBit) && (!mustBeStable || Bit(status, kStableBit));
    return true;
}

bool CZYL4Card::GetHdmiInProtocol(uint32_t& protocol, uint32_t input) const {
    protocol = kHdmiProtocolUnknown;
    uint32_t status = 0;
    if (!ReadHdmiInStatus(status, input)) return false;
    protocol = Bit(status, kDviBit) ? kHdmiProtocolDvi : kHdmiProtocolHdmi;
    return true;
}

bool CZYL4Card::GetHdmiInBitDepth(uint32_t& depth, uint32_t input) const {
    depth = kHdmiBitDepthUnknown;
    uint32_t status = 0;
    if (!ReadHdmiInStatus(status, input)) return false;
    depth = Bit(status, k10BitBit) ? kHdmiBitDepth10 : kHdmiBitDepth8;
    return true;
}

bool CZYL4Card::GetHdmiInColorSpace(uint32_t& colorMode, uint32_t input) const {
    const auto registers = FindRegisters(*this, input);
    return registers && ReadField(RegisterBit(registers->status, kRgbBit), colorMode);
}

bool CZYL4Card::GetHdmiInAviFullRange(uint32_t& range, uint32_t input) const {
    const auto registers = FindRegisters(*this, input);
    return registers && ReadField(RegisterBit(registers->control, kAviFullRangeBit), range);
}

bool CZYL4Card::HdmiInCodeIsThreeOrMore(uint32_t code, uint32_t input) const {
    return HasInput(*this, input) && code >= 3;
}

bool CZYL4Card::SetHdmiInRgbRange(uint32_t range, uint32_t input) {
    return IsFirstInput(*this, input) && WriteField(kRgbRange, range);
}

bool CZYL4Card::GetHdmiInRgbRange(uint32_t& range, uint32_t input) const {
    return IsFirstInput(*this, input) && ReadField(kRgbRange, range);
}

bool CZYL4Card::GetHdmiInAudioChannels(uint32_t& channels, uint32_t input) const {
    if (input != 0) return false;
    channels = kHdmiAudioChannelsUnknown;
    bool twoChannels = false;
    if (!ReadField(kTwoChannelAudio, twoChannels)) return false;
    channels = twoChannels ? kHdmiAudio2Channels : kHdmiAudio8Channels;
    return true;
}

bool CZYL4Card::SetHdmiInAudioOptions(uint32_t options, uint32_t input) {
    return IsFirstInput(*this, input) && WriteField(kAudioOptions, options);
}

bool CZYL4Card::GetHdmiInAudioOptions(uint32_t& options, uint32_t input) const {
    return IsFirstInput(*this, input) && ReadField(kAudioOptions, options);
}

bool CZYL4Card::SetHdmiIn8ChannelAudio(bool enable, uint32_t input) {
    return input == 0 && WriteField(kEightChannelAudioOff, !enable);
}

bool CZYL4Card::GetHdmiIn8ChannelAudio(bool& enabled, uint32_t input) const {
    return input == 0 && ReadInvertedFlag(kEightChannelAudioOff, enabled);
}

bool CZYL4Card::GetHdmiInStatusBit10(uint32_t& value) const {
    return HasHdmiOutput() && ReadField(kStatusBit10, value);
}

bool CZYL4Card::GetHdmiInStatusBit11(uint32_t& value) const {
    return HasHdmiOutput() && ReadField(kStatusBit11, value);
}
