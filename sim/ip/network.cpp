#include "sim/ip/network.h"

#include "foundation/system/bits.h"

namespace sim {
namespace {

// Add the link to the first three. They hold the first octet in the low byte.
constexpr uint32_t kLinkAddress = 0x40014;
constexpr uint32_t kLinkNetmask = 0x40016;
constexpr uint32_t kLinkGateway = 0x40018;
constexpr uint32_t kSfpStatus = 0x4001A;
constexpr uint32_t kFeatures = 0x40020;
constexpr uint32_t kPtpIdentityHigh = 0x42007;
constexpr uint32_t kPtpIdentityLow = 0x42008;
constexpr uint32_t kSessionIdLow = 0x42026;
constexpr uint32_t kVideoEnables = 0x85400;

// Of the first channel.
constexpr uint32_t kVideoPayloadType = 0x80012;
constexpr uint32_t kAudioPayloadType = 0x8800C;
constexpr uint32_t kAncPayloadType = 0x85414;
constexpr uint32_t kStreamBlockStride = 0x400;

// Words of a sender's bank.
constexpr uint32_t kHeader = 36;
constexpr uint32_t kDestinationAddress = 42;
constexpr uint32_t kSourcePort = 46;
constexpr uint32_t kDestinationPort = 47;

constexpr uint32_t kFeatureMailbox = BitMask(2);
constexpr uint32_t kChannels = 4;
constexpr uint32_t kStreams = 12;

constexpr uint32_t Address(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { return a << 24 | b << 16 | c << 8 | d; }

}  // namespace

Network::Network(Board board)
    : senders(board.Install<LinkSenders>()), controller(board.Install<Controller>(board)), board(board) {
    board.Poke(kFeatures, kFeatureMailbox);
    board.Poke(kPtpIdentityHigh, 0x020000FF);
    board.Poke(kPtpIdentityLow, 0xFE000001);
    board.Poke(kSessionIdLow, 1234);
    for (uint32_t channel = 0; channel < kChannels; ++channel) {
        board.Poke(kVideoPayloadType + kStreamBlockStride * channel, 96);
        board.Poke(kAudioPayloadType + kStreamBlockStride * channel, 97);
        board.Poke(kAncPayloadType + channel, 100);
    }
    // The time-to-live is one for both links, and is read back from the second.
    for (uint32_t stream = 0; stream < kStreams; ++stream) {
        senders.Word(0, stream, kHeader) = senders.Word(1, stream, kHeader) = 100 << 8 | 64;
    }
    SetUpLink(0);
}

void Network::AddSecondLink() { SetUpLink(1); }

void Network::SetUpLink(uint32_t link) {
    board.Poke(kLinkAddress + link, ByteSwap32(Address(192, 168, 2 + link, 10)));
    board.Poke(kLinkNetmask + link, ByteSwap32(Address(255, 255, 255, 0)));
    board.Poke(kLinkGateway + link, ByteSwap32(Address(192, 168, 2 + link, 1)));
    board.Poke(kSfpStatus, board.Peek(kSfpStatus) | BitMask(31 - link));
    board.Poke(kVideoEnables, board.Peek(kVideoEnables) | BitMask(0, kChannels - 1) << (16 * link));
    for (uint32_t stream = 0; stream < kStreams; ++stream) {
        senders.Word(link, stream, kDestinationAddress) = Address(239, 10 + link, 0, stream + 1);
        senders.Word(link, stream, kSourcePort) = 10000 + stream;
        senders.Word(link, stream, kDestinationPort) = 20000 + stream;
    }
}

}  // namespace sim
