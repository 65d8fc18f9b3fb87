/*
 * Checks DMA transfers, buffer locks and Anc regions against a simulated driver and its memory.
 * TakeDmas turns the logged requests into rows of direction, frame, offset and size and then
 * empties the log, so a test can compare exactly what was sent since the last look. Some tests
 * read the board's memory instead, or answer the requests themselves. The region tests poke the
 * offset registers and then see how the regions limit each transfer.
 */
#include <numeric>

#include "tests/card/card_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/row_trace.h"

namespace {

using Words = std::vector<uint32_t>;
using Bytes = std::vector<uint8_t>;

constexpr uint32_t kMegabyte = 1 << 20;

struct Dma {
    bool toCard;
    uint32_t frame, offset, bytes;

    bool operator==(const Dma&) const = default;
    // Lets gtest print the rows of a failed comparison as text.
    friend std::ostream& operator<<(std::ostream& out, const Dma& dma) {
        return out << (dma.toCard ? "store " : "fetch ") << Hex0x(dma.bytes) << " at " << dma.frame << "+"
                   << Hex0x(dma.offset);
    }
};
using Dmas = std::vector<Dma>;

Dmas TakeDmas(sim::Board& board) {
    Dmas dmas;
    for (const sim::Request& request : board.Requests(sim::kDmaRequest)) {
        EXPECT_EQ(request.U32(24), 7u) << "any engine";
        EXPECT_EQ(request.U8(56), 1) << "wait";
        // In the request the direction is at byte 20, where 2 means to the card, the frame at 32,
        // the size at 36 and the offset at 40. The row takes the offset before the size.
        dmas.push_back({request.U32(20) == 2, request.U32(32), request.U32(40), request.U32(36)});
    }
    board.ClearLog();
    return dmas;
}

TEST(Dma, BytesAndSegmentsReachTheirPlaceInAFrame) {
    CardOnBoard rig;
    Bytes data(16);
    std::iota(data.begin(), data.end(), 1);
    EXPECT_TRUE(rig.card.DmaStoreFrame(3, data.data(), 4));
    EXPECT_TRUE(rig.card.DmaStoreBytes(3, data.data(), 8, 4));
    // Two segments of 4 bytes, starting at offset 12 on the card. The host side steps by 12 and
    // the card side by 8, so host bytes 1 to 4 land at 12 and bytes 13 to 16 at 20.
    EXPECT_TRUE(rig.card.DmaStoreSegments(3, data.data(), 12, 4, 2, 12, 8));
    const Bytes expected{1, 2, 3, 4, 0, 0, 0, 0, 1, 2, 3, 4, 1, 2, 3, 4, 0, 0, 0, 0, 13, 14, 15, 16};
    EXPECT_EQ(rig.board.ReadMemory(3 * 8 * kMegabyte, 24), expected);

    Bytes fetched(24);
    EXPECT_TRUE(rig.card.DmaFetchFrame(3, fetched.data(), 24));
    EXPECT_EQ(fetched, expected);
    fetched.assign(12, 9);
    // Here the host steps by 8 and the card by 20, so card offsets 0 and 20 arrive at host offsets
    // 0 and 8. The nines between them must survive.
    EXPECT_TRUE(rig.card.DmaFetchSegments(3, fetched.data(), 0, 4, 2, 8, 20));
    EXPECT_EQ(fetched, (Bytes{1, 2, 3, 4, 9, 9, 9, 9, 13, 14, 15, 16}));
}

TEST(Dma, AChannelsFramesGrowWithItsQuadModes) {
    CardOnBoard rig(0x10798401);
    uint32_t word = 0;
    EXPECT_TRUE(rig.card.DmaFetchChannelFrame(3, &word, 4, ZYL4_CHANNEL3));
    rig.board.Poke(378, 1 << 24);
    EXPECT_TRUE(rig.card.DmaStoreChannelFrame(3, &word, 4, ZYL4_CHANNEL3));
    rig.board.Poke(108, 1 << 3);
    EXPECT_TRUE(rig.card.DmaFetchChannelFrame(3, &word, 4, ZYL4_CHANNEL3));
    EXPECT_TRUE(rig.card.DmaFetchChannelFrame(3, &word, 4, ZYL4_CHANNEL1));
    // The request names frame 0 and the offset carries the whole position. Frame 3 lies at 3 * 8 =
    // 24 MB, at 3 * 32 = 96 MB in the first quad mode and at 3 * 128 = 384 MB in the second.
    // Channel 1 has neither mode set and stays at 24 MB.
    EXPECT_EQ(TakeDmas(rig.board), (Dmas{{false, 0, 24 * kMegabyte, 4},
                                         {true, 0, 96 * kMegabyte, 4},
                                         {false, 0, 384 * kMegabyte, 4},
                                         {false, 0, 24 * kMegabyte, 4}}));

    // Frame 32 at 128 MB each would start at 2^32, one more than a 32-bit offset can hold.
    EXPECT_FALSE(rig.card.DmaStoreChannelFrame(32, &word, 4, ZYL4_CHANNEL3)) << "would wrap to frame 0";
    EXPECT_FALSE(rig.card.DmaStoreChannelFrame(0, &word, 4, Code{8}));
    // When the channel's register can't be read the frame size is unknown, so no transfer is sent.
    rig.board.FailRead(1);
    EXPECT_FALSE(rig.card.DmaFetchChannelFrame(0, &word, 4, ZYL4_CHANNEL1));
    EXPECT_EQ(TakeDmas(rig.board), Dmas{});
}

TEST(Dma, AudioLiesAtTheTopOfMemoryOrInTheLastFrame) {
    uint32_t word = 0;
    {
        CardOnBoard rig(0x10565400);
        EXPECT_TRUE(rig.card.DmaStoreAudio(Code{1}, &word, 0x100, 4));
        EXPECT_FALSE(rig.card.DmaStoreAudio(Code{4}, &word, 0, 4));
        rig.board.Poke(267, 1 << 18);  // the mixer brings a fifth system
        EXPECT_TRUE(rig.card.DmaFetchAudio(Code{4}, &word, 0, 4));
        // Both addresses count down from 0x40000000 in steps of 0x800000: system 1 is two steps
        // down, plus the offset 0x100, and system 4 is five steps down.
        EXPECT_EQ(TakeDmas(rig.board), (Dmas{{true, 0, 0x3F000100, 4}, {false, 0, 0x3D800000, 4}}));
        rig.ExpectRefused({CARD_CALL(DmaStoreAudio(Code{0}, nullptr, 0, 4)),
                           CARD_CALL(DmaFetchAudio(Code{0}, &word, 0, 0)),
                           CARD_CALL(DmaFetchAudio(Code{0x10000}, &word, 0, 4))});
    }
    CardOnBoard rig(0x10293000);
    EXPECT_TRUE(rig.card.DmaStoreAudio(Code{1}, &word, 0x100, 4));
    rig.board.Poke(0, 10 << 3);  // 2048 x 1080 takes 16 MB frames
    EXPECT_TRUE(rig.card.DmaStoreAudio(Code{0}, &word, 0, 4));
    // The last 8 MB frame starts at 63 * 8 = 504 MB. With 16 MB frames the last one starts at 31 *
    // 16 = 496 MB, so the buffer moves with the video format.
    EXPECT_EQ(TakeDmas(rig.board), (Dmas{{true, 0, 504 * kMegabyte + 0x100, 4}, {true, 0, 496 * kMegabyte, 4}}));
    rig.ExpectFailWithEachRequest({CARD_CALL(DmaStoreAudio(Code{1}, &word, 0, 4))}, {267});
}

TEST(Dma, PeerToPeerRequestsCarryTheirArguments) {
    CardOnBoard rig;
    // Each request is answered with success at once, so the test looks only at the arguments sent.
    rig.board.Intercept([](sim::Request&) { return sim::Verdict::kSucceed; });
    CHANNEL_P2P_STRUCT peer;
    EXPECT_TRUE(rig.card.DmaP2PExposeFrame(ZYL4_CHANNEL3, 5, 64, &peer));
    EXPECT_TRUE(rig.card.DmaP2PSendFrame(2, 6, 128, 256, 3, 512, 1024, &peer));
    const auto requests = rig.board.Requests(sim::kPeerDmaRequest);
    ASSERT_EQ(requests.size(), 2u);
    // The first word tells the two calls apart, 1 for expose and 2 for send. The third channel
    // travels as 2 in the third word, and the frame number sits in the fourth word of both.
    EXPECT_EQ(requests[0].Words(20, 9), (Words{1, 0, 2, 5, 64, 0, 0, 0, 0}));
    EXPECT_EQ(requests[1].Words(20, 9), (Words{2, 2, 0, 6, 128, 256, 3, 512, 1024}));
}

TEST(Dma, AnEmptyBufferUnlocksAll) {
    CardOnBoard rig;
    const ZYL4HostBuffer first(64), second(64);
    EXPECT_TRUE(rig.card.DmaBufferLock(first));
    EXPECT_TRUE(rig.card.DmaBufferLock(second));
    EXPECT_EQ(rig.board.LockedBuffers(), 2u);
    EXPECT_TRUE(rig.card.DmaBufferUnlockAll());
    EXPECT_EQ(rig.board.LockedBuffers(), 0u);
}

// Offset and size, or nothing.
Words Region(const CZYL4Card& card, uint32_t region) {
    // Both outputs start at 1, so a refusal has to zero them, and the OR is 0 only if both are.
    uint32_t offset = 1;
    uint32_t size = 1;
    if (card.GetAncRegionOffsetAndSize(offset, size, Code{region})) return {offset, size};
    EXPECT_EQ(offset | size, 0u);
    return {};
}

TEST(AncRegions, EachReachesToTheNext) {
    CardOnBoard rig(0x10710851);
    // Offsets count back from the end of an 8 MB frame: 0x800000 - 0x8000 = 0x7F8000. Region 0
    // ends at region 2, the next one up in memory, and not at region 1. Region 3 runs to the end
    // of the frame.
    EXPECT_EQ(Region(rig.card, 0), (Words{0x7F8000, 0x2000}));
    EXPECT_EQ(Region(rig.card, 2), (Words{0x7FA000, 0x2000}));
    EXPECT_EQ(Region(rig.card, 3), (Words{0x7FE000, 0x2000}));
    EXPECT_EQ(Region(rig.card, 4), Words{});

    rig.board.Poke(10000, 15 << 22 | 2 << 16);  // before the monitor regions
    // Without the monitor regions the next start above region 0 is region 1 at 0x7FC000, so its
    // size doubles to 0x4000. Region 0xFFFF spans from the lowest start to the end of the frame.
    EXPECT_EQ(Region(rig.card, 0), (Words{0x7F8000, 0x4000}));
    EXPECT_EQ(Region(rig.card, 1), (Words{0x7FC000, 0x4000}));
    EXPECT_EQ(Region(rig.card, 2), Words{});
    EXPECT_EQ(Region(rig.card, 0xFFFF), (Words{0x7F8000, 0x8000}));

    LogCapture log(kLogUnitDma);
    // Puts field 2 at the same offset as field 1. Region 0 then takes all 0x8000 bytes, region 1
    // is refused and the clash is logged.
    rig.board.Poke(10393, 0x8000);
    EXPECT_EQ(Region(rig.card, 0), (Words{0x7F8000, 0x8000}));
    EXPECT_EQ(Region(rig.card, 1), Words{});
    EXPECT_TRUE(log.Take().at(0).ends_with("AncF2 and AncF1 using same offset 0x00008000"));

    // An offset of 0x800004 would start before the frame, which has 0x800000 bytes, so region 0
    // and the whole are refused.
    rig.board.Poke(10392, 0x800004);
    EXPECT_EQ(Region(rig.card, 0), Words{});
    EXPECT_EQ(Region(rig.card, 0xFFFF), Words{});
}

TEST(AncRegions, MonitorRegionsNeedANewDriverAndCountForAllOnOneModel) {
    // Register 10000 packs the driver version, with the major number from bit 22 and the minor
    // from bit 16. Version 15.3 and later have monitor regions, and so does a register of 0, while
    // 14.9 does not despite its higher minor number. The last two columns are the offsets expected
    // for region 2 and for the whole, where 0 means refused. On 0x10538200 the whole stays at
    // 0x8000 although region 2 starts at 0x9000 from the end.
    const uint32_t cases[][4] = {
        {0x10710851, 15 << 22 | 3 << 16, 0x9000, 0x9000},
        {0x10710851, 16 << 22, 0x9000, 0x9000},
        {0x10710851, 0, 0x9000, 0x9000},
        {0x10710851, 14 << 22 | 9 << 16, 0, 0x8000},
        {0x10538200, 16 << 22, 0x9000, 0x8000},
        {0x10402100, 16 << 22, 0, 0},
    };
    for (const auto& [model, version, monitor, all] : cases) {
        ROW_TRACE(model, version, monitor, all);
        CardOnBoard rig(model);
        rig.board.Poke(10000, version);
        rig.board.Poke(10389, 0x9000);
        for (const auto& [region, expected] : {std::pair{2u, monitor}, std::pair{0xFFFFu, all}}) {
            ROW_TRACE(region);
            uint32_t offset = 1;
            EXPECT_EQ(rig.card.GetAncRegionOffsetFromBottom(offset, Code{region}), expected != 0);
            EXPECT_EQ(offset, expected);
        }
    }
}

TEST(AncRegions, AFieldIsCutToItsBufferAndItsRegion) {
    CardOnBoard rig;
    ZYL4HostBuffer large(0x6000), small(100), none;
    EXPECT_TRUE(rig.card.DmaStoreAncFields(2, large, small, ZYL4_CHANNEL1));
    EXPECT_TRUE(rig.card.DmaFetchAncFields(2, none, large, ZYL4_CHANNEL1));
    EXPECT_TRUE(rig.card.DmaFetchAncField(2, large.Data(), 0, 0x6000));
    EXPECT_TRUE(rig.card.DmaStoreAncField(2, small.Data(), 1, 8));
    // The 0x6000 bytes are cut to the region's 0x4000, while 100 and 8 bytes fit and go as they
    // are. An empty buffer drops its field's transfer, so the first fetch makes a single request.
    EXPECT_EQ(TakeDmas(rig.board), (Dmas{{true, 2, 0x7F8000, 0x4000},
                                         {true, 2, 0x7FC000, 100},
                                         {false, 2, 0x7FC000, 0x4000},
                                         {false, 2, 0x7F8000, 0x4000},
                                         {true, 2, 0x7FC000, 8}}));

    rig.ExpectFailWithEachRequest({CARD_CALL(DmaStoreAncFields(2, large, small, ZYL4_CHANNEL1)),
                                   CARD_CALL(DmaFetchAncFields(2, large, small, ZYL4_CHANNEL1))});
    // Refused when both buffers are empty, for a ninth channel, and for a field other than 0 and
    // 1.
    rig.ExpectRefused({CARD_CALL(DmaStoreAncFields(2, none, none, ZYL4_CHANNEL1)),
                       CARD_CALL(DmaFetchAncFields(2, large, small, Code{8})),
                       CARD_CALL(DmaStoreAncField(2, small.Data(), 2, 8))});

    // Field 2 above field 1 stops short of it in the same way.
    rig.board.Poke(10392, 0x2000);
    // Field 1 now starts at 0x7FE000 and field 2 at 0x7FB000. Field 2 therefore has 0x3000 bytes
    // before it meets field 1, and field 1 has 0x2000 up to the end of the frame.
    rig.board.Poke(10393, 0x5000);
    EXPECT_TRUE(rig.card.DmaStoreAncFields(2, large, large, ZYL4_CHANNEL1));
    EXPECT_TRUE(rig.card.DmaFetchAncFields(2, large, large, ZYL4_CHANNEL1));
    EXPECT_EQ(TakeDmas(rig.board), (Dmas{{true, 2, 0x7FE000, 0x2000},
                                         {true, 2, 0x7FB000, 0x3000},
                                         {false, 2, 0x7FE000, 0x2000},
                                         {false, 2, 0x7FB000, 0x3000}}));

    // This is one byte more than the frame holds. The call fails before it sends anything, so
    // field 1 isn't stored alone.
    rig.board.Poke(10393, 0x800001);
    EXPECT_FALSE(rig.card.DmaStoreAncFields(2, large, small, ZYL4_CHANNEL1));
    EXPECT_EQ(TakeDmas(rig.board), Dmas{});
}

TEST(AncRegions, AnSt2110StoreFillsTheMissingFieldToo) {
    CardOnBoard rig(0x10646706);
    ASSERT_TRUE(rig.card.SetVideoFormat(ZYL4_FORMAT_1080i_5994, false, false, ZYL4_CHANNEL1));
    // The buffer for field 2 is empty, yet the store sends 2048 bytes for that field of the
    // interlaced picture. The caller's buffer stays null.
    ZYL4HostBuffer field1(100), field2;
    EXPECT_TRUE(rig.card.DmaStoreAncFields(2, field1, field2, ZYL4_CHANNEL1));
    EXPECT_EQ(TakeDmas(rig.board), (Dmas{{true, 2, 0x7F8000, 100}, {true, 2, 0x7FC000, 2048}}));
    EXPECT_EQ(field2.Data(), nullptr);
}

TEST(AncRegions, ClearingZeroesTheRegionOfEachFrame) {
    CardOnBoard rig;
    const uint64_t field2 = rig.board.FrameAddress(5) + 0x7FC000;
    // Marks the last byte before the region and the first byte in it. The clear must leave the one
    // and zero the other.
    rig.board.WriteMemory(field2 - 1, Bytes{1, 2});
    EXPECT_TRUE(rig.card.DmaClearAncRegion(4, 5, ZYL4_AncRgn_Field2));
    // A range whose end comes before its start succeeds without a transfer. A range that runs past
    // the card's frames is refused, also without one.
    EXPECT_TRUE(rig.card.DmaClearAncRegion(5, 4, ZYL4_AncRgn_Field1));
    EXPECT_FALSE(rig.card.DmaClearAncRegion(0, 65535, ZYL4_AncRgn_Field1));
    EXPECT_EQ(TakeDmas(rig.board), (Dmas{{true, 4, 0x7FC000, 0x4000}, {true, 5, 0x7FC000, 0x4000}}));
    EXPECT_EQ(rig.board.ReadMemory(field2 - 1, 2), (Bytes{1, 0}));

    // The loop stops at the first failed transfer, so frame 5 isn't tried and one request is
    // logged.
    rig.board.FailCode(sim::kDmaRequest);
    EXPECT_FALSE(rig.card.DmaClearAncRegion(4, 5, ZYL4_AncRgn_All));
    EXPECT_EQ(TakeDmas(rig.board).size(), 1u);
}

}  // namespace
