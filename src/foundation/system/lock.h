// The card layer's lock: a recursive Win32 mutex that several processes can share by name.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/system/handle.h"
#include "foundation/system/status.h"

class QORLockImpl;

class QORLock {
public:
    // Without a name the lock is private to this object.
    explicit QORLock(const char* name = nullptr);
    ~QORLock();

    // SUCCESS when the caller now owns the lock, also if its last owner died holding it. Otherwise TIMEOUT, FAIL, or
    // INITIALIZE when there is no mutex. Every success needs one Release.
    QORStatus Lock(uint32_t timeoutMs = kWaitForever);

    // FAIL when the calling thread is not the owner, INITIALIZE when there is no mutex.
    QORStatus Release();

    // False when the platform refused to create the mutex.
    bool HasMutex() const;

private:
    std::unique_ptr<QORLockImpl> impl;
};

// Holds a lock for one scope, waiting for it without limit. If the lock is null or cannot be taken, the scope runs
// without it.
class QORAutoLock {
public:
    explicit QORAutoLock(QORLock* lock) : held(lock && lock->Lock() == QOR_STATUS_SUCCESS ? lock : nullptr) {}
    QORAutoLock(const QORAutoLock&) = delete;
    QORAutoLock& operator=(const QORAutoLock&) = delete;
    ~QORAutoLock() {
        if (held) held->Release();
    }

    bool IsLocked() const { return held != nullptr; }

private:
    QORLock* held;
};
