// The audio mixer of some firmware: a main and two auxiliary inputs, with gains, mutes and level meters.
#include <bit>

#include "card/audio/audio_registers.h"
#include "card/card.h"
#include "regdb/fields/audio_mixer_fields.h"

namespace {

constexpr uint32_t kGainChannelCount = 2;

struct MixerInput {
    RegisterField audioSystem;
    RegisterField mutes;
    std::array<RegisterField, kGainChannelCount> gains;
    uint32_t firstLevelRegister;  // one register per pair
    uint32_t pairCount;
};

constexpr std::array<MixerInput, ZYL4_AUDIOMIXERINPUT_INVALID> kInputs{{
    {.audioSystem = kAudioMixerMainSystem,
     .mutes = kAudioMixerMainMutes,
     .gains = {{{kRegAudioMixerMainGain}, {kRegAudioMixerMainGain}}},
     .firstLevelRegister = kRegAudioMixerMainInputLevelsPair0,
     .pairCount = kPairsPerAudioSystem},
    {.audioSystem = kAudioMixerAux1System,
     .mutes = kAudioMixerAux1Mutes,
     .gains = {{{kRegAudioMixerAux1GainCh1}, {kRegAudioMixerAux1GainCh2}}},
     .firstLevelRegister = kRegAudioMixerAux1InputLevels,
     .pairCount = 1},
    {.audioSystem = kAudioMixerAux2System,
     .mutes = kAudioMixerAux2Mutes,
     .gains = {{{kRegAudioMixerAux2GainCh1}, {kRegAudioMixerAux2GainCh2}}},
     .firstLevelRegister = kRegAudioMixerAux2InputLevels,
     .pairCount = 1},
}};

constexpr uint32_t kMaxLevelSamples = 0x8000;

bool HasInput(const CZYL4Card& card, ZYL4AudioMixerInputCode input) {
    return input < ZYL4_AUDIOMIXERINPUT_INVALID && card.IsAudioMixerPresent();
}

template <size_t kChannels>
bool ReadMutes(const CZYL4Card& card, const RegisterField& field, std::bitset<kChannels>& mutes) {
    uint32_t bits = 0;
    if (!card.ReadField(field, bits)) return false;
    mutes = bits;
    return true;
}

// Empty when the input lacks one of the pairs.
std::vector<ZYL4RegisterAccess> LevelReads(const MixerInput& input, const ZYL4AudioPairSet& pairs) {
    std::vector<ZYL4RegisterAccess> reads;
    if (!pairs.empty() && *pairs.rbegin() >= input.pairCount) return reads;
    for (uint32_t pair = 0; pair < input.pairCount; ++pair) {
        if (pairs.empty() || pairs.contains(static_cast<ZYL4AudioPairCode>(pair))) {
            reads.push_back({input.firstLevelRegister + pair});
        }
    }
    return reads;
}

bool SetBothGains(CZYL4Card& card, ZYL4AudioMixerInputCode input, uint32_t gainChannel, uint32_t gain) {
    return gainChannel < kGainChannelCount && card.SetAudioMixerInputGain(input, 0, gain) &&
           card.SetAudioMixerInputGain(input, 1, gain);
}

bool EnableInput(CZYL4Card& card, ZYL4AudioMixerInputCode input, bool enable) {
    const AudioMixerInputMutes none;
    return card.SetAudioMixerInputMutes(input, enable ? none : ~none);
}

bool IsInputEnabled(const CZYL4Card& card, ZYL4AudioMixerInputCode input, bool& enabled) {
    AudioMixerInputMutes mutes;
    const bool succeeded = card.GetAudioMixerInputMutes(input, mutes);
    enabled = succeeded && !mutes.all();
    return succeeded;
}

uint32_t ReadLevel(CZYL4Card& card, ZYL4AudioMixerInputCode input, uint32_t channel) {
    std::vector<uint32_t> levels;
    const auto pair = static_cast<ZYL4AudioPairCode>(channel / 2);
    return card.GetAudioMixerInputLevels(input, {pair}, levels) ? levels[channel % 2] : 0;
}

}  // namespace

bool CZYL4Card::SetAudioMixerInputSystem(ZYL4AudioMixerInputCode input, ZYL4AudioSystemCode audioSystem) {
    return HasInput(*this, input) && HasAudioSystem(audioSystem, kFirstMixerSystem) &&
           WriteField(kInputs[input].audioSystem, audioSystem);
}

