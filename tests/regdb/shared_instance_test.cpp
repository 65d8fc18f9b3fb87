#include "regdb/shared_instance.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <new>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/start_gate.h"

namespace {

// Each tag is a table of its own, so that every test makes a first query.
template <class Tag>
struct Table {
    Table() {
        if (std::exchange(failOnce, false)) throw std::bad_alloc();
        SharedInstance<Table>::CountConstruction();
    }
    ~Table() { SharedInstance<Table>::CountDestruction(); }

    static inline bool failOnce = false;
    QORLock instanceLock;
};

}  // namespace

// The instance, once built, lasts for the process's life, so each test of a first query makes it in a process of its
// own, where none has been built yet.
CHILD_ROLE(ContendedFirstQuery) {
    using Contended = Table<struct ContendedTag>;
    std::vector<const Contended*> seen(8);
    {
        StartGate start(seen.size());
        std::vector<std::jthread> threads;
        for (const Contended*& answer : seen) {
            threads.emplace_back([&] {
                if (start.ArriveAndWait()) {
                    answer = SharedInstance<Contended>::Query([](const Contended& table) { return &table; });
                }
            });
        }
    }
    EXPECT_EQ(seen, std::vector<const Contended*>(8, SharedInstance<Contended>::Acquire(false).Get()));
    EXPECT_EQ(SharedInstance<Contended>::Census(), "1 extant, 1 total");
    return testing::Test::HasFailure() ? 1 : 0;
}

TEST(SharedInstance, ThreadsThatAskFirstTogetherShareOneInstance) {
    EXPECT_EQ(ChildProcess("ContendedFirstQuery").Join(), 0);
}

CHILD_ROLE(FailedConstruction) {
    using Failing = Table<struct FailingTag>;
    Failing::failOnce = true;
    EXPECT_THROW(SharedInstance<Failing>::Acquire(true), std::bad_alloc);
    EXPECT_FALSE(SharedInstance<Failing>::Acquire(false).IsValid());
    EXPECT_TRUE(SharedInstance<Failing>::Acquire(true).IsValid());
    EXPECT_EQ(SharedInstance<Failing>::Census(), "1 extant, 1 total");
    return testing::Test::HasFailure() ? 1 : 0;
}

TEST(SharedInstance, FailedConstructionIsTriedAgain) { EXPECT_EQ(ChildProcess("FailedConstruction").Join(), 0); }

// The census counts for the process's life, so what one test does to it is measured from what it read first.
TEST(CountedHandle, LastReferenceDestroysTheObject) {
    using Counted = Table<struct CountedTag>;
    int extant = 0;
    int total = 0;
    ASSERT_EQ(std::sscanf(SharedInstance<Counted>::Census().c_str(), "%d extant, %d total", &extant, &total), 2);
    const auto census = [](int extantNow, int totalNow) {
        return std::to_string(extantNow) + " extant, " + std::to_string(totalNow) + " total";
    };

    CountedHandle<Counted> first;
    first.Reset(new Counted);
    CountedHandle<Counted> second = first;
    second.Reset(first.Get());
    first.Release();
    EXPECT_EQ(SharedInstance<Counted>::Census(), census(extant + 1, total + 1));
    second.Reset(nullptr);
    EXPECT_EQ(SharedInstance<Counted>::Census(), census(extant, total + 1));
}
