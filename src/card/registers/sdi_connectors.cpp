// The controls of the SDI outputs and inputs.

#include "card/card.h"
#include "card/channel_registers.h"
#include "card/registers/sdi_input_status.h"
#include "foundation/models/capabilities.h"
#include "regdb/fields/control_fields.h"
#include "regdb/fields/sdi_fields.h"

namespace {

// Sets and reads the direction, video standard, link rate and VPID words of the SDI connectors,
// along with a few single bits and input options. Each per-output table pairs one field with the
// control register of every output, so a method needs only the output's index, counted from 0.
// Methods for optional features first ask whether the model has them and fail if not. The 6G and
// 12G methods may act on a different output from the one named, because many cards have those
// rates on one output only.
constexpr auto kStandard = OnEach(kSdiOutputControlRegisters, kSdiOutStandard);
constexpr auto k2Kx1080 = OnEach(kSdiOutputControlRegisters, kSdiOut2Kx1080);
constexpr auto k6G = OnEach(kSdiOutputControlRegisters, kSdiOut6G);
constexpr auto k12G = OnEach(kSdiOutputControlRegisters, kSdiOut12G);
constexpr auto kBit22 = OnEach(kSdiOutputControlRegisters, kSdiOutBit22);
constexpr auto kBit23 = OnEach(kSdiOutputControlRegisters, kSdiOutBit23);
constexpr auto k3G = OnEach(kSdiOutputControlRegisters, kSdiOut3G);
constexpr auto kLevelB = OnEach(kSdiOutputControlRegisters, kSdiOutLevelB);
constexpr auto kVpidInsert = OnEach(kSdiOutputControlRegisters, kSdiOutVpidInsert);
constexpr auto kVpidOverwrite = OnEach(kSdiOutputControlRegisters, kSdiOutVpidOverwrite);
// Only the first two outputs have methods for this byte, so these are single fields and not tables
// by output.
constexpr RegisterField kOutput1HighByte = kSdiOutHighByte.In(kRegSDIOut1Control);
constexpr RegisterField kOutput2HighByte = kSdiOutHighByte.In(kRegSDIOut2Control);

constexpr auto kVpidA = WholeRegisters(kOutputVpidARegisters);
constexpr auto kVpidB = WholeRegisters(kOutputVpidBRegisters);

constexpr auto kDither8BitInputs = OnEach(kChannelControlRegisters, kChannelDither8BitInputs);

// Whether the picture, or each of its quadrants, is 2048 x 1080.
bool Is2Kx1080OnTheLink(ZYL4StandardCode standard) {
    // The 4096 x 2160 formats count because half of each dimension is 2048 x 1080.
    return standard == ZYL4_STANDARD_2Kx1080p || standard == ZYL4_STANDARD_2Kx1080i ||
           standard == ZYL4_STANDARD_4096x2160p || standard == ZYL4_STANDARD_4096HFR || standard == ZYL4_STANDARD_4096i;
}

// Only the 8K cards have 6G and 12G on every output; the others have them on the third.
uint32_t HighRateOutput(const CZYL4Card& card, uint32_t output) {
    // Outputs are counted from 0, so 2 is the third.
    constexpr uint32_t kThirdOutput = 2;
    return ZYL4DeviceOffersQuadQuadFrames(card.OpenedDeviceID()) ? output : kThirdOutput;
}

bool SelectHighRate(CZYL4Card& card, uint32_t output, bool enable, const PerChannel<RegisterField>& rate,
                    const PerChannel<RegisterField>& otherRate) {
    // This check has to come before the mapping, which on most cards would turn a bad output into
    // the third.
    if (CZYL4Card::IsBadChannel(output)) return false;
    output = HighRateOutput(card, output);
    // Turning a rate off leaves the other rate's bit as it is.
    if (!enable) return card.WriteField(rate, output, false);
    // The other rate goes off first, so that the two do not overlap during the change. Both writes
    // are tried, even if the first fails.
    return AllSucceeded({card.WriteField(otherRate, output, false), card.WriteField(rate, output, true)});
}

bool HasBit22(const CZYL4Card& card, uint32_t output) {
    return ZYL4DeviceTraitFlag4(card.GetDeviceID()) && !card.IsBadSdiOutput(output);
}

bool HasBit23(const CZYL4Card& card, uint32_t output) {
    return ZYL4DeviceOffersAncEngines(card.GetDeviceID()) && !card.IsBadSdiOutput(output);
}

bool HasLevelConversion(const CZYL4Card& card, uint32_t input) {
    return ZYL4DeviceOffersAncEngines(card.GetDeviceID()) && !card.IsBadSdiInput(input);
}

}  // namespace