bool CZYL4Card::GetAudioMixerInputSystem(ZYL4AudioMixerInputCode input, ZYL4AudioSystemCode& audioSystem) const {
    audioSystem = ZYL4_AUDIOSYSTEM_INVALID;
    return HasInput(*this, input) && ReadField(kInputs[input].audioSystem, audioSystem);
}

bool CZYL4Card::SetAudioMixerInputPair(ZYL4AudioMixerInputCode input, ZYL4AudioPairCode pair) {
    return input == ZYL4_AUDIOMIXERINPUT_MAIN && pair < kPairsPerAudioSystem && IsAudioMixerPresent() &&
           WriteField(kAudioMixerMainPair, pair);
}

bool CZYL4Card::GetAudioMixerInputPair(ZYL4AudioMixerInputCode input, ZYL4AudioPairCode& pair) const {
    pair = ZYL4_AUDIO_CHANNEL_PAIR_INVALID;
    if (!HasInput(*this, input)) return false;
    if (input == ZYL4_AUDIOMIXERINPUT_MAIN) return ReadField(kAudioMixerMainPair, pair);
    pair = ZYL4_AudioChannel1_2;
    return true;
}

bool CZYL4Card::SetAudioMixerInputGain(ZYL4AudioMixerInputCode input, uint32_t gainChannel, uint32_t gain) {
    return HasInput(*this, input) && WriteField(kInputs[input].gains, gainChannel, gain);
}

bool CZYL4Card::GetAudioMixerInputGain(ZYL4AudioMixerInputCode input, uint32_t gainChannel, uint32_t& gain) const {
    gain = 0;
    return HasInput(*this, input) && ReadField(kInputs[input].gains, gainChannel, gain);
}

bool CZYL4Card::SetAudioMixerInputMutes(ZYL4AudioMixerInputCode input, AudioMixerInputMutes mutes) {
    return HasInput(*this, input) && WriteField(kInputs[input].mutes, mutes.to_ulong());
}

bool CZYL4Card::GetAudioMixerInputMutes(ZYL4AudioMixerInputCode input, AudioMixerInputMutes& mutes) const {
    mutes.reset();
    return HasInput(*this, input) && ReadMutes(*this, kInputs[input].mutes, mutes);
}

bool CZYL4Card::SetAudioMixerOutputMutes(AudioMixerOutputMutes mutes) {
    return IsAudioMixerPresent() && WriteField(kAudioMixerOutputMutes, mutes.to_ulong());
}

bool CZYL4Card::GetAudioMixerOutputMutes(AudioMixerOutputMutes& mutes) const {
    mutes.reset();
    return IsAudioMixerPresent() && ReadMutes(*this, kAudioMixerOutputMutes, mutes);
}

bool CZYL4Card::GetAudioMixerInputLevels(ZYL4AudioMixerInputCode input, const ZYL4AudioPairSet& pairs,
                                         std::vector<uint32_t>& levels) {
    levels.clear();
    if (!HasInput(*this, input)) return false;
    std::vector<ZYL4RegisterAccess> reads = LevelReads(kInputs[input], pairs);
    if (reads.empty()) return false;

    if (!ReadRegisters(reads)) {
        levels.resize(2 * reads.size());
        return false;
    }
    for (const ZYL4RegisterAccess& read : reads) {
        levels.push_back(kAudioMixerLeftLevel.ValueIn(read.value));
        levels.push_back(kAudioMixerRightLevel.ValueIn(read.value));
    }
    return true;
}

bool CZYL4Card::SetAudioMixerLevelSampleCount(uint32_t samples) {
    return samples != 0 && samples <= kMaxLevelSamples &&
           WriteField(kAudioMixerLevelSamplesLog2, std::bit_width(samples) - 1);
}

bool CZYL4Card::GetAudioMixerLevelSampleCount(uint32_t& samples) const {
    uint32_t exponent = 0;
    if (!ReadField(kAudioMixerLevelSamplesLog2, exponent)) return false;
    samples = BitMask(exponent % 32);
    return true;
}

bool CZYL4Card::SetAudioMixerMainSystem(ZYL4AudioSystemCode audioSystem) {
    return SetAudioMixerInputSystem(ZYL4_AUDIOMIXERINPUT_MAIN, audioSystem);
}

bool CZYL4Card::GetAudioMixerMainSystem(ZYL4AudioSystemCode& audioSystem) const {
    return GetAudioMixerInputSystem(ZYL4_AUDIOMIXERINPUT_MAIN, audioSystem);
}

