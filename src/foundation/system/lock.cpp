#include "foundation/system/lock.h"

#include <windows.h>

#include "foundation/system/log.h"

namespace {

// The origin under which log readers know this line.
constexpr char kLogFile[] = R"(..\..\qorbase\system\windows\lockimpl)";
constexpr int32_t kLogLineWaitError = 59;

}  // namespace

// The platform's side of a lock.
class QORLockImpl {
public:
    explicit QORLockImpl(const char* name) : mutex(CreateMutexA(nullptr, FALSE, name)) {}

    bool HasMutex() const { return static_cast<bool>(mutex); }

    QORStatus Wait(uint32_t timeoutMs) const {
        const DWORD result = WaitForSingleObject(mutex.Get(), timeoutMs);
        if (result == WAIT_OBJECT_0) return QOR_STATUS_SUCCESS;
        if (result == WAIT_TIMEOUT) return QOR_STATUS_TIMEOUT;

        QORLogRing::PostFormat(kLogUnitBase, kLogError, kLogFile, kLogLineWaitError,
                               "QORLock::Lock WaitForSingleObject() returns error %08x", static_cast<uint32_t>(result));
        // An abandoned mutex passes to the waiter, who must know to release it.
        return result == WAIT_ABANDONED ? QOR_STATUS_SUCCESS : QOR_STATUS_FAIL;
    }

    QORStatus Release() const { return ReleaseMutex(mutex.Get()) ? QOR_STATUS_SUCCESS : QOR_STATUS_FAIL; }

private:
    UniqueHandle mutex;
};

QORLock::QORLock(const char* name, const LockIdentity& identity)
    : impl(std::make_unique<QORLockImpl>(name)), owner(identity) {}

QORLock::~QORLock() = default;

QORStatus QORLock::Lock(uint32_t timeoutMs) {
    const QORStatus status = HasMutex() ? impl->Wait(timeoutMs) : QOR_STATUS_INITIALIZE;
    if (status == QOR_STATUS_SUCCESS) owner.NoteAcquired();
    return status;
}

QORStatus QORLock::Release() {
    if (!HasMutex()) return QOR_STATUS_INITIALIZE;
    // A thread that does not own the mutex cannot release it, and leaves the owner's record alone.
    if (owner.IsHeldByCaller()) owner.NoteReleasing();
    return impl->Release();
}

bool QORLock::HasMutex() const { return impl->HasMutex(); }
