/*
 * Turns the low bits of a register field into decimal text. The public functions only name a
 * format; FixedPointText does the work, reading integer and fraction bits as one whole number and
 * scaling it down. In signed formats the sign is the bit just above them, put in front as a
 * character so that negative zero keeps its minus.
 */
#include "regdb/decoders/fixed_point_text.h"

#include "foundation/system/bits.h"
#include "foundation/system/text.h"

namespace {

struct Format {
    bool isSigned;
    unsigned integerBits;
    unsigned fractionBits;
    int decimals;
};

constexpr bool kSigned = true;
constexpr bool kUnsigned = false;

std::string FixedPointText(uint32_t field, const Format& format) {
    const unsigned magnitudeBits = format.integerBits + format.fractionBits;
    // As S11_4, 0x8018 has the magnitude 0x18, or 24; divided by 16 that is 1.5, and the set bit
    // 15 makes it "-1.5000".
    const double magnitude = static_cast<double>(Bits(field, 0, magnitudeBits - 1)) / BitMask(format.fractionBits);
    const bool isNegative = format.isSigned && Bit(field, magnitudeBits);
    return (isNegative ? "-" : "") + Fixed(magnitude, format.decimals);
}

}  // namespace

std::string FixedPointText_S11_4(uint32_t field) { return FixedPointText(field, {kSigned, 11, 4, /*decimals=*/4}); }
std::string FixedPointText_S12_12(uint32_t field) { return FixedPointText(field, {kSigned, 12, 12, /*decimals=*/6}); }
std::string FixedPointText_S13_2(uint32_t field) { return FixedPointText(field, {kSigned, 13, 2, /*decimals=*/2}); }
std::string FixedPointText_S2_15(uint32_t field) { return FixedPointText(field, {kSigned, 2, 15, /*decimals=*/10}); }
std::string FixedPointText_U10_6(uint32_t field) { return FixedPointText(field, {kUnsigned, 10, 6, /*decimals=*/5}); }
std::string FixedPointText_U12_4(uint32_t field) { return FixedPointText(field, {kUnsigned, 12, 4, /*decimals=*/4}); }
