// The SDP documents (RFC 4566) of the transmitted streams. The bare line feeds, empty lines and trailing blanks are
// part of their form.
#include "foundation/system/bits.h"
#include "foundation/video/video_formats.h"
#include "ipconfig/ipv4.h"
#include "ipconfig/registers.h"
#include "ipconfig/stream_setup.h"
#include "regdb/register_numbers.h"

namespace {

std::string SdpFileName(uint32_t stream) {
    const uint32_t number = ChannelOfStream(stream) + 1;
    switch (StreamKindOf(stream)) {
        case StreamKind::kVideo: return Concat("txvideo", number, ".sdp");
        case StreamKind::kAudio: return Concat("txaudio", number, ".sdp");
        case StreamKind::kAnc: return Concat("txanc", number, ".sdp");
        case StreamKind::k4kGroup: return "txvideo4K.sdp";
        default: return "tx";
    }
}

std::string ClockIdentityText(std::span<const uint8_t> identity) {
    std::string text;
    for (const uint8_t byte : identity) text += (text.empty() ? "" : "-") + Hex(byte, 2);
    return text;
}

std::string_view ScanText(ZYL4VideoFormatCode format) {
    if (!IsProgressiveStorageFormat(format)) return "interlace; ";
    return IsPsfFormat(format) ? "interlace segmented" : "";
}

// The channel grouping symbols of ST 2110-30.
std::string_view ChannelGroupsText(uint32_t channels) {
    switch (channels) {
        case 2: return "ST";
        case 4: return "SGRP";
        case 12: return "SGRP,SGRP,SGRP";
        case 16: return "SGRP,SGRP,SGRP,SGRP";
        default: return "SGRP,SGRP";
    }
}

}  // namespace

std::string_view CZYL4IpStreamSetup::ExactFrameRateText(ZYL4FrameRateCode rate) {
    switch (rate) {
        case ZYL4_FRAMERATE_12000: return "120";
        case ZYL4_FRAMERATE_11988: return "120000/1001";
        case ZYL4_FRAMERATE_6000: return "60";
        case ZYL4_FRAMERATE_5994: return "60000/1001";
        case ZYL4_FRAMERATE_5000: return "50";
        case ZYL4_FRAMERATE_4800: return "48";
        case ZYL4_FRAMERATE_4795: return "48000/1001";
        case ZYL4_FRAMERATE_3000: return "30";
        case ZYL4_FRAMERATE_2997: return "30000/1001";
        case ZYL4_FRAMERATE_2500: return "25";
        case ZYL4_FRAMERATE_2400: return "24";
        case ZYL4_FRAMERATE_2398: return "24000/1001";
        case ZYL4_FRAMERATE_1500: return "15";
        case ZYL4_FRAMERATE_1498: return "15000/1001";
        default: return "00";
    }
}

bool CZYL4IpStreamSetup::PublishStreamSdp(bool link0On, bool link1On, uint32_t stream, bool publish) {
    sdp.str({});
    sdp.clear();
    ClockIdentity identity{};
    if (!WriteSessionLines(link0On || stream == k4kGroupStream ? 0 : 1) || !ReadPtpClockIdentity(identity) ||
        !WriteStreamSections(link0On, link1On, stream, ClockIdentityText(identity))) {
        return false;
    }
    return !publish || PublishSdp(SdpFileName(stream), sdp.str());
}

bool CZYL4IpStreamSetup::ReadPtpClockIdentity(ClockIdentity& identity) {
    uint32_t high = 0;
    uint32_t low = 0;
    if (!Read(kRegPtpIdentityHigh, high) || !Read(kRegPtpIdentityLow, low)) return false;
    StoreBigEndian<uint64_t>(identity.data(), uint64_t{high} << 32 | low);
    return true;
}

bool CZYL4IpStreamSetup::WriteSessionLines(uint32_t hostLink) {
    uint64_t sessionId = 0;
    uint32_t host = 0;
    if (!ReadSdpSessionId(sessionId) || !ReadLinkAddress(hostLink, host)) return false;
    sdp << "v=0\n"
        << "o=- " << static_cast<uint32_t>(sessionId) << " 0 IN IP4 " << Ipv4Text(host) << '\n'
        << "s=QOR TeskIP 2110\n"
        << "t=0 0\n";
    return true;
}

bool CZYL4IpStreamSetup::WriteStreamSections(bool link0On, bool link1On, uint32_t stream, std::string_view clock) {
    switch (StreamKindOf(stream)) {
        case StreamKind::kVideo: return WriteVideoSdp(link0On, link1On, stream, clock);
        case StreamKind::kAudio: return WriteAudioSdp(link0On, link1On, stream, clock);
        case StreamKind::kAnc: return WriteAncSdp(link0On, link1On, stream, clock);
        case StreamKind::k4kGroup: return Write4kVideoSdp(clock);
        default: return true;
    }
}

bool CZYL4IpStreamSetup::WriteVideoSdp(bool link0On, bool link1On, uint32_t stream, std::string_view clock) {
    return WriteLinkSections(&CZYL4IpStreamSetup::WriteVideoMedia, {link0On, link1On}, stream, clock);
}

bool CZYL4IpStreamSetup::WriteAudioSdp(bool link0On, bool link1On, uint32_t stream, std::string_view clock) {
    return WriteLinkSections(&CZYL4IpStreamSetup::WriteAudioMedia, {link0On, link1On}, stream, clock);
}

