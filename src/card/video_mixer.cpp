// The mixers, which key or blend a foreground over a background.

#include <algorithm>

#include "card/card.h"
#include "card/card_log.h"
#include "foundation/models/capabilities.h"
#include "foundation/video/line_fills.h"
#include "regdb/fields/mixer_fields.h"
#include "regdb/register_families.h"

namespace {

// Sets and reads the keying and blending of each mixer. A mixer has a control register, which
// holds its mode, input controls, matte switches and sync state, and a whole register each for its
// coefficient and its matte colour. Mixers count from 0 and the index picks the entry in these
// tables, so each method asks HasMixer before it uses one. The log messages count from 1.
constexpr auto kCoefficient = WholeRegisters(kMixerCoefficientRegisters);
constexpr auto kMatte = WholeRegisters(kFlatMatteRegisters);

// These fields share one control register per mixer, so a write to one of them must leave the
// others' bits alone. WriteField does that.
constexpr auto kVancFromForeground = OnEach(kMixerControlRegisters, kMixerVancFromForeground);
constexpr auto kForegroundMatte = OnEach(kMixerControlRegisters, kMixerForegroundMatte);
constexpr auto kBackgroundMatte = OnEach(kMixerControlRegisters, kMixerBackgroundMatte);
constexpr auto kForegroundControl = OnEach(kMixerControlRegisters, kMixerForegroundControl);
constexpr auto kBackgroundControl = OnEach(kMixerControlRegisters, kMixerBackgroundControl);
constexpr auto kMode = OnEach(kMixerControlRegisters, kMixerMode);
constexpr auto kOutOfSync = OnEach(kMixerControlRegisters, kMixerOutOfSync);

// The matte register holds luma above black.
uint32_t PackMatte(const ZYL4MatteColor& color) {
    // Raising luma to black first keeps the unsigned subtraction from wrapping. With 10-bit black
    // at 64, a luma of 940 is stored as 876, and 40 is stored as 0.
    const uint32_t luma = std::max<uint32_t>(color.y, kBlackLuma10Bit) - kBlackLuma10Bit;
    return kMixerMatteCr.Placed(color.cr) | kMixerMatteY.Placed(luma) | kMixerMatteCb.Placed(color.cb);
}

// Adds black back, so a stored 876 reads as 940. A luma that was below black comes back as black,
// not as the value once set.
ZYL4MatteColor UnpackMatte(uint32_t word) {
    return {.cb = static_cast<uint16_t>(kMixerMatteCb.ValueIn(word)),
            .y = static_cast<uint16_t>(kMixerMatteY.ValueIn(word) + kBlackLuma10Bit),
            .cr = static_cast<uint16_t>(kMixerMatteCr.ValueIn(word))};
}

}  // namespace

// On a device with two mixers, 0 and 1 pass and 2 does not. With no mixers, every index fails.
bool CZYL4Card::HasMixer(uint32_t mixer) const { return mixer < ZYL4DeviceCountOfMixers(GetDeviceID()); }

bool CZYL4Card::SetMixerMode(uint32_t mixer, ZYL4MixerModeCode mode) {
    if (!HasMixer(mixer)) return false;
    CARD_LOG(kLogUnitCard, kLogInfo, "Mixer" << mixer + 1 << " mode=" << MixerModeCodeText(mode, false));
    return WriteField(kMode, mixer, mode);
}

// The invalid code is set first, so a mixer that the device lacks does not leave the caller's old
// value standing.
bool CZYL4Card::GetMixerMode(uint32_t mixer, ZYL4MixerModeCode& mode) const {
    mode = ZYL4MIXERMODE_INVALID;
    return HasMixer(mixer) && ReadField(kMode, mixer, mode);
}

bool CZYL4Card::SetMixerFGInputControl(uint32_t mixer, ZYL4MixerInputControlCode control) {
    if (!HasMixer(mixer)) return false;
    CARD_LOG(kLogUnitCard, kLogInfo,
             "Mixer" << mixer + 1 << " FG input ctrl=" << MixerInputControlCodeText(control, false));
    return WriteField(kForegroundControl, mixer, control);
}

bool CZYL4Card::GetMixerFGInputControl(uint32_t mixer, ZYL4MixerInputControlCode& control) const {
    control = ZYL4MIXERINPUTCONTROL_INVALID;
    return HasMixer(mixer) && ReadField(kForegroundControl, mixer, control);
}

