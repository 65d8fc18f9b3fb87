// Where an audio system's input comes from, which of its pairs are not PCM, and which pairs the inputs detect.
#include <algorithm>

#include "card/audio/audio_registers.h"
#include "card/card.h"
#include "foundation/models/capabilities.h"
#include "regdb/fields/audio_fields.h"

namespace {

// Chooses where an audio system takes its input from, marks its audio as PCM or not, and reports
// the pairs that inputs detect. SelectAudioInputSource writes the source first and then, for audio
// that comes with video, the embedded input and its clock; GetAudioInputSource goes the other way,
// from register value to source code. The pair queries share one path: a status word is read
// whole, its field is taken out, and PairsOfBits turns the bits into a set. Some registers mark
// missing pairs instead of present ones, and those are inverted on the way.
constexpr auto kSource = OnEach(kAudioSourceRegisters, kAudioSourceWord);
constexpr auto kEmbeddedInputLow = OnEach(kAudioSourceRegisters, kAudioEmbeddedInputLow);
constexpr auto kSourceNonPcm = OnEach(kAudioSourceRegisters, kAudioSourceNonPcm);
constexpr auto kAesSyncMode = OnEach(kAudioSourceRegisters, kAudioAesSyncMode);
constexpr auto kEmbeddedClock = OnEach(kAudioSourceRegisters, kAudioEmbeddedClockFromInput);
constexpr auto kEmbeddedInputHigh = OnEach(kAudioSourceRegisters, kAudioEmbeddedInputHigh);

// The low four bits of kSource, by source code.
constexpr std::array<uint32_t, ZYL4_AUDIOSOURCE_INVALID> kSourceValues{1, 0, 9, 10, 11};

// As many inputs as the low and high selection bits can tell apart, 0 to 3.
constexpr uint32_t kInputsPerGroup = 4;

// The rest have one bit per pair: kAudioNonPcmPairs and kAudioDetectedPairs.

// Each SDI input has two words, and a pair has the bit of its own number in one of them.
constexpr uint32_t kRegSdiInputAudioStatus = 2130;
constexpr RegisterField kPairsInFirstStatusWord = RegisterBits(kRegSdiInputAudioStatus, 0, 7);

// Indexes a table by audio system and shifts by the pair, so callers check both before they use
// it.
constexpr RegisterField NonPcmBit(ZYL4AudioSystemCode audioSystem, ZYL4AudioPairCode pair) {
    return kAudioNonPcmPairs[audioSystem].BitAt(pair);
}

// Bit n stands for pair n: 0x5 gives the pairs with codes 0 and 2.
ZYL4AudioPairSet PairsOfBits(uint32_t bits) {
    ZYL4AudioPairSet pairs;
    for (unsigned pair = 0; pair < 32; ++pair) {
        if (Bit(bits, pair)) pairs.insert(static_cast<ZYL4AudioPairCode>(pair));
    }
    return pairs;
}

// Reads the register and takes out the field here, and leaves value untouched if the read fails.
bool ReadWhole(const CZYL4Card& card, const RegisterField& field, uint32_t& value) {
    uint32_t word = 0;
    if (!card.ReadRegister(field.registerNumber, word)) return false;
    value = field.ValueIn(word);
    return true;
}

bool ReadPairs(const CZYL4Card& card, const RegisterField& field, ZYL4AudioPairSet& pairs) {
    uint32_t bits = 0;
    if (!ReadWhole(card, field, bits)) return false;
    pairs = PairsOfBits(bits);
    return true;
}

bool ReadSdiInputPairs(const CZYL4Card& card, uint32_t sdiInput, bool withBitSet, ZYL4AudioPairSet& pairs) {
    pairs.clear();
    const ZYL4DeviceID device = card.OpenedDeviceID();
    if (!ZYL4DeviceOffersSDIInputStatusWords(device) || card.IsBadSdiInput(sdiInput)) return false;

    // Two registers per input: input 3 has 2136 and 2137.
    const uint32_t firstRegister = kRegSdiInputAudioStatus + 2 * sdiInput;
    const bool hasSecondWord = ZYL4DeviceAudioChannelLimit(device) > 2 * kPairsPerAudioSystem;
    uint32_t first = 0;
    uint32_t second = 0;
    if (!card.ReadRegister(firstRegister, first)) return false;
    if (hasSecondWord && !card.ReadRegister(firstRegister + 1, second)) return false;

    // The low eight bits come from the first word and the rest from the second. A first word of
    // 0x12 and a second of 0x3400 give 0x3412, which is pairs 1, 4, 10, 12 and 13, counted from 0.
    const uint32_t status = kPairsInFirstStatusWord.ReplacedIn(second, kPairsInFirstStatusWord.ValueIn(first));
    // Without a second word only the first eight pairs are known. The mask matters most for the
    // inverted case, where the unread bits would otherwise all turn up as clear pairs.
    const uint32_t reported = hasSecondWord ? kWholeRegister : kPairsInFirstStatusWord.mask;
    pairs = PairsOfBits((withBitSet ? status : ~status) & reported);
    return true;
}

bool HasEmbeddedInputHighBit(ZYL4DeviceID device) {
    return ZYL4DeviceCountOfSDIIn(device) > 2 || ZYL4DeviceCountOfHDMIIn(device) > 1;
}

}  // namespace

