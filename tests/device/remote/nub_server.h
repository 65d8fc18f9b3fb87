// A remote device server on loopback, for tests. It builds and reads packets by its own offsets and tags.
#pragma once

#include <winsock2.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// A packet as it is on the wire.
struct WirePacket {
    WirePacket() = default;
    // The body is the words, then zeros up to `bodyBytes`.
    WirePacket(uint32_t version, uint32_t type, const std::string& tag, const std::vector<uint32_t>& words,
               size_t bodyBytes = 0)
        : bytes(64 + tag.size() + 1 + std::max(bodyBytes, 4 * words.size())) {
        SetWord(0, version);
        SetWord(4, type);
        SetWord(8, bytes.size() - 64);
        std::ranges::copy(tag, bytes.begin() + 64);
        for (size_t i = 0; i < words.size(); ++i) SetWord(BodyOffset() + 4 * i, words[i]);
    }

    uint32_t Word(size_t at) const {
        return bytes.at(at) << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes.at(at + 3);
    }
    void SetWord(size_t at, uint32_t word) {
        for (size_t i = 0; i < 4; ++i) bytes.at(at + i) = static_cast<uint8_t>(word >> (24 - 8 * i));
    }
    std::string Tag() const { return {bytes.begin() + 64, std::find(bytes.begin() + 64, bytes.end(), 0)}; }
    size_t BodyOffset() const { return 64 + Tag().size() + 1; }
    std::span<uint8_t> Body() { return std::span(bytes).subspan(BodyOffset()); }

    bool operator==(const WirePacket&) const = default;

    std::vector<uint8_t> bytes;
};

// Binds the listener to port 7474 of a loopback address and listens there. The port is fixed, so test runs on one
// computer keep apart by their loopback addresses.
inline sockaddr_in ListenOnNubPort(SOCKET listener, int backlog) {
    std::random_device random;
    for (int attempt = 0; attempt < 20; ++attempt) {
        const std::string host = "127.74." + std::to_string(random() % 256) + "." + std::to_string(1 + random() % 254);
        sockaddr_in address{AF_INET, htons(7474), {}, {}};
        address.sin_addr.s_addr = inet_addr(host.c_str());
        if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) continue;
        if (listen(listener, backlog) == 0) return address;
    }
    throw std::runtime_error("cannot listen on port 7474");
}

// Listens on port 7474 of a loopback address of its own but accepts nothing, and fills its queue of connections, so
// that the system lets no further connection through: one to it neither opens nor fails.
class FullListener {
public:
    FullListener() {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
        listener = socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in address = ListenOnNubPort(listener, 1);
        host = inet_ntoa(address.sin_addr);
        for (SOCKET& filler : fillers) {
            filler = socket(AF_INET, SOCK_STREAM, 0);
            u_long nonBlocking = 1;
            ioctlsocket(filler, FIONBIO, &nonBlocking);
            connect(filler, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
        }
    }
    ~FullListener() {
        for (const SOCKET filler : fillers) closesocket(filler);
        closesocket(listener);
        WSACleanup();
    }

    const char* Host() const { return host.c_str(); }

private:
    std::string host;
    SOCKET listener = INVALID_SOCKET;
    std::array<SOCKET, 8> fillers{};  // more than a queue of one holds
};

// Serves one connection at a time. Unless a reply has been scripted, an open query gets kHandle and the server's
// version, a register read gets `registerValue`, and every other query comes back as its own reply, marked successful.
class NubServer {
public:
    static constexpr uint32_t kHandle = 7;

    struct Delivery {
        size_t pieceBytes = SIZE_MAX;
        uint32_t pauseMs = 0;  // before each piece
        bool thenClose = false;
    };

    explicit NubServer(uint32_t protocolVersion = 3) : version(protocolVersion) {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
        Listen();
        thread = std::thread([this] { Run(); });
    }
    ~NubServer() {
        stopping = true;
        thread.join();
        closesocket(listener);
        WSACleanup();
    }

    const char* Host() const { return host.c_str(); }
    uint32_t Connections() const { return connections; }

    // Scripts the reply to the next query that has none yet. An empty packet is silence.
    void Reply(const WirePacket& packet) { Reply(packet, Delivery{}); }
    void Reply(const WirePacket& packet, Delivery delivery) {
        const std::scoped_lock lock(mutex);
        script.emplace_back(packet, delivery);
    }

