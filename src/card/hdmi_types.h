// The choices that the card's HDMI operations take and give.
#pragma once

#include <cstdint>

inline constexpr uint32_t kHdmiProtocolHdmi = 0;
inline constexpr uint32_t kHdmiProtocolDvi = 1;
inline constexpr uint32_t kHdmiProtocolUnknown = 2;

inline constexpr uint32_t kHdmiColorSpaceRgb = 1;
inline constexpr uint32_t kHdmiColorSpaceYCbCr = 2;

// The same choice as the hardware's bit has it.
inline constexpr uint32_t kHdmiColorModeYCbCr = 0;
inline constexpr uint32_t kHdmiColorModeRgb = 1;

inline constexpr uint32_t kHdmiSampling422 = 0;
inline constexpr uint32_t kHdmiSamplingRgb = 1;
inline constexpr uint32_t kHdmiSampling420 = 2;

inline constexpr uint32_t kHdmiRangeNarrow = 0;
inline constexpr uint32_t kHdmiRangeFull = 1;

inline constexpr uint32_t kHdmiBitDepth8 = 0;
inline constexpr uint32_t kHdmiBitDepth10 = 1;
inline constexpr uint32_t kHdmiBitDepth12 = 2;
inline constexpr uint32_t kHdmiBitDepthUnknown = 3;
