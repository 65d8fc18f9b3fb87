// Where the audio systems' output goes: the SDI embedders, the AES outputs, the analog monitor and HDMI.
#include "card/audio/audio_registers.h"
#include "card/card.h"
#include "card/channel_registers.h"
#include "foundation/models/capabilities.h"
#include "regdb/fields/audio_fields.h"
#include "regdb/fields/control_fields.h"
#include "regdb/fields/hdmi_fields.h"
#include "regdb/fields/sdi_fields.h"

namespace {

constexpr auto kEraseHead = OnEach(kAudioSourceRegisters, kAudioEraseHead);

// The output map names a source of four channels, or of two, with a nibble or with two.
constexpr uint32_t kAesOutputsPerGroup = 4;

// A quad's nibble and the monitor's field leave two bits for the system.
constexpr bool FitsTwoBits(ZYL4AudioSystemCode audioSystem) { return audioSystem <= ZYL4_AUDIOSYSTEM_4; }

// The value of the wider field that holds both parts.
constexpr uint32_t Joined(const RegisterField& whole, const RegisterField& high, uint32_t highValue,
                          const RegisterField& low, uint32_t lowValue) {
    return high.PlacedInField(whole, highValue) | low.PlacedInField(whole, lowValue);
}

constexpr uint32_t QuadNibble(ZYL4AudioSystemCode audioSystem, uint32_t quad) {
    return audioSystem * kQuadsPerAudioSystem + quad;
}

constexpr ZYL4AudioSystemCode SystemOfQuadNibble(uint32_t nibble) {
    return static_cast<ZYL4AudioSystemCode>(SystemOfSourceNibble(nibble));
}

constexpr ZYL4AudioQuadCode QuadOfQuadNibble(uint32_t nibble) {
    return static_cast<ZYL4AudioQuadCode>(QuadOfSourceNibble(nibble));
}

// From HDMI generation 4 on, kHdmiOutAudioSystem, kHdmiOutAudioUpperHalf and kHdmiOutAudioPairInHalf take the place
// of kAudioHdmiSource.
constexpr uint32_t kPairsPerHalf = kPairsPerAudioSystem / 2;

constexpr uint32_t kLastHdmiFeedGroup = 15;

bool HdmiUsesOutputMap(const CZYL4Card& card) { return ZYL4DeviceHDMIGeneration(card.OpenedDeviceID()) < 4; }

// Stricter than IsBadSdiOutput: a monitor output's audio cannot be chosen.
bool HasEmbedder(const CZYL4Card& card, uint32_t sdiOutput) {
    return sdiOutput < kChannelCount && sdiOutput < ZYL4DeviceCountOfSDIOut(card.OpenedDeviceID());
}

bool WriteEmbeddedSystem(CZYL4Card& card, uint32_t sdiOutput, const SdiStreamSystemBits& bits,
                         ZYL4AudioSystemCode audioSystem) {
    if (!HasEmbedder(card, sdiOutput)) return false;
    const uint32_t control = kSdiOutputControlRegisters[sdiOutput];
    return card.WriteField(bits[0].In(control), Bit(audioSystem, 2)) &&
           card.WriteField(bits[1].In(control), Bit(audioSystem, 1)) &&
           card.WriteField(bits[2].In(control), Bit(audioSystem, 0));
}

bool ReadEmbeddedSystem(const CZYL4Card& card, uint32_t sdiOutput, const SdiStreamSystemBits& bits,
                        ZYL4AudioSystemCode& audioSystem) {
    audioSystem = ZYL4_AUDIOSYSTEM_INVALID;
    if (!HasEmbedder(card, sdiOutput)) return false;

    uint32_t number = 0;
    for (const RegisterField& bit : bits) {
        uint32_t digit = 0;
        if (!card.ReadField(bit.In(kSdiOutputControlRegisters[sdiOutput]), digit)) return false;
        number = 2 * number + digit;
    }
    audioSystem = static_cast<ZYL4AudioSystemCode>(number);
    return true;
}

}  // namespace

bool CZYL4Card::EnableAudioEraseHead(ZYL4AudioSystemCode audioSystem, bool enable) {
    return HasAudioSystem(audioSystem, kFirstMixerSystem) && WriteField(kEraseHead, audioSystem, enable);
}

bool CZYL4Card::IsAudioEraseHeadEnabled(ZYL4AudioSystemCode audioSystem, bool& enabled) const {
    enabled = false;
    return HasAudioSystem(audioSystem, kFirstMixerSystem) && ReadField(kEraseHead, audioSystem, enabled);
}

