/*
 * Checks when handles are closed and how events signal, using real Windows objects.
 */
#include "foundation/system/handle.h"

#include <windows.h>
#include <gtest/gtest.h>

#include "foundation/system/event.h"

namespace {

// The query fails once a handle has been closed, which makes the closing visible.
bool IsOpen(HANDLE handle) {
    DWORD flags = 0;
    return GetHandleInformation(handle, &flags) != FALSE;
}

TEST(UniqueHandle, ClosesEachHandleWithItsLastOwner) {
    const HANDLE replaced = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    const HANDLE moved = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    {
        UniqueHandle owner(replaced);
        // The assignment closes the old handle at once and takes over the new one, which stays
        // open until the scope ends.
        owner = UniqueHandle(moved);
        EXPECT_FALSE(IsOpen(replaced));
        EXPECT_TRUE(IsOpen(moved));
    }
    EXPECT_FALSE(IsOpen(moved));
    EXPECT_FALSE(UniqueHandle(INVALID_HANDLE_VALUE));
}

TEST(Event, OnlyAManualResetEventStaysSignalled) {
    const Event automatic(Event::Mode::AutoReset);
    automatic.Set();
    // A successful wait uses up the signal, so the second one times out.
    EXPECT_TRUE(automatic.Wait(0));
    EXPECT_FALSE(automatic.Wait(0));

    const Event manual(Event::Mode::ManualReset, true);
    EXPECT_TRUE(manual.Wait(0));
    EXPECT_TRUE(manual.Wait(0));
    manual.Reset();
    EXPECT_FALSE(manual.Wait(0));

    // A default event must fail immediately, as this wait has no timeout.
    EXPECT_FALSE(Event().Wait());
}

}  // namespace
