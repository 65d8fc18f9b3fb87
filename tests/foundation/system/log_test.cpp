/*
 * Posts messages into a ring laid over a plain buffer and checks the raw bytes that result. The
 * fixture marks the ring active and attaches it through a static pointer, and each test enables
 * units by writing their words before it posts. A stored message takes the next sequence number,
 * whose low twelve bits choose its slot. Changing the layout or size of the ring means changing
 * the offsets here.
 */
#include "foundation/system/log.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <thread>
#include <vector>

#include "foundation/system/clock.h"
#include "tests/support/guarded_buffer.h"
#include "tests/support/row_trace.h"

namespace {

// Sees the ring as an outside reader does: bytes at offsets.
class Log : public testing::Test {
protected:
    static constexpr size_t kWritten = 8;
    static constexpr size_t kActive = 16;
    // Not a multiple of eight, though the counter here is read as 64 bits wide, which is why `Get`
    // copies bytes instead of casting the pointer.
    static constexpr size_t kPosted = 36;
    static constexpr size_t kDropped = 44;

    Log() {
        Put(kActive, 1);
        QORLogRing::AttachedRing = reinterpret_cast<QORLogRingBlock*>(ring.data());
    }
    // The pointer is static and would outlive the buffer, so it is cleared before `ring` is
    // destroyed.
    ~Log() override { QORLogRing::AttachedRing = nullptr; }

