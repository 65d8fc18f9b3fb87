/*
 * Feeds a SourceDetector synthetic packets and checks its two separate verdicts, pacing and
 * stamping. A packet carries its frame count, stream time, arrival time and a wall clock in
 * milliseconds. A new detector answers Unknown and settles as Observe calls add evidence, so the
 * tests check how many packets a verdict takes as well as the verdict itself.
 */
#include "filter/audio/source_detector.h"

#include <gtest/gtest.h>
#include "tests/support/row_trace.h"

namespace {

using Pacing = SourceDetector::Pacing;
using Stamping = SourceDetector::Stamping;

// At 100 ns a unit this is 100 ms, so one frame lasts 1,000,000 / 4800, or about 208.3 units.
constexpr int64_t kPacket = 1'000'000;  // 4800 frames.

TEST(SourceDetector, TellsFilesFromLiveSources) {
    const struct {
        const char* source;
        int64_t arrival;  // After the packet's start time.
        uint32_t wallMsPerPacket;
        Pacing pacing;
        int packetsNeeded;
    } cases[] = {
        {"delivers while paused", kNoTime, 100, Pacing::Ahead, 1},
        {"early", -kPacket, 100, Pacing::Ahead, 4},
        {"at each packet's end", kPacket, 100, Pacing::Live, 4},
        {"in between, faster than real time", kPacket / 2, 80, Pacing::Ahead, 6},
        {"in between, in real time", kPacket / 2, 90, Pacing::Live, 21},
    };
    for (const auto& c : cases) {
        SourceDetector detector;
        int packets = 0;
        // The cap of 100 ends the loop when no verdict comes, so the checks below fail instead of
        // the test hanging.
        for (; detector.SourcePacing() == Pacing::Unknown && packets < 100; ++packets) {
            const int64_t start = packets * kPacket;
            // Starts 256 ms before the 32-bit clock wraps: at 100 ms a packet, packet 3 already
            // reads 44. Elapsed time has to come from unsigned subtraction to survive that.
            const uint32_t wallMs = 0xFFFFFF00 + packets * c.wallMsPerPacket;
            detector.Observe({4800, start, c.arrival == kNoTime ? kNoTime : start + c.arrival, wallMs});
        }
        EXPECT_EQ(detector.SourcePacing(), c.pacing) << c.source;
        EXPECT_EQ(packets, c.packetsNeeded) << c.source;
    }
}

TEST(SourceDetector, ADeliveryWhilePausedOverrulesALiveVerdict) {
    SourceDetector detector;
    // Arrival at each packet's end points to a live source. Six packets are sent because stamping
    // is settled later than pacing.
    for (int packet = 0; packet < 6; ++packet) {
        detector.Observe({4800, packet * kPacket, (packet + 1) * kPacket, 0});
    }
    ASSERT_TRUE(detector.HasDecided());
    ASSERT_EQ(detector.SourcePacing(), Pacing::Live);
    detector.Observe({4800, 6 * kPacket, kNoTime, 0});
    EXPECT_EQ(detector.SourcePacing(), Pacing::Ahead);
    EXPECT_EQ(detector.SourceStamping(), Stamping::Contiguous);
}

TEST(SourceDetector, JudgesStampsAtTheSixthPacketIgnoringTheFirst) {
    const struct {
        int64_t times[6];
        Stamping stamping;
    } cases[] = {
        {{77, kPacket, 2 * kPacket, 3 * kPacket + 208, 4 * kPacket, 5 * kPacket}, Stamping::Contiguous},
        {{0, kPacket, kNoTime, 3 * kPacket, 4 * kPacket, 5 * kPacket}, Stamping::Contiguous},
        {{0, kPacket, 2 * kPacket, 3 * kPacket + 417, 4 * kPacket, 5 * kPacket}, Stamping::Jumping},
        {{0, kPacket, kNoTime, kNoTime, 4 * kPacket, 5 * kPacket}, Stamping::Untimed},
    };
    for (const auto& c : cases) {
        ROW_TRACE(c.times, c.stamping);
        SourceDetector detector;
        // The missing arrival settles pacing at the first packet, so HasDecided waits for the
        // stamps alone. An offset of 208 is less than a frame and passes, while 417 is two frames
        // and counts as a jump.
        for (const int64_t time : c.times) {
            ROW_TRACE(time);
            EXPECT_FALSE(detector.HasDecided());
            detector.Observe({4800, time, kNoTime, 0});
        }
        EXPECT_EQ(detector.SourceStamping(), c.stamping);
    }
}

}  // namespace
