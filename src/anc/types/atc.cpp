/*
 * Translates between the 16 data bytes of an ATC packet and the timecode's digits, binary groups
 * and two distributed binary bytes, DBB1 and DBB2. DecodePayload takes the bytes apart and
 * EncodePayload builds them again, together with the identifiers, region and checksum. The DBB
 * setters change only the members, so the payload bytes show a new value after the next
 * EncodePayload. The payload type is not stored separately: it is the value of DBB1.
 */
#include "anc/types/atc.h"

#include <algorithm>

#include "foundation/system/bits.h"
#include "foundation/system/text.h"

namespace {

constexpr uint8_t kAtcDid = 0x60;
constexpr uint8_t kAtcSdid = 0x60;
// Eight digits and eight binary groups, one to a byte. Their 16 distributed bits make up the two
// DBB bytes.
constexpr uint32_t kAtcDataCount = 16;
constexpr uint16_t kAtcLine = 9;

// The data words carry the digits and the binary groups in turn. Each also has one distributed binary bit.
constexpr unsigned kNibbleShift = 4;
// Within a data byte, bits 4 to 7 hold the nibble and bit 3 the distributed bit. Bits 0 to 2 are
// ignored on decoding and written as 0.
constexpr unsigned kDistributedBit = 3;

// The three timecodes, and the data blocks of SMPTE ST 12-2.
constexpr std::array<uint8_t, 8> kRegisteredTypes = {kAtcTypeLtc, kAtcTypeVitc, kAtcTypeVitc2, 6, 7, 125, 126, 127};

}  // namespace

// The delegated default constructor has already built a complete packet, so a null pointer simply
// leaves the defaults.
QORAncillaryData_Timecode_ATC::QORAncillaryData_Timecode_ATC(const QORAncillaryData_Timecode_ATC* other)
    : QORAncillaryData_Timecode_ATC() {
    if (other) AssignAtc(*other);
}

QORAncillaryData_Timecode_ATC::QORAncillaryData_Timecode_ATC(const QORAncillaryData& packet)
    : QORAncillaryData_Timecode(packet) {
    // This zeroes DBB1 and DBB2. They take the values held in the copied payload only when
    // DecodePayload runs.
    ApplyDefaults();
}

void QORAncillaryData_Timecode_ATC::ApplyDefaults() {
    SetIdentity(QORAncillaryPacketKind_Timecode_ATC, QORAncillaryDataCoding_Digital, kAtcDid, kAtcSdid);
    SetDbbPair(0, 0);
}

QORAncillaryPacketKind QORAncillaryData_Timecode_ATC::RecognizePacket(const QORAncillaryData& packet) {
    return packet.IsDigitalPacket(kAtcDid, kAtcSdid, kAtcDataCount) ? QORAncillaryPacketKind_Timecode_ATC
                                                                    : QORAncillaryPacketKind_Generic;
}

QORStatus QORAncillaryData_Timecode_ATC::ResetPacket() { return AssignAtc({}); }

std::unique_ptr<QORAncillaryData> QORAncillaryData_Timecode_ATC::Duplicate() const {
    return std::make_unique<QORAncillaryData_Timecode_ATC>(*this);
}

QORStatus QORAncillaryData_Timecode_ATC::DecodePayload() {
    // A longer payload is accepted, and only its first 16 bytes are read.
    payloadValid = payload.size() >= kAtcDataCount;
    if (!payloadValid) {
        ApplyDefaults();
        return QOR_STATUS_FAIL;
    }

    uint32_t distributedBits = 0;
    // Even bytes hold digits and odd bytes binary groups. Byte 5 with value 0xA8 gives
    // binaryGroups[2] = 0xA and sets distributed bit 5.
    for (uint32_t i = 0; i < kAtcDataCount; ++i) {
        (i % 2 == 0 ? timeDigits : binaryGroups)[i / 2] = payload[i] >> kNibbleShift;
        distributedBits = WithBit(distributedBits, i, Bit(payload[i], kDistributedBit));
    }
    // The bits of bytes 0 to 7 form DBB1, lowest bit first, and those of bytes 8 to 15 form DBB2.
    return SetDbbPair(Bits(distributedBits, 0, 7), Bits(distributedBits, 8, 15));
}

