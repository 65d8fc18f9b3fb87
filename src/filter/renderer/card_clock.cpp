#include "filter/renderer/card_clock.h"

#include <mmsystem.h>

#include <algorithm>

#include "filter/format/stream_time.h"

namespace {

// Waits are timed by the host, whose clock drifts against the card's; so long ones are taken in pieces.
constexpr int64_t kLongestWaitMs = 1000;

UINT ShortestTimerPeriod() {
    TIMECAPS limits{};
    return timeGetDevCaps(&limits, sizeof limits) == TIMERR_NOERROR && limits.wPeriodMin != 0 ? limits.wPeriodMin : 1;
}

}  // namespace

HRESULT CardClock::Start() {
    Stop();
    {
        CriticalSectionLock guard(lock);
        advises.Preallocate();
        base.reset();
        ownTime = lastTime = 0;
    }
    timerPeriodMs = ShortestTimerPeriod();
    timeBeginPeriod(timerPeriodMs);

    const auto fireAdvises = [this] {
        for (uint32_t waitMs = kWaitForever; thread.AwaitWork(waitMs);) waitMs = FireDueAdvises();
    };
    const HRESULT result = thread.Start(fireAdvises, THREAD_PRIORITY_TIME_CRITICAL);
    if (FAILED(result)) Stop();
    return result;
}

void CardClock::Stop() {
    thread.Stop();
    if (timerPeriodMs != 0) timeEndPeriod(std::exchange(timerPeriodMs, 0));
    CriticalSectionLock guard(lock);
    advises.Clear();
    lastTime = 0;
}

int64_t CardClock::OwnTime() { return OwnTimeAt(readCardTime()); }

int64_t CardClock::OwnTimeAt(std::optional<int64_t> cardTime) {
    CriticalSectionLock guard(lock);
    if (cardTime) {
        if (!base) base = cardTime;
        ownTime = *cardTime - *base;
    }
    return ownTime;
}

HRESULT CardClock::GetTime(int64_t& time) {
    CriticalSectionLock guard(lock);
    return TellTime(OwnTime(), time);
}

HRESULT CardClock::GetTimeAt(int64_t cardTime, int64_t& time) {
    CriticalSectionLock guard(lock);
    return TellTime(OwnTimeAt(cardTime), time);
}

HRESULT CardClock::TellTime(int64_t now, int64_t& time) {
    lock.AssertHeld();
    const bool advanced = now > lastTime;
    time = lastTime = std::max(now, lastTime);
    return advanced ? S_OK : S_FALSE;
}

HRESULT CardClock::Advise(int64_t due, int64_t period, HANDLE handle, DWORD_PTR* cookie) {
    if (due <= 0 || due == kEndOfTime || !handle) return E_INVALIDARG;
    if (!cookie) return E_POINTER;
    CriticalSectionLock guard(lock);
    if (!thread.IsRunning()) return E_FAIL;

    const bool comesFirst = due < advises.NextDue();
    uint32_t assigned = 0;
    if (const HRESULT result = advises.Add(due, period, handle, assigned); FAILED(result)) return result;
    *cookie = assigned;
    if (comesFirst) thread.Wake();
    return S_OK;
}

HRESULT CardClock::Unadvise(DWORD_PTR cookie) {
    CriticalSectionLock guard(lock);
    return advises.Remove(cookie) ? S_OK : S_FALSE;
}

uint32_t CardClock::FireDueAdvises() {
    CriticalSectionLock guard(lock);
    const int64_t now = OwnTime();
    advises.Fire(AddTimes(now, kTimeUnitsPerMillisecond));
    if (advises.NextDue() == kEndOfTime) return kWaitForever;
    const int64_t remainingMs = SubtractTimes(advises.NextDue(), now) / kTimeUnitsPerMillisecond;
    return static_cast<uint32_t>(std::clamp<int64_t>(remainingMs, 1, kLongestWaitMs));
}
