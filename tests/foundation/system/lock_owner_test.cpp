// The checked build's record of who holds a lock, which the entry assertions of functions that need one read, and of
// the ranked locks each thread holds, which catches a lock taken out of order. The release build keeps none: there
// every thread counts as holding, and no assertion ends a process.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <future>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/system/critical_section.h"
#include "foundation/system/lock.h"
#include "foundation/system/text.h"
#include "tests/support/child_process.h"
#include "tests/support/row_trace.h"
#include "tests/support/temp_file.h"

namespace {

template <typename Action>
auto OnAnotherThread(Action action) {
    return std::async(std::launch::async, action).get();
}

// The two kinds of lock, driven alike.
struct Section {
    static constexpr char kName[] = "Section";
    static constexpr uint32_t kDeclaredOn = __LINE__ + 1;
    CriticalSection lock{LOCK_IDENTITY("Section::lock", LockRank::kUnranked)};
    void Take() { lock.lock(); }
    void Give() { lock.unlock(); }
    bool HeldByCaller() const { return lock.IsHeldByCaller(); }
    void AssertHeld() const { lock.AssertHeld(); }
};

struct Mutex {
    static constexpr char kName[] = "Mutex";
    static constexpr uint32_t kDeclaredOn = __LINE__ + 1;
    QORLock lock{nullptr, LOCK_IDENTITY("Mutex::lock", LockRank::kUnranked)};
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

// What a child that traps leaves of its standard error, which it sends to a file that the test reads.
class ChildErrors {
public:
    const std::string& Path() const { return file.Path(); }
    std::string Text() const {
        const std::vector<uint8_t> bytes = file.Read();
        return {bytes.begin(), bytes.end()};
    }

