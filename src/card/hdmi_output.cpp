// The HDMI output and its rasterizer.
#include "card/card.h"
#include "foundation/models/capabilities.h"
#include "regdb/fields/hdmi_fields.h"

namespace {

constexpr const RegisterField& StandardField(uint32_t generation) {
    return generation == 1 ? kHdmiOutStandardGeneration1 : kHdmiOutStandard;
}

bool HasRasterizer(const CZYL4Card& card) { return ZYL4DeviceHDMIGeneration(card.OpenedDeviceID()) > 1; }

}  // namespace

bool CZYL4Card::HasHdmiOutput() const { return ZYL4DeviceCountOfHDMIOut(_boardID) != 0; }

bool CZYL4Card::SetHdmiOutStandard(ZYL4StandardCode standard) {
    const uint32_t generation = ZYL4DeviceHDMIGeneration(_boardID);
    return generation != 0 && HasHdmiOutput() && WriteField(StandardField(generation), standard);
}

bool CZYL4Card::GetHdmiOutStandard(ZYL4StandardCode& standard) const {
    const uint32_t generation = ZYL4DeviceHDMIGeneration(_boardID);
    if (generation != 0) return ReadField(StandardField(generation), standard);
    standard = ZYL4_STANDARD_INVALID;
    return false;
}

bool CZYL4Card::SetHdmiOutFrameRate(ZYL4FrameRateCode rate) {
    return rate != ZYL4_FRAMERATE_UNKNOWN && rate <= ZYL4_FRAMERATE_1900 && HasHdmiOutput() &&
           WriteField(kHdmiOutFrameRate, rate);
}

bool CZYL4Card::GetHdmiOutFrameRate(ZYL4FrameRateCode& rate) const {
    return HasHdmiOutput() && ReadField(kHdmiOutFrameRate, rate);
}

bool CZYL4Card::SetHdmiOutSourceSampling(uint32_t sampling) {
    return sampling <= kHdmiSampling420 && HasHdmiOutput() && WriteField(kHdmiOutSourceSampling, sampling);
}

bool CZYL4Card::GetHdmiOutSourceSampling(uint32_t& sampling) const {
    return HasHdmiOutput() && ReadField(kHdmiOutSourceSampling, sampling);
}

bool CZYL4Card::SetHdmiOutRange(uint32_t range) {
    return range <= kHdmiRangeFull && HasHdmiOutput() && WriteField(kHdmiOutFullRange, range);
}

bool CZYL4Card::GetHdmiOutRange(uint32_t& range) const {
    return HasHdmiOutput() && ReadField(kHdmiOutFullRange, range);
}

bool CZYL4Card::SetHdmiOutBitDepth(uint32_t depth) {
    if (depth > kHdmiBitDepth12 || !HasHdmiOutput()) return false;
    return AllSucceeded({WriteField(kHdmiOutAtLeast10Bit, depth != kHdmiBitDepth8),
                         WriteField(kHdmiOut12Bit, depth == kHdmiBitDepth12)});
}

bool CZYL4Card::GetHdmiOutBitDepth(uint32_t& depth) const {
    bool atLeast10Bit = false;
    bool is12Bit = false;
    if (!HasHdmiOutput() || !ReadField(kHdmiOutAtLeast10Bit, atLeast10Bit) || !ReadField(kHdmiOut12Bit, is12Bit))
        return false;
    if (is12Bit) {
        depth = kHdmiBitDepth12;
    } else {
        depth = atLeast10Bit ? kHdmiBitDepth10 : kHdmiBitDepth8;
    }
    return true;
}

bool CZYL4Card::SetHdmiOutColorSpace(uint32_t colorSpace) {
    if (colorSpace != kHdmiColorSpaceRgb && colorSpace != kHdmiColorSpaceYCbCr) return false;
    return HasHdmiOutput() && WriteField(kHdmiOutRgb, colorSpace == kHdmiColorSpaceRgb);
}

bool CZYL4Card::GetHdmiOutColorSpace(uint32_t& colorSpace) const {
    bool rgb = false;
    if (!HasHdmiOutput() || !ReadField(kHdmiOutRgb, rgb)) return false;
    colorSpace = rgb ? kHdmiColorSpaceRgb : kHdmiColorSpaceYCbCr;
    return true;
}

