// Times inside the filter: signed 64-bit counts of 100 ns. They come from other filters, so sums must not overflow.
#pragma once

#include <cstdint>
#include <limits>

constexpr int64_t kTimeUnitsPerSecond = 10'000'000;
constexpr int64_t kTimeUnitsPerMillisecond = 10'000;

constexpr int64_t kNoTime = std::numeric_limits<int64_t>::min();
constexpr int64_t kEndOfTime = std::numeric_limits<int64_t>::max();

constexpr bool IsValidTime(int64_t time) { return time != kNoTime && time != kEndOfTime; }

// A result out of range stops at the nearest valid time.
constexpr int64_t AddTimes(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) sum = b < 0 ? kNoTime : kEndOfTime;
    return sum == kNoTime ? sum + 1 : sum == kEndOfTime ? sum - 1 : sum;
}

constexpr int64_t SubtractTimes(int64_t a, int64_t b) { return AddTimes(a, b == kNoTime ? kEndOfTime : -b); }

constexpr int64_t TimeDistance(int64_t a, int64_t b) { return a < b ? SubtractTimes(b, a) : SubtractTimes(a, b); }
