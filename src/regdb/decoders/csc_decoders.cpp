// The decoders of the colour-space converters' registers, enhanced and classic.
#include <algorithm>

#include "regdb/decoders/decoded_lines.h"
#include "regdb/decoders/decoders.h"
#include "regdb/decoders/fixed_point_text.h"
#include "regdb/fields/csc_fields.h"
#include "regdb/register_blocks.h"

namespace {

// In register order from kEnhancedCscFirstCoefficient up, because the decoder indexes this by
// offset.
constexpr std::string_view kCoefficientNames[] = {"A0", "A1", "A2", "B0", "B1", "B2", "C0", "C1", "C2"};

// An offset is a fraction of the full range, so it has a reading for each sample depth.
std::string ReadingsText(const std::string& twelveBit, const std::string& tenBit) {
    return twelveBit + " (12-bit), " + tenBit + " (10-bit)";
}

// Both readings are made from the same bits, so neither tells which depth is in use.
std::string OffsetText(uint32_t field) {
    return ReadingsText(FixedPointText_U12_4(field), FixedPointText_U10_6(field));
}

// For the key input offset, the one offset here that is read as signed.
std::string SignedOffsetText(uint32_t field) {
    return ReadingsText(FixedPointText_S13_2(field), FixedPointText_S11_4(field));
}

// Whether the register is, in some converter, the one that holds this odd coefficient (from 1) and the next.
bool HoldsCoefficient(uint32_t number, unsigned coefficient) {
    // Two coefficients share a register, so halving gives the distance from the converter's first
    // one: 3 is 1 register on, 7 is 3 and 9 is 4. The number fits if a known first register lies
    // that many registers back.
    return std::ranges::count(kFirstCscCoefficientRegisters, number - coefficient / 2) != 0;
}

void AddCoefficientPair(DecodedLines& lines, uint32_t value, unsigned firstCoefficient) {
    // The first coefficient is split: its upper part moves left by the width of the low bits,
    // which fill the gap. With two low bits, 5 and 3 give 5 << 2 | 3 = 23, shown as 0x0017. The
    // second one is whole.
    const uint32_t first = kCscLowCoefficient.ValueIn(value) << kCscLowCoefficientLowBits.Width() |
                           kCscLowCoefficientLowBits.ValueIn(value);
    lines.Add("Coefficient", firstCoefficient, ": ", Hex0x(first, 4));
    lines.Add("Coefficient", firstCoefficient + 1, ": ", Hex0x(kCscHighCoefficient13Bit.ValueIn(value), 4));
}

}  // namespace

std::string RegisterExpert::DecodeEnhancedCSCMode::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    lines.AddFields({kEnhancedCscFilter, kEnhancedCscFilterToBlack, kEnhancedCscOutputFormat, kEnhancedCscInputFormat});
    return lines.Text();
}

std::string RegisterExpert::DecodeEnhancedCSCKeyMode::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    lines.AddFields({kEnhancedCscKeyFromKeyInput, kEnhancedCscKeyFullRange});
    return lines.Text();
}

std::string RegisterExpert::DecodeEnhancedCSCOffset::DecodeValue(uint32_t number, uint32_t value, ZYL4DeviceID) const {
    const uint32_t low = kEnhancedCscLowOffset.ValueIn(value);
    const uint32_t high = kEnhancedCscHighOffset.ValueIn(value);

    DecodedLines lines(value);
    // Switching on the offset lets the same cases serve each converter's block. Registers with a
    // single offset show the low half only, and an unlisted one yields an empty text.
    switch (OffsetInBlock(number)) {
        case kEnhancedCscInOffset0And1:
            lines.Add("Component 0 input offset: ", OffsetText(low));
            lines.Add("Component 1 input offset: ", OffsetText(high));
            break;
        case kEnhancedCscInOffset2: lines.Add("Component 2 input offset: ", OffsetText(low)); break;
        case kEnhancedCscOutOffsetAAndB:
            lines.Add("Component A output offset: ", OffsetText(low));
            lines.Add("Component B output offset: ", OffsetText(high));
            break;
        case kEnhancedCscOutOffsetC: lines.Add("Component C output offset: ", OffsetText(low)); break;
        case kEnhancedCscKeyClipOffset:
            lines.Add("Key input offset: ", SignedOffsetText(low));
            lines.Add("Key output offset: ", OffsetText(high));
            break;
        default: break;
    }
    return lines.Text();
}

std::string RegisterExpert::DecodeEnhancedCSCCoefficient::DecodeValue(uint32_t number, uint32_t value,
                                                                      ZYL4DeviceID) const {
    const uint32_t offset = OffsetInBlock(number);
    // The gain has a fixed-point format of its own and no place in the name table, so it is dealt
    // with before the lookup.
    if (offset == kEnhancedCscKeyGain) {
        const uint32_t gain = kEnhancedCscKeyGainValue.ValueIn(value);
        return Concat("Key gain: ", FixedPointText_S12_12(gain), " (", Hex(gain, 8), ")");
    }

    // Offsets below the first coefficient wrap to a huge index and come back empty like those past
    // C2.
    const std::string_view name = TextAt(kCoefficientNames, offset - kEnhancedCscFirstCoefficient);
    if (name.empty()) return {};
    const uint32_t coefficient = kEnhancedCscCoefficient.ValueIn(value);
    return Concat(name, " coefficient: ", FixedPointText_S2_15(coefficient), " (", Hex0x(coefficient, 8), ")");
}

std::string RegisterExpert::DecodeCSCoeff1234::DecodeValue(uint32_t number, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    // Without a match for 3 the register is taken to hold coefficients 1 and 2, along with the
    // converter's mode and key bits.
    if (HoldsCoefficient(number, 3)) {
        lines.AddField(kCscRgbSmpteRange);
        AddCoefficientPair(lines, value, 3);
    } else {
        lines.AddFields({kCscKeySyncFail, kCscAlphaFromKey, kCscRec709, kCscCustomCoefficients});
        AddCoefficientPair(lines, value, 1);
    }
    return lines.Text();
}

std::string RegisterExpert::DecodeCSCoeff567890::DecodeValue(uint32_t number, uint32_t value, ZYL4DeviceID) const {
    // 5 is the fallback, not a checked result: a register that matches neither 7 nor 9 is shown as
    // coefficients 5 and 6.
    unsigned firstCoefficient = 5;
    if (HoldsCoefficient(number, 7)) firstCoefficient = 7;
    if (HoldsCoefficient(number, 9)) firstCoefficient = 9;

    DecodedLines lines(value);
    AddCoefficientPair(lines, value, firstCoefficient);
    return lines.Text();
}
