#include "filter/renderer/worker_thread.h"

#include <gtest/gtest.h>

namespace {

// Wine keeps the stack of a thread that is terminated, so one process can repeat this test only about 627 times: a
// limit of the platform's, not of the worker's.
TEST(WorkerThread, AThreadThatHangsIsTerminatedAndCanBeReplaced) {
    const Event entered(Event::Mode::AutoReset);
    const Event never(Event::Mode::AutoReset);
    UniqueHandle hung;
    QORWorkerThread thread;
    EXPECT_FALSE(thread.Wake());
    const auto hang = [&] {
        hung.Reset(OpenThread(THREAD_QUERY_INFORMATION, FALSE, GetCurrentThreadId()));
        entered.Set();
        never.Wait();
    };
    ASSERT_EQ(thread.Start(hang), S_OK);
    ASSERT_TRUE(entered.Wait(20'000));
    thread.Stop(200);
    DWORD exitCode = 0;
    GetExitCodeThread(hung.Get(), &exitCode);
    EXPECT_EQ(exitCode, 0xFFFFFFFF);

    int rounds = 0;
    const auto work = [&] {
        for (; thread.AwaitWork(kWaitForever); entered.Set()) ++rounds;
    };
    ASSERT_EQ(thread.Start(work), S_OK);
    EXPECT_TRUE(thread.Wake());
    ASSERT_TRUE(entered.Wait(20'000));
    thread.Stop();
    EXPECT_EQ(rounds, 1) << "the wake-up meant for the hung thread has not lingered";
}

}  // namespace
