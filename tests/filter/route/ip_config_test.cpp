/*
 * Checks CIPConfig, which sets up the network streams of an IP card, first directly and then
 * through a route with an SDI output. ConfigTx first confirms that the card is ready and then sets
 * up video, audio and ancillary data in that order, stopping at the first failure. What is already
 * running stays on, so the registers show how far a call came. A simulated network stands behind
 * the board and holds the senders and the files of the card's controller.
 */
#include "filter/route/ip_config.h"

#include <gtest/gtest.h>

#include <functional>

#include "sim/ip/network.h"
#include "tests/filter/route/route_rig.h"
#include "tests/support/row_trace.h"

namespace {

struct IpRouteRig : RouteRig {
    explicit IpRouteRig(uint32_t model = sim::kIpModel) : RouteRig(model) { board.SetPace(sim::Pace::kOnDemand); }

    // Makes a new CIPConfig per call, so whatever one call leaves for the next is on the card.
    bool ConfigTx(uint32_t channel, uint32_t videoFormat, uint32_t pixelFormat, uint32_t audioSystem) {
        return CIPConfig(card).ConfigTx(channel, static_cast<ZYL4VideoFormatCode>(videoFormat),
                                        static_cast<ZYL4FbfCode>(pixelFormat),
                                        static_cast<ZYL4AudioSystemCode>(audioSystem));
    }

    // Declared here, it is built after the base class, whose board it needs.
    sim::Network network{board};
};

TEST(IpConfig, SaysWhyACardIsNotReady) {
    // The first two rows clear the same register: a card without IP is told so before its
    // controller is looked at.
    const struct {
        uint32_t model, zeroed, result;
    } cases[] = {
        {kEightChannels, 0x40005, 0x8A7A0006},
        {sim::kIpModel, 0x40005, 0x8A7A0009},
        {sim::kIpModel, 0x4000C, 0x80004005},
        {sim::kIpModel, 0x4001A, 0x8A7A000A},
    };
    for (const auto& test : cases) {
        ROW_TRACE(test.model, test.zeroed);
        IpRouteRig rig(test.model);
        rig.board.Poke(test.zeroed, 0);
        EXPECT_EQ(CIPConfig(rig.card).InitIpDevice(true), static_cast<HRESULT>(test.result));
        // A card that is not ready is left untouched.
        EXPECT_EQ(rig.board.Writes(), sim::RegisterWrites{});
    }

    IpRouteRig rig;
    EXPECT_EQ(CIPConfig(rig.card).CheckIpReady(), S_OK);
    rig.board.FailRead(0x4001A);
    EXPECT_EQ(CIPConfig(rig.card).CheckIpReady(), E_FAIL);
    // A card that was not opened gives the same error as a failed read.
    CZYL4Card closed;
    EXPECT_EQ(CIPConfig(closed).CheckIpReady(), E_FAIL);
}

TEST(IpConfig, SetsUpA4kChannelOnACardWithOneLink) {
    IpRouteRig rig;
    auto& board = rig.board;
    board.Poke(0x8C000, 0x03040001);
    board.Poke(0x88004, 6);
    // The registers poked above hold stale or reported values that the set-up has to replace or
    // work from.
    ASSERT_TRUE(rig.ConfigTx(0, 101, 0, 0));
    EXPECT_EQ(board.Peek(0x85407), 1u);
    EXPECT_EQ(board.Peek(0x43930), 24u);
    EXPECT_EQ(board.Peek(0x8C000), 7u);
    EXPECT_EQ(board.Peek(0x88008), 1152u);
    EXPECT_EQ(board.Peek(0x85400), 0xFu) << "on again after the unused link switched it off";
    EXPECT_EQ(board.Peek(0x85401), 0x11u);
    EXPECT_EQ(board.Peek(0x80000), 0x81u);
    EXPECT_EQ(board.Peek(0x88000), 0x81u);
    EXPECT_EQ(rig.network.senders.Word(0, 0, 42), 0xEF0A0001u);
    for (const char* name : {"txvideo1.sdp", "txaudio1.sdp", "txanc1.sdp"}) {
        EXPECT_NE(rig.network.controller.Files().at(name).find("a=mid:VID"), std::string::npos) << name;
    }

    // An HD channel without audio follows on the same stream, so what the 4K set-up switched on
    // has to go off again.
    ASSERT_TRUE(rig.ConfigTx(0, 2, 2, 8));
    EXPECT_EQ(board.Peek(0x85407), 0u);
    EXPECT_EQ(board.Peek(0x43930), 2u);
    EXPECT_EQ(board.Peek(0x80008), 2u) << "RGB goes out as 4:2:2";
    EXPECT_EQ(board.Peek(0x85401), 0x10u) << "no audio";
    EXPECT_EQ(board.Peek(0x88000), 0u);
}

TEST(IpConfig, UsesTheLinksThatAreBothEnabledAndConfigured) {
    // The low half of `enabled` belongs to the first link and the high half to the second, with
    // one bit per channel. Bit 31 of `configured` stands for the first link and bit 30 for the
    // second. Channel 2 is bit 2: 0x00040004 with just bit 31 leaves 0x4, and in 0x000B000B that
    // bit is missing, so no link is left.
    const struct {
        uint32_t enabled, configured, expected;
    } cases[] = {
        {0x00040004, 0xC0000000, 0x00040004}, {0x00040000, 0xC0000000, 0x00040000},
        {0x00040004, 0x80000000, 0x00000004}, {0x00040000, 0x80000000, 0},
        {0x000B000B, 0xC0000000, 0},
    };
    for (const auto& test : cases) {
        ROW_TRACE(test.enabled, test.configured);
        IpRouteRig rig;
        rig.network.AddSecondLink();
        rig.board.Poke(0x85400, test.enabled);
        rig.board.Poke(0x4001A, test.configured);
        EXPECT_EQ(rig.ConfigTx(2, 4, 0, 1), test.expected != 0);
        // Audio enables sit in bits 0 to 3 of each half and ancillary ones four bits higher, so
        // times 0x11 sets both: 0x4 becomes 0x44.
        EXPECT_EQ(rig.board.Peek(0x85401), test.expected * 0x11);
        if (test.expected != 0) {
            EXPECT_EQ(rig.board.Peek(0x85400), test.expected);
        } else {
            // The UHD mode is written before the links are chosen, hence this one write.
            EXPECT_EQ(rig.board.Writes(), (sim::RegisterWrites{{0x85407, 0}}));
        }
    }
}

TEST(IpConfig, StopsAtTheFirstStepThatFails) {
    const struct {
        const char* step;
        std::function<void(IpRouteRig&)> arrange;
        uint32_t videoRun, audioAndAncEnables;
    } cases[] = {
        {"controller", [](auto& rig) { rig.board.Poke(0x40005, 0); }, 0, 0},
        {"links", [](auto& rig) { rig.board.Poke(0x4001A, 0); }, 0, 0},
        {"UHD mode", [](auto& rig) { rig.board.FailWrite(0x85407); }, 0, 0},
        {"reading the video", [](auto& rig) { rig.board.FailRead(0x8402A); }, 0, 0},
        {"video destination", [](auto& rig) { rig.network.senders.Word(0, 0, 42) = 0xC0A80263; }, 0, 0},
        {"video enables", [](auto& rig) { rig.board.FailWrite(0x84026); }, 0, 0},
        {"reading the audio", [](auto& rig) { rig.board.FailRead(0x8C000); }, 0x81, 0},
        {"audio destination", [](auto& rig) { rig.network.senders.Word(0, 4, 42) = 0xC0A80263; }, 0x81, 0},
        {"audio enables", [](auto& rig) { rig.board.FailWrite(0x84826); }, 0x81, 0},
        {"ancillary enables", [](auto& rig) { rig.board.FailWrite(0x84826, 1); }, 0x81, 1},
    };
    // The rows follow the order of the steps. Video runs at 0x81 from the first audio row on, and
    // the last row has audio on as well. Audio and ancillary enables go through the same register,
    // so that row has to let the audio's write pass and fail the next.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.step);
        IpRouteRig rig;
        test.arrange(rig);
        EXPECT_FALSE(rig.ConfigTx(0, 4, 0, 0));
        EXPECT_EQ(rig.board.Peek(0x80000), test.videoRun);
        EXPECT_EQ(rig.board.Peek(0x85401), test.audioAndAncEnables);
    }
}

