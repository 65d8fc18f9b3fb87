// HDR signalling on the HDMI output, and the static metadata that the driver sends with it.
#include "foundation/video/hdr.h"

#include "card/card.h"
#include "foundation/models/capabilities.h"
#include "regdb/fields/hdmi_fields.h"

namespace {

bool HasHdr(const CZYL4Card& card) { return ZYL4DeviceOffersHDMIHDROut(card.OpenedDeviceID()); }

bool WriteMetadata(CZYL4Card& card, uint32_t registerNumber, uint32_t value) {
    return HasHdr(card) && card.WriteRegister(registerNumber, value);
}

bool WriteChromaticity(CZYL4Card& card, uint32_t registerNumber, uint16_t value) {
    return value <= ZYL4HdrRegRecord::kMaxChromaticity && WriteMetadata(card, registerNumber, value);
}

template <RegisterValue T>
bool ReadMetadata(const CZYL4Card& card, uint32_t registerNumber, T& value) {
    return HasHdr(card) && card.ReadRegisterInto(registerNumber, value);
}

bool SwitchSignalling(CZYL4Card& card, const RegisterField& enableBit, bool enable) {
    if (!HasHdr(card)) return false;
    const bool written = card.WriteField(enableBit, enable);
    card.AwaitOutputField(0, ZYL4_CHANNEL1);
    return written;
}

bool EnablePreset(CZYL4Card& card, void (&preset)(ZYL4HdrRegRecord&)) {
    ZYL4HdrRegRecord metadata;
    preset(metadata);
    return AllSucceeded(
        {card.SetHdmiHdrOutEnable(false), card.SetHdrRegisters(metadata), card.SetHdmiHdrOutEnable(true)});
}

}  // namespace

bool CZYL4Card::SetHdmiHdrOutEnable(bool enable) { return SwitchSignalling(*this, kHdmiHdrEnable, enable); }

bool CZYL4Card::GetHdmiHdrOutEnable() const { return HasHdr(*this) && IsFieldSet(kHdmiHdrEnable); }

bool CZYL4Card::SetHdmiDolbyVisionEnable(bool enable) {
    return SwitchSignalling(*this, kHdmiDolbyVisionEnable, enable);
}

bool CZYL4Card::GetHdmiDolbyVisionEnable() const { return HasHdr(*this) && IsFieldSet(kHdmiDolbyVisionEnable); }

bool CZYL4Card::SetHdrGreenX(uint16_t x) { return WriteChromaticity(*this, kVRegHdrGreenXCh1, x); }

bool CZYL4Card::GetHdrGreenX(uint16_t& x) const { return ReadMetadata(*this, kVRegHdrGreenXCh1, x); }

bool CZYL4Card::SetHdrGreenY(uint16_t y) { return WriteChromaticity(*this, kVRegHdrGreenYCh1, y); }

bool CZYL4Card::GetHdrGreenY(uint16_t& y) const { return ReadMetadata(*this, kVRegHdrGreenYCh1, y); }

bool CZYL4Card::SetHdrBlueX(uint16_t x) { return WriteChromaticity(*this, kVRegHdrBlueXCh1, x); }

bool CZYL4Card::GetHdrBlueX(uint16_t& x) const { return ReadMetadata(*this, kVRegHdrBlueXCh1, x); }

bool CZYL4Card::SetHdrBlueY(uint16_t y) { return WriteChromaticity(*this, kVRegHdrBlueYCh1, y); }

bool CZYL4Card::GetHdrBlueY(uint16_t& y) const { return ReadMetadata(*this, kVRegHdrBlueYCh1, y); }

bool CZYL4Card::SetHdrRedX(uint16_t x) { return WriteChromaticity(*this, kVRegHdrRedXCh1, x); }

bool CZYL4Card::GetHdrRedX(uint16_t& x) const { return ReadMetadata(*this, kVRegHdrRedXCh1, x); }

bool CZYL4Card::SetHdrRedY(uint16_t y) { return WriteChromaticity(*this, kVRegHdrRedYCh1, y); }

bool CZYL4Card::GetHdrRedY(uint16_t& y) const { return ReadMetadata(*this, kVRegHdrRedYCh1, y); }

bool CZYL4Card::SetHdrWhiteX(uint16_t x) { return WriteChromaticity(*this, kVRegHdrWhiteXCh1, x); }

bool CZYL4Card::GetHdrWhiteX(uint16_t& x) const { return ReadMetadata(*this, kVRegHdrWhiteXCh1, x); }

bool CZYL4Card::SetHdrWhiteY(uint16_t y) { return WriteChromaticity(*this, kVRegHdrWhiteYCh1, y); }

bool CZYL4Card::GetHdrWhiteY(uint16_t& y) const { return ReadMetadata(*this, kVRegHdrWhiteYCh1, y); }

bool CZYL4Card::SetHdrMasterLumMax(uint16_t luminance) {
    return WriteMetadata(*this, kVRegHdrMasterLumMaxCh1, luminance);
}

