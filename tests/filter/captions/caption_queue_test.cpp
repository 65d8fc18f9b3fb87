/*
 * Checks how caption byte pairs travel from queued media samples to video frames. QueueSample
 * keeps a reference to the sample, and PairForTime later hands out the oldest pair that is due
 * together with that reference. The pool's count of lent samples shows who still holds one.
 * NodeList, the pooled list, is tested by itself.
 */
#include "filter/captions/caption_queue.h"

#include <gtest/gtest.h>

#include "tests/filter/support/samples.h"
#include "tests/support/row_trace.h"

namespace {

class CaptionQueue : public testing::Test {
protected:
    // The temporary pointer lets go when the statement ends, so afterwards a sample counts as lent
    // only if the queue kept it.
    HRESULT Queue(const std::vector<uint8_t>& bytes, std::optional<int64_t> time = {}) {
        return queue.QueueSample(pool.Take(bytes, time).Get());
    }

    uint16_t PairAt(int64_t time) {
        // Starts at a value no test queues, which shows that PairForTime writes 0 when nothing is
        // due.
        uint16_t pair = 0xFFFF;
        ComPtr<IMediaSample> used;
        const HRESULT result = queue.PairForTime(time, &pair, used);
        EXPECT_EQ(result, pair != 0 ? S_OK : S_FALSE);
        EXPECT_EQ(used.Get() != nullptr, result == S_OK) << "the sample of the pair, and only that";
        return pair;
    }

    SamplePool pool{8, 4};
    CLine21Container queue;
};

TEST_F(CaptionQueue, GivesOneDuePairAFrameInOrderOfArrival) {
    ASSERT_EQ(queue.Configure(4), S_OK);
    EXPECT_EQ(Queue({1}), E_FAIL);
    EXPECT_EQ(Queue({0x14, 0x2C, 9, 9}, 0), S_OK);
    EXPECT_EQ(Queue({2, 0}, 333667), S_OK);
    EXPECT_EQ(Queue({3, 0}, 667333), S_OK);
    // A sample without a time is due at any time, but it still waits behind earlier arrivals.
    EXPECT_EQ(Queue({4, 0}), S_OK);
    EXPECT_EQ(Queue({5, 0}), E_FAIL);
    EXPECT_EQ(pool.Lent(), 4);

    uint16_t pair = 0;
    ComPtr<IMediaSample> used;
    EXPECT_EQ(queue.PairForTime(500000, &pair, used), S_OK);
    EXPECT_EQ(pair, 0x2C14);
    EXPECT_EQ(pool.Lent(), 4) << "the pair's sample is the caller's to give back";
    used.Reset();
    EXPECT_EQ(pool.Lent(), 3);
    EXPECT_EQ(PairAt(500000), 2);
    // One unit before its time the pair stays queued, and the untimed pair behind it does not
    // overtake.
    EXPECT_EQ(PairAt(667332), 0);
    EXPECT_EQ(PairAt(667333), 3);
    EXPECT_EQ(PairAt(-1), 4);
    EXPECT_EQ(pool.Lent(), 0);
}

TEST_F(CaptionQueue, FlushAndEndOfStream) {
    EXPECT_EQ(Queue({1, 0}), E_FAIL);
    EXPECT_TRUE(queue.IsDrained());

    queue.Configure(2);
    Queue({1, 0});
    queue.BeginFlush();
    EXPECT_EQ(pool.Lent(), 0);
    EXPECT_EQ(Queue({2, 0}), S_FALSE);
    queue.EndFlush();
    // An empty queue is not drained until the end of the stream has been announced.
    EXPECT_FALSE(queue.IsDrained());

    EXPECT_EQ(Queue({3, 0}, 1'000'000'000), S_OK);
    queue.SetEndOfStream();
    EXPECT_EQ(Queue({4, 0}), VFW_E_SAMPLE_REJECTED_EOS);
    EXPECT_FALSE(queue.IsDrained());
    EXPECT_EQ(PairAt(kEndOfTime), 3);
    EXPECT_TRUE(queue.IsDrained());
}

TEST(NodeList, DoublesItsPoolAndReusesNodes) {
    NodeList list;
    for (uint16_t pair = 1; pair <= 3; ++pair) {
        ROW_TRACE(pair);
        ASSERT_TRUE(list.Append({nullptr, pair, 0}));
    }
    // Growth by doubling gives room for 1, 2 and then 4 nodes.
    EXPECT_EQ(list.PoolSize(), 4u);

    const CaptionNode foreign;
    EXPECT_FALSE(list.Remove(&foreign, true));
    EXPECT_TRUE(list.Remove(list.First(), true));
    EXPECT_EQ(list.First()->pair, 2);
    list.Clear();
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(list.PoolSize(), 4u);
}

}  // namespace
