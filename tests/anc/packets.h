// Packets and buffers for the ancillary-data tests.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "anc/packet/packet.h"
#include "foundation/system/bits.h"
#include "foundation/system/host_buffer.h"
#include "foundation/system/text.h"

using Bytes = std::vector<uint8_t>;
using Words10 = std::vector<uint16_t>;
using Words32 = std::vector<uint32_t>;

inline QORAncillaryData Packet(uint8_t did, uint8_t sdid, const Bytes& payload, uint16_t line = 9) {
    QORAncillaryData packet;
    packet.SetDataID(did);
    packet.SetSecondaryDataID(sdid);
    packet.ReplacePayload(payload);
    packet.SetLocationLineNumber(line);
    // Computed last because it sums the IDs, the count and the payload set above, modulo 256. For
    // 0x61, 0x03 and {0xAB, 0x01, 0x02} that is 0x61 + 0x03 + 3 + 0xAB + 1 + 2 = 0x115, stored as
    // 0x15.
    packet.SetChecksum(packet.ComputeChecksum8());
    return packet;
}

// Both IDs are zero, since a raw packet here is a line of samples and not a coded message. The
// coding is changed after Packet has stored the checksum.
inline QORAncillaryData RawPacket(const Bytes& samples, uint16_t line) {
    QORAncillaryData packet = Packet(0, 0, samples, line);
    packet.SetPayloadCoding(QORAncillaryDataCoding_Raw);
    return packet;
}

inline QORAncillaryData Cea608Sample() { return Packet(0x61, 0x02, {0x8C, 0x94, 0x2C}); }

// On link B of field 2.
inline QORAncillaryData VpidSample() {
    QORAncillaryData packet = Packet(0x41, 0x01, {0x85, 0x06, 0x20, 0x01}, 572);
    packet.SetLocationVideoLink(QORAncillaryDataLink_B);
    packet.SetLocationHorizOffset(0xFFE);
    return packet;
}

// 1, 2, 3 and so on.
inline Bytes Ramp(size_t count) {
    Bytes bytes(count);
    // The value wraps in a byte, so element 255 is 0 and the ramp starts again.
    for (size_t i = 0; i < count; ++i) bytes[i] = i + 1;
    return bytes;
}

// Returns a copy, so a test may change the packet afterwards and still compare with the old
// payload.
inline Bytes PayloadOf(const QORAncillaryData& packet) {
    return {packet.PayloadBytes(), packet.PayloadBytes() + packet.GetDataCount()};
}

inline std::string DetailsOf(const QORAncillaryData& packet, bool dumpPayload = false) {
    TextStream text;
    packet.PrintDetails(text, dumpPayload);
    return text.str();
}

template <class Element>
std::vector<Element> Slice(const std::vector<Element>& all, size_t first, size_t count) {
    // first + count must not exceed all.size(), as subspan has no defined result beyond it.
    const auto part = std::span(all).subspan(first, count);
    return {part.begin(), part.end()};
}

// Between network order and the words as they are written down.
inline Words32 Swapped(Words32 words) {
    for (uint32_t& word : words) word = ByteSwap32(word);
    return words;
}

inline Bytes BigEndianBytes(const Words32& words) {
    Bytes bytes(4 * words.size());
    for (size_t i = 0; i < words.size(); ++i) StoreBigEndian<uint32_t>(&bytes[4 * i], words[i]);
    return bytes;
}

inline Words32 BigEndianWords(std::span<const uint8_t> bytes) {
    // The division drops a trailing partial word: 7 bytes give one word.
    Words32 words(bytes.size() / 4);
    for (size_t i = 0; i < words.size(); ++i) words[i] = LoadBigEndian<uint32_t>(&bytes[4 * i]);
    return words;
}

inline ZYL4HostBuffer Borrow(std::span<const uint8_t> bytes) { return ZYL4HostBuffer(bytes.data(), bytes.size()); }