bool CZYL4Card::SelectAudioInputSource(ZYL4AudioSystemCode audioSystem, ZYL4AudioSourceCode source,
                                       uint32_t embeddedInput) {
    if (source >= ZYL4_AUDIOSOURCE_INVALID || !HasAudioSystem(audioSystem, kBothMixerSystems)) return false;
    // The source code picks the value by its place in kSourceValues. It is written to the whole of
    // kSource, so the bits of that field above the low four become 0; the embedded input and clock
    // are therefore set after it.
    if (!WriteField(kSource, audioSystem, kSourceValues[source])) return false;

    const bool comesWithVideo = source == ZYL4_AUDIOSOURCE_EMBEDDED || source == ZYL4_AUDIOSOURCE_HDMI;
    // For the other sources the embedded input is ignored. With audio that comes with video,
    // kNoEmbeddedAudioInput or more means to leave the input and clock selection alone.
    if (!comesWithVideo || embeddedInput >= kNoEmbeddedAudioInput) return true;
    // The clock follows the video input that the audio arrives with. If one of these writes fails,
    // the new source stays selected.
    return SetEmbeddedAudioInput(embeddedInput, audioSystem) &&
           SetEmbeddedAudioClock(kAudioClockVideoInput, audioSystem);
}

bool CZYL4Card::GetAudioInputSource(ZYL4AudioSystemCode audioSystem, ZYL4AudioSourceCode& source,
                                    uint32_t& embeddedInput) const {
    source = ZYL4_AUDIOSOURCE_INVALID;
    embeddedInput = kNoEmbeddedAudioInput;
    uint32_t value = 0;
    if (!HasAudioSystem(audioSystem, kBothMixerSystems) || !ReadField(kSource, audioSystem, value)) return false;

    // Looks up the register value to find its place in the table, which is the source code: 9 is
    // the third entry and so code 2. Only the source bits are compared, as the field read holds
    // others too. A value that is not in the table is a failure.
    const auto* found = std::ranges::find(kSourceValues, kAudioSource.ValueInField(kAudioSourceWord, value));
    if (found == kSourceValues.end()) return false;
    const auto code = static_cast<ZYL4AudioSourceCode>(found - kSourceValues.begin());
    // The input is looked up for embedded audio alone; for HDMI it stays kNoEmbeddedAudioInput.
    // The source is handed out last, so it stays invalid if this read fails.
    if (code == ZYL4_AUDIOSOURCE_EMBEDDED && !GetEmbeddedAudioInput(embeddedInput, audioSystem)) return false;
    source = code;
    return true;
}

