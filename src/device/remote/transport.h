// The TCP connection to a remote device server, and the exchange of whole packets over it.
#pragma once

#include <chrono>
#include <cstdint>

#include "device/remote/nub_types.h"
#include "device/remote/packet.h"

constexpr uint16_t kNubPort = 7474;

// Connects to the host's first IPv4 address. After a failure `socket` may still need closing.
NubResult ZYL4ConnectToServer(const char* host, NubSocket& socket);

// Leaves kNoSocket behind, and accepts it.
void CloseNubSocket(NubSocket& socket);

// False for kNoSocket and for a connection that has been shut down.
bool IsNubSocketUsable(NubSocket socket);

// A reply must arrive whole within the first limit, and each of its pieces within the second.
struct NubTimeLimit {
    std::chrono::milliseconds whole;
    std::chrono::milliseconds perPiece = whole;
};

// Sends the query and receives one packet, in however many pieces it comes. A reply that announces an oversized payload
// is delivered without it. That and every failure lose track of where packets start, so they shut the connection down.
NubResult ExchangeNubPackets(NubSocket socket, const NubPacket& query, NubPacket& reply, NubTimeLimit limit);
