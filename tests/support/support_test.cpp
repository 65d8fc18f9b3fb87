// Other tests pass by not crashing, so the tools that would make them crash must be shown to work.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/guarded_buffer.h"
#include "tests/support/mutator.h"
#include "tests/support/row_trace.h"
#include "tests/support/start_gate.h"

namespace {

// The byte read becomes the exit code, so a read inside the zero-filled buffer ends the child with
// 0.
CHILD_ROLE(ReadByte) {
    const GuardedBuffer buffer(10);
    // Signals before the read, so the parent can tell a crash at the read from a child that never
    // got this far.
    parent.Signal();
    return *static_cast<volatile uint8_t*>(buffer.data() + std::stoi(argument));
}

TEST(GuardedBuffer, ReadingOneBytePastTheEndCrashes) {
    // Index 9 is the last of the 10 bytes; index 10 below is the first one on the guard page.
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
        // Both mutators hold the same seed and are called in step, so their states stay equal
        // through the loop.
        ASSERT_EQ(damaged, second.Mutate(good));
        seen.insert(damaged);
    }
    // Leaves room for chance repeats, such as two flips of one bit that cancel out.
    EXPECT_GT(seen.size(), 90u);
}

TEST(RowTrace, NamesEachValueByTheExpressionThatGaveIt) {
    // Only the unsigned value above 0xFFFF gets a hex form, so 5 prints plain.
    EXPECT_EQ(row_trace::Describe("model, mask", 5u, 0x10538200u), "model = 5, mask = 273908224 (0x10538200)");
    // Commas inside brackets must not split a name, or the later values would be paired with the
    // wrong text.
    EXPECT_EQ(row_trace::Describe("test.model, Pair(a, b), list[i, j], {1, 2}, name", 1, 2, 3, 4, L"Vid"),
              "test.model = 1, Pair(a, b) = 2, list[i, j] = 3, {1, 2} = 4, name = L\"Vid\"");
}

void FailOnTheSecondRowByPlace() {
    const int cases[] = {4, 5};
    // The row has to be a reference, since its place is found by subtracting the table's address
    // from its own.
    for (const int& row : cases) {
        ROW_TRACE_AT(cases, row);
        EXPECT_EQ(row, 4);
    }
}

void FailOnTheSecondRowByValues() {
    for (const auto& [model, pair] : {std::pair{0x10538200u, 5}, {0x10538200u, 6}}) {
        ROW_TRACE(model, pair);
        EXPECT_EQ(pair, 5);
    }
}

// A wake-up lost at any round would leave its thread waiting until the gate gives up on it, and the round short.
TEST(StartGate, LetsNoThreadOnUntilTheLastHasArrivedAndLosesNone) {
    constexpr int kThreads = 8;
    for (int round = 0; round < 200; ++round) {
        StartGate gate(kThreads);
        std::atomic<int> arrived = 0;
        std::atomic<int> passedEarly = 0;
        std::atomic<int> passed = 0;
        {
            // The jthreads join when this scope closes, so the counters are final before they are
            // checked.
            std::vector<std::jthread> threads;
            for (int thread = 0; thread < kThreads; ++thread) {
                threads.emplace_back([&] {
                    // Counted before the gate, so a thread that gets through while this is below
                    // kThreads was let on too soon.
                    ++arrived;
                    if (!gate.ArriveAndWait()) return;
                    if (arrived < kThreads) ++passedEarly;
                    ++passed;
                });
            }
        }
        ASSERT_EQ(passedEarly, 0) << "round " << round;
        ASSERT_EQ(passed, kThreads) << "round " << round;
    }
    StartGate late(1);
    EXPECT_TRUE(late.ArriveAndWait());
    // This arrival takes the count from 0 to -1 and sets nothing; it passes because the event is
    // still set.
    EXPECT_TRUE(late.ArriveAndWait()) << "an open gate stays open";
}

TEST(RowTrace, AFailureInTheLoopNamesItsRow) {
    EXPECT_NONFATAL_FAILURE(FailOnTheSecondRowByPlace(), "cases[1]");
    EXPECT_NONFATAL_FAILURE(FailOnTheSecondRowByValues(), "model = 273908224 (0x10538200), pair = 6");
}

}  // namespace
