/*
 * Checks which value, old or new, each atomic operation returns.
 */
#include "foundation/system/atomic.h"

#include <gtest/gtest.h>

namespace {

TEST(Atomic, CountersReturnTheNewValueAndSwapTheOld) {
    int32_t small = 0;
    EXPECT_EQ(QORAtomicDec32(&small), -1);
    EXPECT_EQ(QORAtomicInc32(&small), 0);

    // Starts at the 32-bit limit, so the increment must carry into the upper half.
    int64_t large = 0xFFFFFFFF;
    EXPECT_EQ(QORAtomicInc64(&large), 0x100000000);
    EXPECT_EQ(QORAtomicSwap64(&large, -5), 0x100000000);
    EXPECT_EQ(large, -5);
}

}  // namespace