bool CZYL4Card::SetEmbeddedAudioInput(uint32_t embeddedInput, ZYL4AudioSystemCode audioSystem) {
    if (embeddedInput >= kNoEmbeddedAudioInput) return false;
    const bool lowBitOnly = embeddedInput < kInputsPerGroup && !HasEmbeddedInputHighBit(_boardID);
    // Input 6 is binary 110, so its low bit is 0 and its high bit 1. The part worth four is not
    // stored; reading back supplies it from the audio system. Both writes are made even if the
    // first one fails.
    return AllSucceeded({WriteField(kEmbeddedInputLow, audioSystem, Bit(embeddedInput, 0)),
                         lowBitOnly || WriteField(kEmbeddedInputHigh, audioSystem, Bit(embeddedInput, 1))});
}

bool CZYL4Card::GetEmbeddedAudioInput(uint32_t& embeddedInput, ZYL4AudioSystemCode audioSystem) const {
    // With no high bit on the device, the low bit is the whole answer, 0 or 1.
    if (!HasEmbeddedInputHighBit(_boardID)) return ReadField(kEmbeddedInputLow, audioSystem, embeddedInput);

    uint32_t low = 0;
    uint32_t high = 0;
    if (!ReadField(kEmbeddedInputLow, audioSystem, low) || !ReadField(kEmbeddedInputHigh, audioSystem, high)) {
        return false;
    }
    // Audio systems from the fifth on choose among the second four inputs. A high bit of 1 and a
    // low bit of 0 mean input 6 for the fifth system, but input 2 for the first.
    const uint32_t firstOfGroup = audioSystem >= ZYL4_AUDIOSYSTEM_5 ? kInputsPerGroup : 0;
    embeddedInput = firstOfGroup + 2 * high + low;
    return true;
}

bool CZYL4Card::SetEmbeddedAudioClock(uint32_t clock, ZYL4AudioSystemCode audioSystem) {
    return WriteField(kEmbeddedClock, audioSystem, clock);
}

bool CZYL4Card::GetEmbeddedAudioClock(uint32_t& clock, ZYL4AudioSystemCode audioSystem) const {
    return ReadField(kEmbeddedClock, audioSystem, clock);
}

bool CZYL4Card::SetAesSyncModeBit(ZYL4AudioSystemCode audioSystem, bool set) {
    return HasAudioSystem(audioSystem, kFirstMixerSystem) && WriteField(kAesSyncMode, audioSystem, set);
}

bool CZYL4Card::GetAesSyncModeBit(ZYL4AudioSystemCode audioSystem, bool& set) const {
    return HasAudioSystem(audioSystem, kFirstMixerSystem) && ReadField(kAesSyncMode, audioSystem, set);
}

// This flag covers the whole audio system; GetAudioNonPcmPairs lets it outweigh the flags of
// single pairs.
bool CZYL4Card::SetAudioSourceNonPcm(ZYL4AudioSystemCode audioSystem, bool nonPcm) {
    return HasAudioSystem(audioSystem) && WriteField(kSourceNonPcm, audioSystem, nonPcm);
}

bool CZYL4Card::GetAudioSourceNonPcm(ZYL4AudioSystemCode audioSystem, bool& nonPcm) const {
    return HasAudioSystem(audioSystem) && ReadField(kSourceNonPcm, audioSystem, nonPcm);
}

bool CZYL4Card::HasPcmControl(ZYL4AudioSystemCode audioSystem) const {
    return ZYL4DeviceOffersAudioChannelMap(_boardID) && HasAudioSystem(audioSystem);
}

bool CZYL4Card::SetAudioPairNonPcm(ZYL4AudioSystemCode audioSystem, ZYL4AudioPairCode pair, bool nonPcm) {
    // The pair and the system are tested before NonPcmBit uses them as a shift and an index.
    return pair < kPairsPerAudioSystem && HasPcmControl(audioSystem) &&
           WriteField(NonPcmBit(audioSystem, pair), nonPcm);
}

bool CZYL4Card::GetAudioPairNonPcm(ZYL4AudioSystemCode audioSystem, ZYL4AudioPairCode pair, bool& nonPcm) const {
    return pair < kPairsPerAudioSystem && HasPcmControl(audioSystem) && ReadField(NonPcmBit(audioSystem, pair), nonPcm);
}

