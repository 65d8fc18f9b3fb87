// Values of the fields of an SMPTE ST 352 payload identifier.
#pragma once

#include <cstdint>
#include <string>

// The standard bytes that the card sends or understands. Each includes the version bit.
inline constexpr uint32_t kVpidSd = 0x81;
inline constexpr uint32_t kVpid720 = 0x84;
inline constexpr uint32_t kVpid1080 = 0x85;
inline constexpr uint32_t kVpid1080DualLink = 0x87;
inline constexpr uint32_t kVpid720LevelA = 0x88;
inline constexpr uint32_t kVpid1080LevelA = 0x89;
inline constexpr uint32_t kVpid1080DualLinkLevelB = 0x8A;
inline constexpr uint32_t kVpid720LevelB = 0x8B;
inline constexpr uint32_t kVpid1080LevelB = 0x8C;
inline constexpr uint32_t kVpidSdLevelB = 0x8D;
inline constexpr uint32_t kVpid1080DualLinkLevelA = 0x94;
inline constexpr uint32_t kVpid2160DualLink = 0x96;
inline constexpr uint32_t kVpid2160QuadLinkLevelA = 0x97;
inline constexpr uint32_t kVpid2160QuadLinkLevelB = 0x98;
inline constexpr uint32_t kVpid2160Single6G = 0xC0;
inline constexpr uint32_t kVpid2160Single12G = 0xCE;
inline constexpr uint32_t kVpid4320DualLink12G = 0xD0;
inline constexpr uint32_t kVpid4320QuadLink12G = 0xD2;

inline constexpr uint32_t kVpidRateNone = 0;
inline constexpr uint32_t kVpidRate2398 = 2;
inline constexpr uint32_t kVpidRate2400 = 3;
inline constexpr uint32_t kVpidRate4795 = 4;
inline constexpr uint32_t kVpidRate2500 = 5;
inline constexpr uint32_t kVpidRate2997 = 6;
inline constexpr uint32_t kVpidRate3000 = 7;
inline constexpr uint32_t kVpidRate4800 = 8;
inline constexpr uint32_t kVpidRate5000 = 9;
inline constexpr uint32_t kVpidRate5994 = 10;
inline constexpr uint32_t kVpidRate6000 = 11;

inline constexpr uint32_t kVpidSamplingYCbCr422 = 0;
inline constexpr uint32_t kVpidSamplingGbr444 = 2;

inline constexpr uint32_t kVpidDepth10Bit = 1;
inline constexpr uint32_t kVpidDepth12Bit = 2;

// Flags of the word that no accessor of CZYL4VPID covers, or whose place depends on the standard.
inline constexpr unsigned kVpidAspectBit = 15;
inline constexpr unsigned kVpidWideRasterBit = 14;  // 2048 pixels or a multiple, instead of 1920
inline constexpr unsigned kVpidMovedAspectBit = 13;
inline constexpr unsigned kVpidInterleaveBit = 2;

// Empty for a byte that no standard uses.
std::string StandardByteText(uint32_t standardByte);