bool CZYL4IpStreamSetup::WriteAncSdp(bool link0On, bool link1On, uint32_t stream, std::string_view clock) {
    return WriteLinkSections(&CZYL4IpStreamSetup::WriteAncMedia, {link0On, link1On}, stream, clock);
}

// A stream on both links is a duplicate pair (RFC 7104). A lone section is named "VID" whatever it carries.
bool CZYL4IpStreamSetup::WriteLinkSections(MediaWriter writeMedia, PerLink<bool> on, uint32_t stream,
                                           std::string_view clock) {
    const bool duplicated = on[0] && on[1];
    if (duplicated) sdp << "a=group:DUP 1 2\n\n";
    for (uint32_t link = 0; link < kIpLinkCount; ++link) {
        if (!on[link]) continue;
        if (!(this->*writeMedia)(link, stream, clock)) return false;
        sdp << "a=mid:" << (duplicated ? Dec(link + 1) : "VID") << "\n\n";
    }
    return true;
}

bool CZYL4IpStreamSetup::Write4kVideoSdp(std::string_view clock) {
    sdp << "a=group:MULTI-2SI 1 2 3 4 \n\n";
    uint32_t swizzled = 0;
    if (!Read(kVRegSwizzle4kOutput, swizzled)) return false;
    const uint32_t firstStream = swizzled != 0 ? 2 : 0;

    for (uint32_t member = 0; member < kIpChannelCount; ++member) {
        const uint32_t stream = (firstStream + member) % kIpChannelCount;
        bool link0On = false;
        bool link1On = false;
        if (!QueryTransmitEnables(stream, link0On, link1On) || !WriteVideoMedia(link1On ? 1 : 0, stream, clock)) {
            return false;
        }
        sdp << "a=mid:" << member + 1 << "\n\n";
    }
    return true;
}

// ST 2110-20.
bool CZYL4IpStreamSetup::WriteVideoMedia(uint32_t link, uint32_t stream, std::string_view clock) {
    ZYL4IpTransmitParams params;
    if (!OpenMediaSection("video", link, stream, params)) return false;

    const auto block = TransmitStreamBlockOf(stream);
    uint32_t width = 0;
    uint32_t lines = 0;
    uint32_t interlaced = 0;
    if (!block || !Read(*block + video_block::kPixels, width) || !Read(*block + video_block::kLines, lines) ||
        !Read(*block + video_block::kInterlaced, interlaced)) {
        return false;
    }

    const ZYL4VideoFormatCode format = params.videoFormat;
    sdp << "a=rtpmap:" << params.payloadType << " raw/90000\n";
    sdp << "a=fmtp:" << params.payloadType << " sampling=YCbCr-4:2:2; ";
    sdp << "width=" << width << "; height=" << (interlaced == 1 ? 2 * lines : lines) << "; ";
    sdp << "exactframerate=" << ExactFrameRateText(FrameRateOfVideoFormat(format)) << "; ";
    sdp << "depth=10; TCS=SDR; colorimetry=" << (IsSDFormat(format) ? "BT601" : "BT709") << "; ";
    sdp << "PM=2110GPM; SSN=ST2110-20:2017; TP=2110TPN; " << ScanText(format) << '\n';
    CloseMediaSection(clock);
    return true;
}

// ST 2110-30.
bool CZYL4IpStreamSetup::WriteAudioMedia(uint32_t link, uint32_t stream, std::string_view clock) {
    ZYL4IpTransmitParams params;
    if (!OpenMediaSection("audio", link, stream, params)) return false;
    const uint32_t channels = params.audioChannels;
    sdp << "a=rtpmap:" << params.payloadType << " L24/48000/" << channels << '\n';
    sdp << "a=fmtp:" << params.payloadType << " channel-order=SMPTE2110.(" << ChannelGroupsText(channels) << ")\n";
    sdp << "a=ptime:" << (params.audioPacketTime1ms ? "1.000" : "0.125") << '\n';
    CloseMediaSection(clock);
    return true;
}

// ST 2110-40.
bool CZYL4IpStreamSetup::WriteAncMedia(uint32_t link, uint32_t stream, std::string_view clock) {
    ZYL4IpTransmitParams params;
    if (!OpenMediaSection("video", link, stream, params)) return false;
    sdp << "a=rtpmap:" << params.payloadType << " smpte291/90000\n";
    CloseMediaSection(clock);
    return true;
}

// Reads the stream's parameters and writes the lines that every section begins with.
bool CZYL4IpStreamSetup::OpenMediaSection(std::string_view media, uint32_t link, uint32_t stream,
                                          ZYL4IpTransmitParams& params) {
    uint32_t source = 0;
    if (!ReadTransmitParams(stream, params) || !ReadLinkAddress(link, source)) return false;
    sdp << "m=" << media << ' ' << params.remotePort[link] << " RTP/AVP " << params.payloadType << '\n';
    sdp << "c=IN IP4 " << params.remoteIp[link] << '/' << Dec(params.ttl) << '\n';
    sdp << "a=source-filter: incl IN IP4 " << params.remoteIp[link] << ' ' << Ipv4Text(source) << '\n';
    return true;
}

void CZYL4IpStreamSetup::CloseMediaSection(std::string_view clock) {
    sdp << "a=ts-refclk:ptp=IEEE1588-2008:" << clock << '\n';
    sdp << "a=mediaclk:direct=0\n";
}
