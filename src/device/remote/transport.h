// The TCP connection to a remote device server, and the exchange of whole packets over it.
#pragma once

#include <chrono>
#include <cstdint>

#include "device/remote/nub_types.h"
#include "device/remote/packet.h"

constexpr uint16_t kNubPort = 7474;

// How long a server has to accept a connection, to answer a query, and to finish a reply once it has begun.
constexpr std::chrono::milliseconds kNubReplyLimit{2000};

// A time limit that never runs out.
constexpr std::chrono::milliseconds kNubNoLimit = std::chrono::milliseconds::max();

// Connects to the host's first IPv4 address, giving up after kNubReplyLimit. After a failure `socket` may still need
// closing.
NubResult ZYL4ConnectToServer(const char* host, NubSocket& socket);

// Leaves kNoSocket behind, and accepts it.
void CloseNubSocket(NubSocket& socket);

// False for kNoSocket and for a connection that has been shut down.
bool IsNubSocketUsable(NubSocket socket);

// A reply must arrive whole within the first limit, and each of its pieces within the second, both counted from the
// sending of the query. Either may be kNubNoLimit. Once a reply has begun, its last byte is due within kNubReplyLimit
// whatever the limits say.
struct NubTimeLimit {
    std::chrono::milliseconds whole;
    std::chrono::milliseconds perPiece = whole;
};

// Discards whatever is waiting on the connection, sends the query and receives one packet, in however many pieces it
// comes. Bytes that arrive with the packet but lie beyond it are dropped: nothing asked for them, so they must not
// answer the next query. A reply that announces an oversized payload is delivered without it. That and every failure
// lose track of where packets start, so they shut the connection down.
NubResult ExchangeNubPackets(NubSocket socket, const NubPacket& query, NubPacket& reply, NubTimeLimit limit);
