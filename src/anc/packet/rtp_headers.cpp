/*
 * Converts the two RTP headers of ancillary data between fields and 32-bit words. HeaderField
 * constants describe where each field lies in a word in host order, and both directions use the
 * same constants, so a layout change belongs there. The payload header spans several words,
 * handled one at a time by HostOrderWord and SetFromULWord, and the vector and buffer functions
 * loop over those. The packet header is a single word and also translates to and from a packet
 * location. Words passed in or out as ULWords are byte-swapped; those from HostOrderWord are not.
 */
#include "anc/packet/rtp_headers.h"

#include <algorithm>
#include <array>
#include <ostream>

#include "foundation/system/bits.h"
#include "foundation/system/text.h"

namespace {

// A run of bits in a word, both ends included and bit 0 the lowest.
struct HeaderField {
    constexpr uint32_t From(uint32_t word) const { return Bits(word, firstBit, lastBit); }
    constexpr uint32_t Placed(uint32_t value) const { return WithBits(0, firstBit, lastBit, value); }
    // Drops the bits that do not fit the field: for the four bits of the CSRC count, 0x1F becomes
    // 0xF.
    constexpr uint32_t Truncated(uint32_t value) const { return From(Placed(value)); }

    unsigned firstBit;
    unsigned lastBit;
};

// The values are word indexes, so their order is the order on the wire.
enum PayloadHeaderWord : uint32_t { kFlagsWord, kTimeStampWord, kSyncSourceWord, kLengthWord, kCountWord };

constexpr HeaderField kVersion{30, 31};
constexpr HeaderField kPadding{29, 29};
constexpr HeaderField kExtension{28, 28};
constexpr HeaderField kCsrcCount{24, 27};
constexpr HeaderField kMarker{23, 23};
constexpr HeaderField kPayloadType{16, 22};
constexpr HeaderField kLength{0, 15};
constexpr HeaderField kAncCount{24, 31};
constexpr HeaderField kFieldSignal{22, 23};

// Each half of the sequence number keeps its place, in a word of its own.
constexpr uint32_t kSequenceLow = BitMask(0, 15);
// For the sequence number 0x00012345 the flags word carries 0x2345, and the length word carries
// 0x00010000 above the payload length.
constexpr uint32_t kSequenceHigh = BitMask(16, 31);

// The packet header.
constexpr HeaderField kColourDifference{31, 31};
constexpr HeaderField kLineNumber{20, 30};
constexpr HeaderField kHorizontalOffset{8, 19};
constexpr HeaderField kStreamGiven{7, 7};
constexpr HeaderField kStreamNumber{0, 6};

}  // namespace

bool QORRTPAncPayloadHeader::ProbeBufferForHeader(const ZYL4HostBuffer& buffer) {
    QORRTPAncPayloadHeader header;
    // Reading fails only on a buffer that is too short; whether the content is plausible is left
    // to IsValid.
    return header.ReadFromBuffer(buffer) && header.IsValid();
}

bool QORRTPAncPayloadHeader::IsAllZero() const {
    QORRTPAncPayloadHeader zero;
    // The comparison is with a default header whose version is cleared, so any other field given a
    // default that is not zero must be cleared here as well.
    zero.version = 0;
    return *this == zero;
}

QORRTPAncPayloadHeader& QORRTPAncPayloadHeader::SetMarkerBit(bool set) {
    marker = set;
    return *this;
}

QORRTPAncPayloadHeader& QORRTPAncPayloadHeader::SetCSRCCount(uint8_t count) {
    csrcCount = kCsrcCount.Truncated(count);
    return *this;
}

QORRTPAncPayloadHeader& QORRTPAncPayloadHeader::SetPayloadType(uint8_t type) {
    // Seven bits are kept, so 0xE0 becomes 0x60 and the top bit cannot reach the marker beside it.
    payloadType = kPayloadType.Truncated(type);
    return *this;
}

QORRTPAncPayloadHeader& QORRTPAncPayloadHeader::SetSequenceNumber(uint32_t number) {
    sequenceNumber = number;
    return *this;
}

QORRTPAncPayloadHeader& QORRTPAncPayloadHeader::SetTimeStamp(uint32_t stamp) {
    timeStamp = stamp;
    return *this;
}

QORRTPAncPayloadHeader& QORRTPAncPayloadHeader::SetSyncSourceID(uint32_t id) {
    syncSourceID = id;
    return *this;
}

QORRTPAncPayloadHeader& QORRTPAncPayloadHeader::SetPayloadLength(uint16_t length) {
    payloadLength = length;
    return *this;
}

QORRTPAncPayloadHeader& QORRTPAncPayloadHeader::SetAncPacketCount(uint8_t count) {
    ancCount = count;
    return *this;
}

QORRTPAncPayloadHeader& QORRTPAncPayloadHeader::SetFieldSignal(uint8_t signal) {
    // Two bits are kept, so 5 becomes 1. Print relies on this when it indexes its four texts.
    fieldSignal = kFieldSignal.Truncated(signal);
    return *this;
}

