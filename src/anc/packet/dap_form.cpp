/*
 * Converts a packet to and from the DAP bytes of the device's ancillary buffers. On the way out,
 * GenerateTransmitData encodes the payload, has GetRawPacketSize work out the space, and lets
 * WriteDapChunk lay down one chunk for a digital packet or several for a long raw one. On the way
 * in, InitWithReceivedData reads a single chunk and reports how far the caller should advance.
 * QORAncWordsToDap brings ten-bit words into the same byte form.
 */
#include "anc/packet/dap_form.h"

#include <algorithm>

#include "anc/dap.h"
#include "anc/packet/allocation.h"
#include "anc/packet/packet.h"
#include "anc/smpte291.h"
#include "foundation/system/bits.h"
#include "foundation/system/log.h"

namespace {

// The line number is split between this byte and the next. A channel other than Y is written as C,
// and the raw flag is left to the caller.
uint8_t ControlByteOf(const QORAncPacketLocation& location) {
    return kDapLocationValid | (location.dataChannel == QORAncillaryDataChannel_Y ? kDapLumaChannel : 0) |
           (location.IsInHanc() ? kDapHanc : 0) | DapLineHigh(location.lineNumber);
}

// The bytes carry neither link, stream nor exact offset: the link comes from the caller, the
// stream is set to 1, and the offset becomes one of two markers.
QORAncPacketLocation LocationOf(uint8_t control, uint8_t lineByte, QORAncillaryDataLink link) {
    return {
        .link = link,
        .dataStream = QORAncillaryDataStream_1,
        .dataChannel = (control & kDapLumaChannel) != 0 ? QORAncillaryDataChannel_Y : QORAncillaryDataChannel_C,
        .lineNumber = DapLineNumber(control, lineByte),
        .horizOffset = (control & kDapHanc) != 0 ? kAncOffsetHanc : kAncOffsetVanc,
    };
}

}  // namespace

uint8_t QORAncillaryData::DapControlByte() const {
    return ControlByteOf(location) | (IsRawCoded() ? kDapRawSamples : 0);
}

uint8_t QORAncillaryData::DapLineByte() const { return DapLineLow(location.lineNumber); }

QORStatus QORAncillaryData::GetRawPacketSize(uint32_t& size) const {
    size = 0;
    if (IsRawCoded()) {
        // Each chunk of up to 255 bytes has its own header and checksum, seven bytes together. A
        // payload of 600 bytes takes three chunks and 621 bytes; an empty one gives zero.
        size = payload.size() + kDapOverheadBytes * DivideRoundingUp(payload.size(), kAncMaxDataCount);
        return QOR_STATUS_SUCCESS;
    }
    if (!IsDigitalCoded()) return QOR_STATUS_FAIL;

    if (payload.size() > kAncMaxDataCount) {
        QOR_LOG(kLogUnitAncData, kLogWarning,
                "Illegal packet size " << payload.size() << ", exceeds 255 -- returning truncated value (255)");
    }
    size = WireData().size() + kDapOverheadBytes;
    return QOR_STATUS_SUCCESS;
}

// The caller must provide room for the data and seven bytes more, and at most 255 bytes of data,
// since the count is a single byte. The result points behind the checksum, where the next chunk
// begins.
uint8_t* QORAncillaryData::WriteDapChunk(uint8_t* out, std::span<const uint8_t> data, uint8_t checksumByte) const {
    out[kDapStartIndex] = kDapStart;
    out[kDapControlIndex] = DapControlByte();
    out[kDapLineIndex] = DapLineByte();
    out[kDapDidIndex] = dataID;
    out[kDapSdidIndex] = secondaryDataID;
    out[kDapDataCountIndex] = data.size();
    out = std::ranges::copy(data, out + kDapHeaderBytes).out;
    *out++ = checksumByte;
    return out;
}

QORStatus QORAncillaryData::GenerateTransmitData(std::span<uint8_t> buffer, uint32_t& bytesWritten) {
    bytesWritten = 0;
    // Encoding comes first because it can change the payload, and so the size.
    if (const QORStatus status = EncodePayload(); QORFailed(status)) return status;

    uint32_t size = 0;
    // The status can be ignored: a failure leaves the size at zero, which the next test catches.
    GetRawPacketSize(size);
    if (size == 0) {
        QOR_LOG(kLogUnitAncData, kLogError, "nothing to do -- raw packet size is zero: " << ToCompactString());
        return QOR_STATUS_FAIL;
    }
    // Checked for all chunks together, so a buffer that is too small is not partly written.
    if (buffer.size() < size) {
        QOR_LOG(kLogUnitAncData, kLogError,
                buffer.size() << "-byte client buffer too small for " << size << " bytes: " << ToCompactString());
        return QOR_STATUS_FAIL;
    }

    uint8_t* out = buffer.data();
    if (IsDigitalCoded()) {
        // Computed afresh from the data being sent, and cut to its low eight bits.
        WriteDapChunk(out, WireData(), ChecksumWordOf(WireData()) & 0xFF);
    } else {
        // Each chunk of a raw packet repeats the stored checksum. 600 bytes go out as 255, 255 and
        // 90.
        for (std::span<const uint8_t> rest = payload; !rest.empty();) {
            const auto chunk = rest.first(std::min(rest.size(), kAncMaxDataCount));
            out = WriteDapChunk(out, chunk, checksum);
            rest = rest.subspan(chunk.size());
        }
    }
    bytesWritten = size;
    return QOR_STATUS_SUCCESS;
}