bool CZYL4Card::SetMixerBGInputControl(uint32_t mixer, ZYL4MixerInputControlCode control) {
    if (!HasMixer(mixer)) return false;
    CARD_LOG(kLogUnitCard, kLogInfo,
             "Mixer" << mixer + 1 << " BG input ctrl=" << MixerInputControlCodeText(control, false));
    return WriteField(kBackgroundControl, mixer, control);
}

bool CZYL4Card::GetMixerBGInputControl(uint32_t mixer, ZYL4MixerInputControlCode& control) const {
    control = ZYL4MIXERINPUTCONTROL_INVALID;
    return HasMixer(mixer) && ReadField(kBackgroundControl, mixer, control);
}

// The coefficient fills its whole register and goes in as given, without a range check.
bool CZYL4Card::SetMixerCoefficient(uint32_t mixer, uint32_t coefficient) {
    if (!HasMixer(mixer)) return false;
    CARD_LOG(kLogUnitCard, kLogInfo, "Mixer" << mixer + 1 << " mixCoeff=" << Hex0x(coefficient, 8));
    return WriteField(kCoefficient, mixer, coefficient);
}

bool CZYL4Card::GetMixerCoefficient(uint32_t mixer, uint32_t& coefficient) const {
    coefficient = 0;
    return HasMixer(mixer) && ReadField(kCoefficient, mixer, coefficient);
}

bool CZYL4Card::SetMixerVancOutputFromForeground(uint32_t mixer, bool fromForeground) {
    if (!HasMixer(mixer)) return false;
    CARD_LOG(kLogUnitCard, kLogInfo, "Mixer" << mixer + 1 << " Vanc from " << (fromForeground ? "FG" : "BG"));
    return WriteField(kVancFromForeground, mixer, fromForeground);
}

// Unlike the matte getters below, this leaves the caller's value as it was when the mixer does not
// exist.
bool CZYL4Card::GetMixerVancOutputFromForeground(uint32_t mixer, bool& fromForeground) const {
    return HasMixer(mixer) && ReadField(kVancFromForeground, mixer, fromForeground);
}

// This switch and the background's are separate bits, but a mixer has only one matte colour for
// both.
bool CZYL4Card::SetMixerFGMatteEnabled(uint32_t mixer, bool enable) {
    return HasMixer(mixer) && WriteField(kForegroundMatte, mixer, enable);
}

bool CZYL4Card::GetMixerFGMatteEnabled(uint32_t mixer, bool& enabled) const {
    enabled = false;
    return HasMixer(mixer) && ReadField(kForegroundMatte, mixer, enabled);
}

bool CZYL4Card::SetMixerBGMatteEnabled(uint32_t mixer, bool enable) {
    return HasMixer(mixer) && WriteField(kBackgroundMatte, mixer, enable);
}

bool CZYL4Card::GetMixerBGMatteEnabled(uint32_t mixer, bool& enabled) const {
    enabled = false;
    return HasMixer(mixer) && ReadField(kBackgroundMatte, mixer, enabled);
}

bool CZYL4Card::SetMixerMatteColor(uint32_t mixer, const ZYL4MatteColor& color) {
    // Must come before the log message too, since that looks up the register number in kMatte by
    // the same index.
    if (!HasMixer(mixer)) return false;
    const uint32_t word = PackMatte(color);
    CARD_LOG(kLogUnitCard, kLogInfo,
             "Mixer" << mixer + 1 << " set to YCbCr=" << color.y << "|" << color.cb << "|" << color.cr << ", write "
                     << Hex0x(word, 8) << " into reg " << kMatte[mixer].registerNumber);
    return WriteField(kMatte, mixer, word);
}

bool CZYL4Card::GetMixerMatteColor(uint32_t mixer, ZYL4MatteColor& color) const {
    uint32_t word = 0;
    const bool read = HasMixer(mixer) && ReadField(kMatte, mixer, word);
    // A failed read gives an empty colour instead of an unpacked zero, which would carry the luma
    // of black and look like a real answer.
    color = read ? UnpackMatte(word) : ZYL4MatteColor{};
    return read;
}

// The hardware reports the opposite, a mixer out of sync, so the bit is turned round. On failure
// inSync is left alone, and the caller must not take it for a loss of sync.
bool CZYL4Card::GetMixerSyncStatus(uint32_t mixer, bool& inSync) const {
    bool outOfSync = false;
    if (!HasMixer(mixer) || !ReadField(kOutOfSync, mixer, outOfSync)) return false;
    inSync = !outOfSync;
    return true;
}
