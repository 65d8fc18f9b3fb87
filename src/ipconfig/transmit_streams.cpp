// The transmit operations, and the words that say how a stream is cut into RTP packets.
#include <algorithm>
#include <numeric>

#include "card/card.h"
#include "foundation/system/bits.h"
#include "foundation/video/raster_layout.h"
#include "foundation/video/video_formats.h"
#include "ipconfig/ipv4.h"
#include "ipconfig/register_fields.h"
#include "ipconfig/registers.h"
#include "ipconfig/stream_setup.h"

namespace {

constexpr uint32_t kBitsPerVideoSample = 10;
constexpr uint32_t kBytesPerAudioSample = 3;
constexpr uint32_t kMaxPayloadBytes = 1376;

// The counts set how PacketsOfLine cuts a line. In 4:2:2 a pixel has two samples on average, one
// luma and one chroma, and four samples make the smallest group: 40 bits, or 5 bytes.
struct Sampling {
    uint32_t code;  // the card's
    uint32_t samplesPerPixel;
    uint32_t samplesPerGroup;
};

// The card's codes differ from the caller's: 1 stays 1, 2 becomes 0, and everything else,
// kSamplingRgb included, becomes 2.
constexpr Sampling SamplingOf(uint32_t sampling) {
    switch (sampling) {
        case kSampling444First: return {1, 3, 3};
        case kSampling444Second: return {0, 3, 3};
        default: return {2, 2, 4};
    }
}

// All zeros when the line is too short to fill a single step of payload.
struct LinePackets {
    uint32_t count = 0;
    uint32_t payloadBytes = 0;
    uint32_t lastPayloadBytes = 0;
    uint32_t pixelsPerPacket = 0;  // The card counts two to a pixel group, whatever the sampling.
};

// ST 2110-20: a payload holds whole pixel groups, each the shortest run of samples that ends on a byte.
constexpr LinePackets PacketsOfLine(uint32_t pixels, const Sampling& sampling) {
    const uint32_t pixelBits = kBitsPerVideoSample * sampling.samplesPerPixel;
    const uint32_t lineBytes = pixelBits * pixels / 8;
    const uint32_t groupBytes = std::lcm(kBitsPerVideoSample * sampling.samplesPerGroup, 8u) / 8;
    const uint32_t step = std::lcm(groupBytes, pixelBits / 8);
    const uint32_t payloadBytes = std::min(lineBytes, kMaxPayloadBytes) / step * step;
    // A width of zero ends up here, before the divisions by payloadBytes.
    if (payloadBytes == 0) return {};
    const uint32_t count = DivideRoundingUp(lineBytes, payloadBytes);
    return {count, payloadBytes, lineBytes - (count - 1) * payloadBytes, payloadBytes / groupBytes * 2};
}

// Segmented frames count as fields although their storage is progressive.
bool IsSentAsFields(ZYL4VideoFormatCode format) { return !IsProgressiveStorageFormat(format) || IsPsfFormat(format); }

}  // namespace

bool CZYL4IpStreamSetup::ReadTransmitParams(uint32_t stream, ZYL4IpTransmitParams& params) {
    if (!RequireStream(stream)) return false;
    // Both links fill the same header byte and TTL, so the values of link 1, read last, are the
    // ones returned.
    if (!ReadTransmitLinkParams(0, stream, params) || !ReadTransmitLinkParams(1, stream, params)) return false;
    switch (StreamKindOf(stream)) {
        case StreamKind::kVideo: return ReadVideoWords(stream, params);
        case StreamKind::kAudio: return ReadAudioWords(stream, params);
        default: return ReadRtpWords(kRegAncPayloadType + stream, kRegAncSsrc + stream, params);
    }
}

// Link 0 must be configured even for a stream that is to use link 1 alone. The stream's own words
// follow those of both links, and the enables are left for ApplyTransmitEnables.
bool CZYL4IpStreamSetup::WriteTransmitParams(uint32_t stream, const ZYL4IpTransmitParams& params) {
    if (!RequireStream(stream) || !RequireLink(0, kIpErrorLink0NotConfigured)) return false;
    if (!PulseVideoReset(stream, Direction::kTransmit)) return false;

    bool lostUsedLink = false;
    for (uint32_t link = 0; link < kIpLinkCount; ++link) {
        const LinkResult result = WriteTransmitLinkParams(link, stream, params);
        // An unresolved MAC address does not end the loop, so the other link still gets its words.
        if (result == LinkResult::kFailed) return false;
        // A card with one link in use fails to resolve the other at every call.
        if (result == LinkResult::kUnresolved && Ipv4FromText(params.remoteIp[link]) != 0) {
            bool configured = false;
            if (!QueryLinkConfigured(link, configured)) return false;
            lostUsedLink = lostUsedLink || configured;
        }
    }
    if (!WriteStreamWords(stream, params)) return false;
    // Reported only now, so that the stream's words are written even when a link in use has lost
    // its destination.
    return !lostUsedLink || Fail(kIpErrorMacNotResolved);
}

