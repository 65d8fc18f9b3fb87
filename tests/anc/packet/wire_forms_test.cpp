/*
 * Checks the three serialised forms of a packet: DAP bytes, 10-bit VANC words and RTP words. One
 * caption is written down in all three as a reference, and tests compare against it or damage it
 * before reading. Beyond round trips, the tests cover truncation, overlong and raw payloads, and
 * what the outputs hold after a failure. Readers and writers must agree on size, checksum and
 * location, so a change to one side usually shows here.
 */
#include <gtest/gtest.h>

#include "anc/packet/dap_form.h"
#include "tests/anc/packets.h"
#include "tests/support/row_trace.h"

namespace {

// This differs from the locations in the test data, so a result shows whether it came from the
// packet or from this fallback.
constexpr QORAncPacketLocation kDefaultLocation{QORAncillaryDataLink_B, QORAncillaryDataStream_2,
                                                QORAncillaryDataChannel_Y, 11, 100};

const Bytes kCaptionDap = {0xFF, 0xA0, 0x09, 0x61, 0x02, 0x03, 0x8C, 0x94, 0x2C, 0xB2};
const Words10 kCaptionVanc = {0x000, 0x3FF, 0x3FF, 0x161, 0x102, 0x203, 0x18C, 0x194, 0x12C, 0x2B2};
// The first word holds the location. After it, the seven 10-bit words from DID to checksum are
// packed without gaps: 70 bits, filled with zeros to 96. The three flag words are not sent.
const Words32 kCaptionRtp = {0x009FFD80, 0x5850280D, 0x8C6512CA, 0xC8000000};

// The packet is taken by value, so writing it cannot alter the caller's object. The announced size
// must be exactly what the writer fills.
Bytes DapOf(QORAncillaryData packet) {
    uint32_t size = 0;
    uint32_t written = 0;
    EXPECT_EQ(packet.GetRawPacketSize(size), QOR_STATUS_SUCCESS);
    Bytes bytes(size);
    EXPECT_EQ(packet.GenerateTransmitData(bytes, written), QOR_STATUS_SUCCESS);
    EXPECT_EQ(written, size);
    return bytes;
}

TEST(AncWireForms, ACaptionInEachForm) {
    QORAncillaryData packet = Cea608Sample();
    // The stored checksum is spoiled on purpose: all three writers compute their own and still
    // send 0xB2.
    packet.SetChecksum(0);
    EXPECT_EQ(DapOf(packet), kCaptionDap);

    // The leading 7 shows that the VANC writer appends, which is why the comparison starts at
    // index 1.
    Words10 vanc = {7};
    EXPECT_EQ(packet.GenerateTransmitData(vanc), QOR_STATUS_SUCCESS);
    EXPECT_EQ(Slice(vanc, 1, vanc.size() - 1), kCaptionVanc);

    Words32 rtp;
    EXPECT_EQ(packet.GenerateTransmitData(rtp), QOR_STATUS_SUCCESS);
    EXPECT_EQ(Swapped(rtp), kCaptionRtp);
}

TEST(AncWireForms, DapHeaderCarriesTheLocation) {
    QORAncillaryData packet = Packet(0x61, 0x01, {}, 524);
    packet.SetLocationDataChannel(QORAncillaryDataChannel_C);
    packet.SetLocationHorizOffset(0xFFE);
    Bytes bytes = DapOf(packet);
    EXPECT_EQ(bytes, (Bytes{0xFF, 0x94, 0x0C, 0x61, 0x01, 0x00, 0x62}));

    // The reader keeps a wrong checksum as it came and still reports success, so callers must
    // check it themselves.
    bytes.back() = 0x55;
    ASSERT_EQ(packet.InitWithReceivedData(bytes, kDefaultLocation), QOR_STATUS_SUCCESS);
    // The form has no room for link or stream: the link comes from the default, but the stream
    // becomes DS1 and not the default's DS2.
    EXPECT_EQ(packet.ToCompactString(), "[Dig|B|DS1|C|L524|HANC|x61x01|CS55|DC=0|SDI|SMPTE-334 HD CEA-708 CC]");

    // Clearing the top bit declares the location invalid. The whole default then applies, and the
    // coding bit next to it is ignored too, so the packet stays digital.
    bytes[1] = 0x54;
    ASSERT_EQ(packet.InitWithReceivedData(bytes, kDefaultLocation), QOR_STATUS_SUCCESS);
    EXPECT_EQ(packet.ToCompactString(), "[Dig|B|DS2|Y|L11|+100|x61x01|CS55|DC=0|SMPTE-334 HD CEA-708 CC]");
}

TEST(AncWireForms, DapReaderReportsWhatItConsumed) {
    const struct {
        Bytes bytes;
        QORStatus status;
        uint32_t consumed;
        uint32_t dataCount;
    } cases[] = {
        {kCaptionDap, QOR_STATUS_SUCCESS, 10, 3},
        {Bytes(7), QOR_STATUS_SUCCESS, 0, 0},
        {Slice(kCaptionDap, 0, 9), QOR_STATUS_RANGE, 9, 0},
        {Bytes(6), QOR_STATUS_RANGE, 6, 0},
        {{}, QOR_STATUS_NULL, 0, 0},
    };
    for (const auto& test : cases) {
        ROW_TRACE(test.bytes, test.status, test.consumed, test.dataCount);
        // Starting from another packet and a consumed count of 99 shows that both are overwritten
        // even on failure.
        QORAncillaryData packet = VpidSample();
        uint32_t consumed = 99;
        EXPECT_EQ(packet.InitWithReceivedData(test.bytes, kDefaultLocation, consumed), test.status);
        EXPECT_EQ(consumed, test.consumed);
        EXPECT_EQ(packet.GetDataCount(), test.dataCount);
    }
}

TEST(AncWireForms, RawPacketsTravelInChunksOrBareAndNotInRtp) {
    // A chunk is its payload plus seven bytes, and 255 payload bytes still fit into one.
    EXPECT_EQ(DapOf(RawPacket(Ramp(255), 21)).size(), 262u);

    QORAncillaryData packet = RawPacket(Bytes(256, 0x33), 21);
    packet.SetChecksum(0x77);
    const Bytes bytes = DapOf(packet);
    // 256 bytes need a full chunk of 262 and a second of 1 + 7 = 8.
    ASSERT_EQ(bytes.size(), 270u);
    EXPECT_EQ(Slice(bytes, 0, 7), (Bytes{0xFF, 0xE0, 21, 0, 0, 255, 0x33}));
    // The raw checksum is written as stored, and the same value closes both chunks.
    EXPECT_EQ(Slice(bytes, 261, 9), (Bytes{0x77, 0xFF, 0xE0, 21, 0, 0, 1, 0x33, 0x77}));

    Words10 vanc;
    EXPECT_EQ(packet.GenerateTransmitData(vanc), QOR_STATUS_SUCCESS);
    // In VANC form a raw packet is just its samples, without flag, header, parity or checksum.
    EXPECT_EQ(vanc, Words10(256, 0x33));

    Words32 rtp;
    EXPECT_EQ(packet.GenerateTransmitData(rtp), QOR_STATUS_SUCCESS);
    // The RTP writer skips raw packets and reports success, so callers cannot take success to mean
    // that words were added.
    EXPECT_TRUE(rtp.empty());
}

TEST(AncWireForms, AnOverlongPayloadIsCutAndChecksummedAsWritten) {
    QORAncillaryData overlong = Packet(0x50, 0x01, Ramp(300));
    QORAncillaryData longest = Packet(0x50, 0x01, Ramp(255));
    EXPECT_EQ(DapOf(overlong), DapOf(longest));
    // The sum runs over what is written: 0x50 + 0x01 + 0xFF + (1 + ... + 255 = 0x7F80) = 0x80D0,
    // which leaves 0xD0.
    EXPECT_EQ(DapOf(overlong).back(), 0xD0);

    Words10 cut;
    Words10 whole;
    overlong.GenerateTransmitData(cut);
    longest.GenerateTransmitData(whole);
    EXPECT_EQ(cut.size(), 262u);
    EXPECT_EQ(cut, whole);

    Words32 rtp;
    // RTP does not cut the payload like the other two forms; it refuses the packet.
    EXPECT_EQ(overlong.GenerateTransmitData(rtp), QOR_STATUS_RANGE);
    EXPECT_TRUE(rtp.empty());
}

TEST(AncWireForms, AWriterThatFailsWritesNothing) {
    struct Unencodable : QORAncillaryData {
        // Each writer encodes the payload first, so failing here must stop it before it touches
        // the output.
        QORStatus EncodePayload() override { return QOR_STATUS_MEMORY; }
    } unencodable;

    Bytes dap(9, 0xEE);
    Words10 vanc;
    Words32 rtp;
    uint32_t written = 99;
    EXPECT_EQ(unencodable.GenerateTransmitData(dap, written), QOR_STATUS_MEMORY);
    EXPECT_EQ(unencodable.GenerateTransmitData(vanc), QOR_STATUS_MEMORY);
    EXPECT_EQ(unencodable.GenerateTransmitData(rtp), QOR_STATUS_MEMORY);
    // The caption needs ten bytes and the buffer has nine, so it is refused whole rather than cut.
    EXPECT_EQ(Cea608Sample().GenerateTransmitData(dap, written), QOR_STATUS_FAIL);
    EXPECT_EQ(RawPacket({}, 21).GenerateTransmitData(dap, written), QOR_STATUS_FAIL);
    EXPECT_EQ(written, 0u);
    EXPECT_EQ(dap, Bytes(9, 0xEE));
    EXPECT_TRUE(vanc.empty() && rtp.empty());
}

TEST(AncWireForms, VancWordsReadBack) {
    const QORAncPacketLocation location = Cea608Sample().GetLocation();
    // Starting out raw shows that a successful read also switches the coding back to digital.
    QORAncillaryData packet = RawPacket({1}, 21);
    EXPECT_EQ(packet.LoadFromWordArray({}, location), QOR_STATUS_NULL);
    EXPECT_EQ(packet.LoadFromWordArray(Slice(kCaptionVanc, 0, 9), location), QOR_STATUS_RANGE);
    EXPECT_EQ(packet.LoadFromWordArray(kCaptionVanc, location), QOR_STATUS_SUCCESS);
    EXPECT_TRUE(packet == Cea608Sample());

    Bytes dap;
    EXPECT_EQ(QORAncWordsToDap(dap, Slice(kCaptionVanc, 0, 6), location), QOR_STATUS_RANGE);
    // Seven words would be enough for a packet without data, so here it is the broken flag that
    // fails, not the length.
    EXPECT_EQ(QORAncWordsToDap(dap, Slice(kCaptionVanc, 1, 7), location), QOR_STATUS_FAIL);
    EXPECT_EQ(QORAncWordsToDap(dap, kCaptionVanc, location), QOR_STATUS_SUCCESS);
    EXPECT_EQ(dap, kCaptionDap);
}

TEST(AncWireForms, RtpOfEveryLengthReadsBackAndNoTruncationDoes) {
    for (size_t dataCount = 0; dataCount <= 255; ++dataCount) {
        ROW_TRACE(dataCount);
        QORAncillaryData sent = Packet(0x50, 0xC1, Ramp(dataCount), 1000);
        Words32 words;
        ASSERT_EQ(sent.GenerateTransmitData(words), QOR_STATUS_SUCCESS);
        // DID, SDID, count and checksum add four 10-bit words, rounded up to whole 32-bit words
        // after the location word. For three data bytes that is 1 + (70 + 31) / 32 = 4.
        ASSERT_EQ(words.size(), 1 + (10 * (dataCount + 4) + 31) / 32);

        QORAncillaryData received;
        uint32_t index = 0;
        ASSERT_EQ(received.InitWithReceivedData(words, index), QOR_STATUS_SUCCESS);
        ASSERT_EQ(index, words.size());
        ASSERT_EQ(received.DescribeDifferences(sent, false, false), "");

        for (size_t kept = 0; kept < words.size(); ++kept) {
            ROW_TRACE(kept);
            // The reader advances the index on success, so it is set back before each attempt.
            index = 0;
            ASSERT_EQ(received.InitWithReceivedData(std::span(words).first(kept), index), QOR_STATUS_RANGE);
        }
    }
}

TEST(AncWireForms, RtpReaderChecksTheStreamAndEightBitsOfTheChecksum) {
    QORAncillaryData packet;
    const auto read = [&](size_t word, uint32_t flippedBits, bool ignoreChecksumErrors = false) {
        Words32 words = kCaptionRtp;
        // Bits are flipped before Swapped, so masks apply to the words as they appear in
        // kCaptionRtp.
        words[word] ^= flippedBits;
        uint32_t index = 0;
        return packet.InitWithReceivedData(Swapped(words), index, ignoreChecksumErrors);
    };
    // Stream numbers up to 3 are accepted, while flipping bit 2 gives 4, which is out of range.
    EXPECT_EQ(read(0, 3), QOR_STATUS_SUCCESS);
    EXPECT_EQ(read(0, 4), QOR_STATUS_RANGE);
    EXPECT_EQ(read(1, 0xC0000000), QOR_STATUS_SUCCESS) << "the DID's parity";
    // The checksum straddles two words: its top four bits end this one and its low six open the
    // next.
    EXPECT_EQ(read(2, 0x0000000C), QOR_STATUS_SUCCESS) << "bits 8 and 9 of the checksum";
    EXPECT_EQ(read(2, 0x00000010), QOR_STATUS_FAIL) << "a data bit";
    // This flips the lowest checksum bit and turns 0xB2 into 0xB3. With errors ignored the packet
    // is accepted and keeps the received value.
    EXPECT_EQ(read(3, 0x04000000), QOR_STATUS_FAIL);
    EXPECT_EQ(read(3, 0x04000000, true), QOR_STATUS_SUCCESS);
    EXPECT_EQ(packet.GetChecksumByte(), 0xB3);
    EXPECT_EQ(packet.GetOriginBufferFormat(), 3u);
}

}  // namespace
