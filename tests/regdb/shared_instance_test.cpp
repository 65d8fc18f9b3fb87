#include "regdb/shared_instance.h"

#include <gtest/gtest.h>

#include <new>
#include <thread>
#include <utility>
#include <vector>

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

TEST(SharedInstance, ThreadsThatAskFirstTogetherShareOneInstance) {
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
}

TEST(SharedInstance, FailedConstructionIsTriedAgain) {
    using Failing = Table<struct FailingTag>;
    Failing::failOnce = true;
    EXPECT_THROW(SharedInstance<Failing>::Acquire(true), std::bad_alloc);
    EXPECT_FALSE(SharedInstance<Failing>::Acquire(false).IsValid());
    EXPECT_TRUE(SharedInstance<Failing>::Acquire(true).IsValid());
}

TEST(CountedHandle, LastReferenceDestroysTheObject) {
    using Counted = Table<struct CountedTag>;
    CountedHandle<Counted> first;
    first.Reset(new Counted);
    CountedHandle<Counted> second = first;
    second.Reset(first.Get());
    first.Release();
    EXPECT_EQ(SharedInstance<Counted>::Census(), "1 extant, 1 total");
    second.Reset(nullptr);
    EXPECT_EQ(SharedInstance<Counted>::Census(), "0 extant, 1 total");
}
