#include "simulation/caption_decoder.h"

#include <bit>

namespace {

// A packet is a start byte, two bytes of location, DID, SDID, a count, that much data, and a checksum.
constexpr uint8_t kPacketStart = 0xFF;
constexpr size_t kDidAt = 3;
constexpr size_t kSdidAt = 4;
constexpr size_t kCountAt = 5;
constexpr size_t kDataAt = 6;

// SMPTE ST 334-1: the data is a byte that names the field and the line, and the pair.
constexpr uint8_t kCaptionDid = 0x61;
constexpr uint8_t kCea608Sdid = 0x02;
constexpr size_t kCea608Bytes = 3;
constexpr uint8_t kFirstField = 0x80;

constexpr uint8_t kControlCode = 0x14;
constexpr uint8_t kCarriageReturn = 0x2D;

// A byte with the wrong parity shows as a mark of damage.
char CharacterOf(uint8_t byte) { return std::popcount(byte) % 2 == 1 ? static_cast<char>(byte & 0x7F) : '?'; }

}  // namespace

void CaptionDecoder::AddPackets(std::span<const uint8_t> packets) {
    while (packets.size() > kDataAt && packets[0] == kPacketStart && packets.size() > kDataAt + packets[kCountAt]) {
        const auto data = packets.subspan(kDataAt, packets[kCountAt]);
        const bool isCea608 =
            packets[kDidAt] == kCaptionDid && packets[kSdidAt] == kCea608Sdid && data.size() == kCea608Bytes;
        if (isCea608 && (data[0] & kFirstField) != 0) AddPair(data[1], data[2]);
        packets = packets.subspan(kDataAt + data.size() + 1);
    }
}

void CaptionDecoder::AddPair(uint8_t firstByte, uint8_t secondByte) {
    const char first = CharacterOf(firstByte);
    const char second = CharacterOf(secondByte);
    if (first >= ' ') {
        text += first;
        if (second >= ' ') text += second;
    } else if (first == kControlCode && second == kCarriageReturn) {
        text = Text();
    }
}