bool CZYL4Card::SelectHdmiOrDviSignalling(uint32_t protocol) {
    return protocol <= kHdmiProtocolDvi && HasHdmiOutput() && WriteField(kHdmiOutDvi, protocol);
}

bool CZYL4Card::GetHdmiOrDviSignalling(uint32_t& protocol) const {
    return HasHdmiOutput() && ReadField(kHdmiOutDvi, protocol);
}

bool CZYL4Card::SetHdmiOutDviFlag(bool dvi) { return HasHdmiOutput() && WriteField(kHdmiOutDvi, dvi); }

bool CZYL4Card::GetHdmiOutDviFlag(bool& dvi) const { return HasHdmiOutput() && ReadField(kHdmiOutDvi, dvi); }

bool CZYL4Card::SetHdmiOut3DFlag(bool set) { return HasHdmiOutput() && WriteField(kHdmiOut3DFlag, set); }

bool CZYL4Card::GetHdmiOut3DFlag(bool& set) const { return HasHdmiOutput() && ReadField(kHdmiOut3DFlag, set); }

bool CZYL4Card::SetHdmiOut3DMode(uint32_t mode) { return HasHdmiOutput() && WriteField(kHdmiOut3DMode, mode); }

bool CZYL4Card::GetHdmiOut3DMode(uint32_t& mode) const { return HasHdmiOutput() && ReadField(kHdmiOut3DMode, mode); }

bool CZYL4Card::SetHdmiOutControlBit1(bool set) { return HasHdmiOutput() && WriteField(kHdmiOutControlBit1, set); }

bool CZYL4Card::GetHdmiOutControlBit1(bool& set) const {
    return HasHdmiOutput() && ReadField(kHdmiOutControlBit1, set);
}

bool CZYL4Card::SetHdmiOutControlBit7(bool set) { return HasHdmiOutput() && WriteField(kHdmiOutControlBit7, set); }

bool CZYL4Card::SetHdmiOutColorModeBit(uint32_t colorMode) { return WriteField(kHdmiOutRgb, colorMode); }

bool CZYL4Card::GetHdmiOutColorModeBit(uint32_t& colorMode) const {
    colorMode = kHdmiColorModeYCbCr;
    return ReadField(kHdmiOutRgb, colorMode);
}

bool CZYL4Card::SetHdmiForceOutputParams(bool force) { return WriteField(kHdmiOutForceParams, force); }

bool CZYL4Card::GetHdmiForceOutputParams(bool& force) const { return ReadField(kHdmiOutForceParams, force); }

bool CZYL4Card::SetHdmiOutCenterCut(bool centerCut) { return WriteField(kHdmiOutCenterCut, centerCut); }

bool CZYL4Card::GetHdmiOutCenterCut(bool& centerCut) const { return ReadField(kHdmiOutCenterCut, centerCut); }

bool CZYL4Card::SetRasterizerMode(uint32_t mode) { return HasRasterizer(*this) && WriteField(kRasterizerMode, mode); }

bool CZYL4Card::GetRasterizerMode(uint32_t& mode) const {
    return HasRasterizer(*this) && ReadField(kRasterizerMode, mode);
}

bool CZYL4Card::SetRasterizerBit2(bool set) {
    return HasRasterizer(*this) && HasHdmiOutput() && WriteField(kRasterizerBit2, set);
}

bool CZYL4Card::GetRasterizerBit2(bool& set) const {
    return HasRasterizer(*this) && HasHdmiOutput() && ReadField(kRasterizerBit2, set);
}

bool CZYL4Card::SetRasterizerBit4(bool set) {
    return HasRasterizer(*this) && HasHdmiOutput() && WriteField(kRasterizerBit4, set);
}

bool CZYL4Card::GetRasterizerBit4(bool& set) const {
    return HasRasterizer(*this) && HasHdmiOutput() && ReadField(kRasterizerBit4, set);
}

bool CZYL4Card::SetRasterizerBit8(bool set) {
    return HasRasterizer(*this) && HasHdmiOutput() && WriteField(kRasterizerBit8, set);
}

bool CZYL4Card::GetRasterizerBit8(bool& set) const {
    return HasRasterizer(*this) && HasHdmiOutput() && ReadField(kRasterizerBit8, set);
}
