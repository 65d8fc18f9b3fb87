#include "sim/host/system_calls.h"

#include <mmsystem.h>

#include "foundation/system/clock.h"

namespace sim {

const SystemCalls& Real() {
    static const SystemCalls calls;
    return calls;
}

DWORD RealMultimediaTime() {
    static auto* const realTime = FindExport<decltype(timeGetTime)>("winmm.dll", "timeGetTime");
    return realTime();
}

Duration RealNow() {
    LARGE_INTEGER counter;
    Real().QueryPerformanceCounter(&counter);
    const int64_t frequency = QORPerfCounterFrequency();
    constexpr int64_t kUnitsPerSecond = Duration::period::den;
    return Duration(counter.QuadPart / frequency * kUnitsPerSecond +
                    counter.QuadPart % frequency * kUnitsPerSecond / frequency);
}

}  // namespace sim
