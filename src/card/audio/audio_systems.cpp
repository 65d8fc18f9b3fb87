// The audio systems: their settings, their buffers, and starting and stopping them.
#include "card/audio/audio_registers.h"
#include "card/card.h"
#include "foundation/models/capabilities.h"
#include "regdb/fields/audio_fields.h"
#include "regdb/fields/control_fields.h"

namespace {

constexpr auto kCaptureEnable = OnEach(kAudioControlRegisters, kAudioCaptureEnable);
constexpr auto kIpControlBit = OnEach(kAudioControlRegisters, kAudioIpControl);
constexpr auto kLoopback = OnEach(kAudioControlRegisters, kAudioLoopback);
constexpr auto kInputReset = OnEach(kAudioControlRegisters, kAudioInputReset);
constexpr auto kOutputReset = OnEach(kAudioControlRegisters, kAudioOutputReset);
constexpr auto kOutputPause = OnEach(kAudioControlRegisters, kAudioOutputPause);
constexpr auto kEightChannels = OnEach(kAudioControlRegisters, kAudioEightChannels);
constexpr auto kSampleRate = OnEach(kAudioControlRegisters, kAudio96kHz);
constexpr auto kRateConverterDisabled = OnEach(kAudioControlRegisters, kAudioRateConverterDisabled);
constexpr auto kSixteenChannels = OnEach(kAudioControlRegisters, kAudioSixteenChannels);  // overrides kEightChannels
constexpr auto kControlBits29To30 = OnEach(kAudioControlRegisters, kAudioControlBits29To30);
constexpr auto kBufferSize = OnEach(kAudioControlRegisters, kAudioBufferIs4MB);

constexpr auto kSourceSelect = WholeRegisters(kAudioSourceRegisters);

constexpr auto kLastOutAddress = WholeRegisters(kAudioLastOutRegisters);
constexpr auto kLastInAddress = WholeRegisters(kAudioLastInRegisters);

constexpr auto kCaptureDelay = OnEach(kAudioDelayRegisters, kAudioCaptureDelay);
constexpr auto kPlayoutDelay = OnEach(kAudioDelayRegisters, kAudioPlayoutDelay);

struct BufferExtent {
    uint32_t size;
    uint32_t limit;
};

// By the buffer-size bit.
constexpr std::array<BufferExtent, 2> kBufferExtents{{{0x100000, 0xFF000}, {0x400000, 0x3FC000}}};

bool ReadBufferExtent(const CZYL4Card& card, ZYL4AudioSystemCode audioSystem, uint32_t BufferExtent::*which,
                      uint32_t& bytes) {
    bool large = false;
    if (!card.ReadField(kBufferSize, audioSystem, large)) return false;
    bytes = kBufferExtents[large ? kAudioBuffer4MB : kAudioBuffer1MB].*which;
    return true;
}

}  // namespace

bool CZYL4Card::HasAudioSystem(ZYL4AudioSystemCode audioSystem, uint32_t mixerSystems) const {
    if (!IsValidAudioSystem(audioSystem)) return false;
    const uint32_t modelSystems = ZYL4DeviceCountOfAudioSystems(_boardID);
    return audioSystem < modelSystems || (audioSystem < modelSystems + mixerSystems && IsAudioMixerPresent());
}

bool CZYL4Card::HasAudioDelay(ZYL4AudioSystemCode audioSystem) const {
    return ZYL4DeviceOffersAudioDelay(_boardID) && HasAudioSystem(audioSystem);
}

bool CZYL4Card::SetAudioChannelCount(uint32_t channelCount, ZYL4AudioSystemCode audioSystem) {
    if (channelCount == 16) return WriteField(kSixteenChannels, audioSystem, true);
    if (channelCount != 6 && channelCount != 8) return false;
    return AllSucceeded(
        {WriteField(kSixteenChannels, audioSystem, false), WriteField(kEightChannels, audioSystem, channelCount == 8)});
}

bool CZYL4Card::GetAudioChannelCount(uint32_t& channelCount, ZYL4AudioSystemCode audioSystem) const {
    bool sixteen = false;
    if (!ReadField(kSixteenChannels, audioSystem, sixteen)) return false;
    if (sixteen) {
        channelCount = 16;
        return true;
    }

    bool eight = false;
    if (!ReadField(kEightChannels, audioSystem, eight)) return false;
    channelCount = eight ? 8 : 6;
    return true;
}

bool CZYL4Card::SetAudioRateBit(ZYL4AudioRateCode rate, ZYL4AudioSystemCode audioSystem) {
    return WriteField(kSampleRate, audioSystem, rate);
}

bool CZYL4Card::GetAudioRateBit(ZYL4AudioRateCode& rate, ZYL4AudioSystemCode audioSystem) const {
    return ReadField(kSampleRate, audioSystem, rate);
}

bool CZYL4Card::EnableAudioLoopback(uint32_t loopback, ZYL4AudioSystemCode audioSystem) {
    if (loopback > kAudioLoopbackOn) return false;
    return AllSucceeded({loopback == kAudioLoopbackOff || SetEmbeddedAudioClock(kAudioClockReference, audioSystem),
                         WriteField(kLoopback, audioSystem, loopback)});
}

