// Which thread holds a recursive lock, so that a function that needs the lock can assert it at entry, and which locks
// each thread holds, so that a lock taken out of order is caught where it is taken. Only the checked build keeps the
// record; in the release build the assertions cost nothing.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>

#ifdef NDEBUG
inline constexpr bool kLockOwnersChecked = false;
#else
inline constexpr bool kLockOwnersChecked = true;
#endif

// Where a lock stands in the lock order of docs/architecture.md. A thread takes a lock only while it holds none of a
// later rank; locks of one rank are alternatives, and a thread that holds one may take another. Unranked locks, the
// card layer's among them, stand outside the order.
enum class LockRank : uint8_t {
    kUnranked,
    kPin,       // a pin's object lock, or its receive lock
    kFilter,    // a renderer's filter lock
    kTransfer,  // a renderer's transfer lock
    kResource,  // the device mutex, the clock lock, or a queue's lock
    kLeaf,      // the lock of the card's counter, an allocator's lock, or a pin's connection lock
};

// What the checked build's traps say of a lock.
struct LockIdentity {
    const char* name = "an unnamed lock";
    const char* file = "";  // where it was declared
    uint32_t line = 0;
    LockRank rank = LockRank::kUnranked;
};

// The identity of the lock declared on this line:
//
//     CriticalSection lock{LOCK_IDENTITY("CExampleQueue::lock", LockRank::kResource)};
#define LOCK_IDENTITY(name, rank) (LockIdentity{name, __FILE__, __LINE__, rank})

class LockOwner {
public:
    explicit LockOwner(const LockIdentity& identity = {}) : identity(identity) {}
    LockOwner(const LockOwner&) = delete;
    LockOwner& operator=(const LockOwner&) = delete;

    // Called by the owner, after each acquisition and before each release. The first hold of a thread traps if the
    // thread holds a lock of a later rank.
    void NoteAcquired() {
        if constexpr (kLockOwnersChecked) {
            if (depth == 0) NoteFirstHold();
            thread.store(GetCurrentThreadId(), std::memory_order_relaxed);
            ++depth;
        }
    }
    void NoteReleasing() {
        if constexpr (kLockOwnersChecked) {
            if (--depth != 0) return;
            thread.store(0, std::memory_order_relaxed);
            NoteLastRelease();
        }
    }

    // Only the owner finds its own id here, and no thread has id 0. Always true in the release build.
    bool IsHeldByCaller() const {
        return !kLockOwnersChecked || thread.load(std::memory_order_relaxed) == GetCurrentThreadId();
    }

    // Ends the process, as the checked build's other traps do, when the calling thread does not hold the lock. Says
    // first on the standard error which lock it was.
    void AssertHeld() const {
        if (!IsHeldByCaller()) TrapNotHeld();
    }

private:
    void NoteFirstHold() const;
    void NoteLastRelease() const;
    [[noreturn]] void TrapNotHeld() const;

    const LockIdentity identity;
    std::atomic<DWORD> thread = 0;
    uint32_t depth = 0;  // touched by the owner only
};
