/*
 * Pins the exact text of the session documents built for video, audio, ancillary and 4K streams.
 * Tests set registers, sender words or transmit parameters, then publish in one of two ways:
 * ApplyTransmitEnables leaves a file at the simulated controller, while PublishStreamSdp also
 * builds the text that SdpText() returns. The text is built from the hardware state at the time of
 * the call, so a test must poke first and publish afterwards.
 */
#include <set>
#include <sstream>

#include "tests/ipconfig/ip_rig.h"
#include "tests/support/row_trace.h"

namespace {

// The origin line carries link 0's number and source address. A document for link 1 alone has a
// different origin, so the ancillary test spells out its own header.
const std::string kSession = "v=0\n"
                             "o=- 1234 0 IN IP4 192.168.2.10\n"
                             "s=QOR TeskIP 2110\n"
                             "t=0 0\n";

const std::string kClockLines = "a=ts-refclk:ptp=IEEE1588-2008:02-00-00-FF-FE-00-00-01\n"
                                "a=mediaclk:direct=0\n";

class SdpTest : public IpTest {
protected:
    // The second link is there from the start, so documents for link 1 and for both links can be
    // published without further setup.
    SdpTest() { network.AddSecondLink(); }

    void SetFormat(uint32_t format) {
        // Starting from the parameters read back keeps the destination and payload type, so just
        // the format changes.
        ZYL4IpTransmitParams params = Params(0);
        params.videoFormat = static_cast<ZYL4VideoFormatCode>(format);
        // A fatal assertion in a helper leaves the helper, not the test that called it.
        ASSERT_TRUE(setup.WriteTransmitParams(0, params));
    }

