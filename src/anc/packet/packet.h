// QORAncillaryData: one SMPTE ST 291 ancillary packet, or the samples of one analog line, and its three wire forms.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "anc/packet/codes.h"
#include "anc/packet/location.h"
#include "foundation/system/status.h"

// A generic packet, and the base of the classes that understand a payload. Copies are deep. A new packet is digital and
// empty, and sits in the VANC of link A's luma channel, on no line in particular.
class QORAncillaryData {
public:
    QORAncillaryData() = default;
    QORAncillaryData(const QORAncillaryData&) = default;
    virtual ~QORAncillaryData() = default;

    // Back to the state of a new packet of the same class.
    virtual QORStatus ResetPacket();
    virtual std::unique_ptr<QORAncillaryData> Duplicate() const;
    // These two keep the memory of the packet that they fill, for a list that reuses its packets. Each refuses, and
    // changes nothing, unless both packets are of the class that overrides it.
    // Becomes what this class would make of `packet`.
    virtual bool Adopt(const QORAncillaryData& packet) { return AdoptAs(*this, packet); }
    // Makes `spare` a copy of this packet.
    virtual bool CopyInto(QORAncillaryData& spare) const { return CopyAs(*this, spare); }

    // Parses the payload into a subclass's fields. A generic packet has none, and never a valid payload.
    virtual QORStatus DecodePayload();
    // Rebuilds the identifiers, payload and checksum from a subclass's fields.
    virtual QORStatus EncodePayload();
    bool HasValidPayload() const { return payloadValid; }

    // Identity.

    uint8_t GetDataID() const { return dataID; }
    uint8_t GetSecondaryDataID() const { return secondaryDataID; }
    void PackIdentifierPair(std::array<uint8_t, 2>& pair) const { pair = {dataID, secondaryDataID}; }
    QORStatus SetDataID(uint8_t did);
    QORStatus SetSecondaryDataID(uint8_t sdid);

    // Whether this is a digital packet with exactly these identifiers and this data count.
    bool IsDigitalPacket(uint8_t did, uint8_t sdid, uint32_t dataCount) const;

    QORAncillaryPacketKind GetPacketKind() const { return packetKind; }

    QORAncillaryDataCoding GetPayloadCoding() const { return coding; }
    bool IsDigitalCoded() const { return coding == QORAncillaryDataCoding_Digital; }
    bool IsRawCoded() const { return coding == QORAncillaryDataCoding_Raw; }
    bool IsAnalogCoded() const { return IsRawCoded(); }
    QORStatus SetPayloadCoding(QORAncillaryDataCoding newCoding);

    QORAncillaryBufferFormat GetOriginBufferFormat() const { return originBufferFormat; }
    void SetOriginBufferFormat(QORAncillaryBufferFormat format) { originBufferFormat = format; }

    // Names the frame in which the packet was received; 0 for none.
    uint32_t GetFrameStamp() const { return frameStamp; }
    void SetFrameStamp(uint32_t stamp) { frameStamp = stamp; }

    // Location. A setter refuses a value that is no link, stream, channel or region with QOR_STATUS_RANGE; those that
    // set several parts keep what they set before the refusal.

    const QORAncPacketLocation& GetLocation() const { return location; }
    QORStatus CopyLocation(QORAncPacketLocation& copy) const;
    QORStatus GetLocationParts(QORAncillaryDataLink& link, QORAncillaryDataChannel& channel, QORAncillaryRegion& region,
                               uint16_t& line) const;
    QORAncillaryDataLink QueryLocationVideoLink() const { return location.link; }
    QORAncillaryDataStream QueryLocationDataStream() const { return location.dataStream; }
    QORAncillaryDataChannel QueryLocationDataChannel() const { return location.dataChannel; }
    QORAncillaryRegion QueryLocationAncRegion() const { return location.GetAncRegion(); }
    uint16_t QueryLocationLineNumber() const { return location.lineNumber; }
    uint16_t QueryLocationHorizOffset() const { return location.horizOffset & kAncOffsetMask; }
    QORAncillaryDataChannel GetDataChannelValue() const { return location.dataChannel; }

