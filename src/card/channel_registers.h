// The per-channel registers and fields that more than one family of card operations uses.
#pragma once

#include <array>
#include <cstdint>

#include "card/register_field.h"
#include "foundation/codes/channel_codes.h"
#include "regdb/fields/control_fields.h"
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
inline constexpr auto kFrameRateLowFields = OnEach(kGlobalControlRegisters, kGlobalFrameRateLow);
inline constexpr auto kFrameRateHighFields = OnEach(kGlobalControlRegisters, kGlobalFrameRateHigh);
inline constexpr auto kGeometryFields = OnEach(kGlobalControlRegisters, kGlobalGeometry);
inline constexpr auto kStandardFields = OnEach(kGlobalControlRegisters, kGlobalStandard);

inline constexpr auto kPixelFormatLowFields = OnEach(kChannelControlRegisters, kChannelPixelFormatLow);
inline constexpr auto kPixelFormatHighFields = OnEach(kChannelControlRegisters, kChannelPixelFormatHigh);
