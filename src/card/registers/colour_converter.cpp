// The colour-space converters: method, matrix, range and custom coefficients.

#include <iterator>

#include "card/card.h"
#include "card/channel_registers.h"
#include "foundation/models/capabilities.h"
#include "regdb/fields/csc_fields.h"
#include "regdb/register_blocks.h"

namespace {

// Each converter has five consecutive registers of two coefficients; the first two also hold its controls.
constexpr PerChannel<uint32_t> kSecondCscCoefficientRegisters{
    kRegCSCoefficients3_4,  kRegCS2Coefficients3_4, kRegCS3Coefficients3_4, kRegCS4Coefficients3_4,
    kRegCS5Coefficients3_4, kRegCS6Coefficients3_4, kRegCS7Coefficients3_4, kRegCS8Coefficients3_4,
};

// OnEach pairs one field description with each channel's register, so an accessor below needs only
// the table and a channel.
constexpr auto kKeySyncFail = OnEach(kFirstCscCoefficientRegisters, kCscKeySyncFail);
constexpr auto kAlphaFromKey = OnEach(kFirstCscCoefficientRegisters, kCscAlphaFromKey);
constexpr auto kMatrixSelect = OnEach(kFirstCscCoefficientRegisters, kCscRec709);
constexpr auto kCustomCoefficients = OnEach(kFirstCscCoefficientRegisters, kCscCustomCoefficients);
// Unlike the four controls above, the range sits in the second register of each converter, so it
// needs the other register table.
constexpr auto kRgbRange = OnEach(kSecondCscCoefficientRegisters, kCscRgbSmpteRange);

// With eight converters this makes two groups, channels 0 to 3 and 4 to 7.
constexpr uint32_t kConvertersPerGroup = 4;

// The method is written and read in its place in the register, not shifted down.
constexpr uint32_t kModeBasic = kEnhancedCscMethod.Placed(kEnhancedCscMethodClassic);
constexpr uint32_t kModeEnhanced = kEnhancedCscMethod.Placed(kEnhancedCscMethodEnhanced);
constexpr uint32_t kModeEnhancedGroup = kEnhancedCscMethod.Placed(kEnhancedCscMethodEnhancedGroup);

// The table is indexed without a check, so callers must have turned away a bad channel first. The
// field is given by register and mask alone, which is why callers pass and compare the placed
// kMode values.
constexpr RegisterField ModeField(uint32_t channel) {
    return {EnhancedCscBaseRegisters[channel] + kEnhancedCscMode, kEnhancedCscMethod.mask};
}

// Rounds down to a multiple of four: channel 6 gives 6 - 2 = 4, and channel 3 gives 0.
constexpr uint32_t FirstOfGroup(uint32_t channel) { return channel - channel % kConvertersPerGroup; }

// In register order: low field, then high field.
constexpr uint32_t ZYL4CscCoefficients::*kCoefficients[] = {
    &ZYL4CscCoefficients::coefficient1,  &ZYL4CscCoefficients::coefficient2, &ZYL4CscCoefficients::coefficient3,
    &ZYL4CscCoefficients::coefficient4,  &ZYL4CscCoefficients::coefficient5, &ZYL4CscCoefficients::coefficient6,
    &ZYL4CscCoefficients::coefficient7,  &ZYL4CscCoefficients::coefficient8, &ZYL4CscCoefficients::coefficient9,
    &ZYL4CscCoefficients::coefficient10,
};

// Both layouts keep a coefficient's upper eleven bits in the same place.
class CoefficientField {
public:
    // Finds the place of the coefficient with a zero-based index. The channel goes straight into a
    // register table, so it must have been checked before.
    CoefficientField(ZYL4ChannelCode channel, uint32_t index, bool thirteenBit) {
        // Two coefficients share a register: index 5 is the high field of the third register, and
        // index 9 the high field of the fifth.
        const uint32_t registerNumber = kFirstCscCoefficientRegisters[channel] + index / 2;
        const bool low = index % 2 == 0;
        const RegisterField& lowField = thirteenBit ? kCscLowCoefficient13Bit : kCscLowCoefficient;
        const RegisterField& highField = thirteenBit ? kCscHighCoefficient13Bit : kCscHighCoefficient;
        field = (low ? lowField : highField).In(registerNumber);
        // Only the low coefficient of the 13-bit layout lies in two pieces, its upper eleven bits
        // apart from its lowest ones. The other three cases are one run of bits.
        split = low && thirteenBit;
    }

