// A packet as RFC 8331 carries it: a header word, then its ten-bit words packed most significant bit first.
#include "anc/packet/allocation.h"
#include "anc/packet/packet.h"
#include "anc/packet/rtp_headers.h"
#include "anc/smpte291.h"
#include "foundation/system/bits.h"
#include "foundation/system/log.h"

namespace {

constexpr unsigned kAncWordBits = 10;
constexpr unsigned kRtpWordBits = 32;

// There is no data flag: the words are the DID, the SDID, the data count, the data and the checksum.
constexpr size_t kDidWord = 0;
constexpr size_t kSdidWord = 1;
constexpr size_t kDataCountWord = 2;
constexpr size_t kFirstDataWord = 3;
// The three words before the data, plus the checksum after it.
constexpr size_t kOverheadWords = kFirstDataWord + 1;

constexpr uint16_t kLoggedReceivedBytes = 64;

// Rounds up to whole 32-bit words, the rest being padding. No data needs 40 bits and so 2 words; 3
// bytes need 70 bits and 3 words; 255 bytes need 2590 bits and 81 words.
size_t PackedWordsFor(size_t dataCount) {
    return DivideRoundingUp((dataCount + kOverheadWords) * kAncWordBits, kRtpWordBits);
}

// A ten-bit word always lies within two bytes, because it starts on an even bit.
struct WordPlace {
    // Word 0 starts at byte 0 with shift 6, word 1 at byte 1 with shift 4, word 2 at byte 2 with
    // shift 2 and word 3 at byte 3 with shift 0; word 4 starts again at byte 5 with shift 6. Each
    // word has bits in both of its bytes, so a two-byte access never runs past the packed data.
    explicit WordPlace(size_t index)
        : byte(index * kAncWordBits / 8), shift(16 - kAncWordBits - index * kAncWordBits % 8) {}

    size_t byte;
    unsigned shift;
};

// The packed words are in network order, so their bytes are the bit string. Its place must still be zero.
void PackWord(std::span<uint32_t> packed, size_t index, uint16_t word) {
    const WordPlace place(index);
    uint8_t* bytes = reinterpret_cast<uint8_t*>(packed.data()) + place.byte;
    // The two bytes also hold bits of neighbouring words, so the word is merged in with OR. It
    // must fit in ten bits, or it would spill into the word before it.
    StoreBigEndian<uint16_t>(bytes, LoadBigEndian<uint16_t>(bytes) | word << place.shift);
}

uint16_t UnpackWord(std::span<const uint32_t> packed, size_t index) {
    const WordPlace place(index);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(packed.data()) + place.byte;
    return Bits(LoadBigEndian<uint16_t>(bytes), place.shift, place.shift + kAncWordBits - 1);
}

QORStatus IndexError(size_t index, size_t wordCount) {
    QOR_LOG(kLogUnitAncInput, kLogError, "Index error: [" << index << "] past end of " << wordCount << " words");
    return QOR_STATUS_RANGE;
}

}  // namespace

