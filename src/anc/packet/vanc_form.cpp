// A packet as the ten-bit words of a VANC line, one to a 16-bit value.
#include <algorithm>

#include "anc/packet/allocation.h"
#include "anc/packet/packet.h"
#include "anc/smpte291.h"
#include "foundation/system/log.h"

namespace {

// The three flag words take indexes 0 to 2, so the DID stands at 3, the SDID at 4, the data count
// at 5 and the data from 6. The overhead of 7 adds the checksum word that follows the data.
constexpr size_t kDidWord = kAncDataFlag.size();
constexpr size_t kSdidWord = kDidWord + 1;
constexpr size_t kDataCountWord = kDidWord + 2;
constexpr size_t kFirstDataWord = kDidWord + 3;
constexpr size_t kOverheadWords = kFirstDataWord + 1;

// Makes room first, so that a failure leaves the vector as it was.
QORStatus MakeRoom(std::vector<uint16_t>& words, size_t count) {
    // Growth at least doubles the size, so packets appended one after another to one vector do not
    // reallocate each time: with 100 words in a full vector and 23 to add, it reserves 200.
    if (words.capacity() - words.size() >= count) return QOR_STATUS_SUCCESS;
    return TryAllocating([&] { words.reserve(words.size() + std::max(count, words.size())); });
}

}  // namespace

QORStatus QORAncillaryData::GetPayloadData(std::vector<uint16_t>& words, bool addParity) const {
    // Once the room is there, the appends below cannot reallocate, so they cannot fail halfway.
    if (const QORStatus status = MakeRoom(words, payload.size()); QORFailed(status)) return status;
    for (const uint8_t byte : payload) words.push_back(addParity ? QORAncAddParityBits(byte) : byte);
    return QOR_STATUS_SUCCESS;
}

QORStatus QORAncillaryData::GenerateTransmitData(std::vector<uint16_t>& words) {
    // Encoding comes first because it may rewrite the identifiers, the payload and the checksum,
    // all of which are read below.
    QORStatus status = EncodePayload();
    // A packet that is not digital contributes its bare payload bytes, with no flag, header,
    // parity or checksum.
    if (QORSucceeded(status))
        status = IsDigitalCoded() ? MakeRoom(words, WireData().size() + kOverheadWords) : GetPayloadData(words, false);
    if (QORFailed(status)) {
        QOR_LOG(kLogUnitAncData, kLogError, "Failed: " << QORStatusName(status) << " at word " << words.size());
        return status;
    }
    if (!IsDigitalCoded()) return status;

    const auto data = WireData();
    for (const uint16_t word : kAncDataFlag) words.push_back(word);
    words.push_back(QORAncAddParityBits(dataID));
    words.push_back(QORAncAddParityBits(secondaryDataID));
    words.push_back(QORAncAddParityBits(data.size()));
    for (const uint8_t byte : data) words.push_back(QORAncAddParityBits(byte));
    words.push_back(ChecksumWordOf(data));
    return status;
}

QORStatus QORAncillaryData::LoadFromWordArray(std::span<const uint16_t> words,
                                              const QORAncPacketLocation& newLocation) {
    if (!words.data()) return QOR_STATUS_NULL;
    if (words.size() < kOverheadWords) return QOR_STATUS_RANGE;
    // The mask drops the parity bits. A count word of 0x110 means 16 data words, so at least 23
    // words must be present.
    const size_t dataCount = words[kDataCountWord] & 0xFF;
    if (words.size() < kOverheadWords + dataCount) return QOR_STATUS_RANGE;
    // The identifiers, checksum, coding and location are set only after this succeeds, so a
    // failure leaves them as they were.
    if (const QORStatus status = AllocDataMemory(dataCount); QORFailed(status)) return status;

    for (size_t i = 0; i < dataCount; ++i) payload[i] = words[kFirstDataWord + i] & 0xFF;
    coding = QORAncillaryDataCoding_Digital;
    SetLocation(newLocation);
    checksum = words[kFirstDataWord + dataCount] & 0xFF;
    dataID = words[kDidWord] & 0xFF;
    secondaryDataID = words[kSdidWord] & 0xFF;
    return QOR_STATUS_SUCCESS;
}
