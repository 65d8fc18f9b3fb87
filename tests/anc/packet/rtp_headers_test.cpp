/*
 * Checks the two RTP headers for ancillary data: the five-word payload header and the one-word
 * header before each packet. Setters are given values too wide for their fields, and the words are
 * then inspected for spill into neighbouring bits. Vectors hold words in network byte order, so
 * Swapped turns them into readable numbers.
 */
#include "anc/packet/rtp_headers.h"

#include <gtest/gtest.h>

#include "tests/anc/packets.h"
#include "tests/support/row_trace.h"

namespace {

TEST(RtpPayloadHeader, SettersFillTheirOwnBits) {
    QORRTPAncPayloadHeader header;
    Words32 words(6, 7);
    // With false, existing contents are kept: the header overwrites the first five words and the
    // sixth survives. With true, further down, just the five header words remain.
    header.WriteToULWordVector(words, false);
    // A fresh header is empty but for version 2 in the top two bits.
    EXPECT_EQ(Swapped(words), (Words32{0x80000000, 0, 0, 0, 0, 0x07000000}));

    // Each value is cut to its field: 0xF5 to four bits gives 5, and 0xE1 to seven bits gives
    // 0x61. The sequence number is split, with 0x1234 in the first word and 0xABCD in the upper
    // half of the fourth.
    header.SetCSRCCount(0xF5).SetPayloadType(0xE1).SetSequenceNumber(0xABCD1234).SetTimeStamp(0x01020304);
    header.SetSyncSourceID(0x05060708).SetPayloadLength(0xFFF0).SetAncPacketCount(0x99).SetFieldSignal(0xFE);
    header.WriteToULWordVector(words, true);
    EXPECT_EQ(Swapped(words), (Words32{0x85611234, 0x01020304, 0x05060708, 0xABCDFFF0, 0x99800000}));
    // The length adds the 20 header bytes and wraps at sixteen bits: 0xFFF0 + 20 = 0x10004, which
    // leaves 4.
    EXPECT_EQ(header.GetPacketLength(), 4);

    uint32_t word = 1;
    EXPECT_FALSE(header.GetULWord(5, word));
    // The output is cleared on failure, not left at its earlier value.
    EXPECT_EQ(word, 0u);
    EXPECT_FALSE(header.SetFromULWord(5, 0));
}

TEST(RtpPayloadHeader, ReadsAndPrintsEveryField) {
    // The last word holds count 2, field bits 01 and ones in all the bits below. Those lower bits
    // are ignored, and 01 is read successfully but printed as invalid.
    const Words32 words = {0xA5E11234, 0x0102030A, 0x0506070B, 0xABCD0010, 0x027FFFFF};
    QORRTPAncPayloadHeader header;
    EXPECT_FALSE(header.ReadULWordVector(Slice(Swapped(words), 0, 4)));
    ASSERT_TRUE(header.ReadULWordVector(Swapped(words)));
    EXPECT_EQ(Concat(header),
              "0xA5E11234: V=2 P=1 X=0 CC=5 M=EOF PT=0x61 Seq#=0xABCD1234 TS=0x0102030A SSRC=0x0506070B PayLen=16 "
              "AncCnt=2 F=BAD (invalid)");

    QORRTPAncPayloadHeader fromBuffer;
    ASSERT_TRUE(fromBuffer.ReadFromBuffer(Borrow(BigEndianBytes(words))));
    EXPECT_TRUE(fromBuffer == header);
    EXPECT_TRUE(Concat(header.SetField2()).ends_with(" F=i/F2"));
}

TEST(RtpPayloadHeader, NeedsTwentyBytesOfABuffer) {
    Bytes bytes(24);
    ZYL4HostBuffer buffer = Borrow(bytes);
    const QORRTPAncPayloadHeader header;
    // Offsets count words: 2 * 4 + 20 = 28 exceeds the 24 bytes, whereas offset 1 fits exactly.
    EXPECT_FALSE(header.WriteBuffer(buffer, 2));
    // Four times this offset is 2^32, which would wrap to 0 in 32 bits and pass as the start of
    // the buffer.
    EXPECT_FALSE(header.WriteBuffer(buffer, 0x40000000));
    EXPECT_TRUE(header.WriteBuffer(buffer, 1));
    EXPECT_EQ(BigEndianWords(bytes), (Words32{0, 0x80000000, 0, 0, 0, 0}));

    // The buffer starts with a zero word, so version 2 is not where the probe looks. The next two
    // calls start at the header and differ only in having 19 or 20 bytes.
    EXPECT_FALSE(QORRTPAncPayloadHeader::ProbeBufferForHeader(buffer));
    EXPECT_FALSE(QORRTPAncPayloadHeader::ProbeBufferForHeader(Borrow(Slice(bytes, 4, 19))));
    EXPECT_TRUE(QORRTPAncPayloadHeader::ProbeBufferForHeader(Borrow(Slice(bytes, 4, 20))));
}

TEST(RtpPacketHeader, TheStreamNumberCarriesTheLink) {
    // On links A and B the stream number is 0 or 1 and the stream itself is lost, so DS4 on A
    // reads back as DS1. With link value 2 the stream supplies the number: DS4 gives 3, while
    // stream value 4 leaves the stream flag clear.
    const struct {
        uint32_t link, stream, channel;
        uint32_t word;
        const char* readBack;
    } cases[] = {
        {1, 1, 0, 0x809FFD81, "B|DS2|C|L9|VANC"},
        {0, 3, 1, 0x009FFD80, "A|DS1|Y|L9|VANC"},
        {2, 3, 2, 0x009FFD83, "A|DS4|Y|L9|VANC"},
        {2, 4, 1, 0x009FFD00, "A|DS1|Y|L9|VANC"},
    };
    for (const auto& test : cases) {
        ROW_TRACE(test.link, test.stream, test.channel, test.word, test.readBack);
        const QORRTPAncPacketHeader header({static_cast<QORAncillaryDataLink>(test.link),
                                            static_cast<QORAncillaryDataStream>(test.stream),
                                            static_cast<QORAncillaryDataChannel>(test.channel), 9, 0xFFD});
        Words32 words = {0};
        // Unlike the payload header, this one appends, so its word lands at index 1 and reading at
        // index 2 fails.
        header.WriteToULWordVector(words, false);
        EXPECT_EQ(Swapped(words), (Words32{0, test.word}));

        QORRTPAncPacketHeader read;
        EXPECT_FALSE(read.ReadFromULWordVector(words, 2));
        ASSERT_TRUE(read.ReadFromULWordVector(words, 1));
        EXPECT_EQ(Concat(read.AsDataLocation()), test.readBack);
    }
}

TEST(RtpPacketHeader, WritesTheStreamOnlyWhenItIsGiven) {
    QORRTPAncPacketHeader header;
    // Eleven bits of the line, twelve of the offset and seven of the stream number are kept,
    // giving 1, 2 and 5.
    header.SetCChannelFlag().SetLineNumber(0xF801).SetHorizOffset(0xF002).SetStreamNumber(0x85);
    // The header remembers stream 5 but leaves it out of the word while the flag is clear. Setting
    // the flag below changes the low byte from 0x00 to 0x85.
    EXPECT_EQ(Concat(header), "0x80100200: C=1 Line=1 HOff=2 S=0 Strm=5");
    EXPECT_EQ(Concat(header.SetYChannelFlag().SetStreamFlag(true)), "0x00100285: C=0 Line=1 HOff=2 S=1 Strm=5");
}

}  // namespace