// Builds a word from the fields in host order; an index past the last word gives 0.
uint32_t QORRTPAncPayloadHeader::HostOrderWord(uint32_t index) const {
    switch (index) {
        case kFlagsWord:
            return kVersion.Placed(version) | kPadding.Placed(padding) | kExtension.Placed(extension) |
                   kCsrcCount.Placed(csrcCount) | kMarker.Placed(marker) | kPayloadType.Placed(payloadType) |
                   (sequenceNumber & kSequenceLow);
        case kTimeStampWord: return timeStamp;
        case kSyncSourceWord: return syncSourceID;
        case kLengthWord: return (sequenceNumber & kSequenceHigh) | kLength.Placed(payloadLength);
        case kCountWord: return kAncCount.Placed(ancCount) | kFieldSignal.Placed(fieldSignal);
        default: return 0;
    }
}

// The swap is unconditional: on a little-endian host the result lies in memory in network order.
uint32_t QORRTPAncPayloadHeader::GetULWord(uint32_t index) const { return ByteSwap32(HostOrderWord(index)); }

bool QORRTPAncPayloadHeader::GetULWord(uint32_t index, uint32_t& word) const {
    // The word is written even for an index out of range, as 0; only the result tells the two
    // apart.
    word = GetULWord(index);
    return index < kWordCount;
}

// The inverse of GetULWord. An unknown index changes nothing.
bool QORRTPAncPayloadHeader::SetFromULWord(uint32_t index, uint32_t word) {
    word = ByteSwap32(word);
    switch (index) {
        case kFlagsWord:
            version = kVersion.From(word);
            padding = kPadding.From(word);
            extension = kExtension.From(word);
            csrcCount = kCsrcCount.From(word);
            marker = kMarker.From(word);
            payloadType = kPayloadType.From(word);
            // Replaces the low half and keeps the high one, which arrives in the length word. The
            // two words may thus come in either order, but the number is complete only after both.
            sequenceNumber = (sequenceNumber & kSequenceHigh) | (word & kSequenceLow);
            return true;
        case kTimeStampWord: timeStamp = word; return true;
        case kSyncSourceWord: syncSourceID = word; return true;
        case kLengthWord:
            sequenceNumber = (word & kSequenceHigh) | (sequenceNumber & kSequenceLow);
            payloadLength = kLength.From(word);
            return true;
        case kCountWord:
            ancCount = kAncCount.From(word);
            fieldSignal = kFieldSignal.From(word);
            return true;
        default: return false;
    }
}

bool QORRTPAncPayloadHeader::WriteToULWordVector(std::vector<uint32_t>& words, bool reset) const {
    if (reset) words.clear();
    // Grows the vector to hold the header but never shrinks it. Without a reset the header
    // overwrites the first words and later ones stay.
    words.resize(std::max(words.size(), kWordCount));
    for (uint32_t i = 0; i < kWordCount; ++i) words[i] = GetULWord(i);
    return true;
}

bool QORRTPAncPayloadHeader::WriteBuffer(ZYL4HostBuffer& buffer, uint32_t wordOffset) const {
    const std::span<uint8_t> bytes = buffer.Elements();
    // Calculated in 64 bits, because an offset of 0x40000000 words would wrap to 0 bytes in 32.
    // Nothing is written when the header does not fit.
    if (bytes.size() < uint64_t{wordOffset} * sizeof(uint32_t) + kByteCount) return false;
    for (uint32_t i = 0; i < kWordCount; ++i)
        StoreBigEndian<uint32_t>(&bytes[(wordOffset + i) * sizeof(uint32_t)], HostOrderWord(i));
    return true;
}

bool QORRTPAncPayloadHeader::ReadULWordVector(std::span<const uint32_t> words) {
    // Checked before the first word is set, so a short input leaves the header as it was.
    if (words.size() < kWordCount) return false;
    for (uint32_t i = 0; i < kWordCount; ++i) SetFromULWord(i, words[i]);
    return true;
}

bool QORRTPAncPayloadHeader::ReadFromBuffer(const ZYL4HostBuffer& buffer) {
    const std::span<const uint8_t> bytes = buffer.Elements();
    if (bytes.size() < kByteCount) return false;
    // The little-endian load and the swap in SetFromULWord together read network order on any
    // host. Bytes 80 60 00 01 load as 0x01006080 and swap to 0x80600001: version 2, payload type
    // 0x60, sequence number 1.
    for (uint32_t i = 0; i < kWordCount; ++i)
        SetFromULWord(i, LoadLittleEndian<uint32_t>(&bytes[i * sizeof(uint32_t)]));
    return true;
}

std::ostream& QORRTPAncPayloadHeader::Print(std::ostream& stream) const {
    static constexpr std::array kFieldTexts = {"p/noF", "BAD", "i/F1", "i/F2"};
    return stream << Hex0x(HostOrderWord(kFlagsWord), 8) << ": V=" << Dec(version) << " P=" << Dec(padding)
                  << " X=" << Dec(extension) << " CC=" << Dec(csrcCount) << " M=" << (marker ? "EOF" : "0")
                  << " PT=" << Hex0x(payloadType, 2) << " Seq#=" << Hex0x(sequenceNumber, 8)
                  << " TS=" << Hex0x(timeStamp, 8) << " SSRC=" << Hex0x(syncSourceID, 8)
                  << " PayLen=" << Dec(payloadLength) << " AncCnt=" << Dec(ancCount)
                  << " F=" << kFieldTexts[fieldSignal] << (IsValid() ? "" : " (invalid)");
}

