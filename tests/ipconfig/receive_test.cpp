/*
 * Checks how incoming streams are set up, read back, switched on and off and joined to multicast
 * groups. Each stream has a block of registers that starts with its enable word, and some kinds of
 * stream need further registers elsewhere. The tests compare the exact list of writes because the
 * order matters: reception goes off before settings change, and on only after the group membership
 * is in place. Enabling takes the addresses from the card and not from the caller, so parameters
 * have to be written first.
 */
#include "tests/ipconfig/ip_rig.h"
#include "tests/support/row_trace.h"

using namespace std::chrono_literals;

namespace {

using sim::RegisterWrites;

class ReceiveTest : public IpTest {
protected:
    // Link 1 is used throughout, so it has to be present before a test begins.
    ReceiveTest() { network.AddSecondLink(); }

    // Empties the log as well, so each comparison sees only the writes since the last one.
    RegisterWrites TakeWrites() {
        RegisterWrites writes = board.Writes();
        board.ClearLog();
        return writes;
    }

    // The payload type is deliberately wider than its 7 bits: 0xE0 is written as it stands and
    // read back as 0x60.
    ZYL4IpReceiveParams params{.matchFlags = 0x15,
                               .sourceIp = "192.168.1.2",
                               .destIp = "239.1.2.3",
                               .sourcePort = 11,
                               .destPort = 22,
                               .ssrc = 33,
                               .payloadType = 0xE0,
                               .videoFormat = ZYL4_FORMAT_720p_5994,
                               .audioChannels = 8,
                               .audioPacketTime1ms = false};
};

TEST_F(ReceiveTest, WritesEachKindWithReceptionOff) {
    // Here kindWrites are the writes that only this kind of stream needs, made between switching
    // reception off and filling the block; stream 11 needs none. Blocks do not follow the stream
    // numbers: on link 0, stream 2 is at 0x84440 but stream 5 at 0x84430.
    const struct {
        uint32_t link, stream, block;
        RegisterWrites kindWrites;
    } cases[] = {
        {0, 2, 0x84440, {{0x82800, 0}, {0x40003, 4}, {0x40003, 0}, {0x8540A, 0x211}, {0x4392E, 4}}},
        {1, 7, 0x85870, {{0x83C00, 0}, {0x83C00, 0}, {0x83C01, 0x608}, {0x83C00, 1}}},
        {1, 11, 0x858B0, {}},
    };
    for (const auto& [link, stream, block, kindWrites] : cases) {
        ROW_TRACE(link, stream, block, kindWrites);
        RegisterWrites expected{{block, 0}};
        expected.insert(expected.end(), kindWrites.begin(), kindWrites.end());
        expected.insert(expected.end(), {{block + 2, 0xC0A80102},
                                         {block + 3, 0xEF010203},
                                         {block + 4, 11},
                                         {block + 5, 22},
                                         {block + 7, 33},
                                         {block + 6, 0xE0},
                                         {block + 8, 0x15}});
        ASSERT_TRUE(setup.WriteReceiveParams(link, stream, params));
        EXPECT_EQ(TakeWrites(), expected) << stream;

        ZYL4IpReceiveParams read;
        ASSERT_TRUE(setup.ReadReceiveParams(link, stream, read));
        EXPECT_EQ(read.sourceIp + " " + read.destIp, "192.168.1.2 239.1.2.3");
        EXPECT_EQ((Words{read.sourcePort, read.destPort, read.ssrc, read.payloadType, read.matchFlags}),
                  (Words{11, 22, 33, 0x60, 0x15}));
        // Only the fields that a kind of stream has are read from the card; the others come back
        // as defaults: format 0, two channels, 1 ms.
        EXPECT_EQ(read.videoFormat, stream == 2 ? 4u : 0u);
        EXPECT_EQ(read.audioChannels, stream == 7 ? 8u : 2u);
        EXPECT_EQ(read.audioPacketTime1ms, stream != 7);
    }
    EXPECT_EQ(board.Slept(), 5ms);

    // The defaults are written like any other values: two channels in the low byte at 0x83001, and
    // 1000 as the ssrc, the eighth word of the block at 0x84410.
    params.Reset();
    ASSERT_TRUE(setup.WriteReceiveParams(0, 4, params));
    EXPECT_EQ(board.Peek(0x83001), 0x3002u);
    EXPECT_EQ(board.Peek(0x84417), 1000u);
}

// A channel count too large for its byte must not change the packet time beside it.
TEST_F(ReceiveTest, EachFieldKeepsToItsOwnBits) {
    params.audioChannels = 0x130;
    ASSERT_TRUE(setup.WriteReceiveParams(0, 5, params));
    // 0x130 keeps only its low byte 0x30, and the 0x06 above it is the packet time.
    EXPECT_EQ(board.Peek(0x83401), 0x0630u);
    ZYL4IpReceiveParams read;
    ASSERT_TRUE(setup.ReadReceiveParams(0, 5, read));
    EXPECT_EQ(read.audioChannels, 0x30u);
    EXPECT_FALSE(read.audioPacketTime1ms);

    bool on = true;
    // Only bit 0 says whether reception is on, so every other bit being set still reads as off.
    board.Poke(0x84430, 0xFFFFFFFE);
    EXPECT_TRUE(setup.QueryReceiveEnable(0, 5, on) && !on);
    board.Poke(0x84430, 1);
    EXPECT_TRUE(setup.QueryReceiveEnable(0, 5, on) && on);
}

TEST_F(ReceiveTest, JoinsAndLeavesAMulticastGroup) {
    // Source and group are put straight into the stream's block, where ApplyReceiveEnable looks
    // for them.
    board.Poke(0x85832, 0xC0A80102);
    board.Poke(0x85833, 0xEF010203);
    bool on = false;
    ASSERT_TRUE(setup.ApplyReceiveEnable(1, 5, true));
    // The top bit goes into the control word before the addresses change, and 3, which joins,
    // follows only when both are complete. The stream's own enable comes last.
    EXPECT_EQ(TakeWrites(), (RegisterWrites{{0x43897, 0x80000000},
                                            {0x43898, 0xEF010203},
                                            {0x43899, 0xC0A80102},
                                            {0x43897, 3},
                                            {0x83400, 1},
                                            {0x85830, 1}}));
    EXPECT_TRUE(setup.QueryReceiveEnable(1, 5, on) && on);

    // Whether switching off also leaves the group depends on these registers: with 0x4001F at 1
    // the membership is not touched, while the values set further down make it write 1, meaning
    // prepared but not joined. Reception stops only after that.
    board.Poke(0x4001F, 1);
    ASSERT_TRUE(setup.ApplyReceiveEnable(1, 5, false));
    EXPECT_EQ(TakeWrites(), (RegisterWrites{{0x85830, 0}, {0x83400, 0}}));
    EXPECT_TRUE(setup.QueryReceiveEnable(1, 5, on) && !on);

    board.Poke(0x4001E, 1);
    board.Poke(0x4001F, 3);
    ASSERT_TRUE(setup.ApplyReceiveEnable(1, 5, false));
    EXPECT_EQ(TakeWrites(), (RegisterWrites{{0x43897, 0x80000000}, {0x43897, 1}, {0x85830, 0}, {0x83400, 0}}));
}

TEST_F(ReceiveTest, UnicastClearsTheMembership) {
    board.Poke(0x84483, 0xDFFFFFFF);
    ASSERT_TRUE(setup.ApplyReceiveEnable(0, 8, true));
    EXPECT_EQ(TakeWrites(),
              (RegisterWrites{{0x4387C, 0x80000000}, {0x4387D, 0}, {0x4387E, 0}, {0x4387C, 0}, {0x84480, 1}}));
}

TEST_F(ReceiveTest, MembershipCanBePreparedAndJoinedLater) {
    EXPECT_TRUE(setup.JoinIgmpGroup(1, 11, 5, 6, false));
    EXPECT_TRUE(setup.UpdateIgmpControl(1, 11, true));
    // Each change of the control word is preceded by the top bit alone. 1 stands for prepared and
    // 3 for joined.
    EXPECT_EQ(ValuesWrittenTo(0x438A9), (Words{0x80000000, 1, 0x80000000, 3}));
    // An offset of 0 means that there is no such block: links are 0 and 1, streams 0 to 11.
    EXPECT_EQ(CZYL4CpuMailbox::IgmpBlockOffset(2, 1), 0u);
    EXPECT_EQ(CZYL4CpuMailbox::IgmpBlockOffset(1, 12), 0u);
}

TEST_F(ReceiveTest, RefusesWhatDoesNotExistOrIsNotConfigured) {
    for (const auto& [link, stream] : {std::pair{0u, 12u}, {1u, 13u}, {2u, 0u}}) {
        ROW_TRACE(link, stream);
        // Starts as true to show that a failed query also sets its result to false.
        bool on = true;
        EXPECT_FALSE(setup.QueryReceiveEnable(link, stream, on) || on);
        EXPECT_FALSE(setup.ReadReceiveParams(link, stream, params));
        EXPECT_FALSE(setup.WriteReceiveParams(link, stream, params));
        EXPECT_FALSE(setup.ApplyReceiveEnable(link, stream, true));
        EXPECT_EQ(setup.LastError(), 1u);
    }
    // Link 1 now exists but counts as not configured, which has its own code, 9 instead of 1.
    // Neither kind of refusal may write anything.
    board.Poke(0x4001A, 0x80000000);
    EXPECT_FALSE(setup.WriteReceiveParams(1, 0, params));
    EXPECT_FALSE(setup.ApplyReceiveEnable(1, 0, true));
    EXPECT_EQ(setup.LastError(), 9u);
    EXPECT_EQ(TakeWrites(), RegisterWrites{});
}

TEST_F(ReceiveTest, StopsAtTheFirstFailedAccess) {
    for (const uint32_t stream : {1, 5}) {
        SCOPED_TRACE(stream);
        bool on = false;
        // Comes first because it stores the multicast destination, so that the enable below goes
        // through the writes of a join too.
        ExpectStopsAtEachFailure([&](auto& tested) { return tested.WriteReceiveParams(0, stream, params); });
        ExpectStopsAtEachFailure([&](auto& tested) { return tested.ApplyReceiveEnable(0, stream, true); });
        ExpectStopsAtEachFailure([&](auto& tested) { return tested.ApplyReceiveEnable(0, stream, false); });
        ExpectStopsAtEachFailure([&](auto& tested) { return tested.ReadReceiveParams(0, stream, params); });
        ExpectStopsAtEachFailure([&](auto& tested) { return tested.QueryReceiveEnable(0, stream, on); });
    }
}

}  // namespace
