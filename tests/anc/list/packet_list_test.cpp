/*
 * Checks the packet list as a container: who owns its packets, how they are found, sorted,
 * compared and printed, and what state the lists share. Packets are copied on adding, so the tests
 * look at the list's own objects through PacketAt. The last test concerns a table of analog line
 * kinds that belongs to the class, not to one list, and that constructing a list resets.
 */
#include "anc/list/packet_list.h"

#include <gtest/gtest.h>

#include "anc/types/atc.h"
#include "anc/types/captions.h"
#include "tests/anc/packets.h"
#include "tests/support/row_trace.h"

namespace {

// The first payload byte of each packet.
Bytes OrderOf(const QORAncillaryList& list) {
    Bytes order;
    // Sorting is checked through this byte, so packets in a sorted list need distinct first bytes.
    for (uint32_t i = 0; i < list.GetPacketCount(); ++i) order.push_back(list.PacketAt(i)->PayloadByteAt(0));
    return order;
}

// Counts its living copies.
struct CountedPacket : QORAncillaryData {
    // Copying the object copies the shared pointer, so the original and its duplicates hold the
    // same token. Without this override a duplicate would not be counted.
    std::unique_ptr<QORAncillaryData> Duplicate() const override { return std::make_unique<CountedPacket>(*this); }
    // The original holds one reference itself, hence the subtraction.
    long Copies() const { return token.use_count() - 1; }