QORStatus QORAncillaryData::InitWithReceivedData(std::span<const uint8_t> bytes,
                                                 const QORAncPacketLocation& defaultLocation, uint32_t& bytesConsumed) {
    ResetPacket();
    bytesConsumed = 0;
    if (!bytes.data()) {
        QOR_LOG(kLogUnitAncData, kLogError, "QOR_STATUS_NULL: no buffer");
        return QOR_STATUS_NULL;
    }
    if (bytes.size() < kDapOverheadBytes) {
        bytesConsumed = bytes.size();
        QOR_LOG(kLogUnitAncData, kLogError, "QOR_STATUS_RANGE: " << bytes.size() << " bytes cannot hold a packet");
        return QOR_STATUS_RANGE;
    }
    // Success with nothing consumed and the packet left reset means that no packet starts here. A
    // caller that loops has to stop on zero.
    if (bytes[kDapStartIndex] != kDapStart) return QOR_STATUS_SUCCESS;

    const size_t dataCount = bytes[kDapDataCountIndex];
    const size_t size = dataCount + kDapOverheadBytes;
    // A truncated packet consumes the rest of the buffer. Nothing has been stored from it when the
    // call fails.
    bytesConsumed = std::min(size, bytes.size());
    if (size > bytes.size()) {
        QOR_LOG(kLogUnitAncData, kLogError,
                size << "-byte packet extends past end of buffer of " << bytes.size() << " bytes");
        return QOR_STATUS_RANGE;
    }

    dataID = bytes[kDapDidIndex];
    secondaryDataID = bytes[kDapSdidIndex];
    // With a data count of 10 the packet has 17 bytes: the payload is at 6 to 15 and the checksum
    // at 16. It is stored here without being compared.
    checksum = bytes[size - 1];
    location = defaultLocation;
    // Without the valid bit, the caller's location stands whole, and coding and origin stay as the
    // reset left them.
    if (const uint8_t control = bytes[kDapControlIndex]; (control & kDapLocationValid) != 0) {
        coding = (control & kDapRawSamples) != 0 ? QORAncillaryDataCoding_Raw : QORAncillaryDataCoding_Digital;
        location = LocationOf(control, bytes[kDapLineIndex], defaultLocation.link);
        originBufferFormat = QORAncillaryBufferFormat_SDI;
    }
    return dataCount == 0 ? QOR_STATUS_SUCCESS : ReplacePayload(bytes.subspan(kDapHeaderBytes, dataCount));
}

QORStatus QORAncillaryData::InitWithReceivedData(const std::vector<uint8_t>& bytes,
                                                 const QORAncPacketLocation& defaultLocation) {
    // Returns before the reset, so the packet keeps its contents.
    if (bytes.empty()) return QOR_STATUS_NULL;
    uint32_t bytesConsumed = 0;
    return InitWithReceivedData(bytes, defaultLocation, bytesConsumed);
}

// The two forms differ only in their first three places: the location stands where the flag did.
QORStatus QORAncWordsToDap(std::vector<uint8_t>& bytes, std::span<const uint16_t> words,
                           const QORAncPacketLocation& location) {
    // The shortest packet has seven words: three of flag, then DID, SDID, data count and checksum.
    if (words.size() < kDapOverheadBytes) return QOR_STATUS_RANGE;
    if (!std::ranges::equal(words.first(kAncDataFlag.size()), kAncDataFlag)) return QOR_STATUS_FAIL;

    return TryAllocating([&] {
        // Appends exactly one byte for each word, so after this the insertions need no more
        // memory, and a failed allocation leaves the bytes unchanged.
        bytes.reserve(bytes.size() + words.size());
        for (const uint8_t byte : {kDapStart, ControlByteOf(location), DapLineLow(location.lineNumber)})
            bytes.push_back(byte);
        // Drops the two high bits of each word: 0x161 becomes 0x61.
        for (const uint16_t word : words.subspan(kAncDataFlag.size())) bytes.push_back(word & 0xFF);
    });
}