// With both links off no link has to be configured, which lets ResolveDestinationMac switch a
// stream off whatever the state of the links. The 4K group skips the hardware steps and only has
// its document published.
bool CZYL4IpStreamSetup::ApplyTransmitEnables(uint32_t stream, bool link0On, bool link1On) {
    const bool hasHardware = stream != k4kGroupStream;
    if (hasHardware && !RequireStream(stream)) return false;
    if (link0On && !RequireLink(0, kIpErrorLink0NotConfigured)) return false;
    if (link1On && !RequireLink(1, kIpErrorLink1NotConfigured)) return false;

    // Each link gets its source address and is restarted before either enable changes.
    if (hasHardware && !(ConfigureTransmitLink(0, stream, link0On) && ConfigureTransmitLink(1, stream, link1On) &&
                         SetTransmitEnable(0, stream, link0On) && SetTransmitEnable(1, stream, link1On))) {
        return false;
    }
    // Receivers that are set up by hand need no document, so the stream runs even without one.
    PublishStreamSdp(link0On, link1On, stream, /*publish=*/true);
    // There is one run word for both links, so the stream runs while at least one of them is on.
    return WriteRunWord(stream, link0On || link1On);
}

// An empty result means the index could not be written, while 0 means the kind has no block, so
// callers must tell the two apart. Audio stream 6 is channel 2: its block lies two strides above
// the audio base, and 2 is written as its index.
std::optional<uint32_t> CZYL4IpStreamSetup::TransmitStreamBlockOf(uint32_t stream) {
    const StreamKind kind = StreamKindOf(stream);
    if (kind != StreamKind::kVideo && kind != StreamKind::kAudio) return 0;

    const bool video = kind == StreamKind::kVideo;
    const uint32_t index = ChannelOfStream(stream);
    const uint32_t block = (video ? video_block::kBase : audio_block::kBase) + kStreamBlockStride * index;
    if (!Write(block + (video ? video_block::kStreamIndex : audio_block::kStreamIndex), index)) return std::nullopt;
    return block;
}

bool CZYL4IpStreamSetup::ReadRtpWords(uint32_t payloadTypeRegister, uint32_t ssrcRegister,
                                      ZYL4IpTransmitParams& params) {
    uint32_t payloadType = 0;
    if (!Read(payloadTypeRegister, payloadType)) return false;
    params.payloadType = static_cast<uint16_t>(payloadType);
    return Read(ssrcRegister, params.ssrc);
}

// Leaves params.sampling as the caller had it. A caller that reads, changes and writes back must
// set it, or a fresh struct sends 4:2:2.
bool CZYL4IpStreamSetup::ReadVideoWords(uint32_t stream, ZYL4IpTransmitParams& params) {
    using namespace video_block;
    const auto block = TransmitStreamBlockOf(stream);
    uint32_t format = 0;
    if (!block || !ReadRtpWords(*block + kPayloadType, *block + kSsrc, params) ||
        !GetStreamVideoFormat(VideoFormatSlotOf(stream), format)) {
        return false;
    }
    params.videoFormat = static_cast<ZYL4VideoFormatCode>(format);
    return true;
}

bool CZYL4IpStreamSetup::ReadAudioWords(uint32_t stream, ZYL4IpTransmitParams& params) {
    using namespace audio_block;
    const auto block = TransmitStreamBlockOf(stream);
    uint32_t source = 0;
    uint32_t samples = 0;
    if (!block || !ReadRtpWords(*block + kPayloadType, *block + kSsrc, params) ||
        !Read(AudioSourceRegisterOf(stream), source) || !Read(*block + kSamplesPerPacket, samples)) {
        return false;
    }
    params.audioSystem = static_cast<ZYL4AudioSystemCode>(kAudioSourceSystem.ValueIn(source));
    params.audioFirstChannel = static_cast<uint8_t>(kAudioSourceFirstChannel.ValueIn(source));
    // The field holds the channel count less one, as WriteAudioWords places it: 7 reads back as 8
    // channels.
    params.audioChannels = static_cast<uint8_t>(kAudioSourceLastChannel.ValueIn(source) + 1);
    // Any count but that of the 125 microsecond packet reads as 1 ms.
    params.audioPacketTime1ms = samples != kSamplesPer125usPacket;
    return true;
}

