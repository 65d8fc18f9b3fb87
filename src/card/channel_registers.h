// The per-channel registers and fields that more than one family of card operations uses.
#pragma once

#include <array>
#include <cstdint>

#include "card/register_field.h"
#include "foundation/codes/channel_codes.h"
#include "regdb/register_families.h"

inline constexpr PerChannel<uint32_t> kOutputTimingRegisters{
    kRegOutputTimingControl,    kRegOutputTimingControlch2, kRegOutputTimingControlch3, kRegOutputTimingControlch4,
    kRegOutputTimingControlch5, kRegOutputTimingControlch6, kRegOutputTimingControlch7, kRegOutputTimingControlch8,
};

// The driver keeps the video format last set on each channel; the hardware has only its parts.
inline constexpr PerChannel<uint32_t> kVideoFormatRegisters{
    kVRegVideoFormatCh1, kVRegVideoFormatCh2, kVRegVideoFormatCh3, kVRegVideoFormatCh4,
    kVRegVideoFormatCh5, kVRegVideoFormatCh6, kVRegVideoFormatCh7, kVRegVideoFormatCh8,
};

// The parts of a video format. For 4K and 8K they describe one quadrant.
inline constexpr auto kFrameRateLowFields = RegisterBits(kGlobalControlRegisters, 0, 2);
inline constexpr auto kFrameRateHighFields = RegisterBit(kGlobalControlRegisters, 22);
inline constexpr auto kGeometryFields = RegisterBits(kGlobalControlRegisters, 3, 6);
inline constexpr auto kStandardFields = RegisterBits(kGlobalControlRegisters, 7, 9);
inline constexpr PerChannel<RegisterField> kLevelBFields{
    RegisterBit(kRegGlobalControl, 15),  RegisterBit(kRegGlobalControl, 15),  RegisterBit(kRegGlobalControl2, 13),
    RegisterBit(kRegGlobalControl2, 13), RegisterBit(kRegGlobalControl2, 14), RegisterBit(kRegGlobalControl2, 14),
    RegisterBit(kRegGlobalControl2, 15), RegisterBit(kRegGlobalControl2, 15),
};

// Four channels form a 4K frame of quadrants; two form one by two-sample interleave.
inline constexpr std::array kQuadOfGroup{RegisterBit(kRegGlobalControl2, 3), RegisterBit(kRegGlobalControl2, 12)};
inline constexpr std::array kTsiOfPair{RegisterBit(kRegGlobalControl2, 20), RegisterBit(kRegGlobalControl2, 21),
                                       RegisterBit(kRegGlobalControl2, 22), RegisterBit(kRegGlobalControl2, 23)};

inline constexpr auto kPixelFormatLowFields = RegisterBits(kChannelControlRegisters, 1, 4);
inline constexpr auto kPixelFormatHighFields = RegisterBit(kChannelControlRegisters, 6);

// All channels take their frame size from channel 1's register.
inline constexpr RegisterField kFrameSizeField = RegisterBits(kRegCh1Control, 20, 21);
inline constexpr RegisterField kFrameSizeOverrideField = RegisterBit(kRegCh1Control, 29);
