/*
 * Checks how a stream's parameters and enables reach the registers and come back, and what is left
 * behind when a step fails. Tests call the setup object, then inspect the simulated board's
 * registers and write log, the per-link sender words and the controller's commands and files.
 * Streams 0 to 3 are video, 4 to 7 audio and 8 to 11 ancillary data, while 12 stands for the four
 * video streams together and has no parameters of its own. A parameter write can need an address
 * lookup at the controller, and a failed lookup switches the stream off, so tests that care about
 * the enables set them first.
 */
#include <algorithm>
#include <set>

#include "tests/ipconfig/ip_rig.h"
#include "tests/support/row_trace.h"

using namespace std::chrono_literals;

namespace {

class TransmitTest : public IpTest {
protected:
    // Values come back in the order of the offsets, relative to a stream's block. Blocks lie 0x400
    // apart: 0x80C00 is video stream 3 and 0x88800 is audio stream 6.
    Words Peek(uint32_t block, const Words& offsets) const {
        Words values;
        for (const uint32_t offset : offsets) values.push_back(board.Peek(block + offset));
        return values;
    }

    bool WriteFormat(uint32_t stream, uint32_t format, uint32_t sampling = 0) {
        // Reading first keeps the stream's multicast destinations, so no address lookup gets in
        // the way.
        ZYL4IpTransmitParams params = Params(stream);
        params.videoFormat = static_cast<ZYL4VideoFormatCode>(format);
        params.sampling = sampling;
        return setup.WriteTransmitParams(stream, params);
    }

