// The fields of the colour look-up tables' control registers, and the layout of the window through which the host
// reaches a table.
#pragma once

#include "regdb/register_field.h"
#include "regdb/register_numbers.h"

// clang-format off

// The window's three planes, each a register for two entries.
inline constexpr uint32_t kLutPlane0                 = 512;
inline constexpr uint32_t kLutPlane1                 = 1024;
inline constexpr uint32_t kLutPlane2                 = 1536;
inline constexpr RegisterField kLutEvenEntry         = RegisterBits(kLutPlane0, 6, 15);
inline constexpr RegisterField kLutOddEntry          = RegisterBits(kLutPlane0, 22, 31);

// Generation 2: a bit for each table in each row.
inline constexpr RegisterField kLutV2HostAccess      = RegisterBits(kRegLUTV2Control, 0, 7);
inline constexpr RegisterField kLutV2HostBank        = RegisterBits(kRegLUTV2Control, 8, 15);
inline constexpr RegisterField kLutV2BankSelect      = RegisterBits(kRegLUTV2Control, 16, 23);

// Generation 1: each table's bank select, and the fields that pick the host's bank. The first pair's host bank lies in
// the global control register (kGlobalColorCorrection).
inline constexpr RegisterField kLutV1Lut1BankSelect  = RegisterBit(kRegCh1ColorCorrectioncontrol, 16);
inline constexpr RegisterField kLutV1Lut5HostBank    = RegisterBit(kRegCh1ColorCorrectioncontrol, 20);
inline constexpr RegisterField kLutV1Lut5BankSelect  = RegisterBit(kRegCh1ColorCorrectioncontrol, 21);
inline constexpr RegisterField kLutV1Lut5HostAccess  = RegisterBit(kRegCh1ColorCorrectioncontrol, 28);
inline constexpr RegisterField kLutV1HostAccessGroup = RegisterBit(kRegCh1ColorCorrectioncontrol, 29);
inline constexpr RegisterField kLutV1Pair2HostBank   = RegisterBits(kRegCh1ColorCorrectioncontrol, 30, 31);
inline constexpr RegisterField kLutV1Lut2BankSelect  = RegisterBit(kRegCh2ColorCorrectioncontrol, 16);
inline constexpr RegisterField kLutV1Lut3BankSelect  = RegisterBit(kRegCh2ColorCorrectioncontrol, 30);
inline constexpr RegisterField kLutV1Lut4BankSelect  = RegisterBit(kRegCh2ColorCorrectioncontrol, 31);
// Bits 0 to 9 and 17 to 18 of each channel's register have accessors of their own and no documented meaning.
inline constexpr RegisterField kLutV1Bits0To9        = RegisterBits(kRegCh1ColorCorrectioncontrol, 0, 9);
inline constexpr RegisterField kLutV1Bits17To18      = RegisterBits(kRegCh1ColorCorrectioncontrol, 17, 18);

// clang-format on
