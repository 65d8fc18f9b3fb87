#include "tests/card/card_fixture.h"
#include "tests/support/row_trace.h"

namespace {

constexpr uint32_t kMegabyte = 1 << 20;

std::pair<uint32_t, uint32_t> MegabytesAndCount(const CZYL4Card& card) {
    return {card.GetFrameBufferByteSize() / kMegabyte, card.GetFrameBufferCount()};
}

TEST(FrameStore, EachAccessorHasItsField) {
    const uint32_t registers[][4] = {{1, 3, 4, 2},         {5, 7, 8, 6},         {257, 258, 259, 289},
                                     {260, 261, 262, 290}, {384, 385, 386, 387}, {388, 389, 390, 391},
                                     {392, 393, 394, 395}, {396, 397, 398, 399}};
    CardOnBoard rig;
    for (uint32_t channel = 0; channel < 8; ++channel) {
        const auto [control, output, input, access] = registers[channel];
        const Code ch{channel};
        rig.ExpectFields({
            FIELD(control, 0x1, uint32_t, SetChannelMode(ch, value, false), GetChannelMode(ch, value)),
            FIELD(control, 0x400, uint32_t, SetChannelVerticalFlip(ch, value), GetChannelVerticalFlip(ch, value)),
            FIELD(control, 0x800, uint32_t, SetChannelDrtDisplay(ch, value), GetChannelDrtDisplay(ch, value)),
            FIELD(control, 0x40000, uint32_t, SetChannelBit18(ch, value), GetChannelBit18(ch, value)),
            FIELD(control, 0x80000000, uint32_t, SetVANCShiftMode(ch, value), GetVANCShiftMode(ch, value)),
            READ_ONLY_FIELD(control, 0x80, bool, IsChannelEnabled(ch, value)).Inverted(),
            FIELD(output, 0xFFFFFFFF, uint32_t, SetChannelOutputFrame(ch, value), GetChannelOutputFrame(ch, value)),
            FIELD(input, 0xFFFFFFFF, uint32_t, SetInputFrame(ch, value), GetInputFrame(ch, value)),
            FIELD(access, 0xFFFFFFFF, uint32_t, SetPciAccessFrame(ch, value, false), GetPciAccessFrame(ch, value)),
            FIELD(channel == 1 ? 166u : 165u, 0x4, bool, SetChannelExtendedBit2(ch, value),
                  GetChannelExtendedBit2(ch, value)),
            FIELD(1, 0x300000, ZYL4FrameSizeCode, SetFrameBufferSize(ch, value), GetFrameBufferSize(ch, value)),
        });
    }
    rig.ExpectFields({FIELD(1, 0x20, uint32_t, SetChannel1Bit5(value), GetChannel1Bit5(value))});
}

TEST(FrameStore, SplitFieldsLandInBothTheirParts) {
    CardOnBoard rig;
    for (const uint32_t background : {0u, ~0u}) {
        ROW_TRACE(background);
        rig.board.FillRegisters(background);
        EXPECT_TRUE(rig.card.SetFrameBufferFormat(ZYL4_CHANNEL6, Code{background ? 14u : 17u}, false, 1, 2, 3));
        EXPECT_TRUE(rig.card.SetChannelControlCode3(ZYL4_CHANNEL5, background ? 2 : 5));
        EXPECT_TRUE(background ? rig.card.ActivateFrameStore(ZYL4_CHANNEL2) : rig.card.DisableChannel(ZYL4_CHANNEL2));
        EXPECT_EQ(rig.board.Peek(388), background ^ 0x42);
        EXPECT_EQ(rig.board.Peek(384), background ^ 0x04020000);
        EXPECT_EQ(rig.board.Peek(5), background ^ 0x80);
        for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(rig.board.Peek(10545 + i), i + 1);

        ZYL4FbfCode format{};
        uint32_t code = 0;
        EXPECT_TRUE(rig.card.ReadFrameBufferFormat(ZYL4_CHANNEL6, format) &&
                    rig.card.GetChannelControlCode3(ZYL4_CHANNEL5, code));
        EXPECT_EQ(format, background ? 14u : 17u);
        EXPECT_EQ(code, background ? 2u : 5u);
    }
}

TEST(FrameStore, BadArgumentsAndFailedAccessesFail) {
    CardOnBoard rig;
    ZYL4FbfCode format{};
    ZYL4FrameSizeCode size{};
    uint32_t code = 0;
    void* address = nullptr;
    rig.ExpectRefused({
        CARD_CALL(SetFrameBufferFormat(Code{8}, Code{1}, false, 0, 0, 0)),
        CARD_CALL(ReadFrameBufferFormat(Code{8}, format)),
        CARD_CALL(SetChannelMode(Code{8}, 1, false)),
        CARD_CALL(SetChannelExtendedBit2(Code{8}, true)),
        CARD_CALL(SetFrameBufferSize(Code{3}, Code{4})),
        CARD_CALL(GetFrameBufferSize(Code{8}, size)),
        CARD_CALL(SetFrameBufferSizeOverride(Code{4})),
        CARD_CALL(SwapOutputAndAccessFrames(Code{8})),
        CARD_CALL(GetPciAccessFrameAddress(Code{8}, address)),
        CARD_CALL(WriteVpidLuminance(1, Code{8})),
    });
    rig.ExpectFailWithEachRequest({
        CARD_CALL(SetChannelControlCode3(ZYL4_CHANNEL2, 7)),
        CARD_CALL(GetChannelControlCode3(ZYL4_CHANNEL2, code)),
        CARD_CALL(GetLargerFrameBufferFormat(format)),
        CARD_CALL(SwapOutputAndAccessFrames(ZYL4_CHANNEL2)),
        CARD_CALL(SetFrameBufferSizeOverride(ZYL4_FRAMESIZE_8MB)),
    });
    rig.ExpectFailWithEachRequest({CARD_CALL(SetFrameBufferFormat(ZYL4_CHANNEL2, Code{1}, false, 0, 0, 0))},
                                  {1, 10533, 10534, 10535});
}

TEST(FrameStore, SwappingWaitsForTheOldFrameToLeaveTheAir) {
    CardOnBoard rig(sim::kDefaultModel, sim::Pace::kOnDemand);
    ASSERT_TRUE(rig.card.StartOutputVerticalSubscription(ZYL4_CHANNEL3));
    rig.board.Poke(258, 4);
    rig.board.Poke(289, 5);
    EXPECT_TRUE(rig.card.SwapOutputAndAccessFrames(ZYL4_CHANNEL3));
    EXPECT_EQ(rig.TakeWrites(), (sim::RegisterWrites{{258, 5}, {289, 4}}));
    uint32_t verticals = 0;
    EXPECT_TRUE(rig.card.GetOutputVerticalEventCount(verticals, ZYL4_CHANNEL3));
    EXPECT_EQ(verticals, 1u);
}

TEST(FrameMemory, TheFrameSizeFollowsOnlySuccessfulChanges) {
    CardOnBoard rig;
    rig.board.FailWrite(0);
    rig.board.FailWrite(5, 1);
    EXPECT_FALSE(rig.card.SetFrameBufferGeometry(ZYL4_FG_4x1920x1080, false, ZYL4_CHANNEL1));
    EXPECT_FALSE(rig.card.SetFrameBufferFormat(ZYL4_CHANNEL2, ZYL4_FBF_16BIT_ARGB));
    EXPECT_EQ(MegabytesAndCount(rig.card), std::pair(8u, 120u));

    rig.board.Heal();
    EXPECT_TRUE(rig.card.SetFrameBufferFormat(ZYL4_CHANNEL2, ZYL4_FBF_16BIT_ARGB));
    EXPECT_EQ(MegabytesAndCount(rig.card), std::pair(16u, 60u));
    // Channel 2's pixels are the larger, so they count.
    EXPECT_TRUE(rig.card.SetFrameBufferGeometry(ZYL4_FG_2048x1080, false, ZYL4_CHANNEL1));
    EXPECT_EQ(MegabytesAndCount(rig.card), std::pair(32u, 30u));
}

TEST(FrameMemory, ALayoutTakesTheFirstChannelsGeometry) {
    CardOnBoard rig;
    rig.board.Poke(267, 1 << 16);  // independent channels
    rig.board.Poke(0, 1 << 3);
    rig.board.Poke(378, 2 << 3);
    rig.board.Poke(257, 1 << 6 | 6 << 1);
    ZYL4GeometryCode geometry{};
    ZYL4FbfCode format{};
    EXPECT_TRUE(rig.card.GetFrameBufferLayout(ZYL4_CHANNEL3, geometry, format));
    EXPECT_EQ(geometry, 1u);
    EXPECT_EQ(format, 22u);
    rig.ExpectFailWithEachRequest({CARD_CALL(GetFrameBufferLayout(ZYL4_CHANNEL3, geometry, format))});
}

TEST(FrameMemory, AnOverrideFixesTheSizeOfAQuadrant) {
    CardOnBoard rig(0x10478300);  // 107 frames of 8 MB
    uint32_t count = 0;
    EXPECT_FALSE(rig.card.GetFrameBufferSizeOverride(nullptr, &count));
    rig.board.Poke(1, 0x00300081);
    const uint32_t sizes[][3] = {{0, 2, 428}, {1, 4, 214}, {2, 8, 107}, {3, 16, 53}};
    for (const auto& [code, megabytes, frames] : sizes) {
        ROW_TRACE(code, megabytes, frames);
        EXPECT_TRUE(rig.card.SetFrameBufferSizeOverride(Code{code}));
        EXPECT_EQ(rig.board.Peek(1), 0x20000081 | code << 20);
        EXPECT_EQ(MegabytesAndCount(rig.card), std::pair(megabytes, frames));
    }
    // Without the geometry the size would be a quarter of the truth for a 4K quadrant.
    rig.ExpectFailWithEachRequest({CARD_CALL(GetFrameBufferSizeOverride(nullptr, &count))});
    EXPECT_FALSE(rig.card.FormatChangeResizesFrames(ZYL4_CHANNEL1, Code{0}, Code{0}, Code{22}));

    rig.board.Poke(267, 1 << 3);
    EXPECT_TRUE(rig.card.SetFrameBufferFormat(ZYL4_CHANNEL1, ZYL4_FBF_8BIT_YCBCR));
    EXPECT_EQ(MegabytesAndCount(rig.card), std::pair(64u, 13u));
}

TEST(FrameMemory, AddressesLieInsideWhatIsMapped) {
    CardOnBoard rig(0x10352300);  // 16 frames
    void* base = nullptr;
    void* address = nullptr;
    ASSERT_TRUE(rig.card.GetFrameBufferBaseAddress(base));
    for (const auto& [frame, offset] : {std::pair{15u, 120 * kMegabyte}, {16u, 0u}}) {
        ROW_TRACE(frame, offset);
        rig.board.Poke(6, frame);
        EXPECT_TRUE(rig.card.GetPciAccessFrameAddress(ZYL4_CHANNEL2, address));
        EXPECT_EQ(address, static_cast<uint8_t*>(base) + offset);
    }
    rig.board.FailRead(6);
    EXPECT_FALSE(rig.card.GetPciAccessFrameAddress(ZYL4_CHANNEL2, address));

    uint32_t registerCount = 0;
    rig.board.Observe([&](const sim::Request& request) { registerCount = request.U32(28) / 4; });
    uint32_t* first = nullptr;
    uint32_t* last = nullptr;
    ASSERT_TRUE(rig.card.GetRegisterBaseAddress(0, first));
    rig.board.Observe(nullptr);
    EXPECT_TRUE(rig.card.GetRegisterBaseAddress(registerCount - 1, last));
    EXPECT_FALSE(rig.card.GetRegisterBaseAddress(registerCount, last));
    EXPECT_FALSE(rig.card.GetRegisterBaseAddress(0x40000000, last));
    EXPECT_EQ(last, first + registerCount - 1);

    EXPECT_TRUE(rig.card.GetRegion2BaseAddress(address) && rig.card.GetRegion2BaseAddress(address));
    EXPECT_EQ(rig.board.Requests(sim::kMapRequest).size(), 3u) << "each is mapped once";
}

}  // namespace