QORStatus QORAncillaryData::GenerateTransmitData(std::vector<uint32_t>& words) {
    QORStatus status = EncodePayload();
    // Tested before the status of EncodePayload, so a raw packet is skipped with success whatever
    // the encoding returned.
    if (IsRawCoded()) {
        QOR_LOG(kLogUnitAncOutput, kLogWarning, "Analog/raw packet skipped/ignored: " << ToCompactString(kLoggedBytes));
        return QOR_STATUS_SUCCESS;
    }
    if (QORFailed(status)) return status;
    // The reader takes the count from eight bits, where 256 would come back as 0.
    if (payload.size() > kAncMaxDataCount) {
        QOR_LOG(kLogUnitAncOutput, kLogError, "Data count exceeds 255: " << ToCompactString(kLoggedBytes));
        return QOR_STATUS_RANGE;
    }

    const size_t start = words.size();
    // One header word and the packed ones: 2 data bytes append 3 words. The new words are zero, as
    // PackWord needs.
    status = TryAllocating([&] { words.resize(start + 1 + PackedWordsFor(payload.size())); });
    if (QORFailed(status)) {
        QOR_LOG(kLogUnitAncOutput, kLogError, "GetPayloadData failed: " << ToCompactString(kLoggedBytes));
        return status;
    }

    words[start] = QORRTPAncPacketHeader(location).GetULWord();
    // Taken after the resize, which may move the words.
    const auto packed = std::span(words).subspan(start + 1);
    PackWord(packed, kDidWord, QORAncAddParityBits(dataID));
    PackWord(packed, kSdidWord, QORAncAddParityBits(secondaryDataID));
    PackWord(packed, kDataCountWord, QORAncAddParityBits(payload.size()));
    for (size_t i = 0; i < payload.size(); ++i) PackWord(packed, kFirstDataWord + i, QORAncAddParityBits(payload[i]));
    // Computed afresh; the stored checksum byte is not sent.
    PackWord(packed, kFirstDataWord + payload.size(), ComputeChecksum9());
    return QOR_STATUS_SUCCESS;
}

QORStatus QORAncillaryData::InitWithReceivedData(std::span<const uint32_t> words, uint32_t& index,
                                                 bool ignoreChecksumErrors) {
    ResetPacket();
    QORRTPAncPacketHeader header;
    // The index still points at the header if that cannot be read. Otherwise it moves on, and a
    // header with nothing behind it is refused too, which leaves at least one word for the reads
    // below.
    if (!header.ReadFromULWordVector(words, index) || ++index == words.size()) return IndexError(index, words.size());
    if (const QORStatus status = SetLocation(header.AsDataLocation()); QORFailed(status)) {
        // Nothing else in a header can be out of range.
        QOR_LOG(kLogUnitAncInput, kLogError, "SetLocationDataStream failed: " << header.AsDataLocation());
        return status;
    }

    const auto packed = words.subspan(index);
    dataID = UnpackWord(packed, kDidWord) & 0xFF;
    secondaryDataID = UnpackWord(packed, kSdidWord) & 0xFF;
    // The first three ten-bit words fill 30 bits, so the count can be read from a single packed
    // word before the full length is checked.
    const size_t dataCount = UnpackWord(packed, kDataCountWord) & 0xFF;
    if (PackedWordsFor(dataCount) > packed.size()) {
        // The index goes to the end, so a caller that loops over the words stops here.
        index = words.size();
        return IndexError(index, words.size());
    }
    // Moved on before the allocation and the checksum test, so that after a failure in either the
    // index is already at the next packet.
    index += PackedWordsFor(dataCount);

    if (const QORStatus status = AllocDataMemory(dataCount); QORFailed(status)) return status;
    for (size_t i = 0; i < dataCount; ++i) payload[i] = UnpackWord(packed, kFirstDataWord + i) & 0xFF;

    const uint16_t checksumWord = UnpackWord(packed, kFirstDataWord + dataCount);
    // Comes after the identifiers and payload, from which the validation computes. The received
    // byte is stored even when it is wrong.
    if (QORFailed(SetChecksum(checksumWord & 0xFF, true))) {
        QOR_LOG(kLogUnitAncInput, ignoreChecksumErrors ? kLogWarning : kLogError,
                "Checksum " << Hex0x(checksumWord, 3) << " received, " << Hex0x(ComputeChecksum9(), 3) << " computed");
        // The packet keeps what was read, but its origin format stays Unknown.
        if (!ignoreChecksumErrors) return QOR_STATUS_FAIL;
    }
    originBufferFormat = QORAncillaryBufferFormat_RTP;
    QOR_LOG(kLogUnitAncInput, kLogDebug, ToCompactString(kLoggedReceivedBytes));
    return QOR_STATUS_SUCCESS;
}
