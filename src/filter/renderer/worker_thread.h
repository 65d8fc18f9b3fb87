// A thread that sleeps until it is woken or a time has passed. The render worker and the clock each have one.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <functional>

#include "foundation/system/event.h"
#include "foundation/system/handle.h"

// Start and Stop belong to one controlling thread, which must not hold a lock that the procedure takes. Any thread may
// call the rest.
class QORWorkerThread {
public:
    ~QORWorkerThread() { Stop(); }

    // Ends an earlier thread first. The procedure must not throw, and loops for as long as AwaitWork says.
    HRESULT Start(std::function<void()> threadProcedure, int priority = THREAD_PRIORITY_NORMAL);
    // A thread that has not ended in time is terminated.
    void Stop(uint32_t timeoutMs = kWaitForever);

    bool IsRunning() const { return run; }
    // False when there is no thread.
    bool Wake();

    // For the procedure: waits until woken or for that long. False when the thread is to end.
    bool AwaitWork(uint32_t timeoutMs);

private:
    const Event wakeEvent{Event::Mode::AutoReset};
    std::function<void()> procedure;
    UniqueHandle thread;
    std::atomic<bool> run = false;
    std::atomic<bool> woken = false;  // set after the event, so it never misses one
};
