// The fields of the analog video output's control register.
#pragma once

#include "regdb/register_field.h"
#include "regdb/register_numbers.h"

// Bits 0 to 4 have accessors of their own and no documented meaning.
inline constexpr RegisterField kAnalogOutLowField = RegisterBits(kRegAnalogOutControl, 0, 4);
inline constexpr RegisterField kAnalogOutLineStandard = RegisterBits(kRegAnalogOutControl, 13, 15);
inline constexpr RegisterField kAnalogOutSignalCoding = RegisterBits(kRegAnalogOutControl, 21, 24);
// The coding's top bit lies within the high byte, which has accessors of its own.
inline constexpr RegisterField kAnalogOutHighByte = RegisterBits(kRegAnalogOutControl, 24, 31);
