/*
 * Exercises three kinds of caption packet: one whose payload is left as the caller gave it, one
 * with a flag byte and two characters, and one that holds a sampled video line. Tests encode a
 * packet and look at its bytes, or decode a prepared payload and read the character pair back. For
 * the line packet, an encoded waveform is the reference that is measured at fixed samples and then
 * cut or damaged to see what the decoder accepts.
 */
#include "anc/types/captions.h"

#include <gtest/gtest.h>

#include "anc/types/line21.h"
#include "tests/anc/packets.h"
#include "tests/support/row_trace.h"

namespace {

using Line21 = QORAncillaryData_Cea608_Line21;

// Empty unless the pair is valid.
Bytes PairOf(const QORAncillaryData_Cea608& packet) {
    Bytes pair(2);
    bool valid = false;
    packet.GetCharBytes(pair[0], pair[1], valid);
    // An empty result keeps an invalid pair apart from a valid pair of zeros.
    return valid ? pair : Bytes{};
}

Bytes WaveformOf(uint8_t first, uint8_t second) {
    Line21 packet;
    packet.SetCharBytes(first, second);
    EXPECT_EQ(packet.EncodePayload(), QOR_STATUS_SUCCESS);
    return PayloadOf(packet);
}

TEST(Cea708Packet, OnlyIdentifiesTheCallersPayload) {
    QORAncillaryData_Cea708 packet;
    EXPECT_EQ(packet.DecodePayload(), QOR_STATUS_FAIL);
    packet.ReplacePayload(Bytes{0x96});
    EXPECT_EQ(packet.DecodePayload(), QOR_STATUS_SUCCESS);
    EXPECT_TRUE(packet.HasValidPayload());
    // Encoding leaves the single payload byte in place, and the checksum printed below is 0x61 +
    // 0x01 + 1 + 0x96 = 0xF9.
    packet.EncodePayload();
    EXPECT_EQ(packet.ToCompactString(9), "[Dig|A|DS1|Y|UNKN|VANC|x61x01|CSF9|DC=1|SMPTE-334 HD CEA-708 CC]: 96");
}

TEST(Cea608VancPacket, CarriesTheFlagTheLineAndThePair) {
    QORAncillaryData_Cea608_Vanc sent;
    // SetChars adds odd parity in bit 7: 0x14 has two ones and becomes 0x94, while 0x2C has three
    // and stays as it is.
    sent.SetChars(0x14, 0x2C);
    // The flag goes to bit 7 and the line is cut to five bits: 0x80 | (0x6C & 0x1F) = 0x8C, the
    // first payload byte of the sample.
    sent.SetFieldAndLine(true, 0x6C);
    ASSERT_EQ(sent.EncodePayload(), QOR_STATUS_SUCCESS);
    EXPECT_EQ(sent.DescribeDifferences(Cea608Sample(), true, false), "");

    QORAncillaryData_Cea608_Vanc received(Packet(0, 0, {0xFF, 0xC1, 0x80}));
    ASSERT_EQ(received.DecodePayload(), QOR_STATUS_SUCCESS);
    EXPECT_TRUE(DetailsOf(received).ends_with("Yes\nByte1=0xc1 ('A') Byte2=0x80\nField: F2\nLine: 31"));
    Bytes characters(2);
    bool valid = false;
    received.GetChars(characters[0], characters[1], valid);
    EXPECT_EQ(characters, (Bytes{0x41, 0x00}));

    // Two bytes are too few. The failed decode must also drop what the good one stored, so the
    // pair turns invalid and the field and line fall back to F1 and 12.
    received.ReplacePayload(Bytes(2));
    EXPECT_EQ(received.DecodePayload(), QOR_STATUS_FAIL);
    EXPECT_EQ(PairOf(received), Bytes{});
    EXPECT_TRUE(DetailsOf(received).ends_with("Field: F1\nLine: 12"));
}

TEST(Line21Packet, WaveformHasRunInStartBitsAndData) {
    const Bytes line = WaveformOf(0x94, 0x2C);
    ASSERT_EQ(line.size(), 720u);
    EXPECT_EQ(Slice(line, 0, 15), Bytes(15, 16));
    EXPECT_EQ(Slice(line, 14, 4), (Bytes{16, 17, 22, 29}));
    // The run-in repeats every 27 samples, so a cycle taken 6 * 27 = 162 samples after the first
    // must equal it. Seven cycles from sample 14 end at 203, where the flat stretch begins.
    EXPECT_EQ(Slice(line, 176, 27), Slice(line, 14, 27));
    EXPECT_EQ(Slice(line, 203, 45), Bytes(45, 16));
    EXPECT_EQ(Slice(line, 248, 3), (Bytes{36, 71, 106}));
    EXPECT_EQ(Slice(line, 251, 25), Bytes(25, 126));
    EXPECT_EQ(Slice(line, 276, 4), (Bytes{106, 71, 36, 16}));

    std::string bits;
    // Samples the middle of each data bit, 27 samples apart. Bytes go out lowest bit first, so
    // 0x94 reads 00101001 and 0x2C reads 00110100.
    for (size_t i = 0; i < 16; ++i) bits += line[291 + 27 * i] == 126 ? '1' : '0';
    EXPECT_EQ(bits, "0010100100110100");
    // 0x80 sends its only one as the last of the 16 bits. Its fall starts at 708, which is 16 * 27
    // samples after that of the start bit at 276.
    EXPECT_EQ(Slice(WaveformOf(0, 0x80), 707, 6), (Bytes{126, 106, 71, 36, 16, 16}));
}

TEST(Line21Packet, DecodesALineWhereverItsRunInMayStart) {
    for (const uint32_t front : {0, 7, 16}) {
        ROW_TRACE(front);
        Line21 packet(RawPacket(Bytes(720), 284));
        uint32_t offset = 0;
        // BuildLinePrefix reports where the data bits begin, and EncodeCharsAt needs that offset
        // to join them to the start bits.
        ASSERT_EQ(packet.BuildLinePrefix(front, offset), QOR_STATUS_SUCCESS);
        EXPECT_EQ(offset, front + 270);
        ASSERT_EQ(packet.EncodeCharsAt(0x95, 0xAC, offset), QOR_STATUS_SUCCESS);
        EXPECT_EQ(packet.DecodePayload(), QOR_STATUS_SUCCESS);
        EXPECT_EQ(PairOf(packet), (Bytes{0x95, 0xAC}));
        EXPECT_EQ(packet.QueryLocationLineNumber(), 284);
    }
}

TEST(Line21Packet, ALineWithoutACaptionIsNotValid) {
    // Each call encodes a fresh line and changes one sample, so the cases don't affect one
    // another.
    const auto damaged = [](size_t sample, uint8_t level) {
        Bytes line = WaveformOf(0x94, 0x2C);
        line[sample] = level;
        return line;
    };
    // A line of full length without a caption still decodes with success and is merely not valid;
    // only a wrong length makes the decode fail. Sample 237 lies in the flat stretch from 203 to
    // 247, so a high level there breaks the start pattern.
    const std::pair<Bytes, QORStatus> cases[] = {
        {Bytes(720, 16), QOR_STATUS_SUCCESS},
        {damaged(108, 16), QOR_STATUS_SUCCESS},   // a crest of the run-in
        {damaged(237, 126), QOR_STATUS_SUCCESS},  // the second start bit
        {Slice(WaveformOf(0x94, 0x2C), 0, 719), QOR_STATUS_FAIL},
        {{}, QOR_STATUS_FAIL},
    };
    for (const auto& [line, status] : cases) {
        ROW_TRACE(line, status);
        Line21 packet(RawPacket(WaveformOf(0x94, 0x2C), 284));
        // A good caption is decoded first, so a valid flag left over from it would show up after
        // the second decode.
        packet.DecodePayload();
        packet.FreeDataMemory();
        packet.AppendPayloadBytes(line);
        EXPECT_EQ(packet.DecodePayload(), status);
        EXPECT_FALSE(packet.HasValidPayload());
        EXPECT_EQ(packet.QueryLocationLineNumber(), 284);
    }
}

TEST(Line21Packet, IsPreparedOnceAndNeverWrittenPastItsEnd) {
    Line21 packet;
    uint32_t offset = 0;
    // A new packet has no line to write into yet, so the prefix is refused.
    EXPECT_EQ(packet.BuildLinePrefix(7, offset), QOR_STATUS_FAIL);

    packet.EncodePayload();
    // The mark in sample 0 survives the second encode, which shows that an existing line gets new
    // data bits but not a new prefix.
    packet.PutPayloadByte(99, 0);
    packet.SetCharBytes(0x94, 0x2C);
    packet.EncodePayload();
    Bytes expected = WaveformOf(0x94, 0x2C);
    expected[0] = 99;

    // The prefix takes 270 samples, so 450 is the last front that fits into 720. UINT32_MAX + 270
    // would wrap to 269 in 32 bits and must not pass for a small offset.
    for (const uint32_t front : {451u, UINT32_MAX}) {
        ROW_TRACE(front);
        EXPECT_EQ(packet.BuildLinePrefix(front, offset), QOR_STATUS_RANGE);
    }
    // Offset 287 is one past 286, which a front of 16 gives and which is accepted above.
    for (const uint32_t at : {0u, 287u, UINT32_MAX}) {
        ROW_TRACE(at);
        EXPECT_EQ(packet.EncodeCharsAt(1, 2, at), QOR_STATUS_RANGE);
    }
    // Compared before the next call, which succeeds and rewrites the line. Up to here the refused
    // calls must have left every sample alone.
    EXPECT_EQ(PayloadOf(packet), expected);
    EXPECT_EQ(packet.BuildLinePrefix(450, offset), QOR_STATUS_SUCCESS);
}

}  // namespace