bool CZYL4Card::GetAudioLoopback(uint32_t& loopback, ZYL4AudioSystemCode audioSystem) const {
    loopback = kAudioLoopbackUnknown;
    return ReadField(kLoopback, audioSystem, loopback);
}

bool CZYL4Card::SetAesRateConverterDisabled(uint32_t disabled, ZYL4AudioSystemCode audioSystem) {
    return WriteField(kRateConverterDisabled, audioSystem, disabled);
}

bool CZYL4Card::GetAesRateConverterDisabled(uint32_t& disabled, ZYL4AudioSystemCode audioSystem) const {
    return ReadField(kRateConverterDisabled, audioSystem, disabled);
}

bool CZYL4Card::SetAudioControlBits29To30(uint32_t value, ZYL4AudioSystemCode audioSystem) {
    return WriteField(kControlBits29To30, audioSystem, value);
}

bool CZYL4Card::GetAudioControlBits29To30(uint32_t& value, ZYL4AudioSystemCode audioSystem) const {
    return ReadField(kControlBits29To30, audioSystem, value);
}

bool CZYL4Card::SetIpAudioControlBit(ZYL4AudioSystemCode audioSystem, bool set) {
    return ZYL4DeviceOffersIPVideo(_boardID) && HasAudioSystem(audioSystem) &&
           WriteField(kIpControlBit, audioSystem, set);
}

bool CZYL4Card::GetIpAudioControlBit(ZYL4AudioSystemCode audioSystem, bool& set) const {
    return ZYL4DeviceOffersIPVideo(_boardID) && HasAudioSystem(audioSystem) &&
           ReadField(kIpControlBit, audioSystem, set);
}

bool CZYL4Card::WriteAudioSourceRegister(uint32_t value, ZYL4AudioSystemCode audioSystem) {
    return WriteField(kSourceSelect, audioSystem, value);
}

bool CZYL4Card::ReadAudioSourceRegister(uint32_t& value, ZYL4AudioSystemCode audioSystem) const {
    return ReadField(kSourceSelect, audioSystem, value);
}

bool CZYL4Card::SetSuspendSystemAudio(bool suspend) { return WriteField({kVRegSuspendSystemAudio}, suspend); }

bool CZYL4Card::GetSuspendSystemAudio(bool& suspended) const { return ReadField({kVRegSuspendSystemAudio}, suspended); }

bool CZYL4Card::StartAudioOutput(ZYL4AudioSystemCode audioSystem) { return SetAudioOutputReset(audioSystem, false); }

bool CZYL4Card::StopAudioOutput(ZYL4AudioSystemCode audioSystem) { return SetAudioOutputReset(audioSystem, true); }

bool CZYL4Card::IsAudioOutputRunning(ZYL4AudioSystemCode audioSystem, bool& running) const {
    return HasAudioSystem(audioSystem) && ReadInvertedFlag(kOutputReset[audioSystem], running);
}

bool CZYL4Card::SetAudioOutputReset(ZYL4AudioSystemCode audioSystem, bool reset) {
    return HasAudioSystem(audioSystem) && WriteField(kOutputReset, audioSystem, reset);
}

bool CZYL4Card::GetAudioOutputReset(ZYL4AudioSystemCode audioSystem, bool& reset) const {
    return HasAudioSystem(audioSystem) && ReadField(kOutputReset, audioSystem, reset);
}

bool CZYL4Card::SetAudioOutputPause(ZYL4AudioSystemCode audioSystem, bool pause) {
    return HasAudioSystem(audioSystem) && WriteField(kOutputPause, audioSystem, pause);
}

bool CZYL4Card::GetAudioOutputPause(ZYL4AudioSystemCode audioSystem, bool& paused) const {
    return HasAudioSystem(audioSystem) && ReadField(kOutputPause, audioSystem, paused);
}

bool CZYL4Card::StartAudioInput(ZYL4AudioSystemCode audioSystem) { return SetAudioInputReset(audioSystem, false); }

bool CZYL4Card::StopAudioInput(ZYL4AudioSystemCode audioSystem) { return SetAudioInputReset(audioSystem, true); }

bool CZYL4Card::IsAudioInputRunning(ZYL4AudioSystemCode audioSystem, bool& running) const {
    return HasAudioSystem(audioSystem) && ReadInvertedFlag(kInputReset[audioSystem], running);
}

bool CZYL4Card::SetAudioInputReset(ZYL4AudioSystemCode audioSystem, bool reset) {
    return HasAudioSystem(audioSystem) && WriteField(kInputReset, audioSystem, reset);
}

bool CZYL4Card::GetAudioInputReset(ZYL4AudioSystemCode audioSystem, bool& reset) const {
    return HasAudioSystem(audioSystem) && ReadField(kInputReset, audioSystem, reset);
}

