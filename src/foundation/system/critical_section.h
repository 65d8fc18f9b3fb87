// A recursive lock within one process; uncontended, it makes no kernel call.
#pragma once

#include <windows.h>

#include "foundation/system/lock_owner.h"
#include "foundation/system/thread_annotations.h"

// Meets the standard's Lockable requirements, but is held with CriticalSectionLock, which the thread-safety analysis
// understands.
class CAPABILITY("mutex") CriticalSection {
public:
    explicit CriticalSection(const LockIdentity& identity = {}) : owner(identity) {
        InitializeCriticalSection(&section);
    }
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;
    ~CriticalSection() { DeleteCriticalSection(&section); }

    void lock() ACQUIRE() {
        EnterCriticalSection(&section);
        owner.NoteAcquired();
    }
    bool try_lock() TRY_ACQUIRE(true) {
        if (!TryEnterCriticalSection(&section)) return false;
        owner.NoteAcquired();
        return true;
    }
    void unlock() RELEASE() {
        owner.NoteReleasing();
        LeaveCriticalSection(&section);
    }

    // In the checked build, ends the process unless the calling thread holds the lock. For the entry of a function that
    // REQUIRES it: the analysis learns nothing from the call.
    void AssertHeld() const { owner.AssertHeld(); }
    bool IsHeldByCaller() const { return owner.IsHeldByCaller(); }

private:
    CRITICAL_SECTION section;
    LockOwner owner;
};

// Holds a critical section for one scope, or, after Unlock, for part of it.
class SCOPED_CAPABILITY CriticalSectionLock {
public:
    explicit CriticalSectionLock(CriticalSection& lock) ACQUIRE(lock) : section(lock) { section.lock(); }
    CriticalSectionLock(const CriticalSectionLock&) = delete;
    CriticalSectionLock& operator=(const CriticalSectionLock&) = delete;
    ~CriticalSectionLock() RELEASE() {
        if (held) section.unlock();
    }

    void Unlock() RELEASE() {
        section.unlock();
        held = false;
    }
    void Lock() ACQUIRE() {
        section.lock();
        held = true;
    }

private:
    CriticalSection& section;
    bool held = true;
};
