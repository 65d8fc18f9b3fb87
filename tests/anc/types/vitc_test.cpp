/*
 * Checks the VITC packet, whose encoder draws a clock and its binary groups as 90 bits on a
 * 720-sample line and whose decoder finds them again. The type of line is not sent as a field but
 * shows in the CRC, so the tests look at parities as well as levels. LineOf supplies the encoded
 * lines, and MiddleOfBit tells where to read or damage a bit. The remaining tests cover damaged,
 * short and late lines.
 */
#include "anc/types/vitc.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/anc/packets.h"
#include "tests/support/guarded_buffer.h"
#include "tests/support/row_trace.h"

namespace {

using Vitc = QORAncillaryData_Timecode_VITC;

Bytes LineOf(QORVitcType type) {
    Vitc packet;
    packet.StoreClock(QORTimecodeRateClass_30, 1, 2, 3, 4);
    packet.StoreAllGroups(8, 7, 6, 5, 4, 3, 2, 1);
    packet.SetVitcType(type);
    EXPECT_EQ(packet.EncodePayload(), QOR_STATUS_SUCCESS);
    return PayloadOf(packet);
}

// A bit is 7.5 samples wide, so starts are rounded up to whole samples: bit 0 is read at 30, bit 1
// at 38 and bit 89 at 698.
size_t MiddleOfBit(size_t bit) { return 26 + (15 * bit + 1) / 2 + 4; }

// The 90 bits, with a blank after each group.
std::string BitsOf(const Bytes& line) {
    std::string bits;
    // Only the full level of 192 counts as a one, so the sample has to miss the sloping edges.
    for (size_t bit = 0; bit < 90; ++bit) bits += Concat(line[MiddleOfBit(bit)] == 192, bit % 10 == 9 ? " " : "");
    return bits;
}

TEST(VitcPacket, WaveformHasItsLevelsBitsAndCrc) {
    const Bytes line = LineOf(QORVitcType_Timecode);
    ASSERT_EQ(line.size(), 720u);
    EXPECT_EQ(Slice(line, 0, 26), Bytes(26, 16));
    EXPECT_EQ(Slice(line, 26, 15), (Bytes{42, 104, 166, 192, 192, 192, 192, 192, 148, 60, 16, 16, 16, 16, 16}));
    EXPECT_EQ(Slice(line, 705, 15), Bytes(15, 16));

    const std::string bits = BitsOf(line);
    // Each group is a 1 0 sync pair, a digit and a binary group, both lowest bit first: 10 0010
    // 1000 holds 4 and 1. The 90 characters include 8 blanks and so stop after 82 bits, leaving
    // the CRC to the parities below.
    EXPECT_EQ(bits.substr(0, 90),
              "1000101000 1000000100 1011001100 1000000010 1001001010 1000000110 1010001110 1000000001 10");

    // With x^8 + 1, every eighth bit of a timecode line has even parity.
    for (const auto& [type, parities] : {std::pair{QORVitcType_Timecode, "00000000"},
                                         {QORVitcType_FilmData, "11111111"},
                                         {QORVitcType_ProductionData, "00001111"}}) {
        ROW_TRACE(type, parities);
        const Bytes typed = LineOf(type);
        std::string found(8, '0');
        // The shift by 6 puts the first CRC bit, 82, at index 0. XOR with a true comparison
        // toggles between '0' and '1', which differ in their lowest bit.
        for (size_t bit = 0; bit < 90; ++bit) found[(bit + 6) % 8] ^= typed[MiddleOfBit(bit)] == 192;
        EXPECT_EQ(found, parities);
    }
}

TEST(VitcPacket, DecodesEachCrcClassAndKeepsTheReceivedLine) {
    for (const auto& [type, text] : {std::pair{QORVitcType_Timecode, "timecode (CRC=0x00)"},
                                     {QORVitcType_FilmData, "RP-201 Film Data (CRC=0xFF)"},
                                     {QORVitcType_ProductionData, "RP-201 Prod Data (CRC=0x0F)"}}) {
        ROW_TRACE(type, text);
        Vitc packet(RawPacket(LineOf(type), 277));
        ASSERT_EQ(packet.DecodePayload(), QOR_STATUS_SUCCESS);
        EXPECT_TRUE(packet.HasValidPayload());
        EXPECT_EQ(packet.TimecodeText(), "01:02:03:04");
        EXPECT_TRUE(DetailsOf(packet).ends_with(Concat("87:65:43:21\nBG Flag: 0\nVITC Type: ", text)));

        // One sample short is enough to fail. The line number is kept even then.
        packet.ReplacePayload(Bytes(719));
        EXPECT_EQ(packet.DecodePayload(), QOR_STATUS_FAIL);
        EXPECT_FALSE(packet.HasValidPayload());
        EXPECT_EQ(packet.QueryLocationLineNumber(), 277);
    }
    EXPECT_EQ(Vitc().SetVitcType(QORVitcType_None), QOR_STATUS_RANGE);
    EXPECT_EQ(Vitc().SetVitcType(static_cast<QORVitcType>(4)), QOR_STATUS_RANGE);
}

TEST(VitcPacket, ADamagedLineLeavesTheTimeAlone) {
    Vitc packet;
    // A type other than None is set first, so that a kept type can be told from a reset one.
    packet.SetVitcType(QORVitcType_FilmData);

    Bytes early = LineOf(QORVitcType_Timecode);
    // A high sample ahead of the first sync spoils the search for the start. Such a line, like a
    // blank one, is given up before the type is touched.
    early[10] = 103;
    EXPECT_FALSE(packet.DecodeLine(early));
    EXPECT_FALSE(packet.DecodeLine(Bytes(720, 16)));
    EXPECT_EQ(packet.GetVitcType(), QORVitcType_FilmData);

    Bytes flipped = LineOf(QORVitcType_Timecode);
    // Covers bit 15, a zero in this line, with 7 high samples around its middle at 143. The sync
    // is intact, so the bits are read, but one flipped bit matches no CRC class; the type becomes
    // None and the time is not stored.
    std::fill_n(&flipped[MiddleOfBit(15) - 3], 7, 192);
    EXPECT_FALSE(packet.DecodeLine(flipped));
    EXPECT_EQ(packet.GetVitcType(), QORVitcType_None);
    EXPECT_EQ(packet.TimecodeText(), "00:00:00:00");
}

TEST(VitcPacket, ALineThatRunsLateEndsWithThePayload) {
    // The latest start, and every sync edge as late as the decoder will follow.
    GuardedBuffer line(720);
    // Groups are 75 samples long but start 78 apart here, so each runs 3 later than the one
    // before. The ninth starts at 29 + 78 * 8 = 653 and would end at 728, past the 720 samples, so
    // the decoder has to watch the end of the line.
    for (size_t group = 0; group < 9; ++group) std::fill_n(line.data() + 29 + 78 * group, 10, 192);

    Vitc packet;
    packet.SetVitcType(QORVitcType_FilmData);
    EXPECT_FALSE(packet.DecodeLine(line));
    EXPECT_EQ(packet.GetVitcType(), QORVitcType_FilmData);

    // The spans are taken from the buffer's end, so a write beyond them would leave the buffer.
    // 705 samples are the least the encoder accepts.
    EXPECT_EQ(packet.EncodeLine(std::span(line).last(704)), QOR_STATUS_RANGE);
    EXPECT_EQ(packet.EncodeLine(std::span(line).last(705)), QOR_STATUS_SUCCESS);
}

}  // namespace
