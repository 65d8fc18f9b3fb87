// Lock contracts that Clang's thread-safety analysis checks, and that other compilers ignore. `scripts/lint` runs the
// analysis with every warning an error.
//
//     class Queue {
//         void Push(Item item) EXCLUDES(lock);        // takes the lock itself
//         void PushLocked(Item item) REQUIRES(lock);  // the caller holds it
//
//         CriticalSection lock ACQUIRED_AFTER(Filter::lock);
//         std::deque<Item> items GUARDED_BY(lock);
//     };
//
// A lock is a CAPABILITY; a guard that holds one for a scope is a SCOPED_CAPABILITY. A function that needs a lock says
// so with REQUIRES and, since the analysis stops at calls through pointers and at other threads, also asserts it at
// entry: `lock.AssertHeld()`, which checks the owner in the checked build and costs nothing in the release build. The
// assertion tells the analysis nothing: what it checks at run time, the REQUIRES has already stated to the compiler.
//
// A lambda is analysed as a function of its own, and one handed to another function (ExceptionBarrier) cannot state
// what its caller holds: it takes the lock itself, again if its caller holds it already (the locks are recursive).
//
// The checked build also keeps the lock order: see LockRank (lock_owner.h).
#pragma once

#if defined(__clang__)
#define THREAD_ANNOTATION(x) __attribute__((x))
#else
#define THREAD_ANNOTATION(x)
#endif

#define CAPABILITY(name) THREAD_ANNOTATION(capability(name))
#define SCOPED_CAPABILITY THREAD_ANNOTATION(scoped_lockable)

// On data: what must be held to read or write it, or, for a pointer, what it points to.
#define GUARDED_BY(lock) THREAD_ANNOTATION(guarded_by(lock))
#define PT_GUARDED_BY(lock) THREAD_ANNOTATION(pt_guarded_by(lock))

// On a lock: its place in the lock order.
#define ACQUIRED_AFTER(...) THREAD_ANNOTATION(acquired_after(__VA_ARGS__))
#define ACQUIRED_BEFORE(...) THREAD_ANNOTATION(acquired_before(__VA_ARGS__))

// On a function: what the caller holds on entry, or must not hold.
#define REQUIRES(...) THREAD_ANNOTATION(requires_capability(__VA_ARGS__))
#define EXCLUDES(...) THREAD_ANNOTATION(locks_excluded(__VA_ARGS__))

// On a function: what it leaves held or released. Without arguments, in a lock's own members, the lock itself.
#define ACQUIRE(...) THREAD_ANNOTATION(acquire_capability(__VA_ARGS__))
#define RELEASE(...) THREAD_ANNOTATION(release_capability(__VA_ARGS__))
#define TRY_ACQUIRE(...) THREAD_ANNOTATION(try_acquire_capability(__VA_ARGS__))

// A guard's constructor that goes on without the lock when the lock cannot be had, as a lock without a mutex cannot.
// The scope is checked as if it held the lock: what it guards is touched under the lock whenever there is one, and
// whoever needs to know tests the guard.
#define ACQUIRE_OR_RUN_UNLOCKED(...) ACQUIRE(__VA_ARGS__)

// The one escape from the analysis: from here on it takes `lock` as held by the calling thread, without having seen it
// taken. Only for a hold that begins where the analysis cannot follow (a call that returns holding the lock, and says
// so in an HRESULT), and with a comment saying so. The checked build still ends the process unless the thread holds it.
#define LOCK_HELD_UNSEEN(lock) AssumeLockHeldUnseen(lock)

template <class Lock>
void AssumeLockHeldUnseen(const Lock& lock) THREAD_ANNOTATION(assert_capability(lock)) {
    lock.AssertHeld();
}

// On a function that returns a lock, so that callers may name the lock through it.
#define RETURN_CAPABILITY(lock) THREAD_ANNOTATION(lock_returned(lock))