    bool WriteDestination(uint32_t link, const std::string& address, uint32_t stream = 0) {
        ZYL4IpTransmitParams params = Params(stream);
        // The fixed 1280-pixel format leaves a known width in the registers, by which a test can
        // tell that the stream's words were written.
        params.videoFormat = ZYL4_FORMAT_720p_5994;
        // The other link keeps the address that was read back.
        params.remoteIp[link] = address;
        return setup.WriteTransmitParams(stream, params);
    }
};

TEST(TransmitParams, ResetKeepsOnlyThePayloadType) {
    EXPECT_EQ(ZYL4IpTransmitParams().payloadType, 0);
    // Each field gets a value other than its default, so a field that Reset forgets would show.
    ZYL4IpTransmitParams params{.remoteIp{"a", "b"}, .payloadType = 96, .ipHeaderByte = 1, .ttl = 1, .ssrc = 1};
    params.Reset();
    EXPECT_EQ(params.remoteIp[1], "");
    // The defaults 100 and 64 are 0x64 and 0x40, which together form the header word 0x6440
    // expected in the next test.
    EXPECT_EQ((Words{params.payloadType, params.ipHeaderByte, params.ttl, params.ssrc, params.audioSystem}),
              (Words{96, 100, 64, 1000, 8}));
}

TEST_F(TransmitTest, WritesAVideoStreamInOrder) {
    // These bits belong to others and must survive the reset pulse, which sets bit 17 for stream 1
    // and then restores 0x5.
    board.Poke(0x40003, 0x5);
    // Each video stream has one byte here. Stream 1 may replace 0xCC with its format 4 and must
    // leave the other three alone.
    board.Poke(0x4001D, 0xAABBCCDD);
    network.AddSecondLink();
    // Both addresses have the top bit of their second byte set. A multicast MAC takes just the low
    // 23 bits, so 200 (0xC8) becomes 0x48 and 129 (0x81) becomes 0x01.
    const ZYL4IpTransmitParams params{.remoteIp{"239.200.1.2", "224.129.2.3"},
                                      .localPort{11, 12},
                                      .remotePort{21, 22},
                                      .payloadType = 98,
                                      .ssrc = 77,
                                      .videoFormat = ZYL4_FORMAT_720p_5994};
    ASSERT_TRUE(setup.WriteTransmitParams(1, params));

    sim::RegisterWrites writes = board.Writes();
    // Writes of 1 to these two registers are dropped from the copy, so the test does not fix their
    // number or place.
    std::erase_if(writes,
                  [](auto write) { return (write.reg == 0x84002 || write.reg == 0x84C02) && write.value == 1; });
    // The order is the point: the reset, then each link's words between a 0 and a 2 written to its
    // first register, then the stream's own registers. The packet numbers follow from the width:
    // 1280 pixels at 2.5 bytes make 3200 bytes, which is two packets of 1370 and a last one of
    // 460.
    const sim::RegisterWrites expected{{0x40003, 0x20005},    {0x40003, 0x5},  {0x84000, 0},   {0x84024, 0x6440},
                                       {0x8402A, 0xEFC80102}, {0x8402E, 11},   {0x8402F, 21},  {0x84021, 0x5E480102},
                                       {0x84022, 0x0100},     {0x84000, 2},    {0x84C00, 0},   {0x84C24, 0x6440},
                                       {0x84C2A, 0xE0810203}, {0x84C2E, 12},   {0x84C2F, 22},  {0x84C21, 0x5E010203},
                                       {0x84C22, 0x0100},     {0x84C00, 2},    {0x80416, 1},   {0x8540D, 0x211},
                                       {0x43931, 4},          {0x80404, 1280}, {0x80406, 720}, {0x80408, 2},
                                       {0x8040A, 3},          {0x8040C, 1370}, {0x8040E, 460}, {0x80412, 98},
                                       {0x80410, 77},         {0x8041A, 548},  {0x8041E, 0},   {0x4001D, 0xAABB04DD}};
    EXPECT_EQ(writes, expected);
    // Offset 0x2A in a link's block is word 42. The same register serves each stream, so this
    // checks that the word was filed under stream 1.
    EXPECT_EQ(senders.Word(1, 1, 42), 0xE0810203u);
    EXPECT_EQ(board.Slept(), 5ms + 10ms + 10ms) << "the reset, and one poll of each link";

    const ZYL4IpTransmitParams read = Params(1);
    EXPECT_EQ(read.remoteIp, params.remoteIp);
    EXPECT_EQ(read.localPort, params.localPort);
    EXPECT_EQ(read.remotePort, params.remotePort);
    EXPECT_EQ((Words{read.payloadType, read.ssrc, read.videoFormat}), (Words{98, 77, 4}));
}

TEST_F(TransmitTest, CutsLinesIntoPackets) {
    network.AddSecondLink();
    // A 1920-pixel line takes 4800 bytes as 3 * 1370 + 690, or 7200 bytes at sampling 1 or 2 as 5
    // * 1365 + 375. Sampling 6 gives the same words as 0. Interlaced formats count the lines of
    // one field, so 1080 becomes 540 and 486 becomes 243. Format 0 has no width and must give zero
    // packets.
    const struct {
        uint32_t format, sampling;
        Words words;  // pixels, lines, sampling, packets, payload, last payload, pixels per packet, interlaced
    } cases[] = {
        {24, 0, {1920, 1080, 2, 4, 1370, 690, 548, 0}}, {24, 6, {1920, 1080, 2, 4, 1370, 690, 548, 0}},
        {24, 1, {1920, 1080, 1, 6, 1365, 375, 182, 0}}, {2, 2, {1920, 540, 0, 6, 1365, 375, 182, 1}},
        {32, 0, {720, 243, 2, 2, 1370, 430, 548, 1}},   {0, 0, {0, 0, 2, 0, 0, 0, 0, 0}},
    };
    for (const auto& test : cases) {
        ROW_TRACE(test.format, test.sampling, test.words);
        ASSERT_TRUE(WriteFormat(3, test.format, test.sampling));
        EXPECT_EQ(Peek(0x80C00, {4, 6, 8, 10, 12, 14, 26, 30}), test.words) << test.format << ' ' << test.sampling;
    }
}

TEST_F(TransmitTest, ClassifiesEveryFormat) {
    network.AddSecondLink();
    // Keeps the wait for the sender out of a loop over all formats.
    senders.SetPollsToStop(0);
    const std::set<uint32_t> interlaced{1, 2, 3, 32, 33};
    const std::set<uint32_t> segmented{6,  7,  15, 16, 27, 28,  29,  30,  36,  37,  80,  81,  82,  86,  87,
                                       88, 94, 95, 98, 99, 200, 201, 202, 208, 209, 250, 251, 252, 258, 259};
    for (uint32_t format = 0; format <= kLastVideoFormat; ++format) {
        ASSERT_TRUE(WriteFormat(0, format));
        // The scan flag is 1 for interlaced and segmented formats alike. The sets are disjoint, so
        // the sum is 0 or 1.
        EXPECT_EQ(board.Peek(0x8001E), interlaced.count(format) + segmented.count(format)) << format;
        // Bit 15 tells the two apart: it is set for segmented formats alone. The shift also shows
        // that nothing above it is set.
        EXPECT_EQ(board.Peek(0x8540C) >> 15, segmented.count(format)) << format;
    }
}

TEST_F(TransmitTest, FormatWordMarksWideRastersAndLets4kSpillIntoTheRate) {
    ASSERT_TRUE(WriteFormat(0, 15));
    // 0xA700 is bit 15 for segmented, bit 13 for the wide raster and rate code 7, which is
    // 24000/1001.
    EXPECT_EQ(board.Peek(0x8540C) & 0xFF00, 0xA700u);
    ASSERT_TRUE(WriteFormat(0, 263));
    // The rate sits at bit 8 and the geometry at bit 4. Geometry 17 needs five bits: 0x200 with
    // 0x110 gives 0x310, so the rate field reads 3.
    EXPECT_EQ(board.Peek(0x8540C) & 0xFFF0, 0x0310u) << "rate 2, geometry 17";
    // The whole format number is kept here, while the shared register below has room for the low
    // byte: 263 - 256 = 7.
    EXPECT_EQ(board.Peek(0x43930), 263u);
    EXPECT_EQ(board.Peek(0x4001D), 7u);
}

TEST_F(TransmitTest, WritesAndReadsAudio) {
    ZYL4IpTransmitParams params = Params(6);
    EXPECT_EQ(params.remoteIp[0], "239.10.0.7");
    params.audioSystem = ZYL4_AUDIOSYSTEM_4;
    params.audioFirstChannel = 5;
    params.ssrc = 9;
    // The source word packs the audio system, the first channel and the channel count less one.
    // Zero channels therefore wrap to 0xFF. The third value in each list is the payload size: 48
    // samples * 8 channels * 3 bytes = 1152, and 6 * 8 * 3 = 144.
    const struct {
        uint8_t channels;
        bool oneMs;
        uint32_t source;
        Words words;
    } cases[] = {
        {8, true, 0x03050007, {48, 8, 1152, 2, 97, 9}},
        {8, false, 0x03050007, {6, 8, 144, 2, 97, 9}},
        {0, true, 0x030500FF, {48, 0, 0, 2, 97, 9}},
    };
    for (const auto& test : cases) {
        ROW_TRACE(test.channels, test.oneMs, test.source, test.words);
        params.audioChannels = test.channels;
        params.audioPacketTime1ms = test.oneMs;
        ASSERT_TRUE(setup.WriteTransmitParams(6, params));
        // The reset pulse belongs to video streams; an audio write must not touch that register.
        EXPECT_EQ(ValuesWrittenTo(0x40003), Words{});
        EXPECT_EQ(board.Peek(0x8C008), test.source);
        EXPECT_EQ(Peek(0x88800, {4, 6, 8, 10, 12, 14}), test.words);

        const ZYL4IpTransmitParams read = Params(6);
        // Reading adds one to the stored count within eight bits, so 0xFF comes back as 0
        // channels.
        EXPECT_EQ((Words{read.audioSystem, read.audioFirstChannel, read.audioChannels, read.audioPacketTime1ms}),
                  (Words{3, 5, test.channels, test.oneMs}));
    }
    EXPECT_EQ(senders.Word(0, 6, 33), 0x5E0A0007u);
}

// Each word holds a different value in each field and a set bit outside them. The header comes from the last link.
TEST_F(TransmitTest, ReadsEachFieldFromItsOwnBits) {
    network.AddSecondLink();
    // A decoy: if link 0's header were used, both fields would read 0x11.
    senders.Word(0, 5, 36) = 0x1111;
    senders.Word(1, 5, 36) = 0xFFFF2A05;
    // The third byte, 0x0C, belongs to no field that is read here, and the last one, 0x0D, comes
    // back as 14 channels.
    board.Poke(0x8C004, 0x0A0B0C0D);
    // Stream 5 is bit 1 in each half. The low half has just that bit set and the high half has
    // just that bit clear, so a wrong bit or half flips a result.
    board.Poke(0x85401, 0xFFFD0002);
    ZYL4IpTransmitParams params;
    ASSERT_TRUE(setup.ReadTransmitParams(5, params));
    EXPECT_EQ((Words{params.ipHeaderByte, params.ttl}), (Words{0x2A, 0x05})) << "header";
    EXPECT_EQ((Words{params.audioSystem, params.audioFirstChannel, params.audioChannels}), (Words{0x0A, 0x0B, 0x0E}))
        << "audio source";
    bool on[2]{};
    ASSERT_TRUE(setup.QueryTransmitEnables(5, on[0], on[1]));
    EXPECT_TRUE(on[0] && !on[1]) << "enables";
}

TEST_F(TransmitTest, WritesAndReadsAncillaryData) {
    ZYL4IpTransmitParams params = Params(9);
    EXPECT_EQ(params.payloadType, 100);
    params.payloadType = 101;
    params.ssrc = 0xCAFE;
    ASSERT_TRUE(setup.WriteTransmitParams(9, params));
    EXPECT_EQ(senders.Word(0, 9, 33), 0x5E0A000Au);
    EXPECT_EQ(Peek(0x85400, {0x15, 0x11}), (Words{101, 0xCAFE}));

    Words inserter;
    for (const auto& write : board.Writes()) {
        // Picks the writes within one window of 64 registers, in the order they were made; the
        // payload type and the ssrc must arrive here as well as in the stream's own block.
        if (write.reg >= 4672 && write.reg < 4736) inserter.push_back(write.value);
    }
    EXPECT_EQ(inserter, (Words{5, 101, 0xCAFE}));
    EXPECT_EQ(Params(9).ssrc, 0xCAFEu);
}

TEST_F(TransmitTest, UnicastGoesToTheHostOrItsGateway) {
    network.AddSecondLink();
    // Mixed-case digits check that the address text is read without regard to case.
    controller.AddHost("192.168.2.77", "02:1a:2B:3c:4d:5e");
    controller.AddHost("192.168.3.1", "0A:0B:0C:0D:0E:0F");

    // This host is on link 0's own network, so it is looked up directly.
    ASSERT_TRUE(WriteDestination(0, "192.168.2.77", 2));
    EXPECT_EQ((Words{senders.Word(0, 2, 34), senders.Word(0, 2, 33)}), (Words{0x021A, 0x2B3C4D5E}));

    // Seen from link 1 the same host is on another network, so the lookup asks for the gateway.
    // The MAC words are the gateway's, while word 42 still holds the real destination.
    ASSERT_TRUE(WriteDestination(1, "192.168.2.77", 5));
    EXPECT_EQ(controller.Commands().back(), "cmd=3,ipaddr=192.168.3.1,port=1,stream=5");
    EXPECT_EQ((Words{senders.Word(1, 5, 34), senders.Word(1, 5, 33), senders.Word(1, 5, 42)}),
              (Words{0x0A0B, 0x0C0D0E0F, 0xC0A8024D}));

    board.Poke(0x40020, 0);
    ASSERT_TRUE(WriteDestination(0, "240.0.0.1", 2));
    EXPECT_EQ((Words{senders.Word(0, 2, 34), senders.Word(0, 2, 33)}), (Words{0, 0})) << "no mailbox";
}

TEST_F(TransmitTest, UnresolvedDestinationSwitchesTheStreamOffAndFails) {
    network.AddSecondLink();
    // The gateway is known, yet it must not stand in for a host on the link's own network or for
    // text that is no address.
    controller.AddHost("192.168.2.1", "02:00:00:00:00:01");
    for (const char* destination : {"192.168.2.77", "no address"}) {
        SCOPED_TRACE(destination);
        // The failure switches the stream off, so it has to be enabled again in each round.
        ASSERT_TRUE(setup.ApplyTransmitEnables(0, true, true));
        // Clears the width, so that the 1280 found later must come from this call.
        board.Poke(0x80004, 0);
        EXPECT_FALSE(WriteDestination(0, destination));
        EXPECT_EQ(setup.LastError(), 12u);
        // Bit 0 is cleared in both halves, although just link 0 failed; streams 1 to 3 stay on.
        EXPECT_EQ(board.Peek(0x85400), 0x000E000Eu);
        EXPECT_EQ(Peek(0x80000, {0, 4}), (Words{0, 1280})) << "stopped, and the stream's words still written";
        EXPECT_EQ(ValuesWrittenTo(0x84021), Words{});
        EXPECT_EQ(ValuesWrittenTo(0x84C21), Words{0x5E0B0001});
        // The document is replaced by one without a media section, so receivers are not pointed at
        // a stopped stream.
        EXPECT_EQ(controller.Files().at("txvideo1.sdp").find("m="), std::string::npos);
    }
}

TEST_F(TransmitTest, AStreamGoesOutOnlyWithTheAddressThatTheControllerSent) {
    network.AddSecondLink();
    for (const auto& test : kMacTexts) {
        SCOPED_TRACE(test.name);
        controller.AddHost("192.168.2.77", test.text);
        ASSERT_TRUE(setup.ApplyTransmitEnables(0, true, true));
        EXPECT_EQ(WriteDestination(0, "192.168.2.77"), test.words.has_value());
        Words macWords = ValuesWrittenTo(0x84022);
        // Joins the upper and lower MAC words in that order. A refused text must leave the list
        // empty, which means neither half was written.
        std::ranges::copy(ValuesWrittenTo(0x84021), std::back_inserter(macWords));
        EXPECT_EQ(macWords, test.words.value_or(Words{}));
        if (test.words) continue;
        EXPECT_EQ(setup.LastError(), 12u);
        EXPECT_EQ(board.Peek(0x85400), 0x000E000Eu) << "off on both links";
    }
}

TEST_F(TransmitTest, UnresolvedLinkThatIsNotInUseIsNoFailure) {
    // Link 1 is not configured yet, so its unresolved address does not fail the call.
    EXPECT_TRUE(WriteDestination(1, "10.1.1.1")) << "not configured";
    EXPECT_EQ(board.Peek(0x85400), 0xEu) << "but the stream is off until it is enabled again";

    network.AddSecondLink();
    // Both spellings mean that the link has no destination, so nothing is looked up.
    EXPECT_TRUE(WriteDestination(1, "0.0.0.0"));
    EXPECT_TRUE(WriteDestination(1, ""));
    EXPECT_EQ(Params(0).remoteIp[1], "0.0.0.0") << "and so it stays when written back";
    // The same address as in the first call now fails, because the link is configured and no host
    // answers.
    EXPECT_FALSE(WriteDestination(1, "10.1.1.1"));
}

TEST_F(TransmitTest, AppliesEnables) {
    network.AddSecondLink();
    // Stream 0 starts on link 1 and stream 1 on link 0. The call must move the first and keep the
    // second, which leaves 0x3.
    board.Poke(0x85400, 0x00010002);
    ASSERT_TRUE(setup.ApplyTransmitEnables(0, true, false));
    EXPECT_EQ(board.Peek(0x85400), 0x3u);
    // The stream is stopped first and then started in two steps, 0x80 before 0x81.
    EXPECT_EQ(ValuesWrittenTo(0x80000), (Words{0, 0x80, 0x81}));
    // Word 32 is the sender's enable and word 38 its source address, 192.168.2.10. On the link
    // that is off both are cleared.
    EXPECT_EQ((Words{senders.Word(0, 0, 0), senders.Word(0, 0, 32), senders.Word(0, 0, 38)}),
              (Words{2, 1, 0xC0A8020A}));
    EXPECT_EQ((Words{senders.Word(1, 0, 0), senders.Word(1, 0, 32), senders.Word(1, 0, 38)}), (Words{2, 0, 0}));

    ASSERT_TRUE(setup.ApplyTransmitEnables(7, false, true));
    ASSERT_TRUE(setup.ApplyTransmitEnables(10, true, true));
    // Audio uses bits 0 to 3 and ancillary data bits 4 to 7 of each half. Stream 7 is 0x08 and
    // stream 10 is 0x40, so link 1 holds 0x48 and link 0 holds 0x40.
    EXPECT_EQ(board.Peek(0x85401), 0x00480040u);
    EXPECT_EQ(senders.Word(1, 7, 38), 0xC0A8030Au);
    EXPECT_EQ(ValuesWrittenTo(0), Words{}) << "ancillary data has no run word";
    bool on[2]{};
    ASSERT_TRUE(setup.QueryTransmitEnables(7, on[0], on[1]));
    EXPECT_TRUE(!on[0] && on[1]);

    ASSERT_TRUE(setup.ApplyTransmitEnables(7, false, false));
    EXPECT_EQ(board.Peek(0x85401), 0x00400040u);
    // The first three values are from enabling stream 7; disabling it adds a single 0 and no
    // restart.
    EXPECT_EQ(ValuesWrittenTo(0x88C00), (Words{0, 0x80, 0x81, 0}));
}

TEST_F(TransmitTest, StreamRunsEvenIfItsDocumentIsRefused) {
    controller.AnswerNext("status=FAIL,x,error=full");
    EXPECT_TRUE(setup.ApplyTransmitEnables(0, true, false));
    // The call reports success, yet the error of the refused document stays readable.
    EXPECT_EQ(setup.LastError(), 26u);
    EXPECT_EQ(board.Peek(0x80000), 0x81u);
}

TEST_F(TransmitTest, RefusesLinksThatAreNotConfigured) {
    EXPECT_FALSE(setup.ApplyTransmitEnables(0, true, true));
    EXPECT_EQ(setup.LastError(), 10u);
    // With this value the same call gives error 9 instead of 10, so this condition is tested ahead
    // of the links.
    board.Poke(0x4001A, 0x40000000);
    EXPECT_FALSE(setup.ApplyTransmitEnables(0, true, true));
    EXPECT_EQ(setup.LastError(), 9u);
    CZYL4IpStreamSetup fresh(&card);
    EXPECT_FALSE(fresh.WriteTransmitParams(0, {}));
    EXPECT_EQ(fresh.LastError(), 9u);
    // A refusal has to come before the first write, or the stream would be left half set up.
    EXPECT_EQ(board.Writes(), sim::RegisterWrites{});
}

TEST_F(TransmitTest, RefusesStreamsWithoutHardware) {
    ZYL4IpTransmitParams params;
    bool on = false;
    for (const uint32_t stream : {12u, 13u, 0xFFFFFFFFu}) {
        ROW_TRACE(stream);
        EXPECT_FALSE(setup.QueryTransmitEnables(stream, on, on));
        EXPECT_FALSE(setup.ReadTransmitParams(stream, params));
        EXPECT_FALSE(setup.WriteTransmitParams(stream, params));
    }
    EXPECT_FALSE(setup.ApplyTransmitEnables(13, true, false));
    EXPECT_EQ(setup.LastError(), 1u);
    // The stream number is checked before any register access, reads included.
    EXPECT_EQ(board.Requests().size(), 0u);

    // Stream 12 is accepted here, but the call just publishes the 4K document; the registers below
    // must stay as they were.
    EXPECT_TRUE(setup.ApplyTransmitEnables(12, true, false));
    EXPECT_TRUE(controller.Files().contains("txvideo4K.sdp"));
    for (const uint32_t reg : {0x84800, 0x85000, 0x85400, 0x85401, 0x88000}) EXPECT_EQ(ValuesWrittenTo(reg), Words{});
}

TEST_F(TransmitTest, GivesUpOnALinkThatDoesNotStop) {
    senders.SetPollsToStop(sim::LinkSenders::kForEver);
    EXPECT_FALSE(setup.ApplyTransmitEnables(0, true, false));
    EXPECT_EQ(setup.LastError(), 7u);
    EXPECT_GT(board.Slept(), 0ms);
    // The wait is bounded: about one second, with room for one more poll.
    EXPECT_LE(board.Slept(), 1010ms);
    // The stop request is the last write, so a sender that is still running is not reprogrammed.
    EXPECT_EQ(board.Writes().back(), (sim::RegisterWrite{0x84000, 0}));
}

TEST_F(TransmitTest, SetsUhdModeWhileTheControllerRuns) {
    // Just bit 0 is the mode. The other bits are preset to show that they are kept.
    board.Poke(0x85407, 0xF0);
    EXPECT_TRUE(setup.SetUhdMode(true));
    EXPECT_TRUE(setup.SetUhdMode(false));
    // With this register at zero the controller counts as not running, and the refused call adds
    // no third write.
    board.Poke(0x40005, 0);
    EXPECT_FALSE(setup.SetUhdMode(true));
    EXPECT_EQ(setup.LastError(), 7u);
    EXPECT_EQ(ValuesWrittenTo(0x85407), (Words{0xF1, 0xF0}));
}

TEST_F(TransmitTest, ParametersStopAtTheFirstFailedAccess) {
    network.AddSecondLink();
    senders.SetPollsToStop(0);
    for (const uint32_t stream : {1, 5, 9}) {
        SCOPED_TRACE(stream);
        // Read before any failure is armed, so the write under test starts from valid values.
        ZYL4IpTransmitParams params = Params(stream);
        ExpectStopsAtEachFailure([&](auto& tested) { return tested.WriteTransmitParams(stream, params); });
        ExpectStopsAtEachFailure([&](auto& tested) { return tested.ReadTransmitParams(stream, params); });
    }
}

TEST(Transmit, FailedAccessesElsewhereAreReportedAndNotWrittenBack) {
    const auto enable = [](IpRig& rig) { return rig.setup.ApplyTransmitEnables(0, true, false); };
    const auto uhd = [](IpRig& rig) { return rig.setup.SetUhdMode(true); };
    // The unused link goes through ARP, and then through switching the stream off.
    const auto rewrite = [](IpRig& rig) { return rig.setup.WriteTransmitParams(0, rig.Params(0)); };
    // Zero in a column means that no access of that kind fails.
    const struct {
        bool (*call)(IpRig&);
        uint32_t unreadable, unwritable;
    } cases[] = {
        {enable, 0x4001A, 0},  {enable, 0x40014, 0},  {enable, 0x84C01, 0},  {enable, 0x85400, 0},
        {enable, 0, 0x84020},  {enable, 0, 0x85400},  {enable, 0, 0x80000},  {uhd, 0x85407, 0},
        {rewrite, 0x40019, 0}, {rewrite, 0x40020, 0}, {rewrite, 0x85400, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << test.unreadable << ' ' << test.unwritable);
        // A fresh rig for each case keeps an armed failure from reaching the next one.
        IpRig rig;
        if (test.unreadable != 0) rig.board.FailRead(test.unreadable);
        if (test.unwritable != 0) rig.board.FailWrite(test.unwritable);
        EXPECT_FALSE(test.call(rig));
        EXPECT_EQ(rig.setup.LastError(), 7u);
        // A register that could not be read must not be written back, since its other bits would
        // be lost. Cases with a failing write look at register 0 here.
        EXPECT_EQ(rig.ValuesWrittenTo(test.unreadable), Words{});
    }
}

}  // namespace