    // A split value is put together in register position, while an unsplit one is passed as a
    // plain number. With two low bits, 0x1005 is stored as upper part 0x401 and low part 1.
    bool Write(CZYL4Card& card, uint32_t value) const {
        return card.WriteField(
            field,
            split ? kCscLowCoefficient.Placed(value >> kLowBitCount) | kCscLowCoefficientLowBits.Placed(value) : value);
    }

    // The reverse of Write: a split field arrives in register position and is joined again, so
    // 0x401 and 1 become 0x401 << 2 | 1 = 0x1005.
    bool Read(const CZYL4Card& card, uint32_t& value) const {
        if (!card.ReadField(field, value)) return false;
        if (split) {
            // Both parts are taken from the old word before the assignment replaces it.
            value = kCscLowCoefficient.ValueIn(value) << kLowBitCount | kCscLowCoefficientLowBits.ValueIn(value);
        }
        return true;
    }

private:
    static constexpr unsigned kLowBitCount = kCscLowCoefficientLowBits.Width();

    RegisterField field;
    bool split;
};

// Stops at the first failed write, so coefficients before it stay changed on the card. The channel
// check here is the one CoefficientField depends on.
bool WriteCoefficients(CZYL4Card& card, const ZYL4CscCoefficients& values, ZYL4ChannelCode channel, bool thirteenBit) {
    if (CZYL4Card::IsBadChannel(channel)) return false;
    for (uint32_t i = 0; i < std::size(kCoefficients); ++i) {
        // The member pointer table ties index i to a coefficient, so its order must match the
        // order of the register fields.
        if (!CoefficientField(channel, i, thirteenBit).Write(card, values.*kCoefficients[i])) return false;
    }
    return true;
}

// Like the writer, it stops at the first failure, and values may then be only partly filled.
bool ReadCoefficients(const CZYL4Card& card, ZYL4CscCoefficients& values, ZYL4ChannelCode channel, bool thirteenBit) {
    if (CZYL4Card::IsBadChannel(channel)) return false;
    for (uint32_t i = 0; i < std::size(kCoefficients); ++i) {
        if (!CoefficientField(channel, i, thirteenBit).Read(card, values.*kCoefficients[i])) return false;
    }
    return true;
}

}  // namespace

// A device that has converters but no choice of method accepts kBasic as already in force, without
// writing. The other methods are refused there.
bool CZYL4Card::SetCscMethod(CscMethod method, ZYL4ChannelCode channel) {
    if (IsBadChannel(channel)) return false;
    const ZYL4DeviceID device = GetDeviceID();
    if (ZYL4DeviceCountOfCSCs(device) == 0) return false;
    if (!ZYL4DeviceOffersCSCMethods(device)) return method == CscMethod::kBasic;

    switch (method) {
        case CscMethod::kBasic: return WriteField(ModeField(channel), kModeBasic);
        case CscMethod::kEnhanced: return WriteField(ModeField(channel), kModeEnhanced);
        case CscMethod::kEnhancedGroup:
            // Group mode can be set only through channel 0 or 4. A call for channel 5 fails before
            // the write instead of being redirected to channel 4.
            return channel == FirstOfGroup(channel) && WriteField(ModeField(channel), kModeEnhancedGroup);
        default: return false;
    }
}

