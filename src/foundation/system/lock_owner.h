// Which thread holds a recursive lock, so that a function that needs the lock can assert it at entry. Only the checked
// build keeps the record; in the release build the assertion costs nothing.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>

#ifdef NDEBUG
inline constexpr bool kLockOwnersChecked = false;
#else
inline constexpr bool kLockOwnersChecked = true;
#endif

class LockOwner {
public:
    // Called by the owner, after each acquisition and before each release.
    void NoteAcquired() {
        if constexpr (kLockOwnersChecked) {
            thread.store(GetCurrentThreadId(), std::memory_order_relaxed);
            ++depth;
        }
    }
    void NoteReleasing() {
        if constexpr (kLockOwnersChecked) {
            if (--depth == 0) thread.store(0, std::memory_order_relaxed);
        }
    }

    // Only the owner finds its own id here, and no thread has id 0. Always true in the release build.
    bool IsHeldByCaller() const {
        return !kLockOwnersChecked || thread.load(std::memory_order_relaxed) == GetCurrentThreadId();
    }

    // Ends the process, as the checked build's other traps do, when the calling thread does not hold the lock.
    void AssertHeld() const {
        if (!IsHeldByCaller()) __builtin_trap();
    }

private:
    std::atomic<DWORD> thread = 0;
    uint32_t depth = 0;  // touched by the owner only
};
