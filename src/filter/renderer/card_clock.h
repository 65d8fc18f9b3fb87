// The filter's own reference clock, which runs at the pace of the card's audio sample counter.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "filter/renderer/advise_list.h"
#include "filter/renderer/worker_thread.h"
#include "foundation/system/critical_section.h"

// The clock lock guards the advises and the times. It comes after the filter lock, which the clock never takes, and
// before the lock under which the card's counter is read.
class CardClock {
public:
    // `cardTime` reads the card's counter in 100 ns. While it cannot, the clock stands still.
    explicit CardClock(std::function<std::optional<int64_t>()> cardTime) : readCardTime(std::move(cardTime)) {}
    ~CardClock() { Stop(); }

    // The time starts again at 0 with the next reading.
    HRESULT Start();
    // Drops the pending advises. The time can still be read.
    void Stop();

    // The card's time since the first reading.
    int64_t OwnTime();
    // The same, but never less than before; S_FALSE when it has not advanced.
    HRESULT GetTime(int64_t& time);
    // GetTime, with a reading of the card's counter that the caller has just taken.
    HRESULT GetTimeAt(int64_t cardTime, int64_t& time);

    // See AdviseList::Add. Advises fire up to a millisecond early. E_FAIL while the clock is stopped.
    HRESULT Advise(int64_t due, int64_t period, HANDLE handle, DWORD_PTR* cookie);
    // S_FALSE for a cookie that is not pending.
    HRESULT Unadvise(DWORD_PTR cookie);

private:
    // Returns how long to wait for the next.
    uint32_t FireDueAdvises();
    int64_t OwnTimeAt(std::optional<int64_t> cardTime);
    HRESULT TellTime(int64_t now, int64_t& time) REQUIRES(lock);

    const std::function<std::optional<int64_t>()> readCardTime;
    UINT timerPeriodMs = 0;  // asked of the multimedia timer while the thread runs

    CriticalSection lock{LOCK_IDENTITY("CardClock::lock", LockRank::kResource)};
    AdviseList advises GUARDED_BY(lock);
    std::optional<int64_t> base GUARDED_BY(lock);
    int64_t ownTime GUARDED_BY(lock) = 0;   // as last read
    int64_t lastTime GUARDED_BY(lock) = 0;  // as last told

    QORWorkerThread thread;
};
