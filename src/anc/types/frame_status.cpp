/*
 * Reads a recording flag out of two frame status packets that share a data ID and differ in
 * secondary ID and length. RecognizePacket tells them apart, a constructor or Adopt takes the
 * packet over, and DecodePayload then derives the flags from one status byte. ApplyDefaults sets
 * the identity and resets the flags, so they say nothing about a packet until it has been decoded.
 * A payload of the wrong length brings the same defaults back and fails.
 */
#include "anc/types/frame_status.h"

#include <ostream>

#include "foundation/system/bits.h"

namespace {

constexpr uint8_t kFrameStatusDid = 0x52;

constexpr uint8_t k524DSdid = 0x4D;
constexpr uint32_t k524DDataCount = 11;
// The last of the 11 bytes; the size check in DecodePayload keeps this index in range.
constexpr size_t k524DStatusByte = 10;
constexpr uint8_t k524DRecordingBits = 0x03;

constexpr uint8_t k5251Sdid = 0x51;
constexpr uint32_t k5251DataCount = 8;
constexpr size_t k5251StatusByte = 0;
// Bits 5 and 6 are read together as one state, and just the pattern with bit 5 set and bit 6 clear
// means recording.
constexpr uint8_t k5251StateMask = 0x60;
constexpr uint8_t k5251StateRecording = 0x20;

std::ostream& PrintRecording(std::ostream& stream, bool recording) {
    return stream << "\nRecording: " << (recording ? "Active" : "Inactive");
}

}  // namespace

QORAncillaryData_FrameStatusInfo524D::QORAncillaryData_FrameStatusInfo524D(
    const QORAncillaryData_FrameStatusInfo524D* other)
    : QORAncillaryData_FrameStatusInfo524D() {
    if (other) AssignFrameStatus524D(*other);
}

QORAncillaryData_FrameStatusInfo524D::QORAncillaryData_FrameStatusInfo524D(const QORAncillaryData& packet)
    : QORAncillaryData(packet) {
    ApplyDefaults();
}

void QORAncillaryData_FrameStatusInfo524D::ApplyDefaults() {
    SetIdentity(QORAncillaryPacketKind_FrameStatusInfo524D, QORAncillaryDataCoding_Digital, kFrameStatusDid, k524DSdid);
    recording = false;
}

QORAncillaryPacketKind QORAncillaryData_FrameStatusInfo524D::RecognizePacket(const QORAncillaryData& packet) {
    const bool recognized = packet.IsDigitalPacket(kFrameStatusDid, k524DSdid, k524DDataCount);
    return recognized ? QORAncillaryPacketKind_FrameStatusInfo524D : QORAncillaryPacketKind_Generic;
}

// Assigns a default-constructed packet, which replaces the base class state as well; ApplyDefaults
// alone would set just the identity and the flag.
QORStatus QORAncillaryData_FrameStatusInfo524D::ResetPacket() { return AssignFrameStatus524D({}); }

std::unique_ptr<QORAncillaryData> QORAncillaryData_FrameStatusInfo524D::Duplicate() const {
    return std::make_unique<QORAncillaryData_FrameStatusInfo524D>(*this);
}

QORStatus QORAncillaryData_FrameStatusInfo524D::DecodePayload() {
    // The length has to match exactly, so 10 and 12 bytes both fail, and a flag from an earlier
    // decode is cleared.
    payloadValid = payload.size() == k524DDataCount;
    if (!payloadValid) {
        ApplyDefaults();
        return QOR_STATUS_FAIL;
    }
    // Either of the two low bits is enough: 0x02 gives true, 0x04 gives false.
    recording = (payload[k524DStatusByte] & k524DRecordingBits) != 0;
    return QOR_STATUS_SUCCESS;
}

std::ostream& QORAncillaryData_FrameStatusInfo524D::PrintDetails(std::ostream& stream, bool dumpPayload) const {
    return PrintRecording(QORAncillaryData::PrintDetails(stream, dumpPayload), recording);
}

QORStatus QORAncillaryData_FrameStatusInfo524D::AssignFrameStatus524D(
    const QORAncillaryData_FrameStatusInfo524D& other) {
    *this = other;
    return QOR_STATUS_SUCCESS;
}

QORAncillaryData_FrameStatusInfo5251::QORAncillaryData_FrameStatusInfo5251(
    const QORAncillaryData_FrameStatusInfo5251* other)
    : QORAncillaryData_FrameStatusInfo5251() {
    if (other) AssignFrameStatus5251(*other);
}

QORAncillaryData_FrameStatusInfo5251::QORAncillaryData_FrameStatusInfo5251(const QORAncillaryData& packet)
    : QORAncillaryData(packet) {
    ApplyDefaults();
}

void QORAncillaryData_FrameStatusInfo5251::ApplyDefaults() {
    SetIdentity(QORAncillaryPacketKind_FrameStatusInfo5251, QORAncillaryDataCoding_Digital, kFrameStatusDid, k5251Sdid);
    recording = false;
    bit7Clear = true;
}

QORAncillaryPacketKind QORAncillaryData_FrameStatusInfo5251::RecognizePacket(const QORAncillaryData& packet) {
    const bool recognized = packet.IsDigitalPacket(kFrameStatusDid, k5251Sdid, k5251DataCount);
    return recognized ? QORAncillaryPacketKind_FrameStatusInfo5251 : QORAncillaryPacketKind_Generic;
}

QORStatus QORAncillaryData_FrameStatusInfo5251::ResetPacket() { return AssignFrameStatus5251({}); }

std::unique_ptr<QORAncillaryData> QORAncillaryData_FrameStatusInfo5251::Duplicate() const {
    return std::make_unique<QORAncillaryData_FrameStatusInfo5251>(*this);
}

QORStatus QORAncillaryData_FrameStatusInfo5251::DecodePayload() {
    payloadValid = payload.size() == k5251DataCount;
    if (!payloadValid) {
        ApplyDefaults();
        return QOR_STATUS_FAIL;
    }
    // Compared with the whole state, not tested for one bit: 0x20 is recording, 0x60 is not. Bit 7
    // is outside the mask, so 0xA0 also counts as recording and makes bit7Clear false.
    recording = (payload[k5251StatusByte] & k5251StateMask) == k5251StateRecording;
    bit7Clear = !Bit(payload[k5251StatusByte], 7);
    return QOR_STATUS_SUCCESS;
}

std::ostream& QORAncillaryData_FrameStatusInfo5251::PrintDetails(std::ostream& stream, bool dumpPayload) const {
    return PrintRecording(QORAncillaryData::PrintDetails(stream, dumpPayload), recording);
}

QORStatus QORAncillaryData_FrameStatusInfo5251::AssignFrameStatus5251(
    const QORAncillaryData_FrameStatusInfo5251& other) {
    *this = other;
    return QOR_STATUS_SUCCESS;
}
