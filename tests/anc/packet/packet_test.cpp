/*
 * Exercises a single ancillary packet in memory: parity and checksum, location setters, payload
 * access and comparison. The tests watch what a rejected call leaves behind as much as its status,
 * because some failures still change the packet. Results are read through the getters, the printed
 * location or a copy of the payload.
 */
#include "anc/packet/packet.h"

#include <gtest/gtest.h>

#include <functional>

#include "anc/smpte291.h"
#include "tests/anc/packets.h"

namespace {

TEST(AncPacket, ParityAndChecksumsFollowSmpte291) {
    // Bit 8 makes the number of ones in the low nine bits even, and bit 9 is its inverse. No ones
    // gives 0x200, a single one gives 0x101.
    EXPECT_EQ(QORAncAddParityBits(0x00), 0x200);
    EXPECT_EQ(QORAncAddParityBits(0x01), 0x101);
    EXPECT_EQ(QORAncAddParityBits(0xFF), 0x2FF);
    // 0x161 + 0x101 + 0x200 = 0x462. The low nine bits are 0x062, and as bit 8 is clear, bit 9 is
    // set. In the next case the sum is 0x564, where bit 8 is set and bit 9 stays clear.
    EXPECT_EQ(Packet(0x61, 0x01, {}).ComputeChecksum9(), 0x262);
    EXPECT_EQ(Packet(0x61, 0x03, {}).ComputeChecksum9(), 0x164);

    QORAncillaryData packet = Cea608Sample();
    EXPECT_EQ(packet.SetChecksum(0xB2, true), QOR_STATUS_SUCCESS);
    // With validation on, a wrong checksum is reported but stored all the same.
    EXPECT_EQ(packet.SetChecksum(0xB3, true), QOR_STATUS_FAIL);
    EXPECT_EQ(packet.GetChecksumByte(), 0xB3);
    EXPECT_FALSE(packet.IsChecksumCorrect());
}

TEST(AncPacket, LocationSettersStopAtTheFirstBadPart) {
    QORAncillaryData packet;
    const auto location = [&] { return Concat(packet.GetLocation()); };

    // The link, stream and channel are left at their defaults, so the call stops before it reaches
    // the line number.
    EXPECT_EQ(packet.SetLocation({.lineNumber = 5}), QOR_STATUS_RANGE);
    EXPECT_EQ(location(), "A|DS1|Y|UNKN|VANC");
    EXPECT_EQ(
        packet.SetLocation({QORAncillaryDataLink_B, QORAncillaryDataStream_3, QORAncillaryDataChannel_Unknown, 5}),
        QOR_STATUS_RANGE);
    // Parts are applied in the order link, stream, channel, and those before the bad one stay. A
    // failed call can therefore leave a location that is half old and half new.
    EXPECT_EQ(location(), "B|DS3|Y|UNKN|VANC");
    EXPECT_EQ(packet.GetStreamOrLinkIndex(), 2u);
    EXPECT_EQ(packet.SetLocationParts(QORAncillaryDataLink_A, QORAncillaryDataChannel_C, QORAncillaryRegion_Other, 5),
              QOR_STATUS_RANGE);
    // The region is what fails here. The stream was not passed and falls back to DS1, replacing
    // the earlier DS3.
    EXPECT_EQ(location(), "A|DS1|C|UNKN|VANC");
    EXPECT_EQ(packet.SetLocationParts(QORAncillaryDataLink_B, QORAncillaryDataChannel_Y, QORAncillaryRegion_Hanc, 5,
                                      QORAncillaryDataStream_4),
              QOR_STATUS_SUCCESS);
    EXPECT_EQ(location(), "B|DS4|Y|L5|HANC");

    EXPECT_EQ(packet.SetLocationDataStream(QORAncillaryDataStream_Unknown), QOR_STATUS_RANGE);
    EXPECT_EQ(packet.SetPayloadCoding(QORAncillaryDataCoding_Unknown), QOR_STATUS_RANGE);
    // Twelve bits are kept, so 0x1FFD becomes 0xFFD, the offset that marks vertical ancillary
    // data.
    packet.SetLocationHorizOffset(0x1FFD);
    EXPECT_TRUE(packet.IsVerticalAnc());
}

TEST(AncPacket, PayloadAccessIsBounded) {
    QORAncillaryData packet = Packet(1, 2, {1, 2, 3});
    Bytes copy(4, 0xEE);
    // The size of the destination is the number of bytes asked for, so four out of a payload of
    // three is refused.
    EXPECT_EQ(packet.CopyPayloadBytes(copy), QOR_STATUS_RANGE);
    EXPECT_EQ(packet.CopyPayloadBytes({}), QOR_STATUS_NULL);
    EXPECT_EQ(packet.PutPayloadByte(9, 3), QOR_STATUS_RANGE);
    // An index past the end reads as 0 with no error, so this value alone cannot tell a missing
    // byte from a zero one.
    EXPECT_EQ(packet.PayloadByteAt(3), 0);
    EXPECT_EQ(packet.ReplacePayload({}), QOR_STATUS_NULL);
    EXPECT_EQ(packet.AppendPayloadBytes({}), QOR_STATUS_NULL);
    EXPECT_EQ(packet.AppendPayloadOf(nullptr), QOR_STATUS_NULL);

    EXPECT_EQ(packet.PutPayloadByte(9, 1), QOR_STATUS_SUCCESS);
    EXPECT_EQ(packet.CopyPayloadBytes(std::span(copy).first(2)), QOR_STATUS_SUCCESS);
    // The two bytes that were not asked for keep their filler, which also shows that the refused
    // copy wrote nothing.
    EXPECT_EQ(copy, (Bytes{1, 9, 0xEE, 0xEE}));

    EXPECT_EQ(packet.AllocDataMemory(UINT32_MAX), QOR_STATUS_MEMORY);
    // A failed allocation does not preserve the old payload.
    EXPECT_EQ(packet.PayloadBytes(), nullptr);
}

TEST(AncPacket, ItsOwnPayloadCanBeTheSource) {
    QORAncillaryData packet = Packet(1, 2, {1, 2, 3});
    // In these three calls the source lies inside the storage being changed, so it must be read
    // before that storage is moved or overwritten.
    packet.AppendPayloadFrom(packet);
    EXPECT_EQ(PayloadOf(packet), (Bytes{1, 2, 3, 1, 2, 3}));
    packet.ReplacePayload({packet.PayloadBytes() + 1, 3});
    // Bytes 1 to 3 of 1, 2, 3, 1, 2, 3 are 2, 3, 1; the source and the new payload overlap.
    EXPECT_EQ(PayloadOf(packet), (Bytes{2, 3, 1}));
    packet.AppendPayloadBytes({packet.PayloadBytes(), 2});
    EXPECT_EQ(PayloadOf(packet), (Bytes{2, 3, 1, 2, 3}));
}

TEST(AncPacket, ComparisonAndItsReportSeeEachDifference) {
    using Change = std::function<void(QORAncillaryData&)>;
    // Each change is made to a copy of the same packet. The ignorable flag marks changes that
    // vanish when location and checksum are ignored.
    const struct {
        Change change;
        bool ignorable;
        std::string report;
    } cases[] = {
        {[](auto& p) { p.SetDataID(0x0A); }, false, "DID mismatch: 0x61 != 0x0A\n"},
        {[](auto& p) { p.SetSecondaryDataID(3); }, false, "SID mismatch: 0x02 != 0x03\n"},
        {[](auto& p) { p.SetChecksum(0); }, true, "CS mismatch: 0xB2 != 0x00\n"},
        {[](auto& p) { p.SetLocationHorizOffset(7); }, true, "Location mismatch: A|DS1|Y|L9|VANC != A|DS1|Y|L9|+7\n"},
        {[](auto& p) { p.SetPayloadCoding(QORAncillaryDataCoding_Raw); }, false, "DataCoding mismatch: Dig != Ana\n"},
        {[](auto& p) { p.PutPayloadByte(0, 2); }, false, "LHS: Payload:   8C 94 2C\nRHS: Payload:   8C 94 00\n"},
        {[](auto& p) { p.FreeDataMemory(); }, false,
         "DC mismatch: 0x0003 != 0x0000\nLHS: Payload:   8C 94 2C\nRHS: (NULL payload)\n"},
        {[](auto& p) { p.SetFrameStamp(7); }, true, ""},
    };
    const QORAncillaryData packet = Cea608Sample();
    for (const auto& [change, ignorable, report] : cases) {
        SCOPED_TRACE(report);
        QORAncillaryData other = packet;
        change(other);
        // The equality operator counts location and checksum too, so it agrees with the full
        // report and not with the lenient comparison below.
        EXPECT_EQ(packet == other, report.empty());
        EXPECT_EQ(packet.ComparePacket(other, true, true), ignorable ? QOR_STATUS_SUCCESS : QOR_STATUS_FAIL);
        EXPECT_EQ(packet.DescribeDifferences(other, false, false), report);
        EXPECT_EQ(packet.DescribeDifferences(other, true, true).empty(), ignorable);
    }
}

}  // namespace