    // The data stream if it is valid, else the link if that is, else 0.
    uint32_t GetStreamOrLinkIndex() const;
    bool HasValidLinkAndStream() const;
    bool IsOnYChannel() const { return location.dataChannel == QORAncillaryDataChannel_Y; }
    bool IsOnCChannel() const { return location.dataChannel == QORAncillaryDataChannel_C; }
    bool IsVerticalAnc() const { return location.IsInVanc(); }
    bool IsHorizontalAnc() const { return location.IsInHanc(); }

    QORStatus SetLocation(const QORAncPacketLocation& newLocation);
    QORStatus SetLocationParts(QORAncillaryDataLink link, QORAncillaryDataChannel channel, QORAncillaryRegion region,
                               uint16_t line, QORAncillaryDataStream stream = QORAncillaryDataStream_1);
    QORStatus SetLocationVideoLink(QORAncillaryDataLink link);
    QORStatus SetLocationDataStream(QORAncillaryDataStream stream);
    QORStatus SetLocationDataChannel(QORAncillaryDataChannel channel);
    QORStatus SetLocationAncRegion(QORAncillaryRegion region);
    QORStatus SetLocationLineNumber(uint16_t line);
    QORStatus SetLocationHorizOffset(uint16_t offset);

    // Payload: one byte for each user data word. It may be longer than the 255 words of a packet on the wire.

    uint32_t GetDataCount() const { return payload.size(); }
    uint32_t PayloadLength() const { return GetDataCount(); }
    bool IsPayloadEmpty() const { return payload.empty(); }

    // Null when the payload is empty.
    const uint8_t* PayloadBytes() const { return payload.empty() ? nullptr : payload.data(); }
    // 0 past the end.
    uint8_t PayloadByteAt(uint32_t index) const { return index < payload.size() ? payload[index] : 0; }
    // Fills the destination with the first bytes; QOR_STATUS_RANGE when there are fewer.
    QORStatus CopyPayloadBytes(std::span<uint8_t> destination) const;
    // Appends one word for each byte.
    QORStatus GetPayloadData(std::vector<uint16_t>& words, bool addParity = true) const;

    QORStatus PutPayloadByte(uint8_t value, uint32_t index);

    // The source may be this packet's own payload. No bytes, or no packet, are refused with QOR_STATUS_NULL.
    QORStatus ReplacePayload(std::span<const uint8_t> bytes);
    QORStatus AppendPayloadBytes(std::span<const uint8_t> bytes);
    QORStatus AppendPayloadOf(const QORAncillaryData* other);
    QORStatus AppendPayloadFrom(const QORAncillaryData& other);

    // Makes the payload `count` zeros, or empty when they cannot be allocated.
    QORStatus AllocDataMemory(uint32_t count);
    QORStatus FreeDataMemory();

    // Checksum.

    // As it was set or received.
    uint8_t GetChecksumByte() const { return checksum; }
    // The value is stored even when it fails the validation.
    QORStatus SetChecksum(uint8_t value, bool validate = false);
    bool IsChecksumCorrect() const { return checksum == ComputeChecksum8(); }

    // The ten-bit checksum word, and its low byte.
    uint16_t ComputeChecksum9() const { return ChecksumWordOf(payload); }
    uint8_t ComputeChecksum8() const { return ComputeChecksum9() & 0xFF; }

    // Comparison. The kind, the origin, the frame stamp and a subclass's fields do not count.

    QORStatus ComparePacket(const QORAncillaryData& other, bool ignoreLocation, bool ignoreChecksum) const;
    bool operator==(const QORAncillaryData& other) const { return QORSucceeded(ComparePacket(other, false, false)); }

    // Wire forms. Every writer calls EncodePayload first. Of a digital payload only the first 255 bytes travel.

    // The size of the DAP form. A raw payload is cut into chunks of 255 bytes, each with a header and checksum.
    QORStatus GetRawPacketSize(uint32_t& size) const;
    uint8_t DapControlByte() const;
    uint8_t DapLineByte() const;

    // Writes the DAP form at the start of the buffer: all of it, or nothing.
    QORStatus GenerateTransmitData(std::span<uint8_t> buffer, uint32_t& bytesWritten);

