#include "device/remote/transport.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>

#include "foundation/system/error_text.h"

namespace {

static_assert(std::is_same_v<NubSocket, SOCKET> && kNoSocket == INVALID_SOCKET);

using Clock = std::chrono::steady_clock;

// Once for the process, and never undone: a DLL must not call WSACleanup while it unloads.
bool StartSocketLibrary() {
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started;
}

// As perror would, but Winsock does not set errno.
void PrintSocketError(const char* prefix) {
    std::fprintf(stderr, "%s: %s\n", prefix, SystemErrorText(WSAGetLastError()).c_str());
}

std::optional<sockaddr_in> ResolveServer(const char* host) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &found) != 0) return std::nullopt;

    sockaddr_in address = *reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    freeaddrinfo(found);
    address.sin_port = htons(kNubPort);
    return address;
}

bool SendPacket(SOCKET socket, const NubPacket& packet) {
    // One buffer, because a header sent by itself would hold the payload back until it was acknowledged.
    std::vector<uint8_t> bytes(NubPacketHeader::kWireBytes + packet.payload.size());
    packet.header.Store(std::span(bytes).first<NubPacketHeader::kWireBytes>());
    std::ranges::copy(packet.payload, bytes.begin() + NubPacketHeader::kWireBytes);

    for (std::span<const uint8_t> rest = bytes; !rest.empty();) {
        const int sent = send(socket, reinterpret_cast<const char*>(rest.data()), static_cast<int>(rest.size()), 0);
        if (sent == SOCKET_ERROR) return false;
        rest = rest.subspan(sent);
    }
    return true;
}

// The moment `limit` after `from`; time_point::max() when the limit never runs out or lies beyond the clock's range.
Clock::time_point Deadline(Clock::time_point from, std::chrono::milliseconds limit) {
    if (limit == kNubNoLimit || limit >= Clock::time_point::max() - from) return Clock::time_point::max();
    return from + limit;
}

// Waits until the socket can be read or written, or the deadline passes: positive, 0 for the deadline, SOCKET_ERROR.
int AwaitSocket(SOCKET socket, bool forWriting, Clock::time_point deadline) {
    for (;;) {
        fd_set sockets{1, {socket}};
        fd_set failures{1, {socket}};
        fd_set* const readable = forWriting ? nullptr : &sockets;
        fd_set* const writable = forWriting ? &sockets : nullptr;
        // A connection that fails to open shows among the failures, not the writable sockets.
        fd_set* const failed = forWriting ? &failures : nullptr;
        if (deadline == Clock::time_point::max()) return select(0, readable, writable, failed, nullptr);

        // In 64 bits: a long wait in microseconds does not fit the 32 bits of a timeval's fields.
        const int64_t left =
            std::max<int64_t>(std::chrono::ceil<std::chrono::microseconds>(deadline - Clock::now()).count(), 0);
        timeval timeout{static_cast<long>(std::min<int64_t>(left / 1'000'000, LONG_MAX)),
                        static_cast<long>(left % 1'000'000)};
        const int ready = select(0, readable, writable, failed, &timeout);
        if (ready != 0 || Clock::now() >= deadline) return ready;
    }
}

// Drops the bytes that have already arrived, without waiting for more: the rest of what came with an earlier reply, or
// a packet that nothing asked for. A connection that fails here fails the exchange that follows.
void DiscardWaiting(SOCKET socket) {
    for (;;) {
        u_long waiting = 0;
        if (ioctlsocket(socket, FIONREAD, &waiting) == SOCKET_ERROR || waiting == 0) return;
        std::array<char, 1024> scrap;
        const int wanted = static_cast<int>(std::min<u_long>(waiting, scrap.size()));
        if (recv(socket, scrap.data(), wanted, 0) <= 0) return;
    }
}

// Receives the pieces of one reply within its time limit.
class ReplyReceiver {
public:
    ReplyReceiver(SOCKET connection, NubTimeLimit timeLimit)
        : socket(connection),
          limit(timeLimit),
          wholeDeadline(Deadline(Clock::now(), limit.whole)),
          pieceDeadline(Deadline(Clock::now(), limit.perPiece)) {}

