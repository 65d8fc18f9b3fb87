/*
 * Checks and register sequences that the transmit and receive operations build on: they validate a
 * stream or link, read a link's IPv4 settings, pulse a video stream's reset and write the words
 * that describe its format. Each returns false at the first step that fails, so callers chain them
 * with && and touch nothing further. A failure can leave earlier writes in place, as nothing is
 * rolled back.
 */
#include "ipconfig/stream_setup.h"

#include <windows.h>

#include "card/card.h"
#include "foundation/system/bits.h"
#include "foundation/video/raster_layout.h"
#include "foundation/video/video_formats.h"
#include "ipconfig/register_fields.h"
#include "ipconfig/registers.h"

namespace {

constexpr DWORD kResetSettleMs = 5;

// The fields are a nibble each, and are not cut to it: a 4K geometry spills into the rate.
uint32_t VideoFormatWord(ZYL4VideoFormatCode format) {
    const ZYL4RasterLayout raster(format, ZYL4_FBF_10BIT_YCBCR);
    return kFormatWordFrameRate.PlacedUncut(FrameRateOfVideoFormat(format)) |
           kFormatWordGeometry.PlacedUncut(GeometryOfVideoFormat(format)) |
           kFormatWordStandard.PlacedUncut(raster.standard) | kFormatWordWide2K.Placed(raster.IsWide2KRaster()) |
           kFormatWordSegmented.Placed(IsPsfFormat(format));
}

}  // namespace

bool CZYL4IpStreamSetup::SetUhdMode(bool uhd) {
    if (!card->IsIpControllerRunning()) return Fail(kIpErrorNotReady);
    return ReplaceField(kUhdMode, uhd);
}

// The 4K group is refused too: its number, 12, equals kIpStreamCount.
bool CZYL4IpStreamSetup::RequireStream(uint32_t stream, uint32_t link) {
    return (stream < kIpStreamCount && link < kIpLinkCount) || Fail(kIpErrorBadStream);
}

// `error` is set only when the query succeeds and finds the link unconfigured. A failed query
// returns false without it.
bool CZYL4IpStreamSetup::RequireLink(uint32_t link, IpError error) {
    bool configured = false;
    return QueryLinkConfigured(link, configured) && (configured || Fail(error));
}

bool CZYL4IpStreamSetup::ReadLinkAddress(uint32_t link, uint32_t& address) {
    if (!Read(kRegLinkAddress[link], address)) return false;
    // The register holds the bytes in the opposite order to ipv4.h: 0x0101A8C0 becomes 0xC0A80101,
    // which is 192.168.1.1.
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
    const RegisterField reset = StreamResetOf(stream, direction == Direction::kTransmit);
    uint32_t resets = 0;
    // Both writes start from the one value read, so the register's other fields go back as they
    // were while this stream's reset is set and then cleared.
    if (!Read(reset.registerNumber, resets) || !Write(reset.registerNumber, reset.ReplacedIn(resets, 1)) ||
        !Write(reset.registerNumber, reset.ReplacedIn(resets, 0))) {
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
