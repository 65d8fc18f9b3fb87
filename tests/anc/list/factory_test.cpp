/*
 * Checks that a received ancillary packet becomes an object of the right specialised class, and
 * that those classes copy and reset as themselves. The first test runs a table of packets through
 * GuessKind and passes its answer straight to Create. The second covers requests that produce no
 * object. A template helper then takes one received packet per class through decoding, duplication
 * and reset.
 */
#include "anc/list/factory.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "anc/types/atc.h"
#include "anc/types/frame_status.h"
#include "anc/types/line21.h"
#include "anc/types/vitc.h"
#include "tests/anc/packets.h"
#include "tests/support/row_trace.h"

namespace {

using Factory = QORAncillaryDataFactory;

// The identifiers 0x61/0x01 alone do not settle the kind: this packet is kind 4 on Y in VANC, but
// kind 0 on C or in HANC.
QORAncillaryData Cea708At(QORAncillaryDataChannel channel, QORAncillaryRegion region) {
    QORAncillaryData packet = Packet(0x61, 0x01, Ramp(5));
    packet.SetLocationParts(QORAncillaryDataLink_A, channel, region, 9);
    return packet;
}

TEST(AncFactory, MakesTheClassThatAPacketCallsFor) {
    QORAncillaryData rawStatus = Packet(0x52, 0x51, Ramp(8));
    // Identifiers and payload match the kind 10 row below, so raw coding alone is what drops this
    // packet to kind 0.
    rawStatus.SetPayloadCoding(QORAncillaryDataCoding_Raw);
    const struct {
        QORAncillaryData packet;
        uint32_t kind;
        // Rows that stop after kind 0 rely on these defaults: they expect the plain base class and
        // no valid payload.
        const std::type_info& type = typeid(QORAncillaryData);
        bool decodes = false;
    } cases[] = {
        {Packet(0x60, 0x60, Ramp(16)), 2, typeid(QORAncillaryData_Timecode_ATC), true},
        {RawPacket(Ramp(9), 14), 3, typeid(QORAncillaryData_Timecode_VITC)},
        {RawPacket(Ramp(9), 277), 3, typeid(QORAncillaryData_Timecode_VITC)},
        {Cea708At(QORAncillaryDataChannel_Y, QORAncillaryRegion_Vanc), 4, typeid(QORAncillaryData_Cea708), true},
        {Cea608Sample(), 5, typeid(QORAncillaryData_Cea608_Vanc), true},
        {RawPacket(Ramp(9), 21), 6, typeid(QORAncillaryData_Cea608_Line21)},
        {RawPacket(Ramp(9), 284), 6, typeid(QORAncillaryData_Cea608_Line21)},
        {Packet(0x52, 0x4D, Ramp(11)), 9, typeid(QORAncillaryData_FrameStatusInfo524D), true},
        {Packet(0x52, 0x51, Ramp(8)), 10, typeid(QORAncillaryData_FrameStatusInfo5251), true},
        {Packet(0x60, 0x60, Ramp(15)), 0},
        {Packet(0x61, 0x02, Ramp(4), 14), 0},
        {RawPacket(Ramp(9), 22), 0},
        {Cea708At(QORAncillaryDataChannel_C, QORAncillaryRegion_Vanc), 0},
        {Cea708At(QORAncillaryDataChannel_Y, QORAncillaryRegion_Hanc), 0},
        {rawStatus, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.packet.ToCompactString());
        const QORAncillaryPacketKind kind = Factory::GuessKind(test.packet);
        ASSERT_EQ(kind, test.kind);
        const auto made = Factory::Create(kind, &test.packet);
        ASSERT_TRUE(made);
        // Dereferencing the pointer makes typeid report the dynamic type, so a base object that
        // merely claims the right kind would not pass.
        EXPECT_TRUE(typeid(*made) == test.type);
        EXPECT_EQ(made->GetPacketKind(), kind);
        EXPECT_EQ(made->HasValidPayload(), test.decodes);
        EXPECT_TRUE(*made == test.packet);
    }
}

TEST(AncFactory, MakesNothingForAKindWithoutAClass) {
    const QORAncillaryData packet = Cea608Sample();
    for (const uint32_t kind : {1, 7, 8, 11}) {
        ROW_TRACE(kind);
        EXPECT_FALSE(Factory::Create(QORAncillaryPacketKind{kind}, &packet));
    }
    // Kind 0 does have a class, as the table above shows, so here it is the null packet that makes
    // Create return nothing.
    EXPECT_FALSE(Factory::Create(QORAncillaryPacketKind_Generic, nullptr));
}

template <class Class>
void ExpectCopiesAndResets(const QORAncillaryData& received, uint16_t defaultLine = 0) {
    SCOPED_TRACE(typeid(Class).name());
    Class packet(received);
    // Decoding comes first so that the copies below are compared with their decoded state in
    // place, not just their payload bytes.
    packet.DecodePayload();

    const auto copy = packet.Duplicate();
    EXPECT_TRUE(typeid(*copy) == typeid(Class));
    EXPECT_EQ(DetailsOf(*copy, true), DetailsOf(packet, true));
    EXPECT_EQ(DetailsOf(Class(&packet), true), DetailsOf(packet, true));

    // A reset object must match one built from no packet. Only the copy is reset, so the original
    // can still supply the expected kind.
    copy->ResetPacket();
    EXPECT_EQ(DetailsOf(*copy), DetailsOf(Class(nullptr)));
    EXPECT_EQ(copy->GetPacketKind(), packet.GetPacketKind());
    EXPECT_EQ(copy->QueryLocationLineNumber(), defaultLine);
}

TEST(AncPacketClasses, EachCopiesAndResetsAsItself) {
    // A caption packet serves here because construction from a packet does not insist on matching
    // identifiers.
    ExpectCopiesAndResets<QORAncillaryData_Timecode>(Cea608Sample());
    ExpectCopiesAndResets<QORAncillaryData_Timecode_ATC>(Packet(0x60, 0x60, Bytes(16, 0x18)));
    ExpectCopiesAndResets<QORAncillaryData_Timecode_VITC>(RawPacket(Ramp(9), 277), 14);
    ExpectCopiesAndResets<QORAncillaryData_Cea708>(Packet(0x61, 0x01, Ramp(5)));
    ExpectCopiesAndResets<QORAncillaryData_Cea608>(Cea608Sample());
    ExpectCopiesAndResets<QORAncillaryData_Cea608_Vanc>(Cea608Sample());
    ExpectCopiesAndResets<QORAncillaryData_Cea608_Line21>(RawPacket(Ramp(9), 284), 21);
    ExpectCopiesAndResets<QORAncillaryData_FrameStatusInfo524D>(Packet(0x52, 0x4D, Ramp(11)));
    ExpectCopiesAndResets<QORAncillaryData_FrameStatusInfo5251>(Packet(0x52, 0x51, Bytes(8, 0x20)));
}

}  // namespace
