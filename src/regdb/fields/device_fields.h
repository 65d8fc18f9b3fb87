// The fields of the registers about the card itself: its system monitor, its firmware and its DMA engines.
#pragma once

#include <cstdint>

#include "regdb/register_field.h"
#include "regdb/register_numbers.h"

// clang-format off

// The system monitor's 10-bit readings, and what a reading would mean at full scale.
inline constexpr RegisterField kSysmonDieTemperature     = RegisterBits(kRegSysmonVccIntDieTemp, 6, 15);
inline constexpr RegisterField kSysmonCoreVoltage        = RegisterBits(kRegSysmonVccIntDieTemp, 22, 31);
inline constexpr double kSysmonReadingSteps              = 1024;
inline constexpr double kSysmonFullScaleKelvin           = 503.975;
inline constexpr double kSysmonFullScaleVolts            = 3;
inline constexpr double kKelvinAtZeroCelsius             = 273.15;

// The bitfile's date and time, in binary-coded decimal.
inline constexpr RegisterField kBitfileYear              = RegisterBits(kRegBitfileDate, 16, 31);
inline constexpr RegisterField kBitfileMonth             = RegisterBits(kRegBitfileDate, 8, 15);
inline constexpr RegisterField kBitfileDay               = RegisterBits(kRegBitfileDate, 0, 7);
inline constexpr RegisterField kBitfileHours             = RegisterBits(kRegBitfileTime, 16, 23);
inline constexpr RegisterField kBitfileMinutes           = RegisterBits(kRegBitfileTime, 8, 15);
inline constexpr RegisterField kBitfileSeconds           = RegisterBits(kRegBitfileTime, 0, 7);

inline constexpr ShownField kCpldVersion                 = {RegisterBits(kRegCPLDVersion, 0, 1), "CPLD Version: "};
inline constexpr ShownField kCpldFailSafeBitfileLoaded   = {RegisterBit(kRegCPLDVersion, 4), "Failsafe Bitfile Loaded: ", {"Yes", "No"}};
inline constexpr ShownField kCpldForceReload             = {RegisterBit(kRegCPLDVersion, 8), "Force Reload: ", kYOrN};

// Bit 9 of the flash programming register has an accessor of its own and no documented meaning.
inline constexpr RegisterField kFlashControlBit9         = RegisterBit(kRegFlashProgramReg, 9);

// The DMA control register. Bits 4 and 5 have accessors of their own and no documented meaning.
inline constexpr RegisterField kDmaControlBit4           = RegisterBit(kRegDMAControl, 4);
inline constexpr RegisterField kDmaControlBit5           = RegisterBit(kRegDMAControl, 5);
inline constexpr ShownField kDmaStrapInstalled           = {RegisterBit(kRegDMAControl, 7), "Strap: ", {"Installed", "Not Installed"}};
inline constexpr ShownField kDmaFirmwareRevision         = {RegisterBits(kRegDMAControl, 8, 15), "Firmware Rev: "};
inline constexpr ShownField kDmaPcieLanes                = {RegisterBits(kRegDMAControl, 16, 19), "Lanes: "};
inline constexpr ShownField kDmaPcieGeneration           = {RegisterBits(kRegDMAControl, 20, 23), "Gen: "};
// A bit for each of the four engines.
inline constexpr RegisterField kDmaEnginesActive         = RegisterBits(kRegDMAControl, 27, 30);
inline constexpr ShownField kDmaBusErrorActive           = {RegisterBit(kRegDMAControl, 31), "Bus Error Int Active?: ", kYOrN};

// The DMA interrupt control register: each engine's enable, and as in kRegDMAControl its activity and the bus error.
inline constexpr RegisterField kDmaEnginesEnabled        = RegisterBits(kRegDMAIntControl, 0, 3);
inline constexpr ShownField kDmaBusErrorEnabled          = {RegisterBit(kRegDMAIntControl, 4), "Bus Error Enabled?: ", kYOrN};
inline constexpr ShownField kDmaBusError                 = {RegisterBit(kRegDMAIntControl, 31), "Bus Error: ", kYOrN};

// The driver's version word. Early drivers report it in another packing, in another register.
inline constexpr RegisterField kDriverBuildType          = RegisterBits(kVRegDriverVersion, 30, 31);
inline constexpr RegisterField kEarlyDriverMinor         = RegisterBits(kVRegRelativeVideoPlaybackDelay, 0, 3);
inline constexpr RegisterField kEarlyDriverMajor         = RegisterBits(kVRegRelativeVideoPlaybackDelay, 4, 7);
inline constexpr RegisterField kEarlyDriverPoint         = RegisterBits(kVRegRelativeVideoPlaybackDelay, 8, 11);
inline constexpr RegisterField kEarlyDriverBuild         = RegisterBits(kVRegRelativeVideoPlaybackDelay, 16, 31);

// clang-format on
