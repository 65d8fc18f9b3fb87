// The checked build's record of who holds a lock, which the entry assertions of functions that need one read.
#include <gtest/gtest.h>

#include <future>
#include <string>

#include "foundation/system/critical_section.h"
#include "foundation/system/lock.h"
#include "foundation/system/text.h"
#include "tests/support/child_process.h"

namespace {

template <typename Action>
auto OnAnotherThread(Action action) {
    return std::async(std::launch::async, action).get();
}

// The two kinds of lock, driven alike.
struct Section {
    static constexpr char kName[] = "Section";
    CriticalSection lock;
    void Take() { lock.lock(); }
    void Give() { lock.unlock(); }
    bool HeldByCaller() const { return lock.IsHeldByCaller(); }
    void AssertHeld() const { lock.AssertHeld(); }
};

struct Mutex {
    static constexpr char kName[] = "Mutex";
    QORLock lock;
    void Take() { EXPECT_EQ(lock.Lock(), QOR_STATUS_SUCCESS); }
    void Give() { EXPECT_EQ(lock.Release(), QOR_STATUS_SUCCESS); }
    bool HeldByCaller() const { return lock.IsHeldByCaller(); }
    void AssertHeld() const { lock.AssertHeld(); }
};

struct KindName {
    template <typename Kind>
    static std::string GetName(int) {
        return Kind::kName;
    }
};

// Exits 0 if the assertion lets it through. `argument` is the kind's name, then "held" or "free".
template <typename Kind>
int AssertAs(const std::string& holding) {
    Kind kind;
    if (holding == "held") kind.Take();
    kind.AssertHeld();
    return 0;
}

CHILD_ROLE(AssertLockHeld) {
    const std::string holding = argument.substr(argument.find(' ') + 1);
    return argument.starts_with(Section::kName) ? AssertAs<Section>(holding) : AssertAs<Mutex>(holding);
}

template <typename Kind>
class LockOwner : public testing::Test {
protected:
    void SetUp() override {
        if (!kLockOwnersChecked) GTEST_SKIP() << "only the checked build records who holds a lock";
    }

    Kind kind;
};

using Kinds = testing::Types<Section, Mutex>;
TYPED_TEST_SUITE(LockOwner, Kinds, KindName);

TYPED_TEST(LockOwner, IsTheHoldingThreadUntilItsLastRelease) {
    auto& kind = this->kind;
    EXPECT_FALSE(kind.HeldByCaller());
    kind.Take();
    kind.Take();
    EXPECT_TRUE(kind.HeldByCaller());
    EXPECT_FALSE(OnAnotherThread([&] { return kind.HeldByCaller(); }));
    kind.Give();
    EXPECT_TRUE(kind.HeldByCaller()) << "one of two holds is left";
    kind.Give();
    EXPECT_FALSE(kind.HeldByCaller());
}

TYPED_TEST(LockOwner, AssertionEndsAProcessThatDoesNotHoldTheLock) {
    for (const char* holding : {"held", "free"}) {
        SCOPED_TRACE(holding);
        ChildProcess child("AssertLockHeld", Concat(TypeParam::kName, ' ', holding));
        const int exitCode = child.Join();
        EXPECT_NE(exitCode, -1) << "the child hung";
        EXPECT_EQ(exitCode == 0, std::string(holding) == "held") << "exit code " << exitCode;
    }
}

TEST(LockOwnerOfMutex, AnotherThreadCannotReleaseTheOwnersRecord) {
    if (!kLockOwnersChecked) GTEST_SKIP() << "only the checked build records who holds a lock";
    QORLock lock;
    ASSERT_EQ(lock.Lock(), QOR_STATUS_SUCCESS);
    EXPECT_EQ(OnAnotherThread([&] { return lock.Release(); }), QOR_STATUS_FAIL);
    EXPECT_TRUE(lock.IsHeldByCaller());
    EXPECT_EQ(lock.Release(), QOR_STATUS_SUCCESS);
    EXPECT_FALSE(lock.IsHeldByCaller());
}

}  // namespace
