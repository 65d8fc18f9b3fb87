// What can be set of an ST 2110 stream. Addresses are dotted text.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/codes/audio_codes.h"
#include "foundation/codes/video_format_codes.h"
#include "ipconfig/streams.h"

// The card sends every sampling but the two 4:4:4 packings as YCbCr 4:2:2, kSamplingRgb too.
constexpr uint32_t kSamplingYCbCr422 = 0;
constexpr uint32_t kSampling444First = 1;
constexpr uint32_t kSampling444Second = 2;
constexpr uint32_t kSamplingRgb = 6;

struct ZYL4IpTransmitParams {
    // Keeps the payload type.
    void Reset() { *this = {.payloadType = payloadType}; }

    PerLink<std::string> remoteIp{};
    PerLink<uint32_t> localPort{};
    PerLink<uint32_t> remotePort{};
    uint16_t payloadType = 0;
    uint8_t ipHeaderByte = 100;
    uint8_t ttl = 64;
    uint32_t ssrc = 1000;
    ZYL4AudioSystemCode audioSystem = ZYL4_AUDIOSYSTEM_INVALID;
    ZYL4VideoFormatCode videoFormat = ZYL4_FORMAT_UNKNOWN;
    uint32_t sampling = kSamplingYCbCr422;
    uint8_t audioChannels = 0;
    uint8_t audioFirstChannel = 0;
    bool audioPacketTime1ms = true;  // else 125 microseconds
};

// Of one stream on one link.
struct ZYL4IpReceiveParams {
    void Reset() { *this = {}; }

    uint32_t matchFlags = 0;  // Only the firmware knows their meaning.
    std::string sourceIp;
    std::string destIp;  // a multicast group, or the link's own address
    uint32_t sourcePort = 0;
    uint32_t destPort = 0;
    uint32_t ssrc = 1000;
    uint16_t payloadType = 0;
    ZYL4VideoFormatCode videoFormat = ZYL4_FORMAT_UNKNOWN;
    uint32_t audioChannels = 2;
    bool audioPacketTime1ms = true;  // else 125 microseconds
};

// Words as in ipv4.h.
struct ZYL4IpLinkNetwork {
    uint32_t address = 0;
    uint32_t netmask = 0;
    uint32_t gateway = 0;
};
