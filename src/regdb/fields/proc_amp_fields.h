// The fields of the processing amplifier's registers and of the analog input control. The driver and the firmware give
// the values their meaning.
#pragma once

#include "regdb/register_field.h"
#include "regdb/register_numbers.h"

inline constexpr RegisterField kProcAmpC1Y = RegisterBits(kRegSync1ProcAmpC1Y_C1CB, 0, 11);
inline constexpr RegisterField kProcAmpC1Cb = RegisterBits(kRegSync1ProcAmpC1Y_C1CB, 16, 27);
inline constexpr RegisterField kProcAmpC1Cr = RegisterBits(kRegSync1ProcAmpC1CR_C2CB, 0, 11);
inline constexpr RegisterField kProcAmpC2Cb = RegisterBits(kRegSync1ProcAmpC1CR_C2CB, 16, 27);
inline constexpr RegisterField kProcAmpC2Cr = RegisterBits(kRegSync1ProcAmpC2CROffsetY, 0, 11);
inline constexpr RegisterField kProcAmpOffsetY = RegisterBits(kRegSync1ProcAmpC2CROffsetY, 16, 27);

inline constexpr RegisterField kAnalogInputControlField = RegisterBits(kRegAnalogInputControl, 0, 4);
