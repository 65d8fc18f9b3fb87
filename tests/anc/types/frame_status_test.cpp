/*
 * Checks two frame-status packets that read the recording state from one byte, the last of eleven
 * in one type and the first of eight in the other. Each row decodes a good payload and then one of
 * the wrong length, which must fail and clear the state.
 */
#include "anc/types/frame_status.h"

#include <gtest/gtest.h>

#include "tests/anc/packets.h"
#include "tests/support/row_trace.h"

namespace {

TEST(FrameStatusPacket, Type524DRecordsByItsLastByte) {
    for (const auto& [status, recording] : {std::pair{0x01, true}, {0x02, true}, {0xFC, false}}) {
        ROW_TRACE(status, recording);
        // The 0xFF filler shows that the other ten bytes have no say. In the status byte one of
        // the two lowest bits is enough, and 0xFC sets all but those.
        Bytes payload(11, 0xFF);
        payload[10] = status;
        QORAncillaryData_FrameStatusInfo524D packet(Packet(0, 0, payload));
        EXPECT_EQ(packet.DecodePayload(), QOR_STATUS_SUCCESS);
        EXPECT_TRUE(DetailsOf(packet).ends_with(recording ? "Yes\nRecording: Active" : "Yes\nRecording: Inactive"));

        packet.AppendPayloadBytes(Bytes(1));
        EXPECT_EQ(packet.DecodePayload(), QOR_STATUS_FAIL);
        EXPECT_FALSE(packet.IsRecording() || packet.HasValidPayload());
    }
}

TEST(FrameStatusPacket, Type5251RecordsByItsFirstByte) {
    // Recording needs bit 5 set and bit 6 clear: 0x20 and 0xA0 qualify, 0x60 has both bits and
    // 0x9F neither. Bit 7 is reported separately.
    for (const auto& [status, recording, clear] :
         {std::tuple{0x20, true, true}, {0xA0, true, false}, {0x60, false, true}, {0x9F, false, false}}) {
        ROW_TRACE(status, recording, clear);
        Bytes payload(8);
        payload[0] = status;
        QORAncillaryData_FrameStatusInfo5251 packet(Packet(0, 0, payload));
        EXPECT_EQ(packet.DecodePayload(), QOR_STATUS_SUCCESS);
        EXPECT_EQ(packet.IsRecording(), recording);
        EXPECT_EQ(packet.IsBit7Clear(), clear);

        packet.ReplacePayload(Slice(payload, 0, 7));
        EXPECT_EQ(packet.DecodePayload(), QOR_STATUS_FAIL);
        // Bit 7 counts as clear after a failure, even in the rows where it was set before.
        EXPECT_TRUE(!packet.IsRecording() && packet.IsBit7Clear());
    }
}

}  // namespace
