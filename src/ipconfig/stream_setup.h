// Sets up the SMPTE ST 2110 streams of an IP card, and describes those it sends in SDP documents.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/codes/video_codes.h"
#include "foundation/system/text.h"
#include "ipconfig/cpu_mailbox.h"
#include "ipconfig/mac_address.h"
#include "ipconfig/stream_params.h"

// Keeps nothing but its last error and document: a caller reads a stream's parameters from the card, changes some,
// writes them, and then applies the enables. An operation stops at the first register access that fails, and refuses
// a stream or link that has no hardware with kIpErrorBadStream.
class CZYL4IpStreamSetup : public CZYL4CpuMailbox {
public:
    using CZYL4CpuMailbox::CZYL4CpuMailbox;

    bool SetUhdMode(bool uhd);

    bool QueryTransmitEnables(uint32_t stream, bool& link0On, bool& link1On);
    // Fills the fields that belong to the stream's kind, except the sampling.
    bool ReadTransmitParams(uint32_t stream, ZYL4IpTransmitParams& params);
    // When a destination's MAC address cannot be found the stream is switched off on both links, and everything else is
    // still written. That is a failure only if the link is configured and was given a destination.
    bool WriteTransmitParams(uint32_t stream, const ZYL4IpTransmitParams& params);
    // Also publishes the stream's document, but succeeds without it. For the 4K group it does nothing else.
    bool ApplyTransmitEnables(uint32_t stream, bool link0On, bool link1On);

    bool QueryReceiveEnable(uint32_t link, uint32_t stream, bool& on);
    bool ReadReceiveParams(uint32_t link, uint32_t stream, ZYL4IpReceiveParams& params);
    // Leaves reception off.
    bool WriteReceiveParams(uint32_t link, uint32_t stream, const ZYL4IpReceiveParams& params);
    // Joins or leaves the destination's multicast group too.
    bool ApplyReceiveEnable(uint32_t link, uint32_t stream, bool on);

    // Writes the stream's document from what the card holds and, with `publish`, stores it on the controller.
    bool PublishStreamSdp(bool link0On, bool link1On, uint32_t stream, bool publish);
    std::string SdpText() const { return sdp.str(); }
    static std::string_view ExactFrameRateText(ZYL4FrameRateCode rate);

private:
    using ClockIdentity = std::array<uint8_t, 8>;
    using MediaWriter = bool (CZYL4IpStreamSetup::*)(uint32_t link, uint32_t stream, std::string_view clock);

    enum class Direction { kReceive, kTransmit };
    enum class LinkResult { kDone, kUnresolved, kFailed };

    // Common to both directions (stream_setup.cpp).
    bool RequireStream(uint32_t stream, uint32_t link = 0);
    bool RequireLink(uint32_t link, IpError error);
    bool ReadLinkAddress(uint32_t link, uint32_t& address);
    bool ReadLinkNetwork(uint32_t link, ZYL4IpLinkNetwork& network);
    bool PulseVideoReset(uint32_t stream, Direction direction);
    bool WriteVideoFormatWords(uint32_t stream, ZYL4VideoFormatCode format, Direction direction);

    // What a transmitted stream has on each link (transmit_links.cpp).
    bool SelectLinkBank(uint32_t link, uint32_t stream);
    bool StopTransmitLink(uint32_t link, uint32_t stream);
    bool ReadTransmitLinkParams(uint32_t link, uint32_t stream, ZYL4IpTransmitParams& params);
    LinkResult WriteTransmitLinkParams(uint32_t link, uint32_t stream, const ZYL4IpTransmitParams& params);
    LinkResult ResolveDestinationMac(uint32_t link, uint32_t stream, const std::string& ipText, MacAddress& mac);
    bool ConfigureTransmitLink(uint32_t link, uint32_t stream, bool on);
    bool SetTransmitEnable(uint32_t link, uint32_t stream, bool on);

    // What it has once (transmit_streams.cpp). Looking up a video or audio block writes the stream's index into it;
    // the other kinds have block 0.
    std::optional<uint32_t> TransmitStreamBlockOf(uint32_t stream);
    bool ReadVideoWords(uint32_t stream, ZYL4IpTransmitParams& params);
    bool ReadAudioWords(uint32_t stream, ZYL4IpTransmitParams& params);
    bool ReadRtpWords(uint32_t payloadTypeRegister, uint32_t ssrcRegister, ZYL4IpTransmitParams& params);
    bool WriteStreamWords(uint32_t stream, const ZYL4IpTransmitParams& params);
    bool WriteVideoWords(uint32_t stream, const ZYL4IpTransmitParams& params);
    bool WriteAudioWords(uint32_t stream, const ZYL4IpTransmitParams& params);
    bool WriteAncWords(uint32_t stream, const ZYL4IpTransmitParams& params);
    bool WriteRunWord(uint32_t stream, bool run);

    // Reception (receive.cpp).
    bool ReadReceiveKindWords(uint32_t stream, ZYL4IpReceiveParams& params);
    bool WriteReceiveKindWords(uint32_t stream, const ZYL4IpReceiveParams& params);
    bool EnableReceiveKind(uint32_t stream, bool on);
    bool StartReception(uint32_t link, uint32_t stream);
    bool StopReception(uint32_t link, uint32_t stream);

    // The parts of a document (sdp.cpp). `clock` is the text of the PTP clock's identity.
    bool ReadPtpClockIdentity(ClockIdentity& identity);
    bool WriteSessionLines(uint32_t hostLink);
    bool WriteStreamSections(bool link0On, bool link1On, uint32_t stream, std::string_view clock);
    bool WriteVideoSdp(bool link0On, bool link1On, uint32_t stream, std::string_view clock);
    bool WriteAudioSdp(bool link0On, bool link1On, uint32_t stream, std::string_view clock);
    bool WriteAncSdp(bool link0On, bool link1On, uint32_t stream, std::string_view clock);
    bool Write4kVideoSdp(std::string_view clock);
    bool WriteLinkSections(MediaWriter writeMedia, PerLink<bool> on, uint32_t stream, std::string_view clock);
    bool WriteVideoMedia(uint32_t link, uint32_t stream, std::string_view clock);
    bool WriteAudioMedia(uint32_t link, uint32_t stream, std::string_view clock);
    bool WriteAncMedia(uint32_t link, uint32_t stream, std::string_view clock);
    bool OpenMediaSection(std::string_view media, uint32_t link, uint32_t stream, ZYL4IpTransmitParams& params);
    void CloseMediaSection(std::string_view clock);

    TextStream sdp;
};
