// What a transmitted stream has on each link: its addresses, ports and enable. A link's sender is stopped while its
// words change.
#include <windows.h>

#include "foundation/system/bits.h"
#include "ipconfig/ipv4.h"
#include "ipconfig/register_fields.h"
#include "ipconfig/registers.h"
#include "ipconfig/stream_setup.h"

using namespace link_block;

namespace {

constexpr DWORD kStopPollMs = 10;
constexpr std::chrono::milliseconds kStopTimeout{1000};

// RFC 1112: 01:00:5E and the low 23 bits of the group.
MacAddress MacOfMulticastGroup(uint32_t group) {
    MacAddress mac{0x01, 0x00};
    StoreBigEndian<uint32_t>(&mac[2], 0x5E000000 | Bits(group, 0, 22));
    return mac;
}

// A card without a controller resolves nothing and leaves the text as it was: its links send to MAC zero.
constexpr char kMacOfCardWithoutController[] = "00:00:00:00:00:00";

// The host whose MAC address the packets go to. Text that is no address is handed on, for the mailbox to refuse.
std::string NextHop(const std::string& destination, const ZYL4IpLinkNetwork& network) {
    const bool malformed = !destination.empty() && !IsDottedIpv4(destination);
    const bool onSubnet = ((Ipv4FromText(destination) ^ network.address) & network.netmask) == 0;
    return malformed || onSubnet ? destination : Ipv4Text(network.gateway);
}

}  // namespace

bool CZYL4IpStreamSetup::SelectLinkBank(uint32_t link, uint32_t stream) {
    const uint32_t selectRegister = TransmitLinkBlockOf(link, stream) + kBankSelect;
    SetBankSelect(selectRegister, BankIndexOfStream(stream));
    return Write(selectRegister, BankIndexOfStream(stream));
}

// Leaves the stream's bank selected.
bool CZYL4IpStreamSetup::StopTransmitLink(uint32_t link, uint32_t stream) {
    const uint32_t block = TransmitLinkBlockOf(link, stream);
    if (!SelectLinkBank(link, stream) || !WriteBankedRegister(block + kControl, kStop)) return false;

    const auto start = NowMs();
    for (uint32_t status = 0; Read(block + kStatus, status); Sleep(kStopPollMs)) {
        if (kLinkStopping.ValueIn(status) == 0) return true;
        if (NowMs() - start >= kStopTimeout) return Fail(kIpErrorNotReady);
    }
    return false;
}

bool CZYL4IpStreamSetup::ReadTransmitLinkParams(uint32_t link, uint32_t stream, ZYL4IpTransmitParams& params) {
    const uint32_t block = TransmitLinkBlockOf(link, stream);
    uint32_t header = 0;
    uint32_t destination = 0;
    if (!SelectLinkBank(link, stream) || !ReadBankedRegister(block + kHeader, header) ||
        !ReadBankedRegister(block + kDestinationAddress, destination)) {
        return false;
    }
    params.ipHeaderByte = static_cast<uint8_t>(kLinkHeaderByte.ValueIn(header));
    params.ttl = static_cast<uint8_t>(kLinkTimeToLive.ValueIn(header));
    params.remoteIp[link] = Ipv4Text(destination);
    return ReadBankedRegister(block + kSourcePort, params.localPort[link]) &&
           ReadBankedRegister(block + kDestinationPort, params.remotePort[link]);
}

auto CZYL4IpStreamSetup::WriteTransmitLinkParams(uint32_t link, uint32_t stream, const ZYL4IpTransmitParams& params)
    -> LinkResult {
    const uint32_t block = TransmitLinkBlockOf(link, stream);
    const uint32_t header = kLinkHeaderByte.Placed(params.ipHeaderByte) | kLinkTimeToLive.Placed(params.ttl);
    const bool addressed = StopTransmitLink(link, stream) &&
                           WriteBankedBlock(block, {{kHeader, header},
                                                    {kDestinationAddress, Ipv4FromText(params.remoteIp[link])},
                                                    {kSourcePort, params.localPort[link]},
                                                    {kDestinationPort, params.remotePort[link]}});
    if (!addressed) return LinkResult::kFailed;

    MacAddress mac{};
    const LinkResult resolution = ResolveDestinationMac(link, stream, params.remoteIp[link], mac);
    if (resolution != LinkResult::kDone) return resolution;

    const bool started = WriteBankedBlock(block, {{kMacLow, LoadBigEndian<uint32_t>(&mac[2])},
                                                  {kMacHigh, LoadBigEndian<uint16_t>(mac.data())},
                                                  {kControl, kStart}});
    return started ? LinkResult::kDone : LinkResult::kFailed;
}

auto CZYL4IpStreamSetup::ResolveDestinationMac(uint32_t link, uint32_t stream, const std::string& ipText,
                                               MacAddress& mac) -> LinkResult {
    if (const uint32_t destination = Ipv4FromText(ipText); IsMulticast(destination)) {
        mac = MacOfMulticastGroup(destination);
        return LinkResult::kDone;
    }

    ZYL4IpLinkNetwork network;
    if (!ReadLinkNetwork(link, network)) return LinkResult::kFailed;
    std::string macText = kMacOfCardWithoutController;
    if (ResolveMacAddress(NextHop(ipText, network), link, stream, macText)) {
        if (const auto resolved = MacFromText(macText)) {
            mac = *resolved;
            return LinkResult::kDone;
        }
        Fail(kIpErrorNoMacInReply);  // so that an earlier error is not taken for this one's cause
    }

    // The packets would go to whichever host the link was last given.
    const bool accessFailed = LastError() == kIpErrorNotReady;
    if (!ApplyTransmitEnables(stream, false, false) || accessFailed) {
        Fail(kIpErrorNotReady);
        return LinkResult::kFailed;
    }
    Fail(kIpErrorMacNotResolved);
    return LinkResult::kUnresolved;
}

// The sender is started again even when it is to carry nothing.
bool CZYL4IpStreamSetup::ConfigureTransmitLink(uint32_t link, uint32_t stream, bool on) {
    const uint32_t block = TransmitLinkBlockOf(link, stream);
    if (!StopTransmitLink(link, stream)) return false;
    if (on) {
        uint32_t address = 0;
        if (!ReadLinkAddress(link, address) || !WriteBankedRegister(block + kSourceAddress, address)) return false;
    }
    return WriteBankedBlock(block, {{kCarriesStream, on}, {kControl, kStart}});
}

bool CZYL4IpStreamSetup::SetTransmitEnable(uint32_t link, uint32_t stream, bool on) {
    return ReplaceField(TransmitEnableOf(link, stream), on);
}

bool CZYL4IpStreamSetup::QueryTransmitEnables(uint32_t stream, bool& link0On, bool& link1On) {
    uint32_t enables = 0;
    if (!RequireStream(stream) || !Read(TransmitEnableRegisterOf(stream), enables)) return false;
    link0On = TransmitEnableOf(0, stream).ValueIn(enables) != 0;
    link1On = TransmitEnableOf(1, stream).ValueIn(enables) != 0;
    return true;
}
