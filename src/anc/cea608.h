// What every writer of CEA-608 captions shares: the parity of a byte, and the shape of the line 21 waveform in 8-bit
// luma samples.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

// The packets of SMPTE ST 334.
inline constexpr uint8_t kCaptionDid = 0x61;
inline constexpr uint8_t kCea708Sdid = 0x01;
inline constexpr uint8_t kCea608Sdid = 0x02;

// The first data word of a CEA-608 packet: a field flag, which SMPTE ST 334-1 sets for field 1, and a line code.
inline constexpr uint8_t kCea608FieldFlag = 0x80;
inline constexpr uint8_t kCea608LineMask = 0x1F;

// Replaces bit 7 by the odd parity of bits 0 to 6.
constexpr uint8_t QORAddOddParity(uint8_t byte) {
    const uint8_t character = byte & 0x7F;
    return std::popcount(character) % 2 == 0 ? character | 0x80 : character;
}

inline constexpr size_t kLine21Samples = 720;
inline constexpr uint8_t kLine21Low = 16;
inline constexpr uint8_t kLine21High = 126;

// A bit lasts 27 samples: three that lead from the level before it, then its own level.
inline constexpr size_t kLine21LevelSamples = 24;

constexpr std::array<uint8_t, 3> Line21LevelChange(bool from, bool to) {
    if (from == to)
        return to ? std::array{kLine21High, kLine21High, kLine21High} : std::array{kLine21Low, kLine21Low, kLine21Low};
    return to ? std::array<uint8_t, 3>{36, 71, 106} : std::array<uint8_t, 3>{106, 71, 36};
}

inline constexpr size_t kLine21RunInCycles = 7;
inline constexpr std::array<uint8_t, 27> kLine21RunInCycle = {
    16, 17, 22, 29, 38, 49, 61, 74, 86, 98, 108, 116, 122, 125, 125, 122, 116, 108, 98, 86, 74, 61, 49, 38, 29, 22, 17};