    static void SendTo(const std::string& path) {
        SetStdHandle(STD_ERROR_HANDLE, CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    }

private:
    TempFile file;
};

// Exits 0 if the assertion lets it through. `argument` is the kind's name, "held" or "free", and the file for its
// standard error.
template <typename Kind>
int AssertAs(const std::string& holding) {
    Kind kind;
    if (holding == "held") kind.Take();
    kind.AssertHeld();
    return 0;
}

CHILD_ROLE(AssertLockHeld) {
    const size_t holdingAt = argument.find(' ') + 1;
    const size_t pathAt = argument.find(' ', holdingAt) + 1;
    ChildErrors::SendTo(argument.substr(pathAt));
    const std::string holding = argument.substr(holdingAt, pathAt - 1 - holdingAt);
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

TYPED_TEST(LockOwner, AssertionEndsACheckedProcessThatDoesNotHoldTheLockAndNamesIt) {
    for (const char* holding : {"held", "free"}) {
        SCOPED_TRACE(holding);
        const ChildErrors errors;
        ChildProcess child("AssertLockHeld", Concat(TypeParam::kName, ' ', holding, ' ', errors.Path()));
        const int exitCode = child.Join();
        EXPECT_NE(exitCode, -1) << "the child hung";
        const bool passes = Recorded(std::string(holding) == "held");
        EXPECT_EQ(exitCode == 0, passes) << "exit code " << exitCode;
        const std::string named =
            Concat("lock check: the calling thread does not hold ", TypeParam::kName,
                   "::lock (tests/foundation/system/lock_owner_test.cpp:", TypeParam::kDeclaredOn, ")\n");
        EXPECT_EQ(errors.Text(), passes ? "" : named);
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

// Locks of each rank, as a thread of the filter meets them, and one outside the order.
struct RankedLocks {
    CriticalSection pin{LOCK_IDENTITY("pin", LockRank::kPin)};
    CriticalSection filter{LOCK_IDENTITY("filter", LockRank::kFilter)};
    CriticalSection transfer{LOCK_IDENTITY("transfer", LockRank::kTransfer)};
    CriticalSection queue{LOCK_IDENTITY("queue", LockRank::kResource)};
    CriticalSection clock{LOCK_IDENTITY("clock", LockRank::kResource)};
    CriticalSection leaf{LOCK_IDENTITY("leaf", LockRank::kLeaf)};
    QORLock card{nullptr, LOCK_IDENTITY("card", LockRank::kUnranked)};
};

// Takes and gives locks by the letters of a script: an upper-case letter takes, a lower-case one gives.
struct OrderCase {
    const char* script;
    const char* trap;  // what the checked build says, or nothing when the order holds
};

// P pin, F filter, T transfer, Q queue, C clock, L leaf, K the unranked card lock.
constexpr std::array kOrderCases{
    OrderCase{"PFTQL", ""},
    OrderCase{"FP", "pin (tests/foundation/system/lock_owner_test.cpp:*) is taken while filter (*) is held"},
    OrderCase{"TLF", "filter (*) is taken while transfer (*) is held"},
    OrderCase{"QC", ""},                                               // one rank: either order
    OrderCase{"CQ", ""},                                               //
    OrderCase{"FTF", ""},                                              // a lock held already is no new hold
    OrderCase{"LKP", "pin (*) is taken while leaf (*) is held"},       // the unranked lock between changes nothing
    OrderCase{"KPF", ""},                                              // and is no later than any
    OrderCase{"FTtfP", ""},                                            // a lock given back no longer counts
    OrderCase{"FTfP", "pin (*) is taken while transfer (*) is held"},  // one given back out of turn leaves the other
};

void Step(RankedLocks& locks, char letter) {
    const bool take = std::isupper(static_cast<unsigned char>(letter)) != 0;
    CriticalSection* section = nullptr;
    switch (std::toupper(static_cast<unsigned char>(letter))) {
        case 'P': section = &locks.pin; break;
        case 'F': section = &locks.filter; break;
        case 'T': section = &locks.transfer; break;
        case 'Q': section = &locks.queue; break;
        case 'C': section = &locks.clock; break;
        case 'L': section = &locks.leaf; break;
        default: take ? static_cast<void>(locks.card.Lock()) : static_cast<void>(locks.card.Release()); return;
    }
    take ? section->lock() : section->unlock();
}

// `argument` is the row's number, then the file for the standard error.
CHILD_ROLE(TakeLocksInOrder) {
    ChildErrors::SendTo(argument.substr(argument.find(' ') + 1));
    RankedLocks locks;
    for (const char letter : std::string_view(kOrderCases.at(std::stoul(argument)).script)) Step(locks, letter);
    return 0;
}

// Whether the text matches the pattern, in which `*` stands for any run of characters.
bool Matches(std::string_view text, std::string_view pattern) {
    if (pattern.empty()) return text.empty();
    if (pattern.front() == '*') {
        for (size_t skip = 0; skip <= text.size(); ++skip) {
            if (Matches(text.substr(skip), pattern.substr(1))) return true;
        }
        return false;
    }
    return !text.empty() && text.front() == pattern.front() && Matches(text.substr(1), pattern.substr(1));
}

TEST(LockOrder, ALockTakenWhileALaterOneIsHeldEndsACheckedProcessAndNamesBoth) {
    for (const OrderCase& row : kOrderCases) {
        ROW_TRACE(row.script);
        const ChildErrors errors;
        ChildProcess child("TakeLocksInOrder", Concat(&row - kOrderCases.data(), ' ', errors.Path()));
        const int exitCode = child.Join();
        EXPECT_NE(exitCode, -1) << "the child hung";
        const bool traps = kLockOwnersChecked && *row.trap != '\0';
        EXPECT_EQ(exitCode != 0, traps) << "exit code " << exitCode;
        const std::string expected = traps ? Concat("lock check: ", row.trap, ", which comes after it\n") : "";
        EXPECT_TRUE(Matches(errors.Text(), expected)) << errors.Text();
    }
}

}  // namespace
