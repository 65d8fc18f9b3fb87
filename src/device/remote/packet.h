// The packets of the remote-device protocol: a header, then a payload made of the type's text tag, a NUL and the body.
// Header and body words are big-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

constexpr uint32_t kNubLatestVersion = 3;
constexpr size_t kNubMaxPayloadBytes = 8192;

// Every reply follows its query.
enum NubPacketType : uint32_t {
    NUB_TYPE0_REQUEST,
    NUB_TYPE1_REPLY,
    NUB_OPEN_REQUEST,
    NUB_OPEN_REPLY,
    NUB_READ1_REQUEST,
    NUB_READ1_REPLY,
    NUB_WRITE1_REQUEST,
    NUB_WRITE1_REPLY,
    NUB_GETAC_REQUEST,
    NUB_GETAC_REPLY,
    NUB_WAITINT_REQUEST,
    NUB_WAITINT_REPLY,
    NUB_GETBFI_REQUEST,
    NUB_GETBFI_REPLY,
    NUB_DLTP_REQUEST,
    NUB_DLTP_REPLY,
    NUB_READM_REQUEST,
    NUB_READM_REPLY,
    NUB_GETDV_REQUEST,
    NUB_GETDV_REPLY,
    NUB_ACCTRL_REQUEST,
    NUB_ACCTRL_REPLY,
    NUB_GETBI_REQUEST,
    NUB_GETBI_REPLY,
};

// On the wire zeros follow these three words.
struct NubPacketHeader {
    static constexpr size_t kWireBytes = 64;

    static NubPacketHeader Load(std::span<const uint8_t, kWireBytes> bytes);
    void Store(std::span<uint8_t, kWireBytes> bytes) const;

    uint32_t version = 0;
    uint32_t type = 0;
    uint32_t payloadBytes = 0;
};

struct NubPacket {
    NubPacketHeader header;
    std::vector<uint8_t> payload;

    // What follows the tag; nothing unless the packet has that type's number and whole tag for its own version.
    std::optional<std::span<uint8_t>> Body(NubPacketType type);
};

// A packet with a zeroed body; nothing when the payload would be too large or the version lacks the type.
std::optional<NubPacket> ZYL4BuildNubPacket(uint32_t version, NubPacketType type, uint64_t bodyBytes);
