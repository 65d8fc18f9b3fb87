/*
 * Checks how instances of CDeviceReservation, in one process or in several, share a block of words
 * and a mutex that belong to one device. The block holds the instance count, the task mode, and
 * the low and high halves of the combined mask. Attach returns with the mutex held, so a test has
 * to call Unlock before another thread or process can get in. The child roles run as separate
 * processes, one to die while it holds the mutex, the other to try a reading that may end it.
 */
#include "filter/playout/reservation.h"

#include <gtest/gtest.h>

#include <future>
#include <string>

#include "foundation/system/lock_owner.h"
#include "tests/filter/playout/controller_fixture.h"
#include "tests/support/child_process.h"

namespace {

using Words = std::vector<uint32_t>;

TEST(Reservation, CountsInstancesAndKeepsEachOnesBits) {
    const sim::Card board;
    CDeviceReservation first;
    CDeviceReservation second;
    EXPECT_EQ(first.Attach(8), E_INVALIDARG);
    EXPECT_FALSE(first.Lock());
    ASSERT_EQ(first.Attach(7), S_OK);
    ASSERT_EQ(second.Attach(7), S_FALSE);

    first.ReplaceOwnMask(0x1'00000003);
    second.ReplaceOwnMask(0x30);
    // Replacing hands back this instance's own former mask, without the other's 0x30.
    EXPECT_EQ(first.ReplaceOwnMask(0x2'00000006), 0x1'00000003u);
    EXPECT_EQ(second.OthersMask(), 0x2'00000006u);
    // 0x2'00000006 and 0x30 combine to 0x2'00000036, stored as the words 0x36 and 2.
    EXPECT_EQ(SharedBlock("WulnMemory7"), (Words{2, 255, 0x36, 2}));

    first.Close();
    EXPECT_EQ(SharedBlock("WulnMemory7"), (Words{1, 255, 0x30, 0}));
    second.Close();
    EXPECT_EQ(SharedBlock("WulnMemory7"), Words{});
}

// A block that counts no instance, live or dead, reserves nothing, whatever else it holds.
TEST(Reservation, StartsAfreshAFoundBlockThatCountsNoInstance) {
    const sim::Card board;
    // Stays open until the test ends, so Attach finds an existing block instead of creating one.
    const UniqueHandle unwritten = UnwrittenBlock();
    CDeviceReservation reservation;
    EXPECT_EQ(reservation.Attach(0), S_OK) << "as its creator would";
    EXPECT_EQ(SharedBlock(), (Words{1, 255, 0, 0}));

    // The last instance has gone, and the handle keeps the block.
    reservation.SaveTaskMode(2);
    reservation.Close();
    EXPECT_EQ(SharedBlock(), (Words{0, 2, 0, 0}));
    EXPECT_EQ(reservation.Attach(0), S_OK);
    // The saved task mode 2 must not outlive the instance that saved it: it is back at 255.
    EXPECT_EQ(SharedBlock(), (Words{1, 255, 0, 0}));
}

TEST(Reservation, ClosingReleasesEveryLevelOfTheMutex) {
    const sim::Card board;
    CDeviceReservation bystander;
    bystander.Attach(0);
    bystander.Unlock();

    CDeviceReservation holder;
    holder.Attach(0);
    holder.Lock();
    // With the level that Attach took, the thread now owns the mutex three times, and Close has to
    // release it as often.
    holder.Lock();
    EXPECT_FALSE(IsMutexFree("WulnMutex0"));
    holder.Close();
    EXPECT_TRUE(IsMutexFree("WulnMutex0"));
}

CHILD_ROLE(DieHoldingTheDeviceMutex) {
    const sim::Card board(sim::kJoinParent);
    CDeviceReservation reservation;
    if (reservation.Attach(0) != S_FALSE) return 1;
    reservation.ReplaceOwnMask(0x44);
    parent.Signal();
    // Waits with the mutex still held, until the parent kills the process.
    return parent.Await() ? 0 : 1;
}

TEST(Reservation, TakesOverTheMutexOfADeadProcessAndLeavesItsBits) {
    const sim::Card board;
    CDeviceReservation survivor;
    survivor.Attach(0);
    // Otherwise the child's Attach would wait for the mutex and never get as far as its signal.
    survivor.Unlock();

    ChildProcess child("DieHoldingTheDeviceMutex");
    ASSERT_TRUE(child.Await());
    EXPECT_FALSE(IsMutexFree("WulnMutex0"));
    child.Kill();

    // The killed child has closed nothing. Windows grants an abandoned mutex with a special wait
    // result, which Lock has to treat as success.
    ASSERT_TRUE(survivor.Lock());
    EXPECT_EQ(survivor.OthersMask(), 0x44u);
}

// Exits 0 if reading the masks is let through. `argument` says how the reading thread stands to the mutex.
CHILD_ROLE(ReadTheMasks) {
    const sim::Card board(sim::kJoinParent);
    CDeviceReservation reservation;
    if (FAILED(reservation.Attach(0))) return 1;
    // The mask doubles as the exit code, and is 0 because nothing has been reserved.
    if (argument == "attached") return static_cast<int>(reservation.OthersMask());
    if (argument == "on another thread") {
        // A Windows mutex is owned by a thread, so the level held by the attaching thread does not
        // cover this one.
        return std::async(std::launch::async, [&] { return static_cast<int>(reservation.OthersMask()); }).get();
    }
    reservation.Unlock();
    if (argument == "released") return static_cast<int>(reservation.OwnMask());
    const DeviceLock lock(reservation);
    return static_cast<int>(reservation.ReservedMask());
}

// The release build keeps no record of the mutex's holder, and lets every reading through.
TEST(Reservation, CheckedBuildEndsAReadingOfTheMasksWithoutTheMutex) {
    const sim::Card board;
    const struct {
        const char* holding;
        bool letThrough;
    } cases[] = {
        {"attached", true},
        {"on another thread", false},
        {"released", false},
        {"under a device lock", true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.holding);
        ChildProcess child("ReadTheMasks", row.holding);
        const int exitCode = child.Join();
        EXPECT_NE(exitCode, -1) << "the child hung";
        EXPECT_EQ(exitCode == 0, row.letThrough || !kLockOwnersChecked) << "exit code " << exitCode;
    }
}

}  // namespace
