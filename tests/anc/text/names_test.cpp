/*
 * Compares the texts that name ancillary packets and describe their place with complete expected
 * strings, so a changed separator, hex width or word makes a test fail. One test walks the whole
 * range of DID and SDID pairs to count the registered names. The others print locations and
 * packets, the latter both as one compact line and as a detailed listing with a payload dump.
 */
#include "anc/text/names.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/anc/packets.h"

namespace {

TEST(AncTexts, RegisteredNames) {
    EXPECT_EQ(QORAncIdentifierName(0x41, 0x05), "SMPTE-2016-3 ADF/Bar Data");
    EXPECT_EQ(QORAncIdentifierName(0x44, 0x14), "RP-214 KLV Encoded MetaD & Essence");
    EXPECT_EQ(QORAncIdentifierName(0x5F, 0xDC), "ARIB STD-B37 Mobile Captions");
    EXPECT_EQ(QORAncIdentifierName(0x5F, 0xDB), "ARIB STD-B37 ??? Captions");
    EXPECT_EQ(QORAncIdentifierName(0x5F, 0x20), "ARIB STD-B37 ???");
    EXPECT_EQ(QORAncIdentifierName(0xA5, 0x77), "SMPTE-299M 3G HD Aud Data 7");
    EXPECT_EQ(QORAncIdentifierName(0xFF, 0xFF), "SMPTE-272M SD Aud Data 1");
    // An unknown pair gives an empty text and no placeholder, which is how the loop below tells it
    // from a named one.
    EXPECT_EQ(QORAncIdentifierName(0x61, 0x03), "");

    // 38 DIDs are named whatever their SDID, and 40 pairs singly.
    std::multiset<std::string_view> names;
    // The counter is wider than 16 bits because it has to reach 0x10000 for the loop to end.
    for (uint32_t pair = 0; pair < 0x10000; ++pair) {
        if (const auto name = QORAncIdentifierName(pair >> 8, pair & 0xFF); !name.empty()) names.insert(name);
    }
    // The multiset keeps repeats, so its size counts pairs: 38 * 256 + 40 = 9768. The set below
    // folds them into distinct texts.
    EXPECT_EQ(names.size(), 38u * 256 + 40);
    EXPECT_EQ(std::set(names.begin(), names.end()).size(), 72u);
}

TEST(AncTexts, Locations) {
    EXPECT_EQ(Concat(QORAncPacketLocation{}), "?|DS1||UNKN|UNKN");
    EXPECT_EQ(QORAncPacketLocationToString(VpidSample().GetLocation(), false),
              "QORAncillaryDataLink_B|QORAncillaryDataStream_1|QORAncillaryDataChannel_Y|L572|HANC");
    EXPECT_EQ(QORAncLineNumberToString(0x7FD) + QORAncLineNumberToString(0x7FE) + QORAncLineNumberToString(0x7FF),
              "OVFLVANCUNSP");
    // Only the low twelve bits count as the offset: 0x1064 leaves 0x064, printed as +100.
    EXPECT_EQ(QORAncHorizOffsetToString(0xFFC) + QORAncHorizOffsetToString(0xFFF) + QORAncHorizOffsetToString(0x1064),
              "OVFLUNSP+100");
    EXPECT_EQ(QORAncillaryDataCodingToString(QORAncillaryDataCoding_Unknown), "???");
    EXPECT_EQ(QORAncillaryDataStreamToString(QORAncillaryDataStream_Unknown, false), "");
}

TEST(AncTexts, CompactLine) {
    EXPECT_EQ(QORAncillaryData().ToCompactString(8),
              "[Dig|A|DS1|Y|UNKN|VANC|x00x00|CS00|DC=0|SMPTE-291 Control Packet]");

    QORAncillaryData packet = Packet(0x61, 0x03, {0xAB, 0x01, 0x02});
    packet.SetFrameStamp(0xBEEF);
    packet.SetOriginBufferFormat(QORAncillaryBufferFormat_FBVANC);
    // The limit of 2 is below the 3 payload bytes, so the dump ends in dots; a limit equal to the
    // size leaves them out. Frame stamp and buffer format appear because they were set, while the
    // default packet above shows neither.
    EXPECT_EQ(packet.ToCompactString(2), "[Dig|A|DS1|Y|L9|VANC|x61x03|CS15|DC=3|FRx0000BEEF|FBVANC]: AB01...");
    EXPECT_TRUE(packet.ToCompactString(3).ends_with("]: AB0102"));
}

TEST(AncTexts, DetailsWithADump) {
    // 33 bytes are one more than a dump row holds, so the last one shows how a second row is
    // indented. The checksum is 0x62 + 0x03 + 0x21 + 0x231 = 0x2B7, cut to 0xB7.
    EXPECT_EQ(DetailsOf(Packet(0x62, 0x03, Ramp(33)), true),
              "Type:\t\tRP-208 VBI Data\nDID:\t\t0x62\nSID:\t\t0x03\nDC:\t\t33\nCS:\t\t0xB7\n"
              "Loc:\t\tA|DS1|Y|L9|VANC\nCoding:\t\tDig\nFrame:\t\t0x00000000\nFormat:\t\tUNK\nValid:\t\tNo\n"
              "Payload:   01 02 03 04  05 06 07 08  09 0A 0B 0C  0D 0E 0F 10  11 12 13 14  15 16 17 18  19 1A 1B 1C "
              " 1D 1E 1F 20 \n           21\n");
}

}  // namespace