bool CZYL4Card::GetHdrMasterLumMax(uint16_t& luminance) const {
    return ReadMetadata(*this, kVRegHdrMasterLumMaxCh1, luminance);
}

bool CZYL4Card::SetHdrMasterLumMin(uint16_t luminance) {
    return WriteMetadata(*this, kVRegHdrMasterLumMinCh1, luminance);
}

bool CZYL4Card::GetHdrMasterLumMin(uint16_t& luminance) const {
    return ReadMetadata(*this, kVRegHdrMasterLumMinCh1, luminance);
}

bool CZYL4Card::SetHdrMaxCLL(uint16_t level) { return WriteMetadata(*this, kVRegHdrMaxCLLCh1, level); }

bool CZYL4Card::GetHdrMaxCLL(uint16_t& level) const { return ReadMetadata(*this, kVRegHdrMaxCLLCh1, level); }

bool CZYL4Card::SetHdrMaxFALL(uint16_t level) { return WriteMetadata(*this, kVRegHdrMaxFALLCh1, level); }

bool CZYL4Card::GetHdrMaxFALL(uint16_t& level) const { return ReadMetadata(*this, kVRegHdrMaxFALLCh1, level); }

bool CZYL4Card::SetHdrEotf(uint8_t eotf) { return WriteMetadata(*this, kVRegZYL4VPIDTransferCharacteristics, eotf); }

bool CZYL4Card::GetHdrEotf(uint8_t& eotf) const {
    return ReadMetadata(*this, kVRegZYL4VPIDTransferCharacteristics, eotf);
}

bool CZYL4Card::SetHdrStaticMetadataId(uint8_t id) { return WriteMetadata(*this, kVRegZYL4VPIDColorimetry, id); }

bool CZYL4Card::GetHdrStaticMetadataId(uint8_t& id) const { return ReadMetadata(*this, kVRegZYL4VPIDColorimetry, id); }

bool CZYL4Card::SetHdrConstantLuminance(bool constant) {
    return WriteMetadata(*this, kVRegZYL4VPIDLuminance, constant ? 1 : 0);
}

bool CZYL4Card::GetHdrConstantLuminance() const { return HasHdr(*this) && IsFieldSet({kVRegZYL4VPIDLuminance}); }

bool CZYL4Card::SetHdrRegisters(const ZYL4HdrRegRecord& metadata) {
    return AllSucceeded({
        SetHdrGreenX(metadata.greenX),
        SetHdrGreenY(metadata.greenY),
        SetHdrBlueX(metadata.blueX),
        SetHdrBlueY(metadata.blueY),
        SetHdrRedX(metadata.redX),
        SetHdrRedY(metadata.redY),
        SetHdrWhiteX(metadata.whiteX),
        SetHdrWhiteY(metadata.whiteY),
        SetHdrMasterLumMax(metadata.maxMasteringLuminance),
        SetHdrMasterLumMin(metadata.minMasteringLuminance),
        SetHdrMaxCLL(metadata.maxContentLightLevel),
        SetHdrMaxFALL(metadata.maxFrameAverageLightLevel),
        SetHdrEotf(metadata.eotf),
        SetHdrStaticMetadataId(metadata.metadataId),
    });
}

bool CZYL4Card::GetHdrRegisters(ZYL4HdrRegRecord& metadata) const {
    return AllSucceeded({
        GetHdrGreenX(metadata.greenX),
        GetHdrGreenY(metadata.greenY),
        GetHdrBlueX(metadata.blueX),
        GetHdrBlueY(metadata.blueY),
        GetHdrRedX(metadata.redX),
        GetHdrRedY(metadata.redY),
        GetHdrWhiteX(metadata.whiteX),
        GetHdrWhiteY(metadata.whiteY),
        GetHdrMasterLumMax(metadata.maxMasteringLuminance),
        GetHdrMasterLumMin(metadata.minMasteringLuminance),
        GetHdrMaxCLL(metadata.maxContentLightLevel),
        GetHdrMaxFALL(metadata.maxFrameAverageLightLevel),
        GetHdrEotf(metadata.eotf),
        GetHdrStaticMetadataId(metadata.metadataId),
    });
}

bool CZYL4Card::SetHdrFloats(const ZYL4HdrFloatRecord& metadata) {
    ZYL4HdrRegRecord registers;
    return HdrFloatsToRegs(metadata, registers) && SetHdrRegisters(registers);
}

bool CZYL4Card::GetHdrFloats(ZYL4HdrFloatRecord& metadata) const {
    ZYL4HdrRegRecord registers;
    return GetHdrRegisters(registers) && HdrRegsToFloats(registers, metadata);
}

bool CZYL4Card::EnableHdrBT2020() { return EnablePreset(*this, HdrRegsPresetBT2020); }

bool CZYL4Card::EnableHdrDciP3() { return EnablePreset(*this, HdrRegsPresetP3); }
