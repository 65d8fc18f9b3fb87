// A bit field of a register, and the rows of the field tables in fields/: one header for each hardware block, read
// both by the card's accessors and by the decoders that turn a register's value into text. Adding a field is one row:
//
//     inline constexpr ShownField kExampleGain{RegisterBits(kRegExample, 8, 15), "Gain: "};
//
// The card then writes it with WriteField(kExampleGain, gain), and a decoder shows it with
// lines.AddField(kExampleGain).
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "foundation/system/bits.h"

// Given only a number, it is the whole register.
struct RegisterField {
    uint32_t registerNumber = 0;
    uint32_t mask = BitMask(0, 31);
    uint32_t shift = 0;

    // How many bits the field has.
    constexpr unsigned Width() const { return std::popcount(mask); }

    // The field of a register value that was read whole.
    constexpr uint32_t ValueIn(uint32_t registerValue) const { return (registerValue & mask) >> shift; }

    // This field of the value of a wider field that holds it, as that field was read.
    constexpr uint32_t ValueInField(const RegisterField& outer, uint32_t outerValue) const {
        return ValueIn(outerValue << outer.shift);
    }

    // The bits of the value of a wider field that hold the value in this field, for that field to be written with.
    constexpr uint32_t PlacedInField(const RegisterField& outer, uint32_t fieldValue) const {
        return Placed(fieldValue) >> outer.shift;
    }

    // The register bits that hold the value in this field; what does not fit is cut off.
    constexpr uint32_t Placed(uint32_t fieldValue) const { return (fieldValue << shift) & mask; }

    // The value moved to this field's place but not cut to it, for the registers whose writers let a value too wide
    // spill into the fields above.
    constexpr uint32_t PlacedUncut(uint32_t fieldValue) const { return fieldValue << shift; }

    // A register value that was read whole, with this field's bits replaced.
    constexpr uint32_t ReplacedIn(uint32_t registerValue, uint32_t fieldValue) const {
        return (registerValue & ~mask) | Placed(fieldValue);
    }

    // One bit of a field that holds a bit for each of several things, counted from the field's lowest.
    constexpr RegisterField BitAt(unsigned index) const {
        return {registerNumber, BitMask(shift + index), shift + index};
    }

    // The field of the same width that lies this many bits higher.
    constexpr RegisterField Above(unsigned bits) const { return {registerNumber, mask << bits, shift + bits}; }

    // The same bits in another register of the same design.
    constexpr RegisterField In(uint32_t otherRegister) const { return {otherRegister, mask, shift}; }
};

// Bit ranges are inclusive and written low bit first.
constexpr RegisterField RegisterBits(uint32_t registerNumber, unsigned first, unsigned last) {
    return {registerNumber, BitMask(first, last), first};
}

constexpr RegisterField RegisterBit(uint32_t registerNumber, unsigned bit) {
    return RegisterBits(registerNumber, bit, bit);
}

// The field's bits in each register of a family, such as one register for each channel.
template <size_t N>
constexpr std::array<RegisterField, N> OnEach(const std::array<uint32_t, N>& registers, const RegisterField& field) {
    std::array<RegisterField, N> fields;
    for (size_t i = 0; i < N; ++i) fields[i] = field.In(registers[i]);
    return fields;
}

// What a one-bit field shows. The constants name the text for a set bit first.
struct FlagTexts {
    std::string_view whenSet;
    std::string_view whenClear;
};

inline constexpr FlagTexts kYOrN{"Y", "N"};
inline constexpr FlagTexts kOnOrOff{"On", "Off"};
inline constexpr FlagTexts kSetOrNotSet{"Set", "Not Set"};
inline constexpr FlagTexts kEnabledOrDisabled{"Enabled", "Disabled"};
inline constexpr FlagTexts kDisabledOrEnabled{"Disabled", "Enabled"};
inline constexpr FlagTexts kProgressiveOrInterlaced{"Progressive", "Interlaced"};

// A field with what the register's decoded value shows for it: the label, which brings its own colon and blank, and
// either the two texts of a flag or the texts that the field's values pick, in order. A field with neither shows as a
// number; one with no label is not shown by itself.
struct ShownField : RegisterField {
    std::string_view label;
    FlagTexts flag{};
    std::span<const std::string_view> choices{};
};