    // The lines of a stream's document on link 0 that begin with the prefix, without it.
    Texts Lines(uint32_t stream, const std::string& prefix) {
        // The last argument is false, so the text is built but no file is sent. The check is
        // non-fatal because ASSERT macros need a function that returns void.
        EXPECT_TRUE(setup.PublishStreamSdp(true, false, stream, false));
        Texts lines;
        std::istringstream document(setup.SdpText());
        for (std::string line; std::getline(document, line);) {
            if (line.starts_with(prefix)) lines.push_back(line.substr(prefix.size()));
        }
        return lines;
    }
};

TEST_F(SdpTest, VideoOnOneLink) {
    SetFormat(24);
    // Enabling a stream publishes its document too, so no separate publish call is needed.
    ASSERT_TRUE(setup.ApplyTransmitEnables(0, true, false));
    // A single link gives no group line and the fixed name VID. The fmtp line keeps a blank after
    // its last semicolon, because a progressive format adds no scan word there.
    EXPECT_EQ(controller.Files().at("txvideo1.sdp"),
              kSession +
                  "m=video 20000 RTP/AVP 96\n"
                  "c=IN IP4 239.10.0.1/64\n"
                  "a=source-filter: incl IN IP4 239.10.0.1 192.168.2.10\n"
                  "a=rtpmap:96 raw/90000\n"
                  "a=fmtp:96 sampling=YCbCr-4:2:2; width=1920; height=1080; exactframerate=60000/1001; depth=10; "
                  "TCS=SDR; colorimetry=BT709; PM=2110GPM; SSN=ST2110-20:2017; TP=2110TPN; \n" +
                  kClockLines + "a=mid:VID\n\n");
}

TEST_F(SdpTest, AudioOnBothLinks) {
    // The register holds the channel count less one, so 7 gives the 8 channels in "L24/48000/8".
    board.Poke(0x8C004, 7);
    ASSERT_TRUE(setup.ApplyTransmitEnables(5, true, true));
    // Both media sections share these lines, since the links differ just in their addresses.
    const std::string format = "a=rtpmap:97 L24/48000/8\n"
                               "a=fmtp:97 channel-order=SMPTE2110.(SGRP,SGRP)\n"
                               "a=ptime:1.000\n";
    // Audio starts at stream 4, so stream 5 is the second audio file. The group line refers to the
    // mid values 1 and 2 that close the two sections.
    EXPECT_EQ(controller.Files().at("txaudio2.sdp"), kSession +
                                                         "a=group:DUP 1 2\n\n"
                                                         "m=audio 20005 RTP/AVP 97\n"
                                                         "c=IN IP4 239.10.0.6/64\n"
                                                         "a=source-filter: incl IN IP4 239.10.0.6 192.168.2.10\n" +
                                                         format + kClockLines +
                                                         "a=mid:1\n\n"
                                                         "m=audio 20005 RTP/AVP 97\n"
                                                         "c=IN IP4 239.11.0.6/64\n"
                                                         "a=source-filter: incl IN IP4 239.11.0.6 192.168.3.10\n" +
                                                         format + kClockLines + "a=mid:2\n\n");
}

TEST_F(SdpTest, UnicastAncillaryDataOnTheSecondLink) {
    board.Poke(0x42025, 9);
    // The top bit is set so that a signed conversion would show up as a negative number; the
    // origin line must read 2147483648.
    board.Poke(0x42026, 0x80000000);
    senders.Word(1, 11, 42) = 0x0A000005;
    senders.Word(1, 11, 47) = 5004;
    ASSERT_TRUE(setup.ApplyTransmitEnables(11, false, true));
    EXPECT_EQ(controller.Files().at("txanc4.sdp"), "v=0\n"
                                                   "o=- 2147483648 0 IN IP4 192.168.3.10\n"
                                                   "s=QOR TeskIP 2110\n"
                                                   "t=0 0\n"
                                                   "m=video 5004 RTP/AVP 100\n"
                                                   "c=IN IP4 10.0.0.5/64\n"
                                                   "a=source-filter: incl IN IP4 10.0.0.5 192.168.3.10\n"
                                                   "a=rtpmap:100 smpte291/90000\n" +
                                                       kClockLines + "a=mid:VID\n\n");
}

TEST_F(SdpTest, SessionLinesAloneWithoutALinkOrAStream) {
    board.Poke(0x40015, board.Peek(0x40014));
    // With no link the file still appears under the stream's name, and stream 13 gets the bare
    // name "tx". The third call sends nothing, which the comparison of the whole file map proves.
    ASSERT_TRUE(setup.PublishStreamSdp(false, false, 3, true));
    ASSERT_TRUE(setup.PublishStreamSdp(true, true, 13, true));
    ASSERT_TRUE(setup.PublishStreamSdp(true, true, 0, false));
    EXPECT_EQ(controller.Files(), (std::map<std::string, std::string>{{"txvideo4.sdp", kSession}, {"tx", kSession}}));
}

TEST_F(SdpTest, DescribesRasterRateAndScan) {
    // The scan text for segmented formats has no closing semicolon, unlike the one for interlaced
    // formats. Format 0 must still give a complete line, with zero sizes and the rate "00".
    const struct {
        uint32_t format;
        std::string picture, colorimetry, scan;
    } cases[] = {
        {1, "width=1920; height=1080; exactframerate=25", "BT709", "interlace; "},
        {6, "width=1920; height=1080; exactframerate=24000/1001", "BT709", "interlace segmented"},
        {32, "width=720; height=486; exactframerate=30000/1001", "BT601", "interlace; "},
        {34, "width=720; height=486; exactframerate=24000/1001", "BT601", ""},
        {0, "width=0; height=0; exactframerate=00", "BT709", ""},
    };
    for (const auto& test : cases) {
        ROW_TRACE(test.format, test.picture, test.colorimetry, test.scan);
        SetFormat(test.format);
        EXPECT_EQ(Lines(0, "a=fmtp:96 sampling=YCbCr-4:2:2; "),
                  Texts{test.picture + "; depth=10; TCS=SDR; colorimetry=" + test.colorimetry +
                        "; PM=2110GPM; SSN=ST2110-20:2017; TP=2110TPN; " + test.scan});
    }

    std::string rates;
    // Codes 0 and 15 have no rate and bracket the list as "00"; code 2, for example, is
    // 60000/1001.
    for (uint32_t code = 0; code <= 15; ++code) {
        rates += Concat(CZYL4IpStreamSetup::ExactFrameRateText(static_cast<ZYL4FrameRateCode>(code)), ' ');
    }
    EXPECT_EQ(rates,
              "00 60 60000/1001 30 30000/1001 25 24 24000/1001 50 48 48000/1001 120 120000/1001 15 15000/1001 00 ");
}

// The card keeps the low byte of a format, so only those formats can be described.
TEST_F(SdpTest, NamesTheScanAndColorimetryOfEveryFormat) {
    const std::set<uint32_t> interlaced{1, 2, 3, 32, 33};
    const std::set<uint32_t> segmented{6,  7,  15, 16, 27, 28, 29,  30,  36,  37,  80,  81,  82,  86,
                                       87, 88, 94, 95, 98, 99, 200, 201, 202, 208, 209, 250, 251, 252};
    for (uint32_t format = 0; format <= 0xFF; ++format) {
        // Stream 0 owns the lowest byte of this register, so poking it selects the format without
        // a full parameter write.
        board.Poke(0x4001D, format);
        const Texts lines = Lines(0, "a=fmtp:96 ");
        // Fatal, because the checks below index the first line.
        ASSERT_EQ(lines.size(), 1u) << format;
        const char* scan = interlaced.contains(format)  ? "interlace; "
                           : segmented.contains(format) ? "interlace segmented"
                                                        : "";
        // For a progressive format the suffix ends right after "TP=2110TPN; ", so a stray scan
        // word fails the check.
        EXPECT_TRUE(lines[0].ends_with(std::string("TP=2110TPN; ") + scan)) << format << ": " << lines[0];
        // Colorimetry depends on the raster and not on the scan: this range holds interlaced,
        // segmented and progressive formats alike.
        const bool sd = format >= 32 && format <= 37;
        EXPECT_TRUE(lines[0].find(sd ? "colorimetry=BT601;" : "colorimetry=BT709;") != std::string::npos) << format;
    }
}

TEST_F(SdpTest, DescribesAudioChannelsAndPacketTime) {
    // Each full group of four channels becomes one SGRP, so 12 gives three. Three channels get the
    // two groups that 8 channels get.
    const std::pair<uint32_t, std::string> cases[] = {
        {2, "ST)"}, {3, "SGRP,SGRP)"}, {4, "SGRP)"}, {12, "SGRP,SGRP,SGRP)"}, {16, "SGRP,SGRP,SGRP,SGRP)"}};
    for (const auto& [channels, groups] : cases) {
        ROW_TRACE(channels, groups);
        board.Poke(0x8C000, channels - 1);
        EXPECT_EQ(Lines(4, "a=fmtp:97 channel-order=SMPTE2110.("), Texts{groups});
    }
    // Six samples per packet at 48 kHz last 6 / 48 = 0.125 ms.
    board.Poke(0x88004, 6);
    EXPECT_EQ(Lines(4, "a=ptime:"), Texts{"0.125"});
}

TEST_F(SdpTest, GroupsFourVideoStreamsAs4k) {
    // The low half enables streams on link 0, the high half on link 1. Bits 0 and 1 are set for
    // link 0 and bits 1 and 2 for link 1. Link 1 wins where it is enabled, so streams 1 and 2 show
    // 239.11 addresses, while streams 0 and 3 show 239.10.
    board.Poke(0x85400, 0x00060003);
    ASSERT_TRUE(setup.PublishStreamSdp(false, true, 12, false));
    EXPECT_TRUE(setup.SdpText().starts_with(kSession + "a=group:MULTI-2SI 1 2 3 4 \n\nm=video 20000 "));
    EXPECT_TRUE(setup.SdpText().ends_with(kClockLines + "a=mid:4\n\n"));
    EXPECT_EQ(Lines(12, "c=IN IP4 239."), (Texts{"10.0.1/64", "11.0.2/64", "11.0.3/64", "10.0.4/64"}));

    // Setting this register to 1 swaps the two halves of the picture: the streams are listed as 3,
    // 4, 1, 2 while the mid values still count from 1 to 4.
    board.Poke(10522, 1);
    EXPECT_EQ(Lines(12, "c=IN IP4 239."), (Texts{"11.0.3/64", "10.0.4/64", "10.0.1/64", "11.0.2/64"}));
    EXPECT_EQ(Lines(12, "a=mid:"), (Texts{"1", "2", "3", "4"}));
}

TEST_F(SdpTest, NoDocumentIsMadeFromFailedReads) {
    // One stream of each kind: video, audio, ancillary and 4K.
    for (const uint32_t stream : {0, 4, 8, 12}) {
        ExpectStopsAtEachFailure([&](auto& tested) { return tested.PublishStreamSdp(true, true, stream, false); });
    }
    // This publish does ask for a file, so the empty command list shows that a failed read stops
    // it before the controller is contacted.
    board.FailRead(0x80004);
    EXPECT_FALSE(setup.PublishStreamSdp(true, false, 0, true));
    EXPECT_EQ(controller.Commands(), Texts{});
}

}  // namespace
