// Converts between counts of 48 kHz sample frames and DirectShow's 100 ns units, exactly and for any sign.
#pragma once

#include <algorithm>
#include <cstdint>

#include "filter/format/stream_time.h"

inline constexpr uint32_t kAudioSampleRate = 48'000;

// value x numerator / denominator, rounded half away from zero, without forming the whole product.
constexpr int64_t ScaleRounded(int64_t value, int64_t numerator, int64_t denominator) {
    const int64_t half = value < 0 ? -(denominator / 2) : denominator / 2;
    return value / denominator * numerator + (value % denominator * numerator + half) / denominator;
}

constexpr int64_t TimeOfSamples(int64_t frames) { return ScaleRounded(frames, kTimeUnitsPerSecond, kAudioSampleRate); }
constexpr int64_t SamplesOfTime(int64_t time) { return ScaleRounded(time, kAudioSampleRate, kTimeUnitsPerSecond); }

// Times come from other filters and may be anything. Held within a century of zero, their sums and differences cannot
// overflow. An invalid time becomes kNoTime.
constexpr int64_t BoundedTime(int64_t time) {
    constexpr int64_t kBound = int64_t{1} << 55;
    return IsValidTime(time) ? std::clamp(time, -kBound, kBound) : kNoTime;
}