bool CZYL4Card::SetAudioCaptureEnable(ZYL4AudioSystemCode audioSystem, bool enable) {
    return HasAudioSystem(audioSystem) && WriteField(kCaptureEnable, audioSystem, enable);
}

bool CZYL4Card::GetAudioCaptureEnable(ZYL4AudioSystemCode audioSystem, bool& enabled) const {
    return HasAudioSystem(audioSystem) && ReadField(kCaptureEnable, audioSystem, enabled);
}

bool CZYL4Card::SetAudioPlayCaptureMode(ZYL4AudioSystemCode audioSystem, bool enable) {
    return HasAudioSystem(audioSystem) && WriteField(AudioPlayCaptureField(audioSystem), enable);
}

bool CZYL4Card::GetAudioPlayCaptureMode(ZYL4AudioSystemCode audioSystem, bool& enabled) const {
    return HasAudioSystem(audioSystem) && ReadField(AudioPlayCaptureField(audioSystem), enabled);
}

bool CZYL4Card::SetAudioCaptureDelay(ZYL4AudioSystemCode audioSystem, uint32_t delay) {
    return HasAudioDelay(audioSystem) && WriteField(kCaptureDelay, audioSystem, delay);
}

bool CZYL4Card::GetAudioCaptureDelay(ZYL4AudioSystemCode audioSystem, uint32_t& delay) const {
    return HasAudioDelay(audioSystem) && ReadField(kCaptureDelay, audioSystem, delay);
}

bool CZYL4Card::SetAudioPlayoutDelay(ZYL4AudioSystemCode audioSystem, uint32_t delay) {
    return HasAudioDelay(audioSystem) && WriteField(kPlayoutDelay, audioSystem, delay);
}

bool CZYL4Card::GetAudioPlayoutDelay(ZYL4AudioSystemCode audioSystem, uint32_t& delay) const {
    return HasAudioDelay(audioSystem) && ReadField(kPlayoutDelay, audioSystem, delay);
}

bool CZYL4Card::SetAudioBufferSizeBit(uint32_t size, ZYL4AudioSystemCode audioSystem) {
    if (size != kAudioBuffer4MB && ZYL4DeviceReservesAudioFrames(_boardID)) return false;
    return WriteField(kBufferSize, audioSystem, size);
}

bool CZYL4Card::GetAudioBufferSizeBit(uint32_t& size, ZYL4AudioSystemCode audioSystem) const {
    return ReadField(kBufferSize, audioSystem, size);
}

bool CZYL4Card::GetAudioBufferSizeBytes(uint32_t& bytes, ZYL4AudioSystemCode audioSystem) const {
    return ReadBufferExtent(*this, audioSystem, &BufferExtent::size, bytes);
}

bool CZYL4Card::GetAudioBufferLimit(uint32_t& bytes, ZYL4AudioSystemCode audioSystem) const {
    return ReadBufferExtent(*this, audioSystem, &BufferExtent::limit, bytes);
}

bool CZYL4Card::GetAudioMemoryAddress(uint32_t offset, uint32_t& address, ZYL4AudioSystemCode audioSystem) const {
    address = 0;
    if (audioSystem >= ZYL4DeviceCountOfAudioSystems(_boardID) + (IsAudioMixerPresent() ? 1u : 0u)) return false;

    // One unit each, downwards from the top of memory.
    if (ZYL4DeviceReservesAudioFrames(_boardID)) {
        address = ZYL4DeviceFrameMemoryBytes(_boardID) - (audioSystem + 1) * kFrameUnitBytes + offset;
        return true;
    }

    // The last frame, in the size of the channel with the system's number.
    const auto channel = static_cast<ZYL4ChannelCode>(audioSystem);
    ZYL4GeometryCode geometry = ZYL4_FG_INVALID;
    ZYL4FbfCode pixelFormat = ZYL4_FBF_INVALID;
    if (!GetFrameBufferGeometry(geometry, channel) || !ReadFrameBufferFormat(channel, pixelFormat)) return false;
    const uint32_t lastFrame = ZYL4DeviceCountOfFramesFor(_boardID, geometry, pixelFormat) - 1;
    address = lastFrame * ZYL4DeviceFrameBytesFor(_boardID, geometry, pixelFormat) + offset;
    return true;
}

bool CZYL4Card::WriteAudioLastOut(uint32_t address, ZYL4AudioSystemCode audioSystem) {
    return WriteField(kLastOutAddress, audioSystem, address);
}

bool CZYL4Card::ReadAudioLastOut(uint32_t& address, ZYL4AudioSystemCode audioSystem) const {
    return ReadField(kLastOutAddress, audioSystem, address);
}

bool CZYL4Card::ReadAudioLastIn(uint32_t& address, ZYL4AudioSystemCode audioSystem) const {
    return ReadField(kLastInAddress, audioSystem, address);
}

bool CZYL4Card::ReadAudioSampleCounter(uint32_t& samples, ZYL4AudioSystemCode audioSystem) const {
    return IsValidAudioSystem(audioSystem) && ReadRegister(kRegAud1Counter, samples);
}
