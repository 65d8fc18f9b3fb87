// The fields of the RS-422 serial ports' control registers, named in the first port's.
#pragma once

#include "regdb/register_field.h"
#include "regdb/register_numbers.h"

inline constexpr RegisterField kSerialEvenParity = RegisterBit(kRegRS422Control, 12);
// Overrides kSerialEvenParity.
inline constexpr RegisterField kSerialNoParity = RegisterBit(kRegRS422Control, 13);
inline constexpr RegisterField kSerialBaudRateCode = RegisterBits(kRegRS422Control, 16, 18);