    // Reads the DAP packet at the start of the bytes without checking its checksum. When they do not start with one,
    // this succeeds, consumes nothing and leaves the packet reset. The link is always that of the default location.
    QORStatus InitWithReceivedData(std::span<const uint8_t> bytes, const QORAncPacketLocation& defaultLocation,
                                   uint32_t& bytesConsumed);
    QORStatus InitWithReceivedData(const std::vector<uint8_t>& bytes, const QORAncPacketLocation& defaultLocation);

    // Appends the ten-bit words of a VANC line, from the data flag to the checksum. A raw packet is its bytes alone.
    QORStatus GenerateTransmitData(std::vector<uint16_t>& words);

    // The inverse, for a digital packet. Neither the flag, the parity nor the checksum is checked.
    QORStatus LoadFromWordArray(std::span<const uint16_t> words, const QORAncPacketLocation& newLocation);

    // Appends the RFC 8331 form, in network order. A raw packet is skipped; more than 255 bytes are refused.
    QORStatus GenerateTransmitData(std::vector<uint32_t>& words);

    // Reads the RFC 8331 packet at the index, and moves the index past it. QOR_STATUS_RANGE when it is cut short, and
    // QOR_STATUS_FAIL when the low byte of its checksum is wrong.
    QORStatus InitWithReceivedData(std::span<const uint32_t> words, uint32_t& index, bool ignoreChecksumErrors = false);

    // Texts.

    std::string_view IdentifierName() const;
    virtual std::ostream& PrintDetails(std::ostream& stream, bool dumpPayload = false) const;
    std::ostream& PrintPayloadBytes(std::ostream& stream) const;

    // One line, with at most that many bytes of the payload.
    std::string ToCompactString(uint16_t maxBytes = 0) const;

    // One line for each difference; empty when there is none.
    std::string DescribeDifferences(const QORAncillaryData& other, bool ignoreLocation, bool ignoreChecksum) const;

protected:
    // How much of a payload the library's own log lines show.
    static constexpr uint16_t kLoggedBytes = 32;

    // Not public, because it would slice.
    QORAncillaryData& operator=(const QORAncillaryData&) = default;

    // Whether the bytes are the payload's own, which a change of the payload may move.
    bool LiesInPayload(std::span<const uint8_t> bytes) const;

    // What a class's constructor from a plain packet does, short of the class's own defaults.
    template <class Self>
    static bool AdoptAs(Self& self, const QORAncillaryData& packet) {
        if (typeid(self) != typeid(Self)) return false;
        static const Self kFresh;
        self = kFresh;
        self.QORAncillaryData::operator=(packet);
        return true;
    }

    // The class's copy assignment, which keeps the payload's memory where it can.
    template <class Self>
    static bool CopyAs(const Self& self, QORAncillaryData& spare) {
        if (typeid(self) != typeid(Self) || typeid(spare) != typeid(Self)) return false;
        static_cast<Self&>(spare) = self;
        return true;
    }

    void SetIdentity(QORAncillaryPacketKind kind, QORAncillaryDataCoding newCoding, uint8_t did, uint8_t sdid);

    // The line with which most subclasses begin their details.
    std::ostream& PrintIdentifierLine(std::ostream& stream) const;

    uint8_t dataID = 0;
    uint8_t secondaryDataID = 0;
    uint8_t checksum = 0;
    QORAncPacketLocation location{
        .link = QORAncillaryDataLink_A, .dataChannel = QORAncillaryDataChannel_Y, .horizOffset = kAncOffsetVanc};
    QORAncillaryDataCoding coding = QORAncillaryDataCoding_Digital;
    std::vector<uint8_t> payload;
    bool payloadValid = false;
    QORAncillaryPacketKind packetKind = QORAncillaryPacketKind_Generic;
    QORAncillaryBufferFormat originBufferFormat = QORAncillaryBufferFormat_Unknown;
    uint32_t frameStamp = 0;

private:
    // As much of the payload as one data count can announce.
    std::span<const uint8_t> WireData() const;
    uint16_t ChecksumWordOf(std::span<const uint8_t> data) const;
    uint8_t* WriteDapChunk(uint8_t* out, std::span<const uint8_t> data, uint8_t checksumByte) const;
};
