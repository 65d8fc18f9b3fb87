/*
 * These tests turn a list of ancillary packets into the bytes of two field buffers, as RTP or as
 * DAP packets, and read such bytes back into a list. The fixture holds the list and the buffers;
 * Allocate must size the buffers before a fill, and Read replaces the list with what it finds.
 * Expected bytes are written out by hand, so a mistake shared by writer and reader still shows.
 * The last tests give the readers cut, contradictory and randomly damaged input, and check both
 * the status and the packets that remain.
 */
#include <gtest/gtest.h>

#include "anc/list/packet_list.h"
#include "anc/types/atc.h"
#include "anc/types/line21.h"
#include "anc/types/vitc.h"
#include "tests/anc/packets.h"
#include "tests/support/guarded_buffer.h"
#include "tests/support/mutator.h"
#include "tests/support/row_trace.h"

namespace {

// Nine words and a zero that pads them to an even count, 40 bytes in all. The header takes five
// words and the caption four, so the first word ends in 0x24, 36 bytes, and the fourth in 0x10, 16
// bytes. The fifth word begins with the packet count; the two bits after it tell field 1 (0x018)
// from field 2 (0x01C).
const Words32 kField1Rtp = {0x80800024, 0, 0, 0x10, 0x01800000, 0x009FFD80, 0x5850280D, 0x8C6512CA, 0xC8000000, 0};
const Words32 kField2Rtp = {0x80800024, 0, 0, 0x10, 0x01C00000, 0x23CFFE81, 0x90501411, 0x85819204, 0x05F20000, 0};
const Bytes kCaptionDap = {0xFF, 0xA0, 0x09, 0x61, 0x02, 0x03, 0x8C, 0x94, 0x2C, 0xB2};

// The element type is deduced from a part that has a type, such as kCaptionDap or Bytes(5); the
// other parts may then be bare braces.
template <class Element>
std::vector<Element> Joined(std::initializer_list<std::vector<Element>> parts) {
    std::vector<Element> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

class AncBuffers : public testing::Test {
protected:
    // The buffers start dirty.
    void Allocate(size_t field1Bytes, size_t field2Bytes) {
        // With zeros here, a fill that forgot to clear the rest of a buffer would pass unnoticed.
        bytes1.assign(field1Bytes, 0xEE);
        bytes2.assign(field2Bytes, 0xEE);
        // The buffers refer to the vectors' memory, so they are attached after assign, which may
        // move it.
        field1.Attach(bytes1.data(), field1Bytes);
        field2.Attach(bytes2.data(), field2Bytes);
    }

    // In a buffer that ends at a guard page.
    QORStatus Read(const Bytes& bytes) {
        const GuardedBuffer guarded(bytes);
        // The empty second buffer stands for no field 2. The guarded copy is gone when this
        // returns, so the list must own what it read.
        return QORAncillaryList::ReplaceFromDeviceAncBuffers(Borrow(guarded), {}, list);
    }

    QORAncillaryList list;
    Bytes bytes1, bytes2;
    ZYL4HostBuffer field1, field2;
    // Not 0, so that an expected size of 0 proves that the call wrote it.
    uint32_t size1 = 99, size2 = 99;
};

TEST_F(AncBuffers, InterlacedRtpGoesOutAndComesBack) {
    list.AddAncillaryData(VpidSample());
    list.AddAncillaryData(RawPacket(Ramp(9), 21));
    list.AddAncillaryData(Cea608Sample());
    ASSERT_EQ(list.MeasureRTPTransmitData(size1, size2, false, 560), QOR_STATUS_SUCCESS);
    EXPECT_EQ(std::pair(size1, size2), std::pair(40u, 40u));

    // Three bytes more than needed, which the fill must zero.
    Allocate(43, 40);
    ASSERT_EQ(list.FillRTPTransmitBuffers(field1, field2, false, 560), QOR_STATUS_SUCCESS);
    EXPECT_EQ(bytes1, Joined({BigEndianBytes(kField1Rtp), Bytes(3)}));
    EXPECT_EQ(BigEndianWords(bytes2), kField2Rtp);

    // The last byte of the second header word, the RTP timestamp. It comes back as FRx0000002A on
    // field 2's packet alone.
    bytes2[7] = 0x2A;
    ASSERT_EQ(QORAncillaryList::ReplaceFromDeviceAncBuffers(field1, field2, list), QOR_STATUS_SUCCESS);
    EXPECT_EQ(Concat(list),
              "2 pkts:\nPkt001: [Dig|A|DS1|Y|L9|VANC|x61x02|CSB2|DC=3|RTP|SMPTE-334 SD CEA-608 CC]: 8C942C\n"
              "Pkt002: [Dig|B|DS2|Y|L572|HANC|x41x01|CSF2|DC=4|FRx0000002A|RTP|SMPTE-352M Payload ID]: 85062001");
    EXPECT_EQ(list.PacketAt(0)->GetPacketKind(), 5u);
}

TEST_F(AncBuffers, AnEmptyFieldGetsAHeaderUnlessTheVideoIsProgressive) {
    list.AddAncillaryData(VpidSample());
    // The padding word may be missing: 36 bytes hold the nine words, and 20 hold a bare header.
    Allocate(36, 20);
    ASSERT_EQ(list.FillRTPTransmitBuffers(field1, field2, false, 573), QOR_STATUS_SUCCESS);
    EXPECT_EQ(BigEndianWords(bytes2), (Words32{0x80800014, 0, 0, 0, 0x00C00000}));

    ASSERT_EQ(list.FillRTPTransmitBuffers(field1, field2, true, 560), QOR_STATUS_SUCCESS);
    EXPECT_EQ(BigEndianWords(bytes1)[4], 0x01000000u);
    EXPECT_EQ(bytes2, Bytes(20));

    // One byte short of the nine words.
    Allocate(35, 0);
    EXPECT_EQ(list.FillRTPTransmitBuffers(field1, field2, true, 0), QOR_STATUS_FAIL);
    // Two packets but only one count.
    EXPECT_EQ(QORAncillaryList::WriteRTPPackets(field1, size1, {{}, {}}, {0}, false, true), QOR_STATUS_BAD_PARAM);
}

TEST_F(AncBuffers, SeparateRtpPacketsStartOnEvenWordsAndOnlyTheLastIsMarked) {
    for (int i = 0; i < 2; ++i) list.AddAncillaryData(Cea608Sample());
    ASSERT_EQ(list.MeasureRTPTransmitData(size1, size2, false, 560, false), QOR_STATUS_SUCCESS);
    EXPECT_EQ(std::pair(size1, size2), std::pair(80u, 0u));

    Allocate(80, 0);
    ASSERT_EQ(list.FillRTPTransmitBuffers(field1, field2, false, 560, false), QOR_STATUS_SUCCESS);
    Words32 expected = Joined({kField1Rtp, kField1Rtp});
    // Only the last packet keeps the marker bit, 0x00800000.
    expected[0] = 0x80000024;
    EXPECT_EQ(BigEndianWords(bytes1), expected);
    // The argument chose separate packets for those calls and left the list's own setting alone.
    EXPECT_FALSE(list.UsesSeparateRTPPackets());
}

TEST_F(AncBuffers, RtpLeavesOutWhatItsHeaderCannotCount) {
    QORRTPPackets packets1, packets2;
    QORRTPAncCounts counts1, counts2;
    const auto build = [&] { return list.GetRTPPackets(packets1, packets2, counts1, counts2, true, 0); };

    for (int i = 0; i < 300; ++i) list.AddAncillaryData(Cea608Sample());
    ASSERT_EQ(build(), QOR_STATUS_SUCCESS);
    // The count has 8 bits. Size is not the limit here, since 255 captions of 4 words make only
    // 1020 words.
    EXPECT_EQ(counts1, Bytes{255});
    EXPECT_EQ(counts2, Bytes{0});

    // 199 packets of 82 words fit, and then a small one still does.
    list.Clear();
    for (int i = 0; i < 200; ++i) list.AddAncillaryData(Packet(0x50, 1, Ramp(255)));
    list.AddAncillaryData(Cea608Sample());
    ASSERT_EQ(build(), QOR_STATUS_SUCCESS);
    // The length field has 16 bits: 199 * 82 words are 65272 bytes, and one more such packet would
    // make 65600, above 65535. The caption's 16 bytes bring it to 65288. The packet's size below
    // leaves out the five header words.
    EXPECT_EQ(counts1, Bytes{200});
    EXPECT_EQ(packets1[0].size(), 199u * 82 + 4);

    // A data count of 256 does not fit its 8 bits, and the failure also discards the packets built
    // before it.
    list.AddAncillaryData(Packet(0x50, 1, Ramp(256)));
    EXPECT_EQ(build(), QOR_STATUS_RANGE);
    EXPECT_TRUE(packets1.empty());
}

TEST_F(AncBuffers, DapFillSortsSplitsAndZeroes) {
    list.AddAncillaryData(Packet(1, 2, {3}, 560));
    list.AddAncillaryData(Packet(4, 5, {6}, 559));
    list.AddAncillaryData(Cea608Sample());
    Allocate(23, 15);
    ASSERT_EQ(list.FillDapTransmitBuffers(false, 560, bytes1, bytes2), QOR_STATUS_SUCCESS);
    EXPECT_EQ(bytes1, Joined({kCaptionDap, {0xFF, 0xA4, 0x2F, 4, 5, 1, 6, 0x10}, Bytes(5)}));
    EXPECT_EQ(bytes2, Joined({{0xFF, 0xA4, 0x30, 1, 2, 1, 3, 0x07}, Bytes(7)}));

    // Field 1 needs 10 + 8 = 18 bytes. An empty buffer is passed over without an error, even for
    // field 2, which has a packet too.
    for (const auto& [size, status] :
         {std::pair{18, QOR_STATUS_SUCCESS}, {11, QOR_STATUS_FAIL}, {10, QOR_STATUS_FAIL}, {0, QOR_STATUS_SUCCESS}}) {
        Allocate(size, 0);
        EXPECT_EQ(list.FillDapTransmitBuffers(field1, field2, false, 560), status) << size;
    }
}

TEST_F(AncBuffers, DapMeasureIsWhatTheFillWrites) {
    list.AddAncillaryData(QORAncillaryData_Timecode_ATC());
    list.AddAncillaryData(QORAncillaryData_Cea608_Line21());
    ASSERT_EQ(list.MeasureDapTransmitData(false, 21, size1, size2), QOR_STATUS_SUCCESS);
    // The timecode has 16 data bytes, 16 + 7 = 23. The waveform's 720 samples exceed a packet's
    // 255 and are split into 255, 255 and 210: 720 + 3 * 7 = 741.
    EXPECT_EQ(std::pair(size1, size2), std::pair(23u, 741u));
}

TEST_F(AncBuffers, AField2WaveformIsJoinedDecodedAndWrittenBackIntoField2) {
    QORAncillaryData_Cea608_Line21 caption;
    caption.SetCharBytes(0x94, 0x2C);
    caption.SetLocationLineNumber(284);
    list.AddAncillaryData(caption);
    Allocate(741, 741);
    ASSERT_EQ(list.FillDapTransmitBuffers(field1, field2, false, 263), QOR_STATUS_SUCCESS);
    const Bytes sent = bytes2;

    ASSERT_EQ(Read(sent), QOR_STATUS_SUCCESS);
    ASSERT_EQ(list.GetPacketCount(), 1u);
    EXPECT_EQ(list.PacketAt(0)->GetPacketKind(), 6u);
    EXPECT_EQ(list.PacketAt(0)->GetDataCount(), 720u);
    EXPECT_TRUE(DetailsOf(*list.PacketAt(0)).ends_with("SDI\nValid:\t\tYes\nByte1=0x94 Byte2=0x2c (',')"));

    ASSERT_EQ(list.FillDapTransmitBuffers(field1, field2, false, 263), QOR_STATUS_SUCCESS);
    EXPECT_EQ(bytes1, Bytes(741));
    EXPECT_EQ(bytes2, sent);
}

TEST_F(AncBuffers, RawPacketsAreTypedByTheLineMapAndJoinOnlyInOnePlace) {
    // The closing 0 is not the sum, 0x11, and these raw packets are accepted all the same.
    const auto raw = [](uint8_t control, uint8_t line) { return Bytes{0xFF, control, line, 0, 0, 1, 0x10, 0}; };
    // The first two agree in control byte and line and become one packet of two bytes. The third
    // differs in one control bit and the fourth in its line, so both stay apart.
    ASSERT_EQ(Read(Joined({raw(0xE0, 14), raw(0xE0, 14), raw(0xC0, 14), raw(0xC0, 22)})), QOR_STATUS_SUCCESS);
    ASSERT_EQ(list.GetPacketCount(), 3u);
    EXPECT_EQ(list.PacketAt(0)->GetDataCount(), 2u);
    EXPECT_EQ(list.CountPacketsOfKind(QORAncillaryPacketKind_Generic), 2u);
    EXPECT_EQ(list.PacketAt(2)->GetPacketKind(), 6u);

    // A kind that the factory cannot make fails the buffer, but not the packets after it.
    QORAncillaryList::SetAnalogLineKind(22, QORAncillaryPacketKind{7});
    EXPECT_EQ(Read(Joined({raw(0xE0, 22), kCaptionDap, Bytes(7)})), QOR_STATUS_FAIL);
    EXPECT_EQ(list.GetPacketCount(), 1u);
}

TEST_F(AncBuffers, DapPacketsEndAtAnyOtherByte) {
    for (size_t tail = 0; tail <= 8; ++tail) {
        EXPECT_EQ(Read(Joined({kCaptionDap, Bytes(tail, 0x7E)})), QOR_STATUS_SUCCESS) << tail;
        // The second caption is cut after 1 to 9 of its 10 bytes; the first must survive the
        // error.
        EXPECT_EQ(Read(Joined({kCaptionDap, Slice(kCaptionDap, 0, tail + 1)})), QOR_STATUS_RANGE) << tail;
        EXPECT_EQ(list.GetPacketCount(), 1u);
    }
    EXPECT_EQ(list.AddReceivedDapPackets({}), QOR_STATUS_NULL);

    // An empty packet is dropped, and one without a location is on line 9.
    ASSERT_EQ(Read({0xFF, 0xA0, 9, 1, 2, 0, 3, 0xFF, 0x21, 5, 1, 2, 1, 3, 7}), QOR_STATUS_SUCCESS);
    // The control byte 0x21 lacks the bit 0x80, so its line byte, 5, is ignored.
    EXPECT_EQ(Concat(list), "1 pkts:\nPkt001: [Dig|A|DS1|Y|L9|UNKN|x01x02|CS07|DC=1|SDI]: 03");
}

TEST_F(AncBuffers, TheSearchForRtpPackets) {
    const Words32 packet = Slice(kField1Rtp, 0, 9);
    Words32 badChecksum = packet;
    // The caption's seven ten-bit words make 70 bits, so this last word holds only the end of the
    // checksum.
    badChecksum[8] = 0;
    const struct {
        Words32 words;
        QORStatus status;
        uint32_t count;
    } cases[] = {
        {Words32(64), QOR_STATUS_SUCCESS, 0},
        {Joined({Words32(3), packet, Words32(3), packet, packet}), QOR_STATUS_SUCCESS, 3},
        {Joined({packet, Words32(4), packet}), QOR_STATUS_SUCCESS, 1},
        {Joined({packet, Slice(packet, 0, 8)}), QOR_STATUS_BADBUFFERSIZE, 1},
        {Joined({packet, badChecksum, packet}), QOR_STATUS_SUCCESS, 1},
    };
    // Up to three zero words before a packet are skipped, and four end the search. A bad checksum
    // ends it too, without an error, so the good packet behind it is not reached.
    for (const auto& test : cases) {
        ROW_TRACE(test.words, test.status, test.count);
        EXPECT_EQ(Read(BigEndianBytes(test.words)), test.status);
        EXPECT_EQ(list.GetPacketCount(), test.count);
    }

    list.SetToleratesChecksumErrors(true);
    Read(BigEndianBytes(cases[4].words));
    EXPECT_EQ(list.GetPacketCount(), 3u);
    list.SetReadAllRTPPackets(false);
    Read(BigEndianBytes(cases[4].words));
    EXPECT_EQ(list.GetPacketCount(), 1u);

    // Field 2 is read although field 1 failed.
    const Bytes cut = BigEndianBytes(Slice(packet, 0, 8));
    // The format is found for each buffer by itself: field 1 is RTP here and field 2 DAP. The
    // status is that of the failed field.
    EXPECT_EQ(QORAncillaryList::ReplaceFromDeviceAncBuffers(Borrow(cut), Borrow(kCaptionDap), list),
              QOR_STATUS_BADBUFFERSIZE);
    EXPECT_EQ(list.GetPacketCount(), 1u);
}

TEST_F(AncBuffers, OneRtpPacketIsCheckedAgainstItsHeader) {
    Words32 countOfTwo = Slice(kField1Rtp, 0, 9);
    // Claims two packets where one follows; the one that was read is kept.
    countOfTwo[4] = 0x02800000;
    const std::tuple<Words32, QORStatus, uint32_t> cases[] = {
        {{}, QOR_STATUS_SUCCESS, 0},
        {Words32(5), QOR_STATUS_SUCCESS, 0},
        {Words32(4), QOR_STATUS_FAIL, 0},
        {{0x40000000, 0, 0, 0, 0}, QOR_STATUS_FAIL, 0},
        {{0x80000000, 0, 0, 0, 0}, QOR_STATUS_SUCCESS, 0},
        {{0x80000000, 0, 0, 0, 0x01000000}, QOR_STATUS_FAIL, 0},
        {Slice(kField1Rtp, 0, 7), QOR_STATUS_BADBUFFERCOUNT, 0},
        {countOfTwo, QOR_STATUS_RANGE, 1},
    };
    for (const auto& [words, status, count] : cases) {
        ROW_TRACE(words, status, count);
        // AddReceivedAncillaryData appends, unlike Read.
        list.Clear();
        EXPECT_EQ(list.AddReceivedAncillaryData(Swapped(words)), status);
        EXPECT_EQ(list.GetPacketCount(), count);
    }
}

// Whatever was accepted must be fit to send on.
void ExpectConsistent(QORAncillaryList& list) {
    for (uint32_t i = 0; i < list.GetPacketCount(); ++i) {
        ASSERT_FALSE(list.PacketAt(i)->IsPayloadEmpty());
        ASSERT_TRUE(list.PacketAt(i)->HasValidLinkAndStream());
    }
    uint32_t size = 0;
    uint32_t unused = 0;
    ASSERT_EQ(list.MeasureDapTransmitData(true, 0, size, unused), QOR_STATUS_SUCCESS);
    // Exactly the measured size, so a fill that wrote more than the measure promised would hit the
    // guard page.
    GuardedBuffer buffer(size);
    ASSERT_EQ(list.FillDapTransmitBuffers(true, 0, buffer, {}), QOR_STATUS_SUCCESS);
}

TEST_F(AncBuffers, DamagedInputGivesAStatusAndAConsistentList) {
    QORAncillaryData_Timecode_VITC vitc;
    QORAncillaryData_Cea608_Line21 caption;
    vitc.EncodePayload();
    caption.EncodePayload();
    list.AddAncillaryData(Cea608Sample());
    list.AddAncillaryData(VpidSample());
    list.AddAncillaryData(QORAncillaryData_Timecode_ATC());
    Bytes rtp(96);
    ZYL4HostBuffer rtpBuffer = Borrow(rtp);
    ASSERT_EQ(list.FillRTPTransmitBuffers(rtpBuffer, field2, true, 0), QOR_STATUS_SUCCESS);
    list.AddAncillaryData(caption);
    // 10 + 11 + 23 + 741 = 785 bytes are used, and the rest is zeroed.
    Bytes dap(790);
    ASSERT_EQ(list.FillDapTransmitBuffers(true, 0, dap, {}), QOR_STATUS_SUCCESS);
    const Bytes vanc = {0, 0, 0xFF, 3, 0xFF, 3, 0x61, 1, 0x02, 1, 0x01, 1, 0x80, 1, 0xE4, 2};

    Mutator mutator(291);
    uint32_t refused = 0;
    // A failed ASSERT in ExpectConsistent leaves only that function, so the loop asks for failures
    // itself.
    for (int round = 0; round < 400 && !HasFailure(); ++round) {
        for (const Bytes* good : {&rtp, &dap}) {
            refused += QORFailed(Read(mutator.Mutate(*good)));
            ExpectConsistent(list);
        }

        Bytes words = mutator.Mutate(vanc);
        // Damage can change the length, and whole 16-bit words are needed: 15 bytes become 14.
        words.resize(words.size() / 2 * 2);
        const GuardedBuffer guardedWords(words);
        list.AddVancLinePacket(Borrow(guardedWords).Elements<uint16_t>(), Cea608Sample().GetLocation());
        ExpectConsistent(list);

        // No result is checked from here on; the decoders only have to stay within the guarded
        // bytes. The flag found is ignored too, so QORLine21ReadBytes must cope with whatever the
        // search returned.
        vitc.DecodeLine(GuardedBuffer(mutator.Mutate(PayloadOf(vitc))));
        const GuardedBuffer line21(mutator.Mutate(PayloadOf(caption)));
        bool found = false;
        uint8_t first = 0;
        uint8_t second = 0;
        QORLine21ReadBytes(QORLine21FindData(line21, found), first, second);
    }
    // Of 800 damaged buffers, at least 51 must be refused and at least 51 accepted, so that both
    // outcomes are really exercised.
    EXPECT_GT(refused, 50u);
    EXPECT_LT(refused, 750u);
}

}  // namespace