bool CZYL4Card::SetAudioMixerMainPair(ZYL4AudioPairCode pair) {
    return SetAudioMixerInputPair(ZYL4_AUDIOMIXERINPUT_MAIN, pair);
}

bool CZYL4Card::GetAudioMixerMainPair(ZYL4AudioPairCode& pair) const {
    return GetAudioMixerInputPair(ZYL4_AUDIOMIXERINPUT_MAIN, pair);
}

bool CZYL4Card::SetAudioMixerMainGain(uint32_t gain) {
    return SetAudioMixerInputGain(ZYL4_AUDIOMIXERINPUT_MAIN, 0, gain);
}

bool CZYL4Card::GetAudioMixerMainGain(uint32_t& gain) const {
    return GetAudioMixerInputGain(ZYL4_AUDIOMIXERINPUT_MAIN, 0, gain);
}

bool CZYL4Card::EnableAudioMixerMain(bool enable) { return EnableInput(*this, ZYL4_AUDIOMIXERINPUT_MAIN, enable); }

bool CZYL4Card::IsAudioMixerMainEnabled(bool& enabled) const {
    return IsInputEnabled(*this, ZYL4_AUDIOMIXERINPUT_MAIN, enabled);
}

uint32_t CZYL4Card::GetAudioMixerMainLevel(uint32_t channel) {
    return ReadLevel(*this, ZYL4_AUDIOMIXERINPUT_MAIN, channel);
}

bool CZYL4Card::SetAudioMixerAux1System(ZYL4AudioSystemCode audioSystem) {
    return SetAudioMixerInputSystem(ZYL4_AUDIOMIXERINPUT_AUX1, audioSystem);
}

bool CZYL4Card::GetAudioMixerAux1System(ZYL4AudioSystemCode& audioSystem) const {
    return GetAudioMixerInputSystem(ZYL4_AUDIOMIXERINPUT_AUX1, audioSystem);
}

bool CZYL4Card::SetAudioMixerAux1Gain(uint32_t gainChannel, uint32_t gain) {
    return SetBothGains(*this, ZYL4_AUDIOMIXERINPUT_AUX1, gainChannel, gain);
}

bool CZYL4Card::GetAudioMixerAux1Gain(uint32_t gainChannel, uint32_t& gain) const {
    return GetAudioMixerInputGain(ZYL4_AUDIOMIXERINPUT_AUX1, gainChannel, gain);
}

bool CZYL4Card::EnableAudioMixerAux1(bool enable) { return EnableInput(*this, ZYL4_AUDIOMIXERINPUT_AUX1, enable); }

bool CZYL4Card::IsAudioMixerAux1Enabled(bool& enabled) const {
    return IsInputEnabled(*this, ZYL4_AUDIOMIXERINPUT_AUX1, enabled);
}

uint32_t CZYL4Card::GetAudioMixerAux1Level(uint32_t channel) {
    return ReadLevel(*this, ZYL4_AUDIOMIXERINPUT_AUX1, channel);
}

bool CZYL4Card::SetAudioMixerAux2System(ZYL4AudioSystemCode audioSystem) {
    return SetAudioMixerInputSystem(ZYL4_AUDIOMIXERINPUT_AUX2, audioSystem);
}

bool CZYL4Card::GetAudioMixerAux2System(ZYL4AudioSystemCode& audioSystem) const {
    return GetAudioMixerInputSystem(ZYL4_AUDIOMIXERINPUT_AUX2, audioSystem);
}

bool CZYL4Card::SetAudioMixerAux2Gain(uint32_t gainChannel, uint32_t gain) {
    return SetBothGains(*this, ZYL4_AUDIOMIXERINPUT_AUX2, gainChannel, gain);
}

bool CZYL4Card::GetAudioMixerAux2Gain(uint32_t gainChannel, uint32_t& gain) const {
    return GetAudioMixerInputGain(ZYL4_AUDIOMIXERINPUT_AUX2, gainChannel, gain);
}

bool CZYL4Card::EnableAudioMixerAux2(bool enable) { return EnableInput(*this, ZYL4_AUDIOMIXERINPUT_AUX2, enable); }

bool CZYL4Card::IsAudioMixerAux2Enabled(bool& enabled) const {
    return IsInputEnabled(*this, ZYL4_AUDIOMIXERINPUT_AUX2, enabled);
}

uint32_t CZYL4Card::GetAudioMixerAux2Level(uint32_t channel) {
    return ReadLevel(*this, ZYL4_AUDIOMIXERINPUT_AUX2, channel);
}
