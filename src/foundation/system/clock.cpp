#include "foundation/system/clock.h"

#include <windows.h>

int64_t QORPerfCounterTicks() {
    LARGE_INTEGER ticks;
    return QueryPerformanceCounter(&ticks) ? ticks.QuadPart : 0;
}

int64_t QORPerfCounterFrequency() {
    static const int64_t kept = [] {
        LARGE_INTEGER frequency;
        return QueryPerformanceFrequency(&frequency) ? frequency.QuadPart : 0;
    }();
    return kept;
}

uint64_t QORClockMicroseconds() { return TicksToMicroseconds(QORPerfCounterTicks(), QORPerfCounterFrequency()); }

uint64_t QORProcessId() { return GetCurrentProcessId(); }

uint64_t QORThreadId() { return GetCurrentThreadId(); }