bool CZYL4IpStreamSetup::WriteStreamWords(uint32_t stream, const ZYL4IpTransmitParams& params) {
    switch (StreamKindOf(stream)) {
        case StreamKind::kVideo: return WriteVideoWords(stream, params);
        case StreamKind::kAudio: return WriteAudioWords(stream, params);
        default: return WriteAncWords(stream, params);
    }
}

// The packet layout is worked out before the card is touched. Fields carry half the raster's lines
// each, so 1080 lines are written as 540 with the interlaced word set, for segmented frames too.
// The format slot is stored last, so after an earlier failure ReadTransmitParams still reports the
// previous format.
bool CZYL4IpStreamSetup::WriteVideoWords(uint32_t stream, const ZYL4IpTransmitParams& params) {
    using namespace video_block;
    const ZYL4RasterLayout raster(params.videoFormat, ZYL4_FBF_10BIT_YCBCR);
    const bool fields = IsSentAsFields(params.videoFormat);
    const Sampling sampling = SamplingOf(params.sampling);
    const LinePackets packets = PacketsOfLine(raster.pixels, sampling);

    const auto block = TransmitStreamBlockOf(stream);
    return block && WriteVideoFormatWords(stream, params.videoFormat, Direction::kTransmit) &&
           WriteBlock(*block, {{kPixels, raster.pixels},
                               {kLines, fields ? raster.lines / 2 : raster.lines},
                               {kSampling, sampling.code},
                               {kPacketsPerLine, packets.count},
                               {kPayloadBytes, packets.payloadBytes},
                               {kLastPayloadBytes, packets.lastPayloadBytes},
                               {kPayloadType, params.payloadType},
                               {kSsrc, params.ssrc},
                               {kPixelsPerPacket, packets.pixelsPerPacket},
                               {kInterlaced, fields}}) &&
           SetStreamVideoFormat(VideoFormatSlotOf(stream), params.videoFormat);
}

// The packet size follows from the other words and must change with them: 48 samples of 8 channels
// at 3 bytes make 1152 bytes.
bool CZYL4IpStreamSetup::WriteAudioWords(uint32_t stream, const ZYL4IpTransmitParams& params) {
    using namespace audio_block;
    const uint32_t channels = params.audioChannels;
    const uint32_t samples = SamplesPerPacket(params.audioPacketTime1ms);
    const uint32_t source = kAudioSourceSystem.Placed(params.audioSystem) |
                            kAudioSourceFirstChannel.Placed(params.audioFirstChannel) |
                            kAudioSourceLastChannel.Placed(channels - 1);

    const auto block = TransmitStreamBlockOf(stream);
    return block && Write(AudioSourceRegisterOf(stream), source) &&
           WriteBlock(*block, {{kSamplesPerPacket, samples},
                               {kChannels, channels},
                               {kPacketBytes, samples * channels * kBytesPerAudioSample},
                               {kPayloadType, params.payloadType},
                               {kSsrc, params.ssrc}});
}

// The inserter is addressed by channel and bank, the registers by stream number: stream 9 is
// channel 1 and bank 5, after the four audio banks.
bool CZYL4IpStreamSetup::WriteAncWords(uint32_t stream, const ZYL4IpTransmitParams& params) {
    const auto bank = static_cast<uint16_t>(BankIndexOfStream(stream));
    if (!card->SetAncInserterRtpParams(ChannelOfStream(stream), bank, params.payloadType, params.ssrc)) {
        return Fail(kIpErrorNotReady);
    }
    // ReadTransmitParams reads these two registers back, so they must match what the inserter was
    // given.
    return Write(kRegAncPayloadType + stream, params.payloadType) && Write(kRegAncSsrc + stream, params.ssrc);
}

bool CZYL4IpStreamSetup::WriteRunWord(uint32_t stream, bool run) {
    using namespace run_word;
    const auto block = TransmitStreamBlockOf(stream);
    if (!block) return false;
    // Ancillary streams and the 4K group have no run word, which counts as success.
    if (*block == 0) return true;
    if (!run) return Write(*block + kOffset, kStopped);
    // One word takes all three values in turn, so the order of the list matters. A stream that
    // already runs is stopped and armed again, which makes it start afresh with its new words.
    return WriteBlock(*block, {{kOffset, kStopped}, {kOffset, kArmed}, {kOffset, kRunning}});
}
