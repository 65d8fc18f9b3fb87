/*
 * Recognizes, decodes and encodes the digital caption packets, and holds the CEA-608 byte pair. A
 * packet is matched by its identifiers, then taken over by a constructor or Adopt, and
 * DecodePayload moves the payload bytes into the fields. Setters change the fields alone, so
 * EncodePayload has to run before the payload carries them. The CEA-708 class leaves its payload
 * alone and deals with identifiers and checksum. The CEA-608 base class keeps the two bytes with
 * their parity, and its VANC subclass adds the field flag and the line code.
 */
#include "anc/types/captions.h"

#include <iomanip>

#include "foundation/system/text.h"

namespace {

constexpr uint8_t kCharacterMask = 0x7F;

constexpr uint32_t kCea608DataCount = 3;
constexpr uint8_t kLine21Code = 12;  // counted from line 9

// "0xc1 ('A')".
std::string CaptionByteText(uint8_t byte) {
    // The hex part shows the byte as it is carried, while the character is judged without parity:
    // 0x80 strips to 0, which is not printable, so it gives just "0x80".
    const char character = byte & kCharacterMask;
    const bool printable = character >= ' ' && character <= '~';
    return Concat("0x", HexLower(byte, 2), printable ? Concat(" ('", character, "')") : "");
}

}  // namespace

QORAncillaryData_Cea708::QORAncillaryData_Cea708(const QORAncillaryData_Cea708* other) : QORAncillaryData_Cea708() {
    if (other) AssignCea708(*other);
}

QORAncillaryData_Cea708::QORAncillaryData_Cea708(const QORAncillaryData& packet) : QORAncillaryData(packet) {
    ApplyDefaults();
}

QORAncillaryPacketKind QORAncillaryData_Cea708::RecognizePacket(const QORAncillaryData& packet) {
    const bool recognized = packet.IsVerticalAnc() && packet.IsOnYChannel() && packet.GetDataID() == kCaptionDid &&
                            packet.GetSecondaryDataID() == kCea708Sdid;
    return recognized ? QORAncillaryPacketKind_Cea708 : QORAncillaryPacketKind_Generic;
}

QORStatus QORAncillaryData_Cea708::ResetPacket() { return AssignCea708({}); }

std::unique_ptr<QORAncillaryData> QORAncillaryData_Cea708::Duplicate() const {
    return std::make_unique<QORAncillaryData_Cea708>(*this);
}

QORStatus QORAncillaryData_Cea708::DecodePayload() {
    payloadValid = !payload.empty();
    if (payloadValid) return QOR_STATUS_SUCCESS;
    ApplyDefaults();
    return QOR_STATUS_FAIL;
}

QORStatus QORAncillaryData_Cea708::EncodePayload() {
    // The checksum of an ancillary packet covers its identifiers, so they are set before it is
    // computed.
    dataID = kCaptionDid;
    secondaryDataID = kCea708Sdid;
    return SetChecksum(ComputeChecksum8());
}

std::ostream& QORAncillaryData_Cea708::PrintDetails(std::ostream& stream, bool dumpPayload) const {
    return QORAncillaryData::PrintDetails(PrintIdentifierLine(stream), dumpPayload);
}

QORStatus QORAncillaryData_Cea708::AssignCea708(const QORAncillaryData_Cea708& other) {
    *this = other;
    return QOR_STATUS_SUCCESS;
}

QORAncillaryData_Cea608::QORAncillaryData_Cea608(const QORAncillaryData_Cea608* other) {
    // With a null pointer the pair keeps its initial value, 0x80 twice, which is a zero with odd
    // parity.
    if (other) AssignCea608(*other);
}

QORStatus QORAncillaryData_Cea608::ResetPacket() { return AssignCea608({}); }

std::unique_ptr<QORAncillaryData> QORAncillaryData_Cea608::Duplicate() const {
    return std::make_unique<QORAncillaryData_Cea608>(*this);
}

std::ostream& QORAncillaryData_Cea608::PrintDetails(std::ostream& stream, bool dumpPayload) const {
    return QORAncillaryData::PrintDetails(stream, dumpPayload)
           << "\nByte1=" << CaptionByteText(byte1) << " Byte2=" << CaptionByteText(byte2) << std::hex
           << std::setfill('0');
}

QORStatus QORAncillaryData_Cea608::AssignCea608(const QORAncillaryData_Cea608& other) {
    *this = other;
    return QOR_STATUS_SUCCESS;
}

// Stores the bytes as given and leaves payloadValid alone, so the valid flag from the getters
// still tells how the last decode went.
QORStatus QORAncillaryData_Cea608::SetCharBytes(uint8_t first, uint8_t second) {
    byte1 = first;
    byte2 = second;
    return QOR_STATUS_SUCCESS;
}