bool CZYL4Card::RouteAudioToSdiOut(uint32_t sdiOutput, ZYL4AudioSystemCode audioSystem) {
    return HasAudioSystem(audioSystem, kBothMixerSystems) &&
           WriteEmbeddedSystem(*this, sdiOutput, kSdiOutStream1System, audioSystem);
}

bool CZYL4Card::GetSdiOutAudioSystem(uint32_t sdiOutput, ZYL4AudioSystemCode& audioSystem) const {
    return ReadEmbeddedSystem(*this, sdiOutput, kSdiOutStream1System, audioSystem);
}

bool CZYL4Card::RouteAudioToSdiOutDS2(uint32_t sdiOutput, ZYL4AudioSystemCode audioSystem) {
    return HasAudioSystem(audioSystem, kBothMixerSystems) &&
           WriteEmbeddedSystem(*this, sdiOutput, kSdiOutStream2System, audioSystem);
}

bool CZYL4Card::GetSdiOutAudioSystemDS2(uint32_t sdiOutput, ZYL4AudioSystemCode& audioSystem) const {
    return ReadEmbeddedSystem(*this, sdiOutput, kSdiOutStream2System, audioSystem);
}

bool CZYL4Card::SetSdiOutAudioEmbedder(uint32_t sdiOutput, bool enable) {
    return HasEmbedder(*this, sdiOutput) && WriteField(kAudioEmbedderDisabled, sdiOutput, !enable);
}

bool CZYL4Card::GetSdiOutAudioEmbedder(uint32_t sdiOutput, bool& enabled) const {
    enabled = true;
    return HasEmbedder(*this, sdiOutput) && ReadInvertedFlag(kAudioEmbedderDisabled[sdiOutput], enabled);
}

bool CZYL4Card::SetAudioOutputMapNibble(uint32_t group, ZYL4AudioSystemCode audioSystem, ZYL4AudioQuadCode quad) {
    return FitsTwoBits(audioSystem) && quad < kQuadsPerAudioSystem &&
           WriteField(kAudioAesGroupSources, group, QuadNibble(audioSystem, quad));
}

bool CZYL4Card::GetAudioOutputMapNibble(uint32_t group, ZYL4AudioSystemCode& audioSystem,
                                        ZYL4AudioQuadCode& quad) const {
    audioSystem = ZYL4_AUDIOSYSTEM_INVALID;
    quad = ZYL4_AUDIO_CHANNEL_QUAD_INVALID;
    const uint32_t wholeGroups = ZYL4DeviceCountOfAESAudioOut(_boardID) / kAesOutputsPerGroup;
    uint32_t nibble = 0;
    if (group >= wholeGroups || !ReadField(kAudioAesGroupSources, group, nibble)) return false;
    audioSystem = SystemOfQuadNibble(nibble);
    quad = QuadOfQuadNibble(nibble);
    return true;
}

bool CZYL4Card::SetAnalogMonitorSource(ZYL4AudioPairCode pair, ZYL4AudioSystemCode audioSystem) {
    return pair <= ZYL4_AudioChannel31_32 && FitsTwoBits(audioSystem) &&
           WriteField(kAudioMonitorSource,
                      Joined(kAudioMonitorSource, kAudioMonitorSystem, audioSystem, kAudioMonitorPair, pair));
}

bool CZYL4Card::GetAnalogMonitorSource(ZYL4AudioPairCode& pair, ZYL4AudioSystemCode& audioSystem) const {
    uint32_t source = 0;
    if (!ReadField(kAudioMonitorSource, source)) return false;
    pair = static_cast<ZYL4AudioPairCode>(kAudioMonitorPair.ValueInField(kAudioMonitorSource, source));
    audioSystem = static_cast<ZYL4AudioSystemCode>(kAudioMonitorSystem.ValueInField(kAudioMonitorSource, source));
    return true;
}

bool CZYL4Card::GetAnalogMonitorSource(ZYL4AudioPairCode* pair, ZYL4AudioSystemCode* audioSystem) const {
    ZYL4AudioPairCode foundPair = ZYL4_AudioChannel1_2;
    ZYL4AudioSystemCode foundSystem = ZYL4_AUDIOSYSTEM_INVALID;
    const bool succeeded = GetAnalogMonitorSource(foundPair, foundSystem);
    if (pair) *pair = foundPair;
    if (audioSystem) *audioSystem = foundSystem;
    return succeeded;
}