bool CZYL4Card::SetSdiConnectorDirection(uint32_t connector, bool transmit) {
    return WriteField(kSdiTransmit, connector, transmit);
}

bool CZYL4Card::GetSdiConnectorDirection(uint32_t connector, bool& transmit) const {
    return ReadFlag(kSdiTransmit, connector, transmit);
}

bool CZYL4Card::SetSdiOutStandard(uint32_t output, ZYL4StandardCode standard) {
    if (IsBadSdiOutput(output)) return false;
    // The 2K flag is written for every standard, so a change from 2K to 1080 also clears it.
    return AllSucceeded(
        {WriteField(kStandard, output, standard), SetSdiOut2Kx1080(output, Is2Kx1080OnTheLink(standard))});
}

bool CZYL4Card::GetSdiOutStandard(uint32_t output, ZYL4StandardCode& standard) const {
    if (IsBadSdiOutput(output)) return false;
    // Set after the check, so a bad output leaves the caller's value untouched, while a failed
    // read does not leave a standard from an earlier call.
    standard = ZYL4_STANDARD_INVALID;
    bool is2Kx1080 = false;
    if (!ReadField(kStandard, output, standard) || !GetSdiOut2Kx1080(output, is2Kx1080)) return false;

    // The flag turns 1080p into 2Kx1080p and 1080 into 2Kx1080i. Any other standard is returned as
    // the field gave it, whatever the flag says.
    if (is2Kx1080 && standard == ZYL4_STANDARD_1080p) standard = ZYL4_STANDARD_2Kx1080p;
    if (is2Kx1080 && standard == ZYL4_STANDARD_1080) standard = ZYL4_STANDARD_2Kx1080i;
    return true;
}

bool CZYL4Card::SetSdiOut2Kx1080(uint32_t output, bool enable) { return WriteField(k2Kx1080, output, enable); }
bool CZYL4Card::GetSdiOut2Kx1080(uint32_t output, bool& enabled) const { return ReadFlag(k2Kx1080, output, enabled); }

bool CZYL4Card::SetSdiOut3GEnable(uint32_t output, bool enable) { return WriteField(k3G, output, enable); }
bool CZYL4Card::GetSdiOut3GEnable(uint32_t output, bool& enabled) const { return ReadField(k3G, output, enabled); }

bool CZYL4Card::SetSdiOut3GLevelB(uint32_t output, bool levelB) { return WriteField(kLevelB, output, levelB); }
bool CZYL4Card::GetSdiOut3GLevelB(uint32_t output, bool& levelB) const { return ReadField(kLevelB, output, levelB); }

bool CZYL4Card::Select6GOnSdiOut(uint32_t output, bool enable) {
    // On a card that is not 8K, asking for 6G on output 0 sets it on output 2.
    return SelectHighRate(*this, output, enable, k6G, k12G);
}

bool CZYL4Card::Is6GOnSdiOut(uint32_t output, bool& enabled) const {
    if (IsBadChannel(output)) return false;
    output = HighRateOutput(*this, output);
    bool is12G = false;
    if (!ReadFlag(k6G, output, enabled) || !ReadField(k12G, output, is12G)) return false;
    // If both bits are set the output counts as 12G, so at most one of the two queries answers
    // true.
    if (is12G) enabled = false;
    return true;
}

