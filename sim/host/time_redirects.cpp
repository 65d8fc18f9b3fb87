// Sleeps, waits and clocks. Time that a thread is spared is added to that thread's clocks alone: its own time-outs
// run out as if it had waited, and those of other threads are not cut short.
#include <windows.h>

#include <mmsystem.h>

#include <mutex>
#include <optional>

#include "foundation/system/clock.h"
#include "sim/host/host.h"
#include "sim/host/redirects.h"
#include "sim/host/system_calls.h"

namespace sim {
namespace {

// Enough to let other threads run.
constexpr DWORD kShortSleepMs = 1;

// How a thread's clocks differ from the real ones: where they stopped, if they did, and what they are ahead by.
struct ThreadClocks {
    std::optional<Host::StoppedClocks> stopped;
    DWORD leadMs = 0;
};

ThreadClocks ThisThreadsClocks() {
    const auto host = Host::Current();
    if (!host) return {};
    const Host::StoppedClocks* stopped = host->ThreadClocksStopped();
    return {stopped ? std::optional(*stopped) : std::nullopt, host->ThreadLeadMs()};
}

DWORD ShortenSleep(DWORD milliseconds) {
    const auto host = Host::Current();
    if (!host || milliseconds == INFINITE) return milliseconds;
    host->msSlept += milliseconds;
    if (milliseconds <= kShortSleepMs || host->backplane.CurrentPace() == Pace::kRealTime) return milliseconds;
    host->AddThreadLead(milliseconds - kShortSleepMs);
    return kShortSleepMs;
}

void WINAPI SleepBriefly(DWORD milliseconds) { Real().Sleep(ShortenSleep(milliseconds)); }

DWORD GrantedWait(Host& host, DWORD timeoutMs) {
    std::scoped_lock lock(host.callsLock);
    const auto shortened = host.calls.shortenedWaits.find(timeoutMs);
    return shortened == host.calls.shortenedWaits.end() ? timeoutMs : shortened->second;
}

DWORD WINAPI Wait(HANDLE handle, DWORD timeoutMs) {
    auto host = Host::Current();
    if (!host) return Real().WaitForSingleObject(handle, timeoutMs);
    const DWORD grantedMs = GrantedWait(*host, timeoutMs);
    for (const auto& device : host->devices) {
        if (const auto type = device->files.TypeOfEvent(handle)) return device->AwaitEvent(handle, *type, grantedMs);
    }
    host.reset();  // This wait may never end.
    const DWORD result = Real().WaitForSingleObject(handle, grantedMs);
    if (result == WAIT_TIMEOUT && grantedMs < timeoutMs && (host = Host::Current())) {
        host->AddThreadLead(timeoutMs - grantedMs);
    }
    return result;
}

DWORD WINAPI TickCount() {
    const ThreadClocks clocks = ThisThreadsClocks();
    return (clocks.stopped ? clocks.stopped->tickCount : Real().GetTickCount()) + clocks.leadMs;
}

ULONGLONG WINAPI TickCount64() {
    const ThreadClocks clocks = ThisThreadsClocks();
    return (clocks.stopped ? clocks.stopped->tickCount64 : Real().GetTickCount64()) + clocks.leadMs;
}

DWORD WINAPI MultimediaTime() {
    const ThreadClocks clocks = ThisThreadsClocks();
    return (clocks.stopped ? clocks.stopped->multimediaTime : RealMultimediaTime()) + clocks.leadMs;
}

BOOL WINAPI PerformanceCounter(LARGE_INTEGER* counter) {
    const BOOL read = Real().QueryPerformanceCounter(counter);
    if (!read) return read;
    const ThreadClocks clocks = ThisThreadsClocks();
    const LONGLONG leadTicks = clocks.leadMs * QORPerfCounterFrequency() / 1000;
    counter->QuadPart = (clocks.stopped ? clocks.stopped->performanceCounter : counter->QuadPart) + leadTicks;
    return read;
}

}  // namespace

std::vector<Redirect> TimeRedirects() {
    return {
        SIM_REDIRECT(GetTickCount, TickCount),
        SIM_REDIRECT(GetTickCount64, TickCount64),
        SIM_REDIRECT(QueryPerformanceCounter, PerformanceCounter),
        SIM_REDIRECT(Sleep, SleepBriefly),
        SIM_REDIRECT(WaitForSingleObject, Wait),
        SIM_REDIRECT(timeGetTime, MultimediaTime),
    };
}

}  // namespace sim
