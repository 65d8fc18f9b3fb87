#include "ipconfig/stream_setup.h"

#include <windows.h>

#include "card/card.h"
#include "foundation/video/raster_layout.h"
#include "foundation/video/video_formats.h"
#include "ipconfig/registers.h"

namespace {

constexpr DWORD kResetSettleMs = 5;

// The fields are a nibble each, and are not cut to it: a 4K geometry spills into the rate.
uint32_t VideoFormatWord(ZYL4VideoFormatCode format) {
    constexpr uint32_t kWide2K = 0x2000;
    constexpr uint32_t kSegmented = 0x8000;
    const ZYL4RasterLayout raster(format, ZYL4_FBF_10BIT_YCBCR);
    const uint32_t timing = FrameRateOfVideoFormat(format) << 8 | GeometryOfVideoFormat(format) << 4 | raster.standard;
    return timing | (raster.IsWide2KRaster() ? kWide2K : 0) | (IsPsfFormat(format) ? kSegmented : 0);
}

}  // namespace

bool CZYL4IpStreamSetup::SetUhdMode(bool uhd) {
    if (!card->IsIpControllerRunning()) return Fail(kIpErrorNotReady);
    return ReplaceBits(kRegUhdMode, kUhdModeBit, kUhdModeBit, uhd);
}

bool CZYL4IpStreamSetup::RequireStream(uint32_t stream, uint32_t link) {
    return (stream < kIpStreamCount && link < kIpLinkCount) || Fail(kIpErrorBadStream);
}

bool CZYL4IpStreamSetup::RequireLink(uint32_t link, IpError error) {
    bool configured = false;
    return QueryLinkConfigured(link, configured) && (configured || Fail(error));
}

bool CZYL4IpStreamSetup::ReadLinkAddress(uint32_t link, uint32_t& address) {
    if (!Read(kRegLinkAddress[link], address)) return false;
    address = ByteSwap32(address);
    return true;
}

bool CZYL4IpStreamSetup::ReadLinkNetwork(uint32_t link, ZYL4IpLinkNetwork& network) {
    uint32_t netmask = 0;
    uint32_t gateway = 0;
    if (!ReadLinkAddress(link, network.address) || !Read(kRegLinkNetmask[link], netmask) ||
        !Read(kRegLinkGateway[link], gateway)) {
        return false;
    }
    network.netmask = ByteSwap32(netmask);
    network.gateway = ByteSwap32(gateway);
    return true;
}

// Only video streams have a reset.
bool CZYL4IpStreamSetup::PulseVideoReset(uint32_t stream, Direction direction) {
    if (StreamKindOf(stream) != StreamKind::kVideo) return true;
    const unsigned bit = direction == Direction::kTransmit ? kFirstTransmitResetBit + stream : stream;
    uint32_t resets = 0;
    if (!Read(kRegStreamReset, resets) || !Write(kRegStreamReset, WithBit(resets, bit, true)) ||
        !Write(kRegStreamReset, WithBit(resets, bit, false))) {
        return false;
    }
    Sleep(kResetSettleMs);
    return true;
}

bool CZYL4IpStreamSetup::WriteVideoFormatWords(uint32_t stream, ZYL4VideoFormatCode format, Direction direction) {
    const bool transmit = direction == Direction::kTransmit;
    return Write((transmit ? kRegTransmitFormatWord : kRegReceiveFormatWord) + stream, VideoFormatWord(format)) &&
           Write((transmit ? kRegTransmitFormatCode : kRegReceiveFormatCode) + stream, format);
}