QORStatus QORAncillaryData_Cea608::GetCharBytes(uint8_t& first, uint8_t& second, bool& valid) const {
    first = byte1;
    second = byte2;
    valid = payloadValid;
    return QOR_STATUS_SUCCESS;
}

// Bit 7 is chosen to make the number of ones odd: 0x41 has two and becomes 0xC1, 0x43 has three
// and stays 0x43.
QORStatus QORAncillaryData_Cea608::SetChars(uint8_t first, uint8_t second) {
    return SetCharBytes(QORAddOddParity(first), QORAddOddParity(second));
}

QORStatus QORAncillaryData_Cea608::GetChars(uint8_t& first, uint8_t& second, bool& valid) const {
    first = byte1 & kCharacterMask;
    second = byte2 & kCharacterMask;
    valid = payloadValid;
    return QOR_STATUS_SUCCESS;
}

QORAncillaryData_Cea608_Vanc::QORAncillaryData_Cea608_Vanc(const QORAncillaryData_Cea608_Vanc* other)
    : QORAncillaryData_Cea608_Vanc() {
    if (other) AssignCea608Vanc(*other);
}

QORAncillaryData_Cea608_Vanc::QORAncillaryData_Cea608_Vanc(const QORAncillaryData& packet)
    : QORAncillaryData_Cea608(packet) {
    // Field and line go to their defaults even though the payload was copied; DecodePayload reads
    // the real ones.
    ApplyDefaults();
}

void QORAncillaryData_Cea608_Vanc::ApplyDefaults() {
    SetIdentity(QORAncillaryPacketKind_Cea608_Vanc, QORAncillaryDataCoding_Digital, kCaptionDid, kCea608Sdid);
    SetFieldAndLine(false, kLine21Code);
}

QORAncillaryPacketKind QORAncillaryData_Cea608_Vanc::RecognizePacket(const QORAncillaryData& packet) {
    return packet.IsDigitalPacket(kCaptionDid, kCea608Sdid, kCea608DataCount) ? QORAncillaryPacketKind_Cea608_Vanc
                                                                              : QORAncillaryPacketKind_Generic;
}

QORStatus QORAncillaryData_Cea608_Vanc::ResetPacket() { return AssignCea608Vanc({}); }

std::unique_ptr<QORAncillaryData> QORAncillaryData_Cea608_Vanc::Duplicate() const {
    return std::make_unique<QORAncillaryData_Cea608_Vanc>(*this);
}

QORStatus QORAncillaryData_Cea608_Vanc::DecodePayload() {
    // A longer payload is accepted and its extra bytes are ignored. On a shorter one the field and
    // line return to their defaults, but the byte pair keeps its old values.
    payloadValid = payload.size() >= kCea608DataCount;
    if (!payloadValid) {
        ApplyDefaults();
        return QOR_STATUS_FAIL;
    }
    // The whole first byte goes in as the line, because SetFieldAndLine masks the flag off.
    SetFieldAndLine((payload[0] & kCea608FieldFlag) != 0, payload[0]);
    return SetCharBytes(payload[1], payload[2]);
}

QORStatus QORAncillaryData_Cea608_Vanc::EncodePayload() {
    dataID = kCaptionDid;
    secondaryDataID = kCea608Sdid;
    const uint8_t fieldAndLine = (isField2 ? kCea608FieldFlag : 0) | captionLine;
    const QORStatus status = ReplacePayload(std::array{fieldAndLine, byte1, byte2});
    // Computed after the payload is replaced, because it covers the new bytes.
    checksum = ComputeChecksum8();
    return status;
}

std::ostream& QORAncillaryData_Cea608_Vanc::PrintDetails(std::ostream& stream, bool dumpPayload) const {
    return QORAncillaryData_Cea608::PrintDetails(PrintIdentifierLine(stream), dumpPayload)
           << "\nField: " << (isField2 ? "F2" : "F1") << "\nLine: " << Dec(captionLine) << std::dec;
}

QORStatus QORAncillaryData_Cea608_Vanc::AssignCea608Vanc(const QORAncillaryData_Cea608_Vanc& other) {
    *this = other;
    return QOR_STATUS_SUCCESS;
}

QORStatus QORAncillaryData_Cea608_Vanc::SetFieldAndLine(bool field2, uint8_t line) {
    isField2 = field2;
    // Bits beyond the five-bit code are dropped, so 44 is stored as 12.
    captionLine = line & kCea608LineMask;
    return QOR_STATUS_SUCCESS;
}

QORStatus QORAncillaryData_Cea608_Vanc::GetFieldAndLine(uint8_t& field, uint8_t& line) const {
    // The field is numbered from 0, so a set flag gives 1 and a clear one 0.
    field = isField2 ? 1 : 0;
    line = captionLine;
    return QOR_STATUS_SUCCESS;
}
