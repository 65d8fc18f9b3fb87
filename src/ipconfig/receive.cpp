// The receive operations.
#include "ipconfig/ipv4.h"
#include "ipconfig/register_fields.h"
#include "ipconfig/registers.h"
#include "ipconfig/stream_setup.h"

using namespace receive_block;

namespace {

// Reception has one error for either link.
constexpr IpError kLinkNotConfigured = kIpErrorLink0NotConfigured;

// The blocks of each channel's video and audio stand side by side, and the ancillary ones after them all.
constexpr uint32_t ReceiveBlockOf(uint32_t link, uint32_t stream) {
    constexpr uint32_t kWords = 16;
    const uint32_t channel = ChannelOfStream(stream);
    switch (StreamKindOf(stream)) {
        case StreamKind::kVideo: return kBase[link] + kWords * (2 * channel);
        case StreamKind::kAudio: return kBase[link] + kWords * (2 * channel + 1);
        default: return kBase[link] + kWords * (2 * kIpChannelCount + channel);
    }
}

// Of a video or audio stream.
constexpr uint32_t ReceiveKindBlockOf(uint32_t stream) {
    const bool video = StreamKindOf(stream) == StreamKind::kVideo;
    return (video ? receive_kind_block::kVideoBase : receive_kind_block::kAudioBase) +
           kStreamBlockStride * ChannelOfStream(stream);
}

}  // namespace

bool CZYL4IpStreamSetup::QueryReceiveEnable(uint32_t link, uint32_t stream, bool& on) {
    on = false;
    uint32_t enable = 0;
    if (!RequireStream(stream, link) || !Read(ReceiveBlockOf(link, stream) + kEnable, enable)) return false;
    on = kReceiveEnabled.ValueIn(enable) != 0;
    return true;
}

bool CZYL4IpStreamSetup::ReadReceiveParams(uint32_t link, uint32_t stream, ZYL4IpReceiveParams& params) {
    if (!RequireStream(stream, link)) return false;
    const uint32_t block = ReceiveBlockOf(link, stream);
    uint32_t source = 0;
    uint32_t destination = 0;
    uint32_t payloadType = 0;
    if (!Read(block + kSourceAddress, source) || !Read(block + kDestinationAddress, destination) ||
        !Read(block + kSourcePort, params.sourcePort) || !Read(block + kDestinationPort, params.destPort) ||
        !Read(block + kSsrc, params.ssrc) || !Read(block + kPayloadType, payloadType) ||
        !Read(block + kMatchFlags, params.matchFlags)) {
        return false;
    }
    params.sourceIp = Ipv4Text(source);
    params.destIp = Ipv4Text(destination);
    params.payloadType = static_cast<uint16_t>(kReceivePayloadType.ValueIn(payloadType));
    return ReadReceiveKindWords(stream, params);
}

bool CZYL4IpStreamSetup::WriteReceiveParams(uint32_t link, uint32_t stream, const ZYL4IpReceiveParams& params) {
    return ApplyReceiveEnable(link, stream, false) && PulseVideoReset(stream, Direction::kReceive) &&
           WriteReceiveKindWords(stream, params) &&
           WriteBlock(ReceiveBlockOf(link, stream), {{kSourceAddress, Ipv4FromText(params.sourceIp)},
                                                     {kDestinationAddress, Ipv4FromText(params.destIp)},
                                                     {kSourcePort, params.sourcePort},
                                                     {kDestinationPort, params.destPort},
                                                     {kSsrc, params.ssrc},
                                                     {kPayloadType, params.payloadType},
                                                     {kMatchFlags, params.matchFlags}});
}

bool CZYL4IpStreamSetup::ApplyReceiveEnable(uint32_t link, uint32_t stream, bool on) {
    if (!RequireStream(stream, link) || !RequireLink(link, kLinkNotConfigured)) return false;
    return on ? StartReception(link, stream) : StopReception(link, stream);
}

bool CZYL4IpStreamSetup::StartReception(uint32_t link, uint32_t stream) {
    const uint32_t block = ReceiveBlockOf(link, stream);
    uint32_t source = 0;
    uint32_t destination = 0;
    if (!Read(block + kSourceAddress, source) || !Read(block + kDestinationAddress, destination)) return false;
    const bool membershipSet = IsMulticast(destination) ? JoinIgmpGroup(link, stream, destination, source, true)
                                                        : ClearIgmpGroup(link, stream);
    return membershipSet && EnableReceiveKind(stream, true) && Write(block + kEnable, 1);
}

bool CZYL4IpStreamSetup::StopReception(uint32_t link, uint32_t stream) {
    uint32_t igmpMode = 0;
    if (!Read(kRegIgmpMode[link], igmpMode)) return false;
    if (igmpMode != kIgmpModeKeepMembership && !UpdateIgmpControl(link, stream, false)) return false;
    return Write(ReceiveBlockOf(link, stream) + kEnable, 0) && EnableReceiveKind(stream, false);
}

bool CZYL4IpStreamSetup::EnableReceiveKind(uint32_t stream, bool on) {
    return StreamKindOf(stream) == StreamKind::kAnc ||
           Write(ReceiveKindBlockOf(stream) + receive_kind_block::kEnable, on);
}

bool CZYL4IpStreamSetup::ReadReceiveKindWords(uint32_t stream, ZYL4IpReceiveParams& params) {
    uint32_t word = 0;
    switch (StreamKindOf(stream)) {
        case StreamKind::kVideo:
            if (!Read(kRegReceiveFormatCode + stream, word)) return false;
            params.videoFormat = static_cast<ZYL4VideoFormatCode>(word);
            return true;
        case StreamKind::kAudio:
            if (!Read(ReceiveKindBlockOf(stream) + receive_kind_block::kAudioLayout, word)) return false;
            params.audioChannels = kAudioLayoutChannels.ValueIn(word);
            params.audioPacketTime1ms = kAudioLayoutSamples.ValueIn(word) != kSamplesPer125usPacket;
            return true;
        default: return true;
    }
}

bool CZYL4IpStreamSetup::WriteReceiveKindWords(uint32_t stream, const ZYL4IpReceiveParams& params) {
    switch (StreamKindOf(stream)) {
        case StreamKind::kVideo: return WriteVideoFormatWords(stream, params.videoFormat, Direction::kReceive);
        case StreamKind::kAudio: {
            const uint32_t layout = kAudioLayoutSamples.Placed(SamplesPerPacket(params.audioPacketTime1ms)) |
                                    kAudioLayoutChannels.Placed(params.audioChannels);
            return EnableReceiveKind(stream, false) &&
                   Write(ReceiveKindBlockOf(stream) + receive_kind_block::kAudioLayout, layout) &&
                   EnableReceiveKind(stream, true);
        }
        default: return true;
    }
}
