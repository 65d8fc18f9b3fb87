// Other tests pass by not crashing, so the tools that would make them crash must be shown to work.
#include <gtest/gtest.h>

#include <set>

#include "tests/support/child_process.h"
#include "tests/support/guarded_buffer.h"
#include "tests/support/mutator.h"

namespace {

CHILD_ROLE(ReadByte) {
    const GuardedBuffer buffer(10);
    parent.Signal();
    return *static_cast<volatile uint8_t*>(buffer.data() + std::stoi(argument));
}

TEST(GuardedBuffer, ReadingOneBytePastTheEndCrashes) {
    EXPECT_EQ(ChildProcess("ReadByte", "9").Join(), 0);

    ChildProcess overrun("ReadByte", "10");
    ASSERT_TRUE(overrun.Await());
    EXPECT_NE(overrun.Join(), 0);
}

TEST(Mutator, GivesVariedAndRepeatableDamage) {
    const std::vector<uint8_t> good(64, 0x55);
    Mutator first(7), second(7);
    std::set<std::vector<uint8_t>> seen;
    for (int i = 0; i < 100; ++i) {
        const auto damaged = first.Mutate(good);
        ASSERT_EQ(damaged, second.Mutate(good));
        seen.insert(damaged);
    }
    EXPECT_GT(seen.size(), 90u);
}

}  // namespace
