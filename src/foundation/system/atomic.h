// Atomic operations on plain counters, such as those in shared memory. Each is a full barrier.
#pragma once

#include <cstdint>

// The increments and the decrement return the new value.
inline int32_t QORAtomicInc32(int32_t* counter) { return __atomic_add_fetch(counter, 1, __ATOMIC_SEQ_CST); }
inline int32_t QORAtomicDec32(int32_t* counter) { return __atomic_sub_fetch(counter, 1, __ATOMIC_SEQ_CST); }

// The 64-bit forms compile to a locked compare-and-exchange loop, which is atomic at any alignment.
inline int64_t QORAtomicInc64(int64_t* counter) { return __atomic_add_fetch(counter, 1, __ATOMIC_SEQ_CST); }

// Returns the value that was replaced.
inline int64_t QORAtomicSwap64(int64_t* target, int64_t value) {
    return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}