bool CZYL4Card::Select12GOnSdiOut(uint32_t output, bool enable) {
    return SelectHighRate(*this, output, enable, k12G, k6G);
}

bool CZYL4Card::Is12GOnSdiOut(uint32_t output, bool& enabled) const {
    return !IsBadChannel(output) && ReadField(k12G, HighRateOutput(*this, output), enabled);
}

// The words are in place before insertion starts, and stay until it has stopped.
bool CZYL4Card::SetSdiOutVpid(uint32_t vpidA, uint32_t vpidB, uint32_t output) {
    if (IsBadSdiOutput(output)) return false;
    const auto writeWords = [&](uint32_t a, uint32_t b) {
        return WriteField(kVpidA, output, a) && WriteField(kVpidB, output, b);
    };
    const auto insert = [&](bool enable) {
        // Overwrite is set before insert, so insertion starts with its mode already chosen.
        return WriteField(kVpidOverwrite, output, enable) && WriteField(kVpidInsert, output, enable);
    };
    // A first word of 0 means no VPID: insertion stops and both words are cleared, whatever vpidB
    // holds.
    if (vpidA == 0) return insert(false) && writeWords(0, 0);
    return writeWords(vpidA, vpidB) && insert(true);
}

bool CZYL4Card::GetSdiOutVpid(uint32_t& vpidA, uint32_t& vpidB, uint32_t output) const {
    return !IsBadSdiOutput(output) && ReadField(kVpidA, output, vpidA) && ReadField(kVpidB, output, vpidB);
}

bool CZYL4Card::SetSdiOutBit22(uint32_t output, bool set) {
    return HasBit22(*this, output) && WriteField(kBit22, output, set);
}

bool CZYL4Card::GetSdiOutBit22(uint32_t output, bool& set) const {
    return HasBit22(*this, output) && ReadFlag(kBit22, output, set);
}

bool CZYL4Card::SetSdiOutBit23(uint32_t output, bool set) {
    return HasBit23(*this, output) && WriteField(kBit23, output, set);
}

bool CZYL4Card::GetSdiOutBit23(uint32_t output, bool& set) const {
    return HasBit23(*this, output) && ReadFlag(kBit23, output, set);
}

bool CZYL4Card::SetSdiOut1ControlHighByte(uint32_t value) { return WriteField(kOutput1HighByte, value); }
bool CZYL4Card::GetSdiOut1ControlHighByte(uint32_t* value) const {
    // A null pointer fails before the register is read.
    return value && ReadField(kOutput1HighByte, *value);
}

bool CZYL4Card::SetSdiOut2ControlHighByte(uint32_t value) { return WriteField(kOutput2HighByte, value); }
bool CZYL4Card::GetSdiOut2ControlHighByte(uint32_t* value) const {
    return value && ReadField(kOutput2HighByte, *value);
}

bool CZYL4Card::SetSdiIn3GbTo3GaConversion(uint32_t input, bool convert) {
    // The field sits among the input status bits, yet it is written here as well as read.
    return HasLevelConversion(*this, input) && WriteField(kSdiInputLevelBToAFields, input, convert);
}

bool CZYL4Card::GetSdiIn3GbTo3GaConversion(uint32_t input, bool& convert) const {
    return HasLevelConversion(*this, input) && ReadFlag(kSdiInputLevelBToAFields, input, convert);
}

bool CZYL4Card::SetChannelDither8BitInputs(ZYL4ChannelCode channel, uint32_t dither) {
    // Takes a number and not a flag, and hands it to the field unchanged.
    return WriteField(kDither8BitInputs, channel, dither);
}

bool CZYL4Card::GetChannelDither8BitInputs(ZYL4ChannelCode channel, uint32_t& dither) const {
    return ReadField(kDither8BitInputs, channel, dither);
}
