// Controls of the card as a whole: the reference, the task mode and whether channels are independent.

#include <algorithm>

#include "card/card.h"
#include "card/channel_registers.h"
#include "foundation/models/capabilities.h"

namespace {

constexpr auto kRegisterWriteMode = OnEach(kGlobalControlRegisters, kGlobalRegisterWriteMode);

// How the hardware selects a source. The first eight are their own codes in the lower bank.
struct ReferenceSelection {
    ZYL4ReferenceCode source;
    uint32_t code;
    bool upperBank = false;
    bool ptp = false;
};

constexpr ReferenceSelection kFurtherReferences[] = {
    {ZYL4_REFERENCE_INPUT5, 0, true},
    {ZYL4_REFERENCE_INPUT6, 1, true},
    {ZYL4_REFERENCE_INPUT7, 2, true},
    {ZYL4_REFERENCE_INPUT8, 3, true},
    {ZYL4_REFERENCE_SFP1_PTP, 4, true, true},
    {ZYL4_REFERENCE_SFP1_PCR, 4, true},
    {ZYL4_REFERENCE_SFP2_PTP, 5, true, true},
    {ZYL4_REFERENCE_SFP2_PCR, 5, true},
    // The card with four HDMI inputs gives them the codes of inputs that it lacks.
    {ZYL4_REFERENCE_HDMI_INPUT2, 4},
    {ZYL4_REFERENCE_HDMI_INPUT3, 6},
    {ZYL4_REFERENCE_HDMI_INPUT4, 7},
};

ReferenceSelection SelectionOf(ZYL4ReferenceCode source) {
    const auto* row = std::ranges::find(kFurtherReferences, source, &ReferenceSelection::source);
    return row != std::end(kFurtherReferences) ? *row : ReferenceSelection{source, source};
}

ZYL4ReferenceCode SourceOf(ZYL4DeviceID device, uint32_t code, bool upperBank, bool ptp) {
    if (upperBank || device == DEVICE_ID_10767400) {
        // The PTP row comes first; a code that has none ignores the flag.
        for (const ReferenceSelection& row : kFurtherReferences) {
            if (row.code == code && row.upperBank == upperBank && (ptp || !row.ptp)) return row.source;
        }
    }
    return static_cast<ZYL4ReferenceCode>(code);
}

bool HasUpperReferenceBank(ZYL4DeviceID device) {
    return ZYL4DeviceCountOfVideoChannels(device) > 4 || ZYL4DeviceOffersIPVideo(device);
}

}  // namespace

bool CZYL4Card::SelectReferenceSource(ZYL4ReferenceCode source) {
    // On some cards the reference shares its connector with an LTC input.
    if (source == ZYL4_REFERENCE_EXTERNAL && ZYL4DeviceTraitFlag15(_boardID) && !SetLtcOnReferenceInput(false)) {
        return false;
    }
    const ReferenceSelection selection = SelectionOf(source);
    if (ZYL4DeviceOffersIPVideo(_boardID) && !WriteField(kGlobal2ReferenceIsPtp, selection.ptp)) return false;
    if (HasUpperReferenceBank(_boardID) && !WriteField(kGlobal2ReferenceUpperBank, selection.upperBank)) return false;
    return WriteField(kGlobalReferenceCode, selection.code);
}

bool CZYL4Card::ReadReferenceSource(ZYL4ReferenceCode& source) const {
    uint32_t code = 0;
    bool upperBank = false;
    bool ptp = false;
    if (!ReadField(kGlobalReferenceCode, code)) return false;
    if (HasUpperReferenceBank(_boardID) && !ReadField(kGlobal2ReferenceUpperBank, upperBank)) return false;
    if (upperBank && ZYL4DeviceOffersIPVideo(_boardID) && !ReadField(kGlobal2ReferenceIsPtp, ptp)) return false;
    source = SourceOf(_boardID, code, upperBank, ptp);
    return true;
}

bool CZYL4Card::SetEveryFrameTaskMode(uint32_t mode) { return WriteRegister(kVRegEveryFrameTaskFilter, mode); }

bool CZYL4Card::GetEveryFrameTaskMode(uint32_t& mode) const { return ReadRegister(kVRegEveryFrameTaskFilter, mode); }

bool CZYL4Card::SetDefaultVideoOutMode(uint32_t mode) { return WriteRegister(kVRegDefaultVideoOutMode, mode); }

bool CZYL4Card::GetDefaultVideoOutMode(uint32_t& mode) const { return ReadRegister(kVRegDefaultVideoOutMode, mode); }

bool CZYL4Card::SetRegisterWriteMode(ZYL4RegWriteCode mode, ZYL4ChannelCode channel) {
    return ApplySharedChannelRule(channel) && WriteField(kRegisterWriteMode, channel, mode);
}

bool CZYL4Card::GetRegisterWriteMode(ZYL4RegWriteCode& mode, ZYL4ChannelCode channel) const {
    return ApplySharedChannelRule(channel) && ReadField(kRegisterWriteMode, channel, mode);
}

bool CZYL4Card::SetGlobalBit23(bool set) { return WriteField(kGlobalBit23, set); }

bool CZYL4Card::GetGlobalBit23(bool& set) const { return ReadFlag(kGlobalBit23, set); }

bool CZYL4Card::SetGlobalBit27(bool set) { return WriteField(kGlobalBit27, set); }

bool CZYL4Card::GetGlobalBit27(bool& set) const { return ReadFlag(kGlobalBit27, set); }

bool CZYL4Card::SetIndependentChannelMode(bool independent) {
    return ZYL4DeviceOffersIndependentChannels(_boardID) && WriteField(kGlobal2IndependentChannels, independent);
}

bool CZYL4Card::GetIndependentChannelMode(bool& independent) const {
    independent = false;
    return ZYL4DeviceOffersIndependentChannels(_boardID) && ReadField(kGlobal2IndependentChannels, independent);
}

bool CZYL4Card::IsIndependentChannelMode() const {
    bool independent = false;
    return GetIndependentChannelMode(independent) && independent;
}

bool CZYL4Card::AreChannelsIndependent(bool& independent) const {
    return GetIndependentChannelMode(independent) || !ZYL4DeviceOffersIndependentChannels(_boardID);
}