QORRTPAncPacketHeader& QORRTPAncPacketHeader::SetCChannelFlag() {
    cBit = true;
    return *this;
}

QORRTPAncPacketHeader& QORRTPAncPacketHeader::SetYChannelFlag() {
    cBit = false;
    return *this;
}

QORRTPAncPacketHeader& QORRTPAncPacketHeader::SetLineNumber(uint16_t line) {
    // Eleven bits are kept: 0x7FF passes unchanged, and 0x800 becomes 0.
    lineNumber = kLineNumber.Truncated(line);
    return *this;
}

QORRTPAncPacketHeader& QORRTPAncPacketHeader::SetHorizOffset(uint16_t offset) {
    horizOffset = kHorizontalOffset.Truncated(offset);
    return *this;
}

QORRTPAncPacketHeader& QORRTPAncPacketHeader::SetStreamNumber(uint8_t number) {
    streamNumber = kStreamNumber.Truncated(number);
    return *this;
}

// While the flag is clear, GetULWord sends 0 for the stream number, whatever number is set.
QORRTPAncPacketHeader& QORRTPAncPacketHeader::SetStreamFlag(bool set) {
    sBit = set;
    return *this;
}

QORRTPAncPacketHeader& QORRTPAncPacketHeader::SetFromDataLocation(const QORAncPacketLocation& location) {
    cBit = location.dataChannel == QORAncillaryDataChannel_C;
    sBit = IsValidAncLink(location.link) || IsValidAncStream(location.dataStream);
    streamNumber = 0;
    // The header has one number for both, and a valid link goes before the data stream, the
    // reverse of GetStreamOrLinkIndex. With neither valid, the flag is clear and the number 0.
    if (IsValidAncLink(location.link)) {
        streamNumber = location.link;
    } else if (IsValidAncStream(location.dataStream)) {
        streamNumber = location.dataStream;
    }
    lineNumber = location.lineNumber;
    return SetHorizOffset(location.horizOffset);
}

// The one number serves as both link and stream: that of link B gives link B, and any other gives
// link A. The stream is cast unchecked from up to seven bits, so the caller must validate it, as
// SetLocation does. A clear C bit always reads as the Y channel.
QORAncPacketLocation QORRTPAncPacketHeader::AsDataLocation() const {
    const uint32_t stream = sBit ? streamNumber : 0;
    return {
        .link = stream == QORAncillaryDataLink_B ? QORAncillaryDataLink_B : QORAncillaryDataLink_A,
        .dataStream = static_cast<QORAncillaryDataStream>(stream),
        .dataChannel = cBit ? QORAncillaryDataChannel_C : QORAncillaryDataChannel_Y,
        .lineNumber = lineNumber,
        .horizOffset = horizOffset,
    };
}

uint32_t QORRTPAncPacketHeader::GetULWord() const {
    return ByteSwap32(kColourDifference.Placed(cBit) | kLineNumber.Placed(lineNumber) |
                      kHorizontalOffset.Placed(horizOffset) | kStreamGiven.Placed(sBit) |
                      kStreamNumber.Placed(sBit ? streamNumber : 0));
}

bool QORRTPAncPacketHeader::SetFromULWord(uint32_t word) {
    word = ByteSwap32(word);
    cBit = kColourDifference.From(word);
    lineNumber = kLineNumber.From(word);
    horizOffset = kHorizontalOffset.From(word);
    sBit = kStreamGiven.From(word);
    // Kept as received even when the flag is clear; AsDataLocation then ignores it.
    streamNumber = kStreamNumber.From(word);
    return true;
}

bool QORRTPAncPacketHeader::ReadFromULWordVector(std::span<const uint32_t> words, uint32_t index) {
    // The bounds test comes first, so an index past the end neither reads a word nor changes the
    // header.
    return index < words.size() && SetFromULWord(words[index]);
}

bool QORRTPAncPacketHeader::WriteToULWordVector(std::vector<uint32_t>& words, bool reset) const {
    if (reset) words.clear();
    // Appends, unlike the payload header's function of the same name, which writes at the front.
    // Packet headers can thus follow words already there.
    words.push_back(GetULWord());
    return true;
}

std::ostream& QORRTPAncPacketHeader::Print(std::ostream& stream) const {
    // Swapped back to host order, so the hexadecimal digits read in wire order. They show stream 0
    // when the flag is clear, while the last field prints the stored number.
    return stream << Hex0x(ByteSwap32(GetULWord()), 8) << ": C=" << Dec(cBit) << " Line=" << Dec(lineNumber)
                  << " HOff=" << Dec(horizOffset) << " S=" << Dec(sBit) << " Strm=" << Dec(streamNumber);
}
