/*
 * Builds and recognises packets of the remote-device protocol, whose type is given twice: as a
 * number in the header and as a text tag at the start of the payload. Both depend on the protocol
 * version, so building and checking go through the same two lookups, TagOf and WireNumberOf. Body
 * then gives access to what follows the tag.
 */
#include "device/remote/packet.h"

#include <algorithm>
#include <string_view>

#include "foundation/system/bits.h"

namespace {

// An empty tag marks a type that the version does not have.
struct Tags {
    std::string_view version1;
    std::string_view version2;
    std::string_view latest;
};

// By NubPacketType. The tags of the first four types and of version 1 are the server's; set them here to match it.
constexpr Tags kTags[] = {
    {"Type0Q", "Type0Q", "Type0Q"},
    {"Type1R", "Type1R", "Type1R"},
    {"OpenQ", "OpenQ", "OpenQ"},
    {"OpenR", "OpenR", "OpenR"},
    {"v1 Read1Q", "Read1Q", "Read1Q"},
    {"v1 Read1R", "Read1R", "Read1R"},
    {"v1 Write1Q", "Write1Q", "Write1Q"},
    {"v1 Write1R", "Write1R", "Write1R"},
    {"v1 GetACQ", "GetACQ", "GetACQ"},
    {"v1 GetACR", "GetACR", "GetACR"},
    {"v1 WaitIntQ", "WaitIntQ", "WaitIntQ"},
    {"v1 WaitIntR", "WaitIntR", "WaitIntR"},
    {"v1 GetBFIQ", "GetBFIQ", "GetBFIQ"},
    {"v1 GetBFIR", "GetBFIR", "GetBFIR"},
    {"v1 DLTPQ", "DLTPQ", "DLTPQ"},
    {"v1 DLTPR", "DLTPR", "DLTPR"},
    {"v1 ReadMQ", "ReadMQ", "ReadMQ"},
    {"v1 ReadMR", "ReadMR", "ReadMR"},
    {"v1 GetDVQ", "GetDVQ", "GetDVQ"},
    {"v1 GetDVR", "GetDVR", "GetDVR"},
    {"v1 ACCtrlQ", "ACCtrlQ", "ACCtrlQ"},
    {"v1 ACCtrlR", "ACCtrlR", "ACCtrlR"},
    {"", "", "GetBIQ"},
    {"", "", "GetBIR"},
};
// The table is indexed by packet type, so a new type needs its row at the matching position; this
// catches a missing row but not a misplaced one.
static_assert(std::size(kTags) == NUB_GETBI_REPLY + 1);

std::string_view TagOf(uint32_t version, NubPacketType type) {
    if (type >= std::size(kTags)) return {};
    switch (version) {
        case 1: return kTags[type].version1;
        case 2: return kTags[type].version2;
        // Any version other than 1 and 2, including one newer than the latest, uses the latest
        // tags.
        default: return kTags[type].latest;
    }
}

// Version 1 numbers the control packets like the status packets; only the tags tell them apart.
uint32_t WireNumberOf(uint32_t version, NubPacketType type) {
    if (version == 1 && type == NUB_ACCTRL_REQUEST) return NUB_GETAC_REQUEST;
    if (version == 1 && type == NUB_ACCTRL_REPLY) return NUB_GETAC_REPLY;
    return type;
}

}  // namespace

NubPacketHeader NubPacketHeader::Load(std::span<const uint8_t, kWireBytes> bytes) {
    return {LoadBigEndian<uint32_t>(&bytes[0]), LoadBigEndian<uint32_t>(&bytes[4]), LoadBigEndian<uint32_t>(&bytes[8])};
}

void NubPacketHeader::Store(std::span<uint8_t, kWireBytes> bytes) const {
    // Clears the bytes after the three words, which would otherwise carry whatever the buffer
    // held.
    std::ranges::fill(bytes, 0);
    StoreBigEndian<uint32_t>(&bytes[0], version);
    StoreBigEndian<uint32_t>(&bytes[4], type);
    StoreBigEndian<uint32_t>(&bytes[8], payloadBytes);
}

std::optional<std::span<uint8_t>> NubPacket::Body(NubPacketType type) {
    const std::string_view tag = TagOf(header.version, type);
    if (tag.empty() || header.type != WireNumberOf(header.version, type)) return std::nullopt;

    const auto tagEnd = std::ranges::find(payload, 0);
    // Both ends are compared, so a tag that is merely a prefix of the expected one does not match.
    // A payload without a NUL is refused.
    if (tagEnd == payload.end() || !std::equal(payload.begin(), tagEnd, tag.begin(), tag.end())) return std::nullopt;
    // The span points into the payload and is valid only while that vector keeps its storage. For
    // "OpenQ" it starts at byte 6.
    return std::span(tagEnd + 1, payload.end());
}

std::optional<NubPacket> ZYL4BuildNubPacket(uint32_t version, NubPacketType type, uint64_t bodyBytes) {
    const std::string_view tag = TagOf(version, type);
    // The limit is compared in 64 bits before the size is narrowed below, so a huge body cannot
    // wrap to a small one. "OpenQ" and its NUL leave room for 8186 bytes.
    if (tag.empty() || bodyBytes > kNubMaxPayloadBytes - tag.size() - 1) return std::nullopt;

    const auto payloadBytes = static_cast<uint32_t>(tag.size() + 1 + bodyBytes);
    NubPacket packet{{version, WireNumberOf(version, type), payloadBytes}, std::vector<uint8_t>(payloadBytes)};
    // The vector starts zeroed, which supplies both the NUL after the tag and the empty body.
    std::ranges::copy(tag, packet.payload.begin());
    return packet;
}