TEST(IpConfig, LeavesOtherCardsAndChannelsAlone) {
    const std::pair<uint32_t, bool> models[] = {{0x10710850, true}, {0x10646700, true}, {kEightChannels, false}};
    for (const auto& [model, succeeds] : models) {
        ROW_TRACE(model, succeeds);
        IpRouteRig rig(model);
        EXPECT_FALSE(rig.ConfigTx(4, 4, 0, 0));
        // Channel 4 is refused before the card is even read.
        EXPECT_EQ(rig.board.Requests().size(), 0u);
        EXPECT_EQ(rig.ConfigTx(0, 4, 0, 0), succeeds) << std::hex << model;
        EXPECT_EQ(rig.board.Writes(), sim::RegisterWrites{});
    }
}

TEST(IpConfig, AnSdiOutputSetsUpItsStreamsAndFailsWithThem) {
    IpRouteRig rig;
    QORRouteContext context;
    context.format = {ZYL4_FORMAT_720p_5994, ZYL4_FG_1280x720, ZYL4_FBF_10BIT_YCBCR};
    // Channel 1 feeds the third SDI output, so the two numbers differ and a mix-up would show.
    ASSERT_EQ(rig.route.BuildHDRoute(1, -1, kVideoOutputSdi1 + 2, false), S_OK);
    ASSERT_TRUE(rig.route.ApplyToCard(context, true));
    EXPECT_EQ(rig.board.Peek(0x43932), 4u);
    // The top byte is channel 1's audio system; the register is that of stream 2, four words apart
    // per stream.
    EXPECT_EQ(rig.board.Peek(0x8C008), 0x01000007u) << "the channel's audio on the output's stream";
    EXPECT_EQ(rig.board.Peek(0x85401), 0x44u);

    // With no link enabled the stream cannot be set up, and the route must report it.
    rig.board.Poke(0x85400, 0);
    EXPECT_FALSE(rig.route.ApplyToCard(context, true));
}

}  // namespace