// The result stays kUnknown for a bad channel or a device without converters. Past those checks it
// starts as kBasic, and a failed read returns false with that value in place.
bool CZYL4Card::GetCscMethod(CscMethod& method, ZYL4ChannelCode channel) const {
    method = CscMethod::kUnknown;
    if (IsBadChannel(channel)) return false;
    const ZYL4DeviceID device = GetDeviceID();
    if (ZYL4DeviceCountOfCSCs(device) == 0) return false;
    method = CscMethod::kBasic;
    if (!ZYL4DeviceOffersCSCMethods(device)) return true;

    uint32_t mode = kModeBasic;
    // The group's first converter decides for all four, so it is read before the channel's own
    // register. For channel 6, group mode in channel 4 is the answer and channel 6 is not read.
    if (!ReadField(ModeField(FirstOfGroup(channel)), mode)) return false;
    if (mode == kModeEnhancedGroup) {
        method = CscMethod::kEnhancedGroup;
        return true;
    }
    if (!ReadField(ModeField(channel), mode)) return false;
    // This looks for a shared bit, not equality, so any value with a bit of kModeEnhanced counts
    // as kEnhanced.
    if ((mode & kModeEnhanced) != 0) method = CscMethod::kEnhanced;
    return true;
}

// Drops the success flag, so a failed register read can't be told from kBasic here. Use the other
// overload where that matters.
CscMethod CZYL4Card::GetCscMethod(ZYL4ChannelCode channel) const {
    CscMethod method = CscMethod::kUnknown;
    GetCscMethod(method, channel);
    return method;
}

bool CZYL4Card::SetCscMatrixSelect(uint32_t matrix, ZYL4ChannelCode channel) {
    return WriteField(kMatrixSelect, channel, matrix);
}

bool CZYL4Card::GetCscMatrixSelect(uint32_t& matrix, ZYL4ChannelCode channel) const {
    return ReadField(kMatrixSelect, channel, matrix);
}

bool CZYL4Card::SetCscRgbRange(uint32_t range, ZYL4ChannelCode channel) {
    // Full (0) and SMPTE (1) pass, while 2 and above are refused before the register is touched.
    return range < kCscRgbRangeInvalid && WriteField(kRgbRange, channel, range);
}

bool CZYL4Card::GetCscRgbRange(uint32_t& range, ZYL4ChannelCode channel) const {
    if (IsBadChannel(channel)) return false;
    // A bad channel leaves the caller's value alone. After that check the invalid marker replaces
    // it before the register is read.
    range = kCscRgbRangeInvalid;
    return ReadField(kRgbRange, channel, range);
}

bool CZYL4Card::SetCscMakeAlphaFromKey(bool enable, ZYL4ChannelCode channel) {
    return WriteField(kAlphaFromKey, channel, enable);
}

bool CZYL4Card::GetCscMakeAlphaFromKey(bool& enabled, ZYL4ChannelCode channel) const {
    return ReadField(kAlphaFromKey, channel, enabled);
}

bool CZYL4Card::GetCscKeySyncFail(bool& failed, ZYL4ChannelCode channel) const {
    return ReadField(kKeySyncFail, channel, failed);
}

bool CZYL4Card::SetCscUseCustomCoefficients(uint32_t use, ZYL4ChannelCode channel) {
    return WriteField(kCustomCoefficients, channel, use);
}

bool CZYL4Card::GetCscUseCustomCoefficients(uint32_t& use, ZYL4ChannelCode channel) const {
    return ReadField(kCustomCoefficients, channel, use);
}

// This fills the coefficient fields only. The converter's choice of custom coefficients is a
// separate control, set by SetCscUseCustomCoefficients.
bool CZYL4Card::SetCscCoefficients(const ZYL4CscCoefficients& coefficients, ZYL4ChannelCode channel) {
    return WriteCoefficients(*this, coefficients, channel, /*thirteenBit=*/false);
}

bool CZYL4Card::GetCscCoefficients(ZYL4CscCoefficients& coefficients, ZYL4ChannelCode channel) const {
    return ReadCoefficients(*this, coefficients, channel, /*thirteenBit=*/false);
}

// Read these back with the 13-bit getter, because the other layout leaves out the lowest bits of
// the value.
bool CZYL4Card::SetCscCoefficients13Bit(const ZYL4CscCoefficients& coefficients, ZYL4ChannelCode channel) {
    return WriteCoefficients(*this, coefficients, channel, /*thirteenBit=*/true);
}

bool CZYL4Card::GetCscCoefficients13Bit(ZYL4CscCoefficients& coefficients, ZYL4ChannelCode channel) const {
    return ReadCoefficients(*this, coefficients, channel, /*thirteenBit=*/true);
}