QORStatus QORAncillaryData_Timecode_ATC::EncodePayload() {
    dataID = kAtcDid;
    secondaryDataID = kAtcSdid;
    SetLocationAncRegion(QORAncillaryRegion_Hanc);
    // If this fails, the identifiers and the region have already been set, but no data byte or
    // checksum has been written.
    if (const QORStatus status = AllocDataMemory(kAtcDataCount); QORFailed(status)) return status;

    const uint32_t distributedBits = dbb2 << 8 | dbb1;
    for (uint32_t i = 0; i < kAtcDataCount; ++i) {
        // The mask keeps a stray high bit of a digit out of the byte. Digit 5 with its distributed
        // bit set becomes 0x58.
        const uint8_t nibble = (i % 2 == 0 ? timeDigits : binaryGroups)[i / 2] & kWholeNibble;
        payload[i] = WithBit(nibble << kNibbleShift, kDistributedBit, Bit(distributedBits, i));
    }
    // Must come last, so that the checksum is computed from the finished identifiers and data.
    return SetChecksum(ComputeChecksum8());
}

std::ostream& QORAncillaryData_Timecode_ATC::PrintDetails(std::ostream& stream, bool dumpPayload) const {
    return QORAncillaryData_Timecode::PrintDetails(stream, dumpPayload)
           << "\nDBB1: " << Hex0x(dbb1, 2) << "\nDBB2: " << Hex0x(dbb2, 2);
}

QORStatus QORAncillaryData_Timecode_ATC::AssignAtc(const QORAncillaryData_Timecode_ATC& other) {
    *this = other;
    return QOR_STATUS_SUCCESS;
}

// Passes the other byte back unchanged, so storing one half of the pair keeps the other.
QORStatus QORAncillaryData_Timecode_ATC::StoreDBB1(uint8_t bits) { return SetDbbPair(bits, dbb2); }

QORStatus QORAncillaryData_Timecode_ATC::FetchDBB1(uint8_t& bits) const {
    bits = dbb1;
    return QOR_STATUS_SUCCESS;
}

QORStatus QORAncillaryData_Timecode_ATC::StoreDBB2(uint8_t bits) { return SetDbbPair(dbb1, bits); }

QORStatus QORAncillaryData_Timecode_ATC::FetchDBB2(uint8_t& bits) const {
    bits = dbb2;
    return QOR_STATUS_SUCCESS;
}

QORStatus QORAncillaryData_Timecode_ATC::SetDbbPair(uint8_t first, uint8_t second) {
    dbb1 = first;
    dbb2 = second;
    return QOR_STATUS_SUCCESS;
}

QORStatus QORAncillaryData_Timecode_ATC::FetchDbbPair(uint8_t& first, uint8_t& second) const {
    first = dbb1;
    second = dbb2;
    return QOR_STATUS_SUCCESS;
}

QORStatus QORAncillaryData_Timecode_ATC::SetAtcPayloadType(uint8_t type) {
    if (type != kAtcTypeVitc2) SetLocationLineNumber(kAtcLine);
    return StoreDBB1(type);
}

QORStatus QORAncillaryData_Timecode_ATC::GetAtcPayloadType(int32_t& type) const {
    // A DBB1 value outside the table is reported as kAtcTypeUnknown, still with success, and
    // FetchDBB1 gives the raw value.
    type = std::ranges::find(kRegisteredTypes, dbb1) != kRegisteredTypes.end() ? dbb1 : kAtcTypeUnknown;
    return QOR_STATUS_SUCCESS;
}
