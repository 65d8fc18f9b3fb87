#include "filter/renderer/worker_thread.h"

#include <process.h>

#include <utility>

#include "filter/com/errors.h"

namespace {

unsigned __stdcall RunProcedure(void* procedure) {
    (*static_cast<std::function<void()>*>(procedure))();
    return 0;
}

}  // namespace

HRESULT QORWorkerThread::Start(std::function<void()> threadProcedure, int priority) {
    if (!threadProcedure) return E_INVALIDARG;
    if (!wakeEvent) return E_OUTOFMEMORY;
    Stop();
    wakeEvent.Reset();
    procedure = std::move(threadProcedure);

    SetLastError(ERROR_SUCCESS);
    thread.Reset(
        reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, RunProcedure, &procedure, CREATE_SUSPENDED, nullptr)));
    if (!thread) return LastErrorResult();
    const HRESULT result = SetThreadPriority(thread.Get(), priority) ? S_OK : LastErrorResult();
    run = SUCCEEDED(result);
    ResumeThread(thread.Get());
    return result;
}

void QORWorkerThread::Stop(uint32_t timeoutMs) {
    if (!thread) return;
    run = false;
    wakeEvent.Set();
    if (WaitForSingleObject(thread.Get(), timeoutMs) == WAIT_TIMEOUT) {
        // Termination is asynchronous, and the owner is about to free what the thread works on.
        TerminateThread(thread.Get(), 0xFFFFFFFF);
        WaitForSingleObject(thread.Get(), timeoutMs);
    }
    thread.Reset();
}

bool QORWorkerThread::Wake() {
    if (!run) return false;
    wakeEvent.Set();
    woken = true;
    return true;
}

bool QORWorkerThread::AwaitWork(uint32_t timeoutMs) {
    // A wait of no time only resets the event, and would be the dearest part of a frame's work.
    const bool mayBeSet = woken.exchange(false);
    if (run && (timeoutMs != 0 || mayBeSet)) wakeEvent.Wait(timeoutMs);
    return run;
}
