// The two headers of RFC 8331. Their words are always passed in network byte order.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <span>
#include <vector>

#include "anc/packet/location.h"
#include "foundation/system/host_buffer.h"

// The five words that begin an RTP packet: the fixed RTP header and the header of its payload.
class QORRTPAncPayloadHeader {
public:
    static constexpr uint32_t kWordCount = 5;
    static constexpr uint32_t kByteCount = kWordCount * sizeof(uint32_t);

    // Whether the buffer begins with a valid header.
    static bool ProbeBufferForHeader(const ZYL4HostBuffer& buffer);

    // Every field, the version too.
    bool IsAllZero() const;
    bool IsValid() const { return version == kRtpVersion && fieldSignal != kInvalidField; }
    bool operator==(const QORRTPAncPayloadHeader&) const = default;

    bool GetMarkerBit() const { return marker; }
    uint8_t GetPayloadType() const { return payloadType; }
    // The extended sequence number is its high half.
    uint32_t GetSequenceNumber() const { return sequenceNumber; }
    uint32_t GetTimeStamp() const { return timeStamp; }
    uint32_t GetSyncSourceID() const { return syncSourceID; }
    // The bytes that follow the header, and the same with the header's own.
    uint16_t GetPayloadLength() const { return payloadLength; }
    uint16_t GetPacketLength() const { return payloadLength + kByteCount; }
    uint8_t GetAncPacketCount() const { return ancCount; }
    uint8_t GetFieldSignal() const { return fieldSignal; }
    bool IsProgressive() const { return fieldSignal == kNoField; }
    bool IsFieldUnspecified() const { return IsProgressive(); }
    bool IsField1() const { return fieldSignal == kField1; }
    bool IsField2() const { return fieldSignal == kField2; }

    // Each keeps as many low bits as its field has.
    QORRTPAncPayloadHeader& SetMarkerBit(bool set);
    QORRTPAncPayloadHeader& SetCSRCCount(uint8_t count);
    QORRTPAncPayloadHeader& SetPayloadType(uint8_t type);
    QORRTPAncPayloadHeader& SetSequenceNumber(uint32_t number);
    QORRTPAncPayloadHeader& SetTimeStamp(uint32_t stamp);
    QORRTPAncPayloadHeader& SetSyncSourceID(uint32_t id);
    QORRTPAncPayloadHeader& SetPayloadLength(uint16_t length);
    QORRTPAncPayloadHeader& SetAncPacketCount(uint8_t count);
    QORRTPAncPayloadHeader& SetFieldSignal(uint8_t signal);
    QORRTPAncPayloadHeader& SetProgressive() { return SetFieldSignal(kNoField); }
    QORRTPAncPayloadHeader& SetField1() { return SetFieldSignal(kField1); }
    QORRTPAncPayloadHeader& SetField2() { return SetFieldSignal(kField2); }

    // 0, and false, for an index past the header.
    uint32_t GetULWord(uint32_t index) const;
    bool GetULWord(uint32_t index, uint32_t& word) const;
    bool SetFromULWord(uint32_t index, uint32_t word);

    // Overwrites the first five words, adding any that are missing.
    bool WriteToULWordVector(std::vector<uint32_t>& words, bool reset = true) const;

    // These change nothing and answer false when the whole header does not fit.
    bool WriteBuffer(ZYL4HostBuffer& buffer, uint32_t wordOffset = 0) const;
    bool ReadULWordVector(std::span<const uint32_t> words);
    bool ReadFromBuffer(const ZYL4HostBuffer& buffer);

    std::ostream& Print(std::ostream& stream) const;

private:
    static constexpr uint8_t kRtpVersion = 2;
    enum FieldSignal : uint8_t { kNoField, kInvalidField, kField1, kField2 };

    uint32_t HostOrderWord(uint32_t index) const;

    uint8_t version = kRtpVersion;
    bool padding = false;
    bool extension = false;
    bool marker = false;
    uint8_t csrcCount = 0;
    uint8_t payloadType = 0;
    uint32_t sequenceNumber = 0;
    uint32_t timeStamp = 0;
    uint32_t syncSourceID = 0;
    uint16_t payloadLength = 0;
    uint8_t ancCount = 0;
    uint8_t fieldSignal = kNoField;
};

// The word in front of each ancillary packet, which gives its location.
class QORRTPAncPacketHeader {
public:
    QORRTPAncPacketHeader() = default;
    explicit QORRTPAncPacketHeader(const QORAncPacketLocation& location) { SetFromDataLocation(location); }

    bool IsCBitSet() const { return cBit; }
    bool IsSBitSet() const { return sBit; }
    uint16_t GetLineNumber() const { return lineNumber; }
    uint16_t GetHorizOffset() const { return horizOffset; }
    uint8_t GetStreamNumber() const { return streamNumber; }

    // Each keeps as many low bits as its field has.
    QORRTPAncPacketHeader& SetCChannelFlag();
    QORRTPAncPacketHeader& SetYChannelFlag();
    QORRTPAncPacketHeader& SetLineNumber(uint16_t line);
    QORRTPAncPacketHeader& SetHorizOffset(uint16_t offset);
    QORRTPAncPacketHeader& SetStreamNumber(uint8_t number);
    QORRTPAncPacketHeader& SetStreamFlag(bool set);

    // The stream number carries the link, and the data stream only for a location without one. Read back, it is the
    // data stream, and number 1 is also link B.
    QORRTPAncPacketHeader& SetFromDataLocation(const QORAncPacketLocation& location);
    QORRTPAncPacketHeader& AssignDataLocation(const QORAncPacketLocation& location) {
        return SetFromDataLocation(location);
    }
    QORAncPacketLocation AsDataLocation() const;

    uint32_t GetULWord() const;
    bool SetFromULWord(uint32_t word);
    bool ReadFromULWordVector(std::span<const uint32_t> words, uint32_t index);
    // Appends.
    bool WriteToULWordVector(std::vector<uint32_t>& words, bool reset = true) const;

    std::ostream& Print(std::ostream& stream) const;

private:
    bool cBit = false;  // on the colour-difference channel
    bool sBit = false;  // the stream number is given
    uint16_t lineNumber = 0;
    uint16_t horizOffset = 0;
    uint8_t streamNumber = 0;
};

inline std::ostream& operator<<(std::ostream& stream, const QORRTPAncPayloadHeader& header) {
    return header.Print(stream);
}

inline std::ostream& operator<<(std::ostream& stream, const QORRTPAncPacketHeader& header) {
    return header.Print(stream);
}
