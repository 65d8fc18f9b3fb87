// The fields of the colour-space converters' registers: the classic converters' coefficient registers and the enhanced
// converters' blocks, named in the first converter's registers.
#pragma once

#include <string_view>

#include "regdb/register_blocks.h"
#include "regdb/register_field.h"
#include "regdb/register_numbers.h"

inline constexpr std::string_view kCscFilters[] = {"Full", "Simple", "None", "?"};
inline constexpr std::string_view kCscPixelFormats[] = {"RGB 4:4:4", "YCbCr 4:4:4", "YCbCr 4:2:2", "?"};

inline constexpr uint32_t kEnhancedCscModeRegister = EnhancedCscBaseRegisters[0] + kEnhancedCscMode;
inline constexpr uint32_t kEnhancedCscKeyModeRegister = EnhancedCscBaseRegisters[0] + kEnhancedCscKeyMode;

// clang-format off

// Each classic converter has five consecutive registers of two coefficients. A coefficient has eleven bits, or
// thirteen: the high field then reaches two bits further down, and the low field, which has no room below it, keeps
// its two lowest bits above the other eleven.
inline constexpr RegisterField kCscLowCoefficient         = RegisterBits(kRegCSCoefficients1_2, 0, 10);
inline constexpr RegisterField kCscLowCoefficientLowBits  = RegisterBits(kRegCSCoefficients1_2, 11, 12);
inline constexpr RegisterField kCscLowCoefficient13Bit    = RegisterBits(kRegCSCoefficients1_2, 0, 12);
inline constexpr RegisterField kCscHighCoefficient13Bit   = RegisterBits(kRegCSCoefficients1_2, 14, 26);
inline constexpr RegisterField kCscHighCoefficient        = RegisterBits(kRegCSCoefficients1_2, 16, 26);

// The first two registers also hold the converter's controls.
inline constexpr ShownField kCscKeySyncFail               = {RegisterBit(kRegCSCoefficients1_2, 28), "Video Key Sync Status: ", {"SyncFail", "OK"}};
inline constexpr ShownField kCscAlphaFromKey              = {RegisterBit(kRegCSCoefficients1_2, 29), "Make Alpha From Key Input: ", kEnabledOrDisabled};
inline constexpr ShownField kCscRec709                    = {RegisterBit(kRegCSCoefficients1_2, 30), "Matrix Select: ", {"Rec601", "Rec709"}};
inline constexpr ShownField kCscCustomCoefficients        = {RegisterBit(kRegCSCoefficients1_2, 31), "Use Custom Coeffs: ", kYOrN};
inline constexpr ShownField kCscRgbSmpteRange             = {RegisterBit(kRegCSCoefficients3_4, 31), "RGB Range: ", {"SMPTE (0x040-0x3C0)", "Full (0x000-0x3FF)"}};

// An enhanced converter's mode register.
inline constexpr ShownField kEnhancedCscInputFormat       = {RegisterBits(kEnhancedCscModeRegister, 0, 1), "Input pixel format: ", {}, kCscPixelFormats};
inline constexpr ShownField kEnhancedCscOutputFormat      = {RegisterBits(kEnhancedCscModeRegister, 4, 5), "Output pixel format: ", {}, kCscPixelFormats};
inline constexpr ShownField kEnhancedCscFilterToBlack     = {RegisterBit(kEnhancedCscModeRegister, 8), "Filter edge control: Filter to ", {"extended pixels", "black"}};
inline constexpr ShownField kEnhancedCscFilter            = {RegisterBits(kEnhancedCscModeRegister, 12, 13), "Filter select: ", {}, kCscFilters};
// Which converter does the work: 0 the classic one, 2 the enhanced one, 3 the first enhanced one of a group of four.
inline constexpr RegisterField kEnhancedCscMethod         = RegisterBits(kEnhancedCscModeRegister, 28, 29);

inline constexpr ShownField kEnhancedCscKeyFromKeyInput   = {RegisterBit(kEnhancedCscKeyModeRegister, 0), "Key Source Select: ", {"Video Y Input", "Key Input"}};
inline constexpr ShownField kEnhancedCscKeyFullRange      = {RegisterBit(kEnhancedCscKeyModeRegister, 4), "Key Output Range: ", {"SMPTE Range", "Full Range"}};

// The offset registers hold two offsets, or one in the low half.
inline constexpr RegisterField kEnhancedCscLowOffset      = RegisterBits(EnhancedCscBaseRegisters[0] + kEnhancedCscInOffset0And1, 0, 15);
inline constexpr RegisterField kEnhancedCscHighOffset     = RegisterBits(EnhancedCscBaseRegisters[0] + kEnhancedCscInOffset0And1, 16, 31);
inline constexpr RegisterField kEnhancedCscCoefficient    = RegisterBits(EnhancedCscBaseRegisters[0] + kEnhancedCscFirstCoefficient, 9, 26);
inline constexpr RegisterField kEnhancedCscKeyGainValue   = RegisterBits(EnhancedCscBaseRegisters[0] + kEnhancedCscKeyGain, 4, 28);

// clang-format on

inline constexpr uint32_t kEnhancedCscMethodClassic = 0;
inline constexpr uint32_t kEnhancedCscMethodEnhanced = 2;
inline constexpr uint32_t kEnhancedCscMethodEnhancedGroup = 3;