bool CZYL4Card::SetAudioNonPcmPairs(ZYL4AudioSystemCode audioSystem, const ZYL4AudioPairSet& pairs) {
    if (!HasPcmControl(audioSystem)) return false;
    for (uint32_t index = 0; index < kPairsPerAudioSystem; ++index) {
        const auto pair = static_cast<ZYL4AudioPairCode>(index);
        // Pairs that are not in the set are written as PCM, so the call replaces the former state.
        // A failed write ends it with the earlier pairs already changed.
        if (!WriteField(NonPcmBit(audioSystem, pair), pairs.contains(pair))) return false;
    }
    return true;
}

bool CZYL4Card::GetAudioNonPcmPairs(ZYL4AudioSystemCode audioSystem, ZYL4AudioPairSet& pairs) const {
    pairs.clear();
    uint32_t channelCount = 0;
    bool wholeSource = false;
    if (!HasAudioSystem(audioSystem) || !GetAudioChannelCount(channelCount, audioSystem) ||
        !GetAudioSourceNonPcm(audioSystem, wholeSource)) {
        return false;
    }

    if (wholeSource) {
        // All pairs in use count as non-PCM: 16 channels give the bits 0 to 7. The channel count
        // has to be at least 2, or the unsigned subtraction wraps.
        pairs = PairsOfBits(BitMask(0, channelCount / 2 - 1));
        return true;
    }
    // A device without flags for single pairs succeeds here with an empty set.
    return !HasPcmControl(audioSystem) || ReadPairs(*this, kAudioNonPcmPairs[audioSystem], pairs);
}

bool CZYL4Card::GetDetectedAudioPairs(ZYL4AudioSystemCode audioSystem, ZYL4AudioPairSet& pairs) const {
    pairs.clear();
    return HasAudioSystem(audioSystem) && ReadPairs(*this, kAudioDetectedPairs[audioSystem], pairs);
}

bool CZYL4Card::IsAudioPairDetected(ZYL4AudioSystemCode audioSystem, ZYL4AudioPairCode pair, bool& detected) const {
    ZYL4AudioPairSet pairs;
    const bool succeeded = GetDetectedAudioPairs(audioSystem, pairs);
    // The set is empty after a failure, so detected is then false.
    detected = pairs.contains(pair);
    return succeeded;
}

bool CZYL4Card::GetDetectedAesPairs(ZYL4AudioPairSet& pairs) const {
    pairs.clear();
    uint32_t low = 0;
    uint32_t high = 0;
    if (!ZYL4DeviceTraitFlag7(_boardID) || !ReadWhole(*this, kAudioAbsentAesPairs1To4, low) ||
        !ReadWhole(*this, kAudioAbsentAesPairs5To8, high)) {
        return false;
    }
    // Puts the later pairs above the earlier ones, shifted by the width of the first field.
    const uint32_t absent = high << kAudioAbsentAesPairs1To4.Width() | low;
    // The registers mark absent pairs, so the bits are inverted. That also sets the unused bits
    // higher up, and cutting the value to one system's pairs removes them again. If the first
    // field is four bits wide, 0xC there and 0xF in the second make 0xFC, which leaves the first
    // two pairs as detected.
    pairs = PairsOfBits(Bits(~absent, 0, kPairsPerAudioSystem - 1));
    return true;
}

bool CZYL4Card::GetSdiInputAudioPairsSet(uint32_t sdiInput, ZYL4AudioPairSet& pairs) const {
    return ReadSdiInputPairs(*this, sdiInput, /*withBitSet=*/true, pairs);
}

bool CZYL4Card::GetSdiInputAudioPairsClear(uint32_t sdiInput, ZYL4AudioPairSet& pairs) const {
    return ReadSdiInputPairs(*this, sdiInput, /*withBitSet=*/false, pairs);
}

bool CZYL4Card::IsSdiInputAudioPairClear(uint32_t sdiInput, ZYL4AudioPairCode pair, bool& clear) const {
    ZYL4AudioPairSet pairs;
    // On failure clear is left as the caller had it, unlike the output of IsAudioPairDetected.
    if (!IsValidAudioPair(pair) || !GetSdiInputAudioPairsClear(sdiInput, pairs)) return false;
    clear = pairs.contains(pair);
    return true;
}
