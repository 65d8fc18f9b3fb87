#include "foundation/system/clock.h"

#include <gtest/gtest.h>

namespace {

TEST(Clock, ConvertsTicksWithoutOverflowing) {
    EXPECT_EQ(TicksToMicroseconds(123'456'789, 10'000'000), 12'345'678u);
    // A year at 3 GHz: times a million, that is far beyond 64 bits.
    EXPECT_EQ(TicksToMicroseconds(94'608'000'000'003'000, 3'000'000'000), 31'536'000'000'001u);
    EXPECT_EQ(TicksToMicroseconds(1, 0), 0u);
}

}  // namespace
