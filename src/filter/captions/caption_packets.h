// The three forms in which a frame's caption bytes go out: CEA-608 packets and CEA-708 caption distribution packets
// (SMPTE ST 334), and the analog waveform of line 21.
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "anc/cea608.h"
#include "foundation/codes/video_codes.h"

// The pairs of field 1 and field 2, each with its first byte in the low half. Zero means no caption.
using CaptionPairs = std::array<uint16_t, 2>;

// An ancillary packet of bytes, or the samples of a waveform in the place of a packet's data.
struct CaptionPacket {
    // The first three bytes hold the ancillary data flag or, once placed for the inserter, the packet's location.
    static constexpr size_t kDid = 3;
    static constexpr size_t kSdid = 4;
    static constexpr size_t kDataCount = 5;
    static constexpr size_t kData = 6;
    static constexpr size_t kOverhead = kData + 1;  // The checksum follows the data.
    static constexpr size_t kWaveformLength = kOverhead + kLine21Samples;

    size_t Length() const { return bytes[kDataCount] != 0 ? kOverhead + bytes[kDataCount] : explicitLength; }
    bool IsWaveform() const { return Length() == kWaveformLength; }
    std::span<const uint8_t> Data() const { return std::span(bytes).subspan(kData, Length() - kOverhead); }

    std::array<uint8_t, 728> bytes{};
    size_t explicitLength = 0;  // For a waveform, whose length no data count can hold.
};

// Gives both bytes their parity bit.
constexpr uint16_t PairWithParity(uint16_t pair) {
    return QORAddOddParity(pair & 0xFF) | QORAddOddParity(pair >> 8) << 8;
}

// Each builder gives S_OK, or S_FALSE and an empty packet when it has nothing to send.

HRESULT Cea608Packet(const CaptionPairs& pairs, bool firstField, uint8_t lineValue, CaptionPacket& packet);

// From 50 frames a second up, caption frames carry field 1's pair and the others field 2's. E_FAIL for a rate that
// CEA-708 has no code for.
HRESULT Cea708Cdp(const CaptionPairs& pairs, ZYL4FrameRateCode rate, bool captionFrame, uint16_t counter,
                  CaptionPacket& packet);

HRESULT Line21Waveform(const CaptionPairs& pairs, bool firstField, CaptionPacket& packet);
