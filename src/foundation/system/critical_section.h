// A recursive lock within one process; uncontended, it makes no kernel call.
#pragma once

#include <windows.h>

// Meets the standard's Lockable requirements, so it is held with std::scoped_lock or std::unique_lock.
class CriticalSection {
public:
    CriticalSection() { InitializeCriticalSection(&section); }
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;
    ~CriticalSection() { DeleteCriticalSection(&section); }

    void lock() { EnterCriticalSection(&section); }
    bool try_lock() { return TryEnterCriticalSection(&section) != FALSE; }
    void unlock() { LeaveCriticalSection(&section); }

private:
    CRITICAL_SECTION section;
};
