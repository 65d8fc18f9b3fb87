// The checked build's record of who holds a lock, which the entry assertions of functions that need one read. The
// release build keeps none: there every thread counts as holding, and no assertion ends a process.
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
    Kind kind;
};

// What the record says of the calling thread: the truth in the checked build, always "held" in the release build.
bool Recorded(bool held) { return held || !kLockOwnersChecked; }

using Kinds = testing::Types<Section, Mutex>;
TYPED_TEST_SUITE(LockOwner, Kinds, KindName);

TYPED_TEST(LockOwner, IsTheHoldingThreadUntilItsLastRelease) {
    auto& kind = this->kind;
    EXPECT_EQ(kind.HeldByCaller(), Recorded(false));
    kind.Take();
    kind.Take();
    EXPECT_TRUE(kind.HeldByCaller());
    EXPECT_EQ(OnAnotherThread([&] { return kind.HeldByCaller(); }), Recorded(false));
    kind.Give();
    EXPECT_TRUE(kind.HeldByCaller()) << "one of two holds is left";
    kind.Give();
    EXPECT_EQ(kind.HeldByCaller(), Recorded(false));
}

TYPED_TEST(LockOwner, AssertionEndsACheckedProcessThatDoesNotHoldTheLock) {
    for (const char* holding : {"held", "free"}) {
        SCOPED_TRACE(holding);
        ChildProcess child("AssertLockHeld", Concat(TypeParam::kName, ' ', holding));
        const int exitCode = child.Join();
        EXPECT_NE(exitCode, -1) << "the child hung";
        EXPECT_EQ(exitCode == 0, Recorded(std::string(holding) == "held")) << "exit code " << exitCode;
    }
}

// The mutex refuses a release by another thread in either build; the checked build's record must not believe it either.
TEST(LockOwnerOfMutex, AnotherThreadCannotReleaseTheOwnersRecord) {
    QORLock lock;
    ASSERT_EQ(lock.Lock(), QOR_STATUS_SUCCESS);
    EXPECT_EQ(OnAnotherThread([&] { return lock.Release(); }), QOR_STATUS_FAIL);
    EXPECT_TRUE(lock.IsHeldByCaller());
    EXPECT_EQ(OnAnotherThread([&] { return lock.IsHeldByCaller(); }), Recorded(false));
    EXPECT_EQ(lock.Release(), QOR_STATUS_SUCCESS);
    EXPECT_EQ(lock.IsHeldByCaller(), Recorded(false));
}

}  // namespace
