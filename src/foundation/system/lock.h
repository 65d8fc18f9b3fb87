// The card layer's lock: a recursive Win32 mutex that several processes can share by name.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/system/handle.h"
#include "foundation/system/lock_owner.h"
#include "foundation/system/status.h"
#include "foundation/system/thread_annotations.h"

class QORLockImpl;

class CAPABILITY("mutex") QORLock {
public:
    // Without a name the lock is private to this object. The identity is what the checked build's traps say of it.
    explicit QORLock(const char* name = nullptr, const LockIdentity& identity = {});
    ~QORLock();

    // SUCCESS when the caller now owns the lock, also if its last owner died holding it. Otherwise TIMEOUT, FAIL, or
    // INITIALIZE when there is no mutex. Every success needs one Release.
    QORStatus Lock(uint32_t timeoutMs = kWaitForever) TRY_ACQUIRE(QOR_STATUS_SUCCESS);

    // FAIL when the calling thread is not the owner, INITIALIZE when there is no mutex.
    QORStatus Release() RELEASE();

    // False when the platform refused to create the mutex.
    bool HasMutex() const;

    // In the checked build, ends the process unless the calling thread holds the lock or there is no mutex to hold. For
    // the entry of a function that REQUIRES it: the analysis learns nothing from the call.
    void AssertHeld() const {
        if (HasMutex()) owner.AssertHeld();
    }
    // Whether the calling thread holds the lock; always true in the release build.
    bool IsHeldByCaller() const { return owner.IsHeldByCaller(); }

private:
    std::unique_ptr<QORLockImpl> impl;
    LockOwner owner;
};

// Holds a lock for one scope, waiting for it without limit. If the lock is null or cannot be taken, the scope runs
// without it.
class SCOPED_CAPABILITY QORAutoLock {
public:
    explicit QORAutoLock(QORLock* lock) ACQUIRE_OR_RUN_UNLOCKED(lock)
        : held(lock && lock->Lock() == QOR_STATUS_SUCCESS ? lock : nullptr) {}
    QORAutoLock(const QORAutoLock&) = delete;
    QORAutoLock& operator=(const QORAutoLock&) = delete;
    ~QORAutoLock() RELEASE() {
        if (held) held->Release();
    }

    bool IsLocked() const { return held != nullptr; }

private:
    QORLock* held;
};
