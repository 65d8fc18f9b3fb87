// Linear timecode: the LTC connectors, their words and their clocks.

#include "card/card.h"
#include "foundation/models/capabilities.h"
#include "foundation/time/timecode_words.h"
#include "regdb/fields/status_fields.h"
#include "regdb/fields/timecode_fields.h"
#include "regdb/register_numbers.h"

namespace {

// Reads timecode words from the analog LTC inputs, writes them to the outputs, and chooses the
// channel whose clock a connector follows. Connector numbers start at 0 and are checked against
// the model's count of inputs or outputs before a register is used. The clock methods of both
// directions share the logic in Clocks, and differ only in their fields and in the count they
// check.
constexpr std::array<RegisterField, 2> kInputPresent{kLtcIn1Present, kLtcIn2Present};

// Reading gives an input's words, writing sets an output's.
constexpr auto kLowWord = WholeRegisters(std::array{kRegLTCAnalogBits0_31, kRegLTC2AnalogBits0_31});
constexpr auto kHighWord = WholeRegisters(std::array{kRegLTCAnalogBits32_63, kRegLTC2AnalogBits32_63});

// The clock fields of the inputs or of the outputs. A field holds its channel less one.
struct Clocks {
    std::array<RegisterField, 2> fields;
    // A capability query rather than a number, since the count depends on the card that is passed
    // in later.
    uint16_t (*connectorCount)(ZYL4DeviceID);

    bool CanChoose(const CZYL4Card& card, uint32_t connector) const {
        // Without independent channel mode both the setter and the getter fail, even for a
        // connector that exists.
        return connector < connectorCount(card.GetDeviceID()) && card.IsIndependentChannelMode();
    }

    bool SetChannel(CZYL4Card& card, uint32_t connector, uint32_t channel) const {
        // Channel 0 has no code, and 0 - 1 would wrap to 0xFFFFFFFF. Channel 3 is stored as 2.
        if (channel == 0 || CZYL4Card::IsBadChannel(channel)) return false;
        return CanChoose(card, connector) && card.WriteField(fields, connector, channel - 1);
    }

    bool GetChannel(const CZYL4Card& card, uint32_t connector, uint32_t& channel) const {
        if (!CanChoose(card, connector) || !card.ReadField(fields, connector, channel)) return false;
        ++channel;
        return true;
    }
};

constexpr Clocks kInputClocks{{kLtcIn1Clock, kLtcIn2Clock}, ZYL4DeviceCountOfLTCIn};
constexpr Clocks kOutputClocks{{kLtcOut1Clock, kLtcOut2Clock}, ZYL4DeviceCountOfLTCOut};

}  // namespace

bool CZYL4Card::SetLtcInputEnable(bool enable) {
    // This model takes both flags the other way round: enabling writes false to the LTC flag and
    // true to the reference flag.
    if (_boardID == DEVICE_ID_10402100) enable = !enable;
    // The connector carries one signal or the other, so the flags are always given opposite
    // values. Both writes are tried, even if the first fails.
    return AllSucceeded(
        {WriteField(kSyncConnectorCarriesLtc, enable), WriteField(kSyncConnectorCarriesReference, !enable)});
}

bool CZYL4Card::GetLtcInputEnable(bool& enabled) const { return ReadField(kSyncConnectorCarriesLtc, enabled); }

bool CZYL4Card::GetLtcOnReferenceInput(bool& onReference) const {
    return ReadInvertedFlag(kSyncConnectorCarriesLtc, onReference);
}

bool CZYL4Card::SetLtcEmbeddedInEnable(bool enable) { return WriteField(kSyncLtcEmbeddedIn, enable); }
bool CZYL4Card::GetLtcEmbeddedInEnable(bool& enabled) const { return ReadField(kSyncLtcEmbeddedIn, enabled); }

bool CZYL4Card::GetLtcInputPresent(bool& present, uint32_t input) const {
    if (input >= ZYL4DeviceCountOfLTCIn(GetDeviceID())) return false;
    // The first input has two presence bits, and either is enough. The second is read only when
    // the first is clear.
    if (input == 0) {
        if (!ReadField(kStatusLtcIn1Present, present)) return false;
        if (present) return true;
    }
    return ReadField(kInputPresent, input, present);
}

bool CZYL4Card::ReadAnalogLtcInput(uint32_t input, ZYL4TimecodeWords& timecode) const {
    timecode = {};
    // Filled apart from the caller's copy, so that a failure on the high word does not hand out
    // half a timecode. dbb is not read from a register and is reported as 0.
    ZYL4TimecodeWords read{.dbb = 0};
    if (input >= ZYL4DeviceCountOfLTCIn(GetDeviceID())) return false;
    if (!ReadField(kLowWord, input, read.low) || !ReadField(kHighWord, input, read.high)) return false;
    timecode = read;
    return true;
}

bool CZYL4Card::WriteAnalogLtcOutput(uint32_t output, const ZYL4TimecodeWords& timecode) {
    if (output >= ZYL4DeviceCountOfLTCOut(GetDeviceID())) return false;
    // Only the low and high words are sent; dbb is ignored.
    return WriteField(kLowWord, output, timecode.low) && WriteField(kHighWord, output, timecode.high);
}

bool CZYL4Card::SetLtcInputClockChannel(uint32_t input, uint32_t channel) {
    return kInputClocks.SetChannel(*this, input, channel);
}

bool CZYL4Card::GetLtcInputClockChannel(uint32_t input, uint32_t& channel) const {
    return kInputClocks.GetChannel(*this, input, channel);
}

bool CZYL4Card::SetLtcOutputClockChannel(uint32_t output, uint32_t channel) {
    return kOutputClocks.SetChannel(*this, output, channel);
}

bool CZYL4Card::GetLtcOutputClockChannel(uint32_t output, uint32_t& channel) const {
    return kOutputClocks.GetChannel(*this, output, channel);
}
