/*
 * Checks AdviseList, which signals handles once their due time is reached. Add takes a due time, a
 * period and a handle, and gives out a cookie for Remove; Fire signals whatever is due at the time
 * passed to it. With period 0 an advise fires once and is gone, otherwise it moves on by its
 * period.
 */
#include "filter/renderer/advise_list.h"

#include <gtest/gtest.h>

#include "filter/format/stream_time.h"
#include "foundation/system/event.h"

namespace {

// Empties the semaphore as it counts, which makes room for later releases.
int TakeCount(const UniqueHandle& semaphore) {
    int count = 0;
    while (WaitForSingleObject(semaphore.Get(), 0) == WAIT_OBJECT_0) ++count;
    return count;
}

TEST(AdviseList, FiresInOrderOfDueTimeThroughItsOwnHandles) {
    AdviseList list;
    const Event early(Event::Mode::ManualReset);
    const Event late(Event::Mode::ManualReset);
    uint32_t cookie = 0;
    HANDLE callers = nullptr;
    // A second handle to the same event can be closed while `late` still shows whether the event
    // was set.
    DuplicateHandle(GetCurrentProcess(), late.Handle(), GetCurrentProcess(), &callers, 0, FALSE, DUPLICATE_SAME_ACCESS);
    ASSERT_EQ(list.Add(200, 0, callers, cookie), S_OK);
    CloseHandle(callers);
    EXPECT_EQ(list.Add(50, 0, callers, cookie), HRESULT_FROM_WIN32(ERROR_INVALID_HANDLE));
    ASSERT_EQ(list.Add(100, 0, early.Handle(), cookie), S_OK);
    // The refused handle has used up no cookie.
    EXPECT_EQ(cookie, 2u);

    list.Fire(199);
    EXPECT_TRUE(early.Wait(0));
    EXPECT_FALSE(late.Wait(0));
    EXPECT_EQ(list.NextDue(), 200);
    list.Fire(200);
    EXPECT_TRUE(late.Wait(0));
    EXPECT_EQ(list.NextDue(), kEndOfTime);
}

TEST(AdviseList, APeriodicAdviseCatchesUpAndEndsWhenItsSemaphoreIsFull) {
    AdviseList list;
    const UniqueHandle semaphore(CreateSemaphoreW(nullptr, 0, 3, nullptr));
    uint32_t first = 0;
    uint32_t second = 0;
    list.Add(100, 10, semaphore.Get(), first);
    list.Fire(125);
    // Due at 100, 110 and 120: three releases, just what the semaphore holds.
    EXPECT_EQ(TakeCount(semaphore), 3);
    EXPECT_EQ(list.NextDue(), 130);

    // Both are due twice, and the last release, the second advise's, finds the semaphore full.
    list.Add(130, 10, semaphore.Get(), second);
    // Four releases, at 130 and 140 for both, meet room for three. The failed one removes its
    // advise.
    list.Fire(140);
    EXPECT_FALSE(list.Remove(second));
    EXPECT_TRUE(list.Remove(first));

    TakeCount(semaphore);
    list.Add(100, INT64_MAX, semaphore.Get(), first);
    // 100 + INT64_MAX overflows. A wrapped, negative due time would count as due again.
    list.Fire(1000);
    EXPECT_EQ(TakeCount(semaphore), 1) << "the next due time must not wrap into the past";
}

}  // namespace
