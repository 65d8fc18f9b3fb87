// The register map of an IP card's network side. A namespace stands for a block: its constants are word offsets from
// the block's base, and the values that those words take whole. The bit fields are in ipconfig/register_fields.h.
#pragma once

#include <cstdint>

#include "ipconfig/streams.h"

constexpr uint32_t kRegStreamReset = 0x40003;

// Unlike the streams' registers, these hold an address with its first octet in the low byte.
constexpr PerLink<uint32_t> kRegLinkAddress{0x40014, 0x40015};
constexpr PerLink<uint32_t> kRegLinkNetmask{0x40016, 0x40017};
constexpr PerLink<uint32_t> kRegLinkGateway{0x40018, 0x40019};

constexpr uint32_t kRegSfpStatus = 0x4001A;
constexpr uint32_t kRegTransmitFormatBytes = 0x4001D;

constexpr PerLink<uint32_t> kRegIgmpMode{0x4001E, 0x4001F};
constexpr uint32_t kIgmpModeKeepMembership = 1;

constexpr uint32_t kRegIpFeatures = 0x40020;

constexpr uint32_t kRegMailboxRequest = 0x41C00;
constexpr uint32_t kRegMailboxReply = 0x41C02;
constexpr uint32_t kRegMailboxStatus = 0x41C04;

constexpr uint32_t kRegPtpIdentityHigh = 0x42007;
constexpr uint32_t kRegPtpIdentityLow = 0x42008;
constexpr uint32_t kRegSessionIdHigh = 0x42025;
constexpr uint32_t kRegSessionIdLow = 0x42026;

// Add the stream's number to these: a video stream's to the first four, an ancillary stream's to the last two.
constexpr uint32_t kRegReceiveFormatCode = 0x4392C;
constexpr uint32_t kRegTransmitFormatCode = 0x43930;
constexpr uint32_t kRegReceiveFormatWord = 0x85408;
constexpr uint32_t kRegTransmitFormatWord = 0x8540C;
constexpr uint32_t kRegAncSsrc = 0x85408;
constexpr uint32_t kRegAncPayloadType = 0x8540C;

constexpr uint32_t kRegUhdMode = 0x85407;

constexpr uint32_t kRegVideoTransmitEnables = 0x85400;
constexpr uint32_t kRegAudioAndAncTransmitEnables = 0x85401;

constexpr uint32_t TransmitEnableRegisterOf(uint32_t stream) {
    return StreamKindOf(stream) == StreamKind::kVideo ? kRegVideoTransmitEnables : kRegAudioAndAncTransmitEnables;
}

// Which of the card's audio feeds a stream.
constexpr uint32_t kRegFirstAudioSource = 0x8C000;

constexpr uint32_t AudioSourceRegisterOf(uint32_t stream) {
    return kRegFirstAudioSource + 4 * BankIndexOfStream(stream);
}

constexpr uint32_t kSamplesPer1msPacket = 48;
constexpr uint32_t kSamplesPer125usPacket = 6;

constexpr uint32_t SamplesPerPacket(bool packetTime1ms) {
    return packetTime1ms ? kSamplesPer1msPacket : kSamplesPer125usPacket;
}

constexpr uint32_t kStreamBlockStride = 0x400;

// Three words for each receive stream on each link.
namespace igmp_block {

constexpr uint32_t kBase = 0x43864;
constexpr uint32_t kWords = 3;

constexpr uint32_t kControl = 0;
constexpr uint32_t kGroup = 1;
constexpr uint32_t kSource = 2;

constexpr uint32_t kCleared = 0;
constexpr uint32_t kLeft = 1;
constexpr uint32_t kJoined = 3;
constexpr uint32_t kChanging = 0x80000000;

}  // namespace igmp_block

// A link's UDP sender, with a bank for each stream.
namespace link_block {

constexpr PerLink<uint32_t> kVideoBase{0x84000, 0x84C00};
constexpr PerLink<uint32_t> kAudioAndAncBase{0x84800, 0x85000};

constexpr uint32_t kControl = 0;
constexpr uint32_t kStatus = 1;
constexpr uint32_t kBankSelect = 2;
constexpr uint32_t kCarriesStream = 32;
constexpr uint32_t kMacLow = 33;
constexpr uint32_t kMacHigh = 34;
constexpr uint32_t kHeader = 36;
constexpr uint32_t kSourceAddress = 38;
constexpr uint32_t kDestinationAddress = 42;
constexpr uint32_t kSourcePort = 46;
constexpr uint32_t kDestinationPort = 47;

constexpr uint32_t kStop = 0;
constexpr uint32_t kStart = 2;

}  // namespace link_block

constexpr uint32_t TransmitLinkBlockOf(uint32_t link, uint32_t stream) {
    return (StreamKindOf(stream) == StreamKind::kVideo ? link_block::kVideoBase : link_block::kAudioAndAncBase)[link];
}

// The first word of a video or an audio block. A stream starts when it is given the three values in turn.
namespace run_word {

constexpr uint32_t kOffset = 0;

constexpr uint32_t kStopped = 0;
constexpr uint32_t kArmed = 0x80;
constexpr uint32_t kRunning = 0x81;

}  // namespace run_word

// Cuts a video stream into RTP packets.
namespace video_block {

constexpr uint32_t kBase = 0x80000;

constexpr uint32_t kPixels = 4;
constexpr uint32_t kLines = 6;  // of a field, when the picture has two
constexpr uint32_t kSampling = 8;
constexpr uint32_t kPacketsPerLine = 10;
constexpr uint32_t kPayloadBytes = 12;
constexpr uint32_t kLastPayloadBytes = 14;
constexpr uint32_t kSsrc = 16;
constexpr uint32_t kPayloadType = 18;
constexpr uint32_t kStreamIndex = 22;
constexpr uint32_t kPixelsPerPacket = 26;
constexpr uint32_t kInterlaced = 30;

}  // namespace video_block

// Cuts an audio stream into RTP packets.
namespace audio_block {

constexpr uint32_t kBase = 0x88000;

constexpr uint32_t kSamplesPerPacket = 4;
constexpr uint32_t kChannels = 6;
constexpr uint32_t kPacketBytes = 8;
constexpr uint32_t kStreamIndex = 10;
constexpr uint32_t kPayloadType = 12;
constexpr uint32_t kSsrc = 14;

}  // namespace audio_block

// Picks one stream's packets out of a link's traffic.
namespace receive_block {

constexpr PerLink<uint32_t> kBase{0x84400, 0x85800};

constexpr uint32_t kEnable = 0;
constexpr uint32_t kSourceAddress = 2;
constexpr uint32_t kDestinationAddress = 3;
constexpr uint32_t kSourcePort = 4;
constexpr uint32_t kDestinationPort = 5;
constexpr uint32_t kPayloadType = 6;
constexpr uint32_t kSsrc = 7;
constexpr uint32_t kMatchFlags = 8;

}  // namespace receive_block

// Turns the packets received on either link back into video or audio. Ancillary streams have none.
namespace receive_kind_block {

constexpr uint32_t kVideoBase = 0x82000;
constexpr uint32_t kAudioBase = 0x83000;

constexpr uint32_t kEnable = 0;
constexpr uint32_t kAudioLayout = 1;

}  // namespace receive_kind_block
