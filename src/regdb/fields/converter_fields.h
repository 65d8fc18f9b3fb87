// The fields of the up/down/cross converter's control register and of the 4K down-converter's. The fields named by
// their bits have accessors of their own and no documented meaning.
#pragma once

#include "regdb/register_field.h"
#include "regdb/register_numbers.h"

// clang-format off

inline constexpr RegisterField kConverterOutputStandard = RegisterBits(kRegConversionControl, 0, 2);
inline constexpr RegisterField kConverterBits4To5       = RegisterBits(kRegConversionControl, 4, 5);
inline constexpr RegisterField kConverterBit6           = RegisterBit(kRegConversionControl, 6);
inline constexpr RegisterField kConverterBits8To10      = RegisterBits(kRegConversionControl, 8, 10);
inline constexpr RegisterField kConverterInputStandard  = RegisterBits(kRegConversionControl, 12, 14);
inline constexpr RegisterField kConverterBit15          = RegisterBit(kRegConversionControl, 15);
inline constexpr RegisterField kConverterBits16To17     = RegisterBits(kRegConversionControl, 16, 17);
// Bit 17 alone, written so that bit 16 is cleared with it.
inline constexpr RegisterField kConverterBit17          = {kRegConversionControl, kConverterBits16To17.mask, 17};
inline constexpr RegisterField kConverterBits20To22     = RegisterBits(kRegConversionControl, 20, 22);
inline constexpr RegisterField kConverterOutputFrameRate = RegisterBits(kRegConversionControl, 23, 26);
inline constexpr RegisterField kConverterInputFrameRate = RegisterBits(kRegConversionControl, 27, 30);
inline constexpr RegisterField kConverterBit31          = RegisterBit(kRegConversionControl, 31);

// The 4K down-converter.
inline constexpr RegisterField kDownConverterOn         = RegisterBit(kRegDC1, 0);
inline constexpr RegisterField kDownConverterBit1       = RegisterBit(kRegDC1, 1);
inline constexpr RegisterField kDownConverterBit2       = RegisterBit(kRegDC1, 2);
inline constexpr RegisterField kDownConverterBit3       = RegisterBit(kRegDC1, 3);

// clang-format on