    std::shared_ptr<int> token = std::make_shared<int>();
};

TEST(AncList, OwnsCopiesAndDeletesNothingElse) {
    CountedPacket packet;
    {
        QORAncillaryList list;
        for (int i = 0; i < 3; ++i) list.AddAncillaryData(packet);
        EXPECT_EQ(list.AddAncillaryData(nullptr), QOR_STATUS_NULL);
        // A list refuses to append to itself; the count of copies further down shows that nothing
        // was added.
        EXPECT_EQ(list.AppendCopiesFrom(list), QOR_STATUS_BAD_PARAM);
        EXPECT_EQ(list.DiscardPacket(nullptr), QOR_STATUS_NULL);
        EXPECT_EQ(list.PacketAt(3), nullptr);

        // The pointer takes ownership before the packet leaves the list. RemoveAncillaryData
        // detaches without deleting, so from then on this is the sole owner.
        const std::unique_ptr<QORAncillaryData> removed(list.PacketAt(1));
        EXPECT_EQ(list.RemoveAncillaryData(removed.get()), QOR_STATUS_SUCCESS);
        // Discarding a packet that is no longer in the list succeeds but must not delete it. Three
        // copies remain: two in the list and the removed one.
        EXPECT_EQ(list.DiscardPacket(removed.get()), QOR_STATUS_SUCCESS);
        EXPECT_EQ(packet.Copies(), 3);

        EXPECT_EQ(list.DiscardPacket(list.PacketAt(0)), QOR_STATUS_SUCCESS);
        EXPECT_EQ(packet.Copies(), 2);
        EXPECT_EQ(list.GetPacketCount(), 1u);
    }
    // Leaving the block destroys the removed packet and then the list with its last packet, which
    // accounts for both remaining copies.
    EXPECT_EQ(packet.Copies(), 0);
}

TEST(AncList, FindsByKindAndByIdentifiers) {
    QORAncillaryList list;
    list.AddAncillaryData(Packet(0x41, 0x01, {0}));
    list.AddAncillaryData(QORAncillaryData_Timecode_ATC());
    list.AddAncillaryData(Packet(0x41, 0x05, {0}));
    list.AddAncillaryData(QORAncillaryData_Cea708(Packet(0x61, 0x01, {0})));

    // 0xFF stands for any value in either identifier.
    EXPECT_EQ(list.CountPacketsWithIdentifiers(0xFF, 0xFF), 4u);
    EXPECT_EQ(list.CountPacketsWithIdentifiers(0x41, 0xFF), 2u);
    EXPECT_EQ(list.CountPacketsWithIdentifiers(0x41, 0x01), 1u);
    // The index counts matches from zero, not list positions: the first packet with secondary
    // identifier 0x01 is at 0 and the second at 3.
    EXPECT_EQ(list.PacketWithIdentifiersAt(0xFF, 0x01, 1), list.PacketAt(3));
    EXPECT_EQ(list.CountPacketsOfKind(QORAncillaryPacketKind_Timecode_ATC), 1u);
    EXPECT_EQ(list.PacketOfKindAt(QORAncillaryPacketKind_Generic, 1), list.PacketAt(2));
    EXPECT_EQ(list.PacketOfKindAt(QORAncillaryPacketKind_Generic, 2), nullptr);

    // One failure makes the whole call fail, yet decoding goes on: the last packet still ends up
    // with a valid payload.
    EXPECT_EQ(list.DecodeAllPayloads(), QOR_STATUS_FAIL);
    EXPECT_TRUE(list.PacketAt(3)->HasValidPayload());
}

TEST(AncList, SortsStably) {
    const struct {
        // The rank is the position expected after sorting by location, and it doubles as the
        // payload byte that OrderOf reads.
        uint8_t rank, did, sdid;
        uint32_t link, stream, channel;
        uint16_t line, offset;
    } rows[] = {
        {9, 0x61, 2, 0, 0, 0, 10, 0xFFD}, {8, 0x41, 1, 0, 0, 0, 9, 0x100}, {6, 0x61, 1, 0, 0, 1, 9, 0xFFF},
        {7, 0x60, 2, 0, 0, 1, 9, 0},      {5, 0x41, 3, 0, 0, 0, 9, 0xFFE}, {4, 0x61, 3, 0, 0, 1, 9, 0xFFD},
        {3, 0x60, 1, 0, 1, 0, 9, 0xFFD},  {2, 0x60, 2, 1, 0, 0, 9, 0xFFD}, {1, 0x41, 3, 0, 0, 0, 9, 0xFFD},
    };
    QORAncillaryList list;
    for (const auto& row : rows) {
        QORAncillaryData packet = Packet(row.did, row.sdid, {row.rank});
        packet.SetLocation({QORAncillaryDataLink{row.link}, QORAncillaryDataStream{row.stream},
                            QORAncillaryDataChannel{row.channel}, row.line, row.offset});
        list.AddAncillaryData(packet);
    }
    list.SortByLocation();
    // Line number weighs most, then horizontal offset, channel, stream and link. Offsets 0xFFD to
    // 0xFFF come before 0, so ranks 1 to 6 precede rank 7.
    EXPECT_EQ(OrderOf(list), (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    list.SortByDataID();
    // Ties keep the order of the sort before: identifier 0x41 gives 1, 5, 8, then 0x60 gives 2, 3,
    // 7 and 0x61 gives 4, 6, 9.
    EXPECT_EQ(OrderOf(list), (Bytes{1, 5, 8, 2, 3, 7, 4, 6, 9}));
    list.SortBySecondaryID();
    // This sort starts from the previous result, so secondary identifier 1 gives 8, 3, 6 and not
    // 3, 6, 8.
    EXPECT_EQ(OrderOf(list), (Bytes{8, 3, 6, 2, 7, 9, 1, 5, 4}));
}

TEST(AncList, AssignsComparesAndPrints) {
    QORAncillaryList list;
    QORAncillaryList other;
    EXPECT_EQ(Concat(list), "0 pkts:\n");
    list.AddAncillaryData(Packet(1, 2, {3}));
    list.AddAncillaryData(Packet(4, 5, {6}));
    list.SetSeparateRTPPackets(true);
    other.AddAncillaryData(Cea608Sample());
    EXPECT_EQ(Concat(list), "2 pkts:\nPkt001: [Dig|A|DS1|Y|L9|VANC|x01x02|CS07|DC=1]: 03\n"
                            "Pkt002: [Dig|A|DS1|Y|L9|VANC|x04x05|CS10|DC=1]: 06");

    std::string text;
    // Ignoring location and checksum does not help when the counts differ.
    EXPECT_EQ(list.CompareWith(other, true, true), QOR_STATUS_FAIL);
    EXPECT_EQ(list.DescribeDifferencesFrom(text, other, true, true), "Packet count mismatch: 2 vs 1");

    // Assignment replaces the caption packet, carries the RTP setting over and copies the packets,
    // so the next change leaves the first list alone.
    other = list;
    EXPECT_TRUE(other.UsesSeparateRTPPackets());
    other.PacketAt(1)->SetChecksum(0);
    // The last argument leaves checksums out of the comparison. Reports number packets from 1, so
    // index 1 appears as packet 2.
    EXPECT_EQ(list.CompareWith(other, false, true), QOR_STATUS_SUCCESS);
    EXPECT_EQ(list.DescribeDifferencesFrom(text, other, false, true), "");
    EXPECT_EQ(list.CompareWith(other, true, false), QOR_STATUS_FAIL);
    EXPECT_EQ(list.DescribeDifferencesFrom(text, other, true, false),
              "Pkt 2 of 2: [Dig|A|DS1|Y|L9|VANC|x04x05|CS10|DC=1] != [Dig|A|DS1|Y|L9|VANC|x04x05|CS00|DC=1]: "
              "CS mismatch: 0x10 != 0x00\n");
}

TEST(AncList, EachNewListRestoresTheCaptionLines) {
    const auto kindOn = [](uint16_t line) { return QORAncillaryList::LookupAnalogKind(RawPacket({}, line)); };
    // Constructing a list puts the shared table into its starting state, whatever ran before.
    const QORAncillaryList first;
    EXPECT_EQ(QORAncillaryList::SetAnalogLineKind(20, QORAncillaryPacketKind{13}), QOR_STATUS_SUCCESS);
    EXPECT_EQ(QORAncillaryList::SetAnalogLineKind(21, QORAncillaryPacketKind{14}), QOR_STATUS_BAD_PARAM);
    EXPECT_EQ(QORAncillaryList::SetAnalogLineKind(22, QORAncillaryPacketKind{0}), QOR_STATUS_SUCCESS);
    EXPECT_EQ(Concat(kindOn(20), ' ', kindOn(21), ' ', kindOn(22)), "13 0 0");

    // Besides being the step under test, this leaves the caption lines restored for whatever runs
    // next.
    const QORAncillaryList second;
    for (const uint16_t line : {20, 21, 22, 283, 284, 285}) {
        ROW_TRACE(line);
        EXPECT_EQ(kindOn(line), 6u);
    }
    EXPECT_EQ(kindOn(14), 0u);
}

}  // namespace
