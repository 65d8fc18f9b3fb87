/*
 * Probes the lock from other threads, from another process and after the platform has refused the
 * mutex. A probe needs a fresh thread, because the owner could simply take the lock again. Across
 * processes the lock is shared by name, and a child holds it until it is killed.
 */
#include "foundation/system/lock.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <future>

#include "tests/support/child_process.h"
#include "tests/support/log_capture.h"

namespace {

// The process id keeps two test runs at the same time from sharing one named mutex.
std::string UniqueName(const char* purpose) { return Concat("TarvexLockTest", purpose, GetCurrentProcessId()); }

template <typename Action>
auto OnAnotherThread(Action action) {
    return std::async(std::launch::async, action).get();
}

bool IsFreeForOthers(QORLock& lock) {
    // A zero timeout makes the probe fail at once instead of waiting, and the release runs on the
    // thread that took the lock, as no other thread may give it back.
    return OnAnotherThread([&] { return lock.Lock(0) == QOR_STATUS_SUCCESS && lock.Release() == QOR_STATUS_SUCCESS; });
}

CHILD_ROLE(HoldLock) {
    QORLock lock(argument.c_str());
    if (lock.Lock() != QOR_STATUS_SUCCESS) return 1;
    // Sent after the lock is taken, so the parent knows that it is held once its wait returns.
    parent.Signal();
    return parent.Await() ? 0 : 1;
}

TEST(Lock, IsFreeOnlyAfterTheOwnersLastRelease) {
    QORLock lock;
    QORLock unrelated;
    {
        QORAutoLock outer(&lock);
        ASSERT_EQ(lock.Lock(0), QOR_STATUS_SUCCESS);
        EXPECT_EQ(OnAnotherThread([&] { return lock.Release(); }), QOR_STATUS_FAIL);
        // Gives back the inner hold; `outer` keeps its own until the scope ends.
        EXPECT_EQ(lock.Release(), QOR_STATUS_SUCCESS);
        EXPECT_FALSE(IsFreeForOthers(lock));
        EXPECT_TRUE(IsFreeForOthers(unrelated));
    }
    EXPECT_TRUE(IsFreeForOthers(lock));
    EXPECT_EQ(lock.Release(), QOR_STATUS_FAIL);
}

TEST(Lock, PassesToTheWaiterWhenAnotherProcessDiesHoldingIt) {
    const std::string name = UniqueName("Shared");
    QORLock lock(name.c_str());
    ChildProcess child("HoldLock", name);
    ASSERT_TRUE(child.Await());
    EXPECT_EQ(lock.Lock(0), QOR_STATUS_TIMEOUT);

    LogCapture log(kLogUnitBase);
    child.Kill();
    ASSERT_EQ(lock.Lock(), QOR_STATUS_SUCCESS);
    // Windows passes on a dead owner's mutex with WAIT_ABANDONED, 0x80. `Lock` logs that value yet
    // succeeds, so the caller owns the mutex and has to release it.
    EXPECT_EQ(log.Take(),
              std::vector<std::string>{"error: QORLock::Lock WaitForSingleObject() returns error 00000080"});
    EXPECT_EQ(lock.Release(), QOR_STATUS_SUCCESS);
    EXPECT_TRUE(IsFreeForOthers(lock));
}

TEST(Lock, SaysSoWhenThePlatformRefusedTheMutex) {
    // A mutex cannot take a name that an object of another kind has.
    const std::string name = UniqueName("Taken");
    const UniqueHandle event(CreateEventA(nullptr, FALSE, FALSE, name.c_str()));
    QORLock lock(name.c_str());
    EXPECT_FALSE(lock.HasMutex());
    EXPECT_EQ(lock.Lock(), QOR_STATUS_INITIALIZE);
    EXPECT_EQ(lock.Release(), QOR_STATUS_INITIALIZE);
    EXPECT_FALSE(QORAutoLock(&lock).IsLocked());
    EXPECT_FALSE(QORAutoLock(nullptr).IsLocked());
    EXPECT_TRUE(QORLock().HasMutex());
}

}  // namespace
