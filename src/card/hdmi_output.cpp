// The HDMI output and its rasterizer.
#include "card/card.h"
#include "foundation/models/capabilities.h"
#include "regdb/register_numbers.h"

namespace {

constexpr RegisterField k3DFlag = RegisterBit(kRegHDMIOut3DControl, 3);
constexpr RegisterField k3DMode = RegisterBits(kRegHDMIOut3DControl, 4, 7);

constexpr RegisterField kControlBit1 = RegisterBit(kRegHDMIOutControl, 1);
constexpr RegisterField kControlBit7 = RegisterBit(kRegHDMIOutControl, 7);
constexpr RegisterField kColorMode = RegisterBit(kRegHDMIOutControl, 8);
constexpr RegisterField kFrameRate = RegisterBits(kRegHDMIOutControl, 9, 12);
constexpr RegisterField kAtLeast10Bit = RegisterBit(kRegHDMIOutControl, 14);
constexpr RegisterField kSourceSampling = RegisterBits(kRegHDMIOutControl, 18, 19);
constexpr RegisterField kRange = RegisterBit(kRegHDMIOutControl, 28);
constexpr RegisterField kDvi = RegisterBit(kRegHDMIOutControl, 30);

// These belong to the output, though they lie in the input's control register.
constexpr RegisterField kForceParams = RegisterBit(kRegHDMIInputControl, 1);
constexpr RegisterField kCenterCut = RegisterBit(kRegHDMIInputControl, 24);
constexpr RegisterField k12Bit = RegisterBit(kRegHDMIInputControl, 26);

constexpr RegisterField kRasterizerMode = RegisterBits(kRegRasterizerControl, 0, 1);
constexpr RegisterField kRasterizerBit2 = RegisterBit(kRegRasterizerControl, 2);
constexpr RegisterField kRasterizerBit4 = RegisterBit(kRegRasterizerControl, 4);
constexpr RegisterField kRasterizerBit8 = RegisterBit(kRegRasterizerControl, 8);

// The first generation knows no 4K standards, and has no room for them.
constexpr RegisterField StandardField(uint32_t generation) {
    return RegisterBits(kRegHDMIOutControl, 0, generation == 1 ? 2 : 3);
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
           WriteField(kFrameRate, rate);
}

bool CZYL4Card::GetHdmiOutFrameRate(ZYL4FrameRateCode& rate) const {
    return HasHdmiOutput() && ReadField(kFrameRate, rate);
}

bool CZYL4Card::SetHdmiOutSourceSampling(uint32_t sampling) {
    return sampling <= kHdmiSampling420 && HasHdmiOutput() && WriteField(kSourceSampling, sampling);
}

bool CZYL4Card::GetHdmiOutSourceSampling(uint32_t& sampling) const {
    return HasHdmiOutput() && ReadField(kSourceSampling, sampling);
}

bool CZYL4Card::SetHdmiOutRange(uint32_t range) {
    return range <= kHdmiRangeFull && HasHdmiOutput() && WriteField(kRange, range);
}

bool CZYL4Card::GetHdmiOutRange(uint32_t& range) const { return HasHdmiOutput() && ReadField(kRange, range); }

bool CZYL4Card::SetHdmiOutBitDepth(uint32_t depth) {
    if (depth > kHdmiBitDepth12 || !HasHdmiOutput()) return false;
    return AllSucceeded(
        {WriteField(kAtLeast10Bit, depth != kHdmiBitDepth8), WriteField(k12Bit, depth == kHdmiBitDepth12)});
}

bool CZYL4Card::GetHdmiOutBitDepth(uint32_t& depth) const {
    bool atLeast10Bit = false;
    bool is12Bit = false;
    if (!HasHdmiOutput() || !ReadField(kAtLeast10Bit, atLeast10Bit) || !ReadField(k12Bit, is12Bit)) return false;
    if (is12Bit) {
        depth = kHdmiBitDepth12;
    } else {
        depth = atLeast10Bit ? kHdmiBitDepth10 : kHdmiBitDepth8;
    }
    return true;
}

bool CZYL4Card::SetHdmiOutColorSpace(uint32_t colorSpace) {
    if (colorSpace != kHdmiColorSpaceRgb && colorSpace != kHdmiColorSpaceYCbCr) return false;
    return HasHdmiOutput() && WriteField(kColorMode, colorSpace == kHdmiColorSpaceRgb);
}

bool CZYL4Card::GetHdmiOutColorSpace(uint32_t& colorSpace) const {
    bool rgb = false;
    if (!HasHdmiOutput() || !ReadField(kColorMode, rgb)) return false;
    colorSpace = rgb ? kHdmiColorSpaceRgb : kHdmiColorSpaceYCbCr;
    return true;
}

bool CZYL4Card::SelectHdmiOrDviSignalling(uint32_t protocol) {
    return protocol <= kHdmiProtocolDvi && HasHdmiOutput() && WriteField(kDvi, protocol);
}

bool CZYL4Card::GetHdmiOrDviSignalling(uint32_t& protocol) const {
    return HasHdmiOutput() && ReadField(kDvi, protocol);
}

bool CZYL4Card::SetHdmiOutDviFlag(bool dvi) { return HasHdmiOutput() && WriteField(kDvi, dvi); }

bool CZYL4Card::GetHdmiOutDviFlag(bool& dvi) const { return HasHdmiOutput() && ReadField(kDvi, dvi); }

bool CZYL4Card::SetHdmiOut3DFlag(bool set) { return HasHdmiOutput() && WriteField(k3DFlag, set); }

bool CZYL4Card::GetHdmiOut3DFlag(bool& set) const { return HasHdmiOutput() && ReadField(k3DFlag, set); }

bool CZYL4Card::SetHdmiOut3DMode(uint32_t mode) { return HasHdmiOutput() && WriteField(k3DMode, mode); }

bool CZYL4Card::GetHdmiOut3DMode(uint32_t& mode) const { return HasHdmiOutput() && ReadField(k3DMode, mode); }

bool CZYL4Card::SetHdmiOutControlBit1(bool set) { return HasHdmiOutput() && WriteField(kControlBit1, set); }

bool CZYL4Card::GetHdmiOutControlBit1(bool& set) const { return HasHdmiOutput() && ReadField(kControlBit1, set); }

bool CZYL4Card::SetHdmiOutControlBit7(bool set) { return HasHdmiOutput() && WriteField(kControlBit7, set); }

bool CZYL4Card::SetHdmiOutColorModeBit(uint32_t colorMode) { return WriteField(kColorMode, colorMode); }

bool CZYL4Card::GetHdmiOutColorModeBit(uint32_t& colorMode) const {
    colorMode = kHdmiColorModeYCbCr;
    return ReadField(kColorMode, colorMode);
}

bool CZYL4Card::SetHdmiForceOutputParams(bool force) { return WriteField(kForceParams, force); }

bool CZYL4Card::GetHdmiForceOutputParams(bool& force) const { return ReadField(kForceParams, force); }

bool CZYL4Card::SetHdmiOutCenterCut(bool centerCut) { return WriteField(kCenterCut, centerCut); }

bool CZYL4Card::GetHdmiOutCenterCut(bool& centerCut) const { return ReadField(kCenterCut, centerCut); }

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
