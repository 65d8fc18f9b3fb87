#include "device/remote/transport.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <array>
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

// Receives the pieces of one reply within its time limit.
class ReplyReceiver {
public:
    ReplyReceiver(SOCKET connection, NubTimeLimit timeLimit) : socket(connection), limit(timeLimit) {}

    NubResult Receive(NubPacket& reply) {
        std::array<uint8_t, NubPacketHeader::kWireBytes> headerBytes;
        if (const NubResult result = Fill(headerBytes); result != kNubSuccess) {
            return result == kNubConnectionClosed && hasBegun ? kNubIncompleteHeader : result;
        }
        reply.header = NubPacketHeader::Load(headerBytes);
        reply.payload.resize(reply.header.payloadBytes <= kNubMaxPayloadBytes ? reply.header.payloadBytes : 0);
        return Fill(reply.payload);
    }

private:
    NubResult Fill(std::span<uint8_t> bytes) {
        while (!bytes.empty()) {
            const int readable = WaitUntilReadable();
            if (readable == 0) return kNubTimedOut;
            if (readable == SOCKET_ERROR) return ReportFailedWait();

            const int count = recv(socket, reinterpret_cast<char*>(bytes.data()), static_cast<int>(bytes.size()), 0);
            if (count == 0) return kNubConnectionClosed;
            if (count == SOCKET_ERROR) return WasResetByPeer() ? kNubConnectionClosed : ReportFailedWait();

            bytes = bytes.subspan(count);
            hasBegun = true;
            pieceDeadline = Clock::now() + limit.perPiece;
        }
        return kNubSuccess;
    }

    int WaitUntilReadable() const {
        const auto left =
            std::chrono::ceil<std::chrono::microseconds>(std::min(wholeDeadline, pieceDeadline) - Clock::now());
        const auto microseconds = static_cast<long>(std::max<int64_t>(left.count(), 0));
        timeval timeout{microseconds / 1'000'000, microseconds % 1'000'000};
        fd_set sockets{1, {socket}};
        return select(0, &sockets, nullptr, nullptr, &timeout);
    }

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
    Clock::time_point wholeDeadline = Clock::now() + limit.whole;
    Clock::time_point pieceDeadline = Clock::now() + limit.perPiece;
    bool hasBegun = false;
};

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
    if (connect(socket, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) == SOCKET_ERROR) {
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
    const NubResult result = SendPacket(socket, query) ? ReplyReceiver(socket, limit).Receive(reply) : kNubSendFailed;
    if (result != kNubSuccess || reply.payload.size() != reply.header.payloadBytes) shutdown(socket, SD_BOTH);
    return result;
}