    // The queries received since the last call.
    std::vector<WirePacket> TakeQueries() {
        const std::scoped_lock lock(mutex);
        return std::exchange(queries, {});
    }

    // Sends a packet that answers no query, between queries. Returns once it is out.
    void Push(const WirePacket& packet) {
        std::unique_lock lock(mutex);
        unasked.push_back(packet);
        pushed.wait(lock, [&] { return unasked.empty(); });
    }

    std::atomic<uint32_t> registerValue = 0;

private:
    void Listen() {
        listener = socket(AF_INET, SOCK_STREAM, 0);
        host = inet_ntoa(ListenOnNubPort(listener, 4).sin_addr);
    }

    bool AwaitInput(SOCKET socket) {
        while (!stopping) {
            if (socket != listener) SendUnasked(socket);
            fd_set sockets{1, {socket}};
            timeval timeout{0, 5000};
            if (select(0, &sockets, nullptr, nullptr, &timeout) != 0) return true;
        }
        return false;
    }

    bool ReceiveUpTo(SOCKET client, WirePacket& packet, size_t size) {
        while (packet.bytes.size() < size) {
            char piece[4096];
            const int wanted = static_cast<int>(std::min(sizeof(piece), size - packet.bytes.size()));
            const int count = AwaitInput(client) ? recv(client, piece, wanted, 0) : 0;
            if (count <= 0) return false;
            packet.bytes.insert(packet.bytes.end(), piece, piece + count);
        }
        return true;
    }

    void Run() {
        while (AwaitInput(listener)) {
            const SOCKET client = accept(listener, nullptr, nullptr);
            const BOOL noDelay = TRUE;
            setsockopt(client, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay), sizeof(noDelay));
            ++connections;
            while (ServeQuery(client)) {
            }
            closesocket(client);
        }
    }

    bool ServeQuery(SOCKET client) {
        WirePacket query;
        if (!ReceiveUpTo(client, query, 64) || !ReceiveUpTo(client, query, 64 + query.Word(8))) return false;

        const auto [reply, delivery] = NextReply(query);
        for (std::span<const uint8_t> rest = reply.bytes; !rest.empty();) {
            if (delivery.pauseMs != 0) Sleep(delivery.pauseMs);
            const int size = static_cast<int>(std::min(delivery.pieceBytes, rest.size()));
            if (send(client, reinterpret_cast<const char*>(rest.data()), size, 0) != size) return false;
            rest = rest.subspan(size);
        }
        return !delivery.thenClose;
    }

    void SendUnasked(SOCKET client) {
        const std::scoped_lock lock(mutex);
        if (unasked.empty()) return;
        for (const WirePacket& packet : unasked) {
            send(client, reinterpret_cast<const char*>(packet.bytes.data()), static_cast<int>(packet.bytes.size()), 0);
        }
        unasked.clear();
        pushed.notify_all();
    }

    std::pair<WirePacket, Delivery> NextReply(const WirePacket& query) {
        const std::scoped_lock lock(mutex);
        queries.push_back(query);
        if (script.empty()) return {DefaultReply(query), {}};
        const auto scripted = script.front();
        script.pop_front();
        return scripted;
    }

    WirePacket DefaultReply(const WirePacket& query) const {
        const uint32_t type = query.Word(4);
        if (type == 2) return {version, 3, "OpenR", {0, 0, kHandle}};

        WirePacket reply = query;
        const size_t body = reply.BodyOffset();
        reply.SetWord(4, type + 1);
        reply.bytes[body - 2] = 'R';
        reply.SetWord(body + (type == 4 || type == 6 ? 20 : type == 16 ? 8 : 4), 1);
        if (type == 4) reply.SetWord(body + 8, registerValue);
        return reply;
    }

    const uint32_t version;
    std::string host;
    SOCKET listener = INVALID_SOCKET;
    std::atomic<bool> stopping = false;
    std::atomic<uint32_t> connections = 0;
    std::mutex mutex;  // guards the next three
    std::deque<std::pair<WirePacket, Delivery>> script;
    std::vector<WirePacket> queries;
    std::vector<WirePacket> unasked;
    std::condition_variable pushed;
    std::thread thread;
};