    // The slots follow the 65536 unit words: 564 + 4 * 65536 = 262708. A slot is 1080 bytes, the
    // last 512 of them the message at 568.
    static size_t Slot(size_t index) { return 262'708 + 1080 * index; }

    template <typename T>
    T Get(size_t offset) const {
        T value;
        std::memcpy(&value, ring.data() + offset, sizeof value);
        return value;
    }
    // Writes four bytes, so for the 64-bit counter at `kWritten` it sets the low half alone.
    void Put(size_t offset, int32_t value) { std::memcpy(ring.data() + offset, &value, sizeof value); }
    void Enable(size_t unit, int32_t word = 1) { Put(564 + 4 * unit, word); }

    std::string File(size_t slot) const { return reinterpret_cast<const char*>(ring.data() + Slot(slot) + 56); }
    std::string Message(size_t slot) const { return reinterpret_cast<const char*>(ring.data() + Slot(slot) + 568); }
    std::vector<uint8_t> Snapshot() const { return {ring.begin(), ring.end()}; }

    // Ends exactly with slot 4095: 262708 + 4096 * 1080 = 4686388.
    GuardedBuffer ring{4'686'388};
};

TEST_F(Log, FillsEveryFieldOfASlot) {
    Enable(38, 0x55);
    const uint64_t startMicroseconds = QORClockMicroseconds();
    const int64_t startSeconds = _time64(nullptr);
    QORLogRing::PostFormat(kLogUnitDriverInterface, kLogInfo, "file", 12, "%s %04x", "value", 0xAB);

    // The first message gets number 1, not 0, and so lands in slot 1.
    EXPECT_EQ(Get<int64_t>(Slot(1)), 1);
    EXPECT_GE(Get<uint64_t>(Slot(1) + 8), startMicroseconds);
    EXPECT_LE(Get<uint64_t>(Slot(1) + 8), QORClockMicroseconds());
    EXPECT_GE(Get<int64_t>(Slot(1) + 16), startSeconds);
    EXPECT_LE(Get<int64_t>(Slot(1) + 16), _time64(nullptr));
    EXPECT_EQ(Get<int32_t>(Slot(1) + 24), 38);
    // The slot carries the unit's enabling word itself, not just the fact that it is nonzero.
    EXPECT_EQ(Get<int32_t>(Slot(1) + 28), 0x55);
    EXPECT_EQ(Get<int32_t>(Slot(1) + 32), 6);
    EXPECT_EQ(Get<int32_t>(Slot(1) + 36), 12);
    EXPECT_EQ(Get<uint64_t>(Slot(1) + 40), GetCurrentProcessId());
    EXPECT_EQ(Get<uint64_t>(Slot(1) + 48), GetCurrentThreadId());
    EXPECT_EQ(File(1), "file");
    EXPECT_EQ(Message(1), "value 00ab");
}

TEST_F(Log, ReplacesBadArguments) {
    Enable(0);
    // Unit 65536 is one past the last. It falls back to unit 0, which has to be enabled for the
    // message to be stored at all.
    QORLogRing::PostText(65536, 8, nullptr, 0, {});
    QORLogRing::PostFormat(-1, -1, nullptr, 0, nullptr);
    for (size_t slot : {1, 2}) {
        ROW_TRACE(slot);
        EXPECT_EQ(Get<int32_t>(Slot(slot) + 24), 0);
        EXPECT_EQ(Get<int32_t>(Slot(slot) + 32), 4);
        EXPECT_EQ(File(slot), "unknown");
    }
    EXPECT_EQ(Message(1), "");
    EXPECT_EQ(Message(2), "no message");
    // The query does not fall back as posting does: unit 0 is enabled, yet 65536 is reported as
    // disabled.
    EXPECT_FALSE(QORLogRing::IsUnitEnabled(65536));
}

TEST_F(Log, CutsLongTextsInTheLastSlotAndThenWraps) {
    Enable(0);
    const std::string text(600, 'x');
    // The next number is 4095, the last slot; the one after, 4096, wraps to slot 0 but is stored
    // uncut by the wrap.
    Put(kWritten, 4094);
    QORLogRing::PostFormat(0, kLogError, text.c_str(), 1, "%s", text.c_str());
    QORLogRing::PostText(0, kLogError, "", 1, text);
    // Of 600 characters 511 fit, leaving the last byte of the 512-byte field for the terminator.
    EXPECT_EQ(File(4095), text.substr(0, 511));
    EXPECT_EQ(Message(4095), text.substr(0, 511));
    EXPECT_EQ(Message(0), text.substr(0, 511));
    EXPECT_EQ(Get<int64_t>(Slot(0)), 4096);
}

TEST_F(Log, DisabledUnitMovesOnlyTheDroppedCounter) {
    Enable(5);
    std::vector<uint8_t> expected = Snapshot();
    // Two posts to a disabled unit, one direct and one by the macro, change this low byte and
    // nothing else in the ring.
    expected[kDropped] = 2;
    QORLogRing::PostText(kLogUnitDma, kLogError, "", 1, "lost");
    QOR_LOG(kLogUnitDma, kLogError, "lost");
    EXPECT_TRUE(Snapshot() == expected);
    EXPECT_FALSE(QORLogRing::IsUnitEnabled(kLogUnitDma));
}

TEST_F(Log, InactiveRingIsLeftAlone) {
    Enable(5);
    Put(kActive, -1);
    const std::vector<uint8_t> before = Snapshot();
    QORLogRing::PostText(kLogUnitCard, kLogError, "", 1, "enabled");
    QORLogRing::PostText(kLogUnitDma, kLogError, "", 1, "disabled");
    // With the ring inactive not even the dropped counter moves, although the unit query below
    // still answers from the unit's word.
    EXPECT_TRUE(Snapshot() == before);
    EXPECT_TRUE(QORLogRing::IsUnitEnabled(kLogUnitCard));
}

TEST_F(Log, MacroBuildsItsMessageOnlyWhenItIsStored) {
    int built = 0;
    const auto post = [&] { QOR_LOG(kLogUnitCard, kLogDebug, "line " << ++built); };
    post();
    Enable(5);
    post();
    QORLogRing::AttachedRing = nullptr;
    post();
    // Of the three posts, the first meets a disabled unit and the last a detached ring, so neither
    // evaluates `++built`.
    EXPECT_EQ(built, 1);
    EXPECT_EQ(Message(1), "line 1");
    EXPECT_EQ(File(1), "log_test.cpp");
    EXPECT_FALSE(QORLogRing::IsUnitEnabled(kLogUnitCard));
}

TEST_F(Log, MacroSwallowsAnExceptionFromItsMessage) {
    Enable(5);
    EXPECT_NO_THROW(QOR_LOG(kLogUnitCard, kLogError, std::string().at(1)));
    // The message is built before a sequence number is claimed, so the throw leaves no half-filled
    // slot behind.
    EXPECT_EQ(Get<int64_t>(kWritten), 0);
}

TEST_F(Log, ConcurrentPostersNeverShareASequenceNumber) {
    Enable(0);
    {
        // The threads join when this block ends, so the counters are read after the last post.
        std::vector<std::jthread> posters;
        for (int i = 0; i < 4; ++i) {
            posters.emplace_back([] {
                for (int line = 0; line < 2000; ++line) QORLogRing::PostText(0, kLogInfo, "", line, "text");
            });
        }
    }
    EXPECT_EQ(Get<int64_t>(kWritten), 8000);
    EXPECT_EQ(Get<int64_t>(kPosted), 8000);
    // 8000 messages go round the 4096 slots almost twice, so each slot has been filled; number
    // 8000, for example, belongs in slot 8000 - 4096 = 3904.
    for (size_t slot = 0; slot < 4096; ++slot) ASSERT_EQ(Get<uint64_t>(Slot(slot)) & 0xFFF, slot);
}

}  // namespace
