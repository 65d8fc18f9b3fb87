// The ten-bit words of an SMPTE ST 291 ancillary packet.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

inline constexpr std::array<uint16_t, 3> kAncDataFlag = {0x000, 0x3FF, 0x3FF};

inline constexpr size_t kAncMaxDataCount = 255;

// The payload identifier of SMPTE ST 352.
inline constexpr uint8_t kVpidDid = 0x41;
inline constexpr uint8_t kVpidSdid = 0x01;

// Bit 8 is the byte's even parity and bit 9 the inverse of bit 8.
constexpr uint16_t QORAncAddParityBits(uint8_t byte) { return byte | (std::popcount(byte) % 2 != 0 ? 0x100 : 0x200); }

// From the sum of the words from the DID to the last data word: its low nine bits, and bit 9 the inverse of bit 8.
constexpr uint16_t AncChecksumWord(uint32_t sum) { return (sum & 0x1FF) | ((sum & 0x100) != 0 ? 0 : 0x200); }