    NubResult Receive(NubPacket& reply) {
        constexpr size_t kHeaderBytes = NubPacketHeader::kWireBytes;
        // Each receive takes all that has arrived, as far as a whole packet goes; what lies beyond this packet is
        // dropped with the buffer.
        std::array<uint8_t, kHeaderBytes + kNubMaxPayloadBytes> arrival;
        size_t received = 0;
        size_t packetBytes = kHeaderBytes;
        while (received < packetBytes) {
            const int readable = AwaitSocket(socket, false, std::min(wholeDeadline, pieceDeadline));
            if (readable == 0) return kNubTimedOut;
            if (readable == SOCKET_ERROR) return ReportFailedWait();

            const auto room = static_cast<int>(arrival.size() - received);
            const int count = recv(socket, reinterpret_cast<char*>(&arrival[received]), room, 0);
            if (count == 0 || (count == SOCKET_ERROR && WasResetByPeer())) {
                return received != 0 && received < kHeaderBytes ? kNubIncompleteHeader : kNubConnectionClosed;
            }
            if (count == SOCKET_ERROR) return ReportFailedWait();

            if (received == 0) wholeDeadline = std::min(wholeDeadline, Deadline(Clock::now(), kNubReplyLimit));
            received += count;
            pieceDeadline = Deadline(Clock::now(), limit.perPiece);
            if (received >= kHeaderBytes && packetBytes == kHeaderBytes) {
                reply.header = NubPacketHeader::Load(std::span(arrival).first<kHeaderBytes>());
                if (reply.header.payloadBytes <= kNubMaxPayloadBytes) packetBytes += reply.header.payloadBytes;
            }
        }
        reply.payload.assign(arrival.begin() + kHeaderBytes, arrival.begin() + static_cast<ptrdiff_t>(packetBytes));
        return kNubSuccess;
    }

private:
    static bool WasResetByPeer() {
        const int error = WSAGetLastError();
        return error == WSAECONNRESET || error == WSAECONNABORTED;
    }

    static NubResult ReportFailedWait() {
        PrintSocketError("recvtimeout_sec");
        return kNubWaitFailed;
    }

    SOCKET socket;
    NubTimeLimit limit;
    Clock::time_point wholeDeadline;
    Clock::time_point pieceDeadline;
};

// Connects without blocking, so that a server whose queue of connections is full cannot hold the caller for the minutes
// that the system gives up after. Leaves the socket blocking again, and the error of a failure for the caller to print.
bool ConnectWithin(SOCKET socket, const sockaddr_in& address, std::chrono::milliseconds limit) {
    u_long nonBlocking = 1;
    if (ioctlsocket(socket, FIONBIO, &nonBlocking) == SOCKET_ERROR) return false;
    if (connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == SOCKET_ERROR) {
        if (WSAGetLastError() != WSAEWOULDBLOCK) return false;
        const int ready = AwaitSocket(socket, true, Deadline(Clock::now(), limit));
        if (ready == SOCKET_ERROR) return false;
        if (ready == 0) {
            WSASetLastError(WSAETIMEDOUT);
            return false;
        }
        int error = 0;
        int size = sizeof(error);
        if (getsockopt(socket, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size) == SOCKET_ERROR) {
            return false;
        }
        if (error != 0) {
            WSASetLastError(error);
            return false;
        }
    }
    u_long blocking = 0;
    return ioctlsocket(socket, FIONBIO, &blocking) != SOCKET_ERROR;
}

}  // namespace

NubResult ZYL4ConnectToServer(const char* host, NubSocket& socket) {
    if (!StartSocketLibrary()) return kNubNotConnected;
    const std::optional<sockaddr_in> address = ResolveServer(host);
    if (!address) return kNubNotConnected;

    socket = ::socket(AF_INET, SOCK_STREAM, 0);
    if (socket == kNoSocket) {
        PrintSocketError("socket");
        return kNubNotConnected;
    }
    if (!ConnectWithin(socket, *address, kNubReplyLimit)) {
        PrintSocketError("connect");
        return kNubNotConnected;
    }
    return kNubSuccess;
}

void CloseNubSocket(NubSocket& socket) {
    if (socket != kNoSocket) closesocket(socket);
    socket = kNoSocket;
}

bool IsNubSocketUsable(NubSocket socket) { return socket != kNoSocket && send(socket, "", 0, 0) != SOCKET_ERROR; }

NubResult ExchangeNubPackets(NubSocket socket, const NubPacket& query, NubPacket& reply, NubTimeLimit limit) {
    DiscardWaiting(socket);
    const NubResult result = SendPacket(socket, query) ? ReplyReceiver(socket, limit).Receive(reply) : kNubSendFailed;
    if (result != kNubSuccess || reply.payload.size() != reply.header.payloadBytes) shutdown(socket, SD_BOTH);
    return result;
}
