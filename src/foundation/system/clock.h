// The high-resolution counter, and the identity of the calling process and thread.
#pragma once

#include <cstdint>

// 0 when the counter cannot be read.
int64_t QORPerfCounterTicks();

// Ticks per second; asked once and kept.
int64_t QORPerfCounterFrequency();

// Truncates, and does not overflow however long the machine has been up. 0 without a frequency.
constexpr uint64_t TicksToMicroseconds(int64_t ticks, int64_t frequency) {
    constexpr int64_t kMicrosecondsPerSecond = 1'000'000;
    if (frequency <= 0) return 0;
    return static_cast<uint64_t>(ticks / frequency * kMicrosecondsPerSecond +
                                 ticks % frequency * kMicrosecondsPerSecond / frequency);
}

// Microseconds since the counter's origin, normally the start of the machine.
uint64_t QORClockMicroseconds();

uint64_t QORProcessId();
uint64_t QORThreadId();
