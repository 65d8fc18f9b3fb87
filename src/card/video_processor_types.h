// The choices that the first video processor's operations take and give.
#pragma once

#include <cstdint>

#include "card/card_types.h"

inline constexpr uint32_t kVidProcModeMix = 0;
inline constexpr uint32_t kVidProcModeSplit = 1;
inline constexpr uint32_t kVidProcMode2 = 2;
inline constexpr uint32_t kVidProcModeInvalid = 3;

// A horizontal split or wipe moves along the lines, a vertical one down the picture.
inline constexpr uint32_t kSplitModeHorizontal = 0;
inline constexpr uint32_t kSplitModeVertical = 1;
inline constexpr uint32_t kSplitModeHorizontalWipe = 2;
inline constexpr uint32_t kSplitModeVerticalWipe = 3;

using ZYL4MatteYCbCr = ZYL4MatteColor;
