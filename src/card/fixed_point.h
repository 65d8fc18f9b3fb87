// 16.16 fixed-point numbers, in which the video processor takes its positions and the colour matrices their factors.
#pragma once

#include <cstdint>

inline constexpr uint32_t kFixedOne = 0x10000;
inline constexpr uint32_t kFixedHalf = kFixedOne / 2;

// To the nearest whole number, halves away from zero.
constexpr int16_t RoundFixed(int32_t value) {
    constexpr int64_t kHalf = kFixedHalf;
    return static_cast<int16_t>(value >= 0 ? (value + kHalf) >> 16 : -((kHalf - value) >> 16));
}