bool CZYL4Card::SetAnalogAudioIoDirection(uint32_t direction) { return WriteField(kGlobal3AnalogDirection, direction); }

bool CZYL4Card::GetAnalogAudioIoDirection(uint32_t& direction) const {
    return ReadField(kGlobal3AnalogDirection, direction);
}

bool CZYL4Card::SetHdmiOutAudioChannels(uint32_t channels) { return WriteField(kHdmiOutEightAudioChannels, channels); }

bool CZYL4Card::GetHdmiOutAudioChannels(uint32_t& channels) const {
    return ReadField(kHdmiOutEightAudioChannels, channels);
}

bool CZYL4Card::SetHdmiOutAudioPair(ZYL4AudioPairCode pair, ZYL4AudioSystemCode audioSystem) {
    if (pair >= kPairsPerAudioSystem || !IsValidAudioSystem(audioSystem)) return false;
    if (HdmiUsesOutputMap(*this)) {
        return WriteField(kAudioHdmiSource,
                          Joined(kAudioHdmiSource, kAudioHdmiPairSystem, audioSystem, kAudioHdmiPair, pair));
    }
    return AllSucceeded(
        {WriteField(kHdmiOutAudioSystem, audioSystem), WriteField(kHdmiOutAudioUpperHalf, pair / kPairsPerHalf),
         WriteField(kHdmiOutAudioPairInHalf, pair % kPairsPerHalf), SetHdmiOutAudioChannels(kHdmiAudio2Channels)});
}

bool CZYL4Card::GetHdmiOutAudioPair(ZYL4AudioPairCode& pair, ZYL4AudioSystemCode& audioSystem) const {
    if (HdmiUsesOutputMap(*this)) {
        uint32_t entry = 0;
        if (!ReadField(kAudioHdmiSource, entry)) return false;
        pair = static_cast<ZYL4AudioPairCode>(kAudioHdmiPairCode.ValueInField(kAudioHdmiSource, entry));
        audioSystem = static_cast<ZYL4AudioSystemCode>(kAudioHdmiPairSystem.ValueInField(kAudioHdmiSource, entry));
        return true;
    }

    ZYL4AudioSystemCode source = ZYL4_AUDIOSYSTEM_INVALID;
    uint32_t pairInHalf = 0;
    uint32_t half = 0;
    if (!ReadField(kHdmiOutAudioSystem, source) || !ReadField(kHdmiOutAudioPairInHalf, pairInHalf) ||
        !ReadField(kHdmiOutAudioUpperHalf, half)) {
        return false;
    }
    pair = static_cast<ZYL4AudioPairCode>(half * kPairsPerHalf + pairInHalf);
    audioSystem = source;
    return true;
}

bool CZYL4Card::SelectHdmiOutAudioFeed(uint32_t group, ZYL4AudioSystemCode audioSystem) {
    if (group > kLastHdmiFeedGroup || !IsValidAudioSystem(audioSystem)) return false;
    if (HdmiUsesOutputMap(*this)) {
        const uint32_t firstQuad =
            QuadNibble(audioSystem, group == kHdmiFeedChannels1To8 ? ZYL4_AudioChannel1_4 : ZYL4_AudioChannel9_12);
        return FitsTwoBits(audioSystem) &&
               WriteField(kAudioHdmiSource, Joined(kAudioHdmiSource, kAudioHdmiSource5To8, firstQuad + 1,
                                                   kAudioHdmiSource1To4, firstQuad));
    }
    return AllSucceeded({WriteField(kHdmiOutAudioSystem, audioSystem),
                         WriteField(kHdmiOutAudioUpperHalf, group == kHdmiFeedChannels9To16),
                         SetHdmiOutAudioChannels(kHdmiAudio8Channels)});
}

bool CZYL4Card::GetHdmiOutAudioFeed(uint32_t& group, ZYL4AudioSystemCode& audioSystem) const {
    if (!HdmiUsesOutputMap(*this)) {
        return ReadField(kHdmiOutAudioUpperHalf, group) && ReadField(kHdmiOutAudioSystem, audioSystem);
    }

    uint32_t entry = 0;
    if (!ReadField(kAudioHdmiSource, entry)) return false;
    group = QuadOfQuadNibble(entry) == ZYL4_AudioChannel1_4 ? kHdmiFeedChannels1To8 : kHdmiFeedChannels9To16;
    audioSystem = SystemOfQuadNibble(entry);
    return true;
}
