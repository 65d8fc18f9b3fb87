#include "tests/device/local_device.h"
#include "tests/support/log_capture.h"
#include "tests/support/row_trace.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST_F(LocalDevice, MovesBytesByDma) {
    Bytes host{1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_TRUE(device.DmaTransfer(7, false, 3, host.data(), 0x40, 8, true));
    ExpectRequest(0x221814, 2, 64, {{24, {7, AddressOf(host.data()), 3, 8, 0x40}}, {56, {1}}});
    EXPECT_EQ(board.ReadMemory(board.FrameAddress(3) + 0x40, 8), host);

    Bytes segments(16);
    ASSERT_TRUE(device.DmaTransfer(7, true, 3, segments.data(), 0x40, 4, 2, 12, 4, true));
    ExpectRequest(0x221834, 1, 72, {{24, {7, AddressOf(segments.data()), 3, 4, 0x40}}, {56, {2, 12, 4, 1}}});
    EXPECT_EQ(segments, (Bytes{1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 5, 6, 7, 8}));

    LogCapture log(38);
    board.Pull();
    EXPECT_FALSE(device.DmaTransfer(7, true, 3, host.data(), 0x40, 8, true));
    EXPECT_FALSE(device.DmaTransfer(7, false, 3, host.data(), 0x40, 4, 2, 4, 16, true));
    const Texts lines = log.Take();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].starts_with("error: kernResult=0x")) << lines[0];
    EXPECT_TRUE(lines[0].ends_with(" eng=7 frm=3 off=0x00000040 len=8 read")) << lines[0];
    EXPECT_TRUE(lines[1].ends_with(" write segs=2 hostPitch=4 cardPitch=16")) << lines[1];
    EXPECT_EQ(lines[0].find('\r'), std::string::npos);
}

TEST_F(LocalDevice, PeerToPeerFetchesATargetAndSendsToIt) {
    AnswerWithOffsets();
    CHANNEL_P2P_STRUCT peer{0, 9, {9, 9}};
    ASSERT_TRUE(device.DmaTransfer(1, ZYL4_CHANNEL3, true, 3, 4, 5, 6, 7, 8, &peer));
    ExpectRequest(0x22184C, 1, 80, {{24, {1, 2, 3, 4, 5, 6, 7, 8}}});
    EXPECT_EQ((Words{peer.p2pSize, peer.p2pFlags}), (Words{32, 0}));

    ASSERT_TRUE(device.DmaTransfer(1, ZYL4_CHANNEL3, false, 3, 4, 5, 6, 7, 8, &peer));
    ExpectRequest(0x22184C, 2, 80, {{24, {1, 2, 3, 4, 5, 6, 7, 8}}, {56, OffsetWords(56, 24)}});

    peer.p2pSize = 28;
    EXPECT_FALSE(device.DmaTransfer(1, ZYL4_CHANNEL3, false, 3, 4, 5, 6, 7, 8, &peer));
    EXPECT_FALSE(device.DmaTransfer(1, ZYL4_CHANNEL3, true, 3, 4, 5, 6, 7, 8, nullptr));
    EXPECT_TRUE(board.Requests().empty());

    board.Intercept([](sim::Request& request) {
        request.SetU32(56, 1);
        request.outputBytes = 76;
        return sim::Verdict::kSucceed;
    });
    EXPECT_FALSE(device.DmaTransfer(1, ZYL4_CHANNEL3, true, 3, 4, 5, 6, 7, 8, &peer));
    EXPECT_EQ(peer.target[0], 0u);
}

TEST_F(LocalDevice, RemembersOnlyTheBuffersThatAreLocked) {
    uint32_t buffers[3];
    ASSERT_TRUE(device.LockDmaBuffer(&buffers[0], 4));
    ExpectRequest(0x221814, 1, 64, {{28, {AddressOf(&buffers[0]), 0, 4}}});
    ASSERT_TRUE(device.LockDmaBuffer(&buffers[1], 4));
    board.FailRequest();
    EXPECT_FALSE(device.LockDmaBuffer(&buffers[2], 4));
    ASSERT_TRUE(device.UnlockDmaBuffer(&buffers[0]));
    board.FailRequest();
    EXPECT_FALSE(device.UnlockDmaBuffer(&buffers[1]));

    board.ClearLog();
    EXPECT_TRUE(device.UnlockAllDmaBuffers());
    EXPECT_TRUE(device.UnlockAllDmaBuffers());
    ExpectRequest(0x221814, 2, 64, {{28, {AddressOf(&buffers[1])}}, {56, {1}}});
    EXPECT_EQ(board.LockedBuffers(), 0u);
}

TEST_F(LocalDevice, MapsEachRegionIntoItsOwnWords) {
    const auto mappings = [this] {
        return Words{AddressOf(device.frameBuffersBase),
                     AddressOf(device.frameBuffersBase2),
                     AddressOf(device.frameBuffersBase3),
                     AddressOf(device.region1Address),
                     device.region1Size,
                     AddressOf(device.region2Address),
                     device.region2Size};
    };
    constexpr uint32_t kAddress = 0xA0000018;
    constexpr uint32_t kSize = 0xA000001C;
    using Operation = bool (CZYL4WinDriverInterface::*)();
    const std::tuple<Operation, Operation, Words> regions[] = {
        {&OpenedUpInterface::MapFrameBuffers,
         &OpenedUpInterface::UnmapFrameBuffers,
         {kAddress, kAddress, kAddress, 0, 0, 0, 0}},
        {&OpenedUpInterface::MapMemoryRegion1,
         &OpenedUpInterface::UnmapMemoryRegion1,
         {0, 0, 0, kAddress, kSize, 0, 0}},
        {&OpenedUpInterface::MapMemoryRegion2,
         &OpenedUpInterface::UnmapMemoryRegion2,
         {0, 0, 0, 0, 0, kAddress, kSize}},
    };
    for (uint32_t region = 0; region < 3; ++region) {
        ROW_TRACE(region);
        const auto& [map, unmap, mapped] = regions[region];
        AnswerWithOffsets();
        ASSERT_TRUE((device.*map)());
        ExpectRequest(0x221808, 1, 40, {{32, {region}}});
        EXPECT_EQ(mappings(), mapped);

        board.Intercept([](sim::Request&) { return sim::Verdict::kFail; });
        EXPECT_FALSE((device.*unmap)());
        EXPECT_TRUE((device.*unmap)());
        ExpectRequest(0x221808, 2, 40, {{24, {kAddress, 0, region}}});
        EXPECT_FALSE((device.*map)());
        EXPECT_EQ(mappings(), Words(7));
        board.ClearLog();
    }
    EXPECT_EQ(board.MessageBoxes(), (Texts{"UnmapFrameBuffers failed", "MapFrameBuffers failed"}));
}

}  // namespace
