/*
 * Writes caption packets to an inserter buffer one behind the other, in line order.
 * PlaceForInserter has to stamp each packet first, because the sort reads the line back from those
 * bytes.
 */
#include "filter/captions/inserter_writer.h"

#include <algorithm>

#include "anc/dap.h"
#include "anc/smpte291.h"

namespace {

constexpr uint8_t kEndOfPackets = 0;

// A packet that has not been placed comes last.
uint32_t LineOf(const CaptionPacket* packet) {
    const auto& bytes = packet->bytes;
    if (bytes[kDapStartIndex] != kDapStart || (bytes[kDapControlIndex] & kDapLocationValid) == 0) return UINT32_MAX;
    return DapLineNumber(bytes[kDapControlIndex], bytes[kDapLineIndex]);
}

// Packets of one line keep their order. std::stable_sort would allocate.
void SortByLine(std::span<const CaptionPacket*> packets) {
    for (auto next = packets.begin(); next != packets.end(); ++next) {
        std::rotate(std::ranges::upper_bound(packets.begin(), next, LineOf(*next), {}, LineOf), next, next + 1);
    }
}

// Data that one count cannot hold, a waveform's, goes out in several packets with the same header.
bool Append(const CaptionPacket& packet, std::span<uint8_t>& room) {
    const uint8_t checksum = packet.bytes[packet.Length() - 1];
    // A waveform of 720 bytes goes out as pieces of 255, 255 and 210. Each repeats the header and
    // the packet's own checksum byte, and has its own count.
    for (auto data = packet.Data(); !data.empty();) {
        const size_t count = std::min(data.size(), kAncMaxDataCount);
        if (room.size() < CaptionPacket::kOverhead + count) return false;

        auto out = std::copy_n(packet.bytes.begin(), CaptionPacket::kDataCount, room.begin());
        *out++ = count;
        out = std::copy_n(data.begin(), count, out);
        *out++ = checksum;
        // The caller's span shrinks with each piece, so the next packet lands directly behind.
        room = {out, room.end()};
        data = data.subspan(count);
    }
    return true;
}

}  // namespace

void PlaceForInserter(CaptionPacket& packet, uint32_t line) {
    packet.bytes[kDapStartIndex] = kDapStart;
    packet.bytes[kDapControlIndex] =
        kDapLocationValid | kDapLumaChannel | (packet.IsWaveform() ? kDapRawSamples : 0) | DapLineHigh(line);
    packet.bytes[kDapLineIndex] = DapLineLow(line);
}

HRESULT WriteDapPackets(std::span<const CaptionPacket*> packets, std::span<uint8_t> buffer) {
    if (buffer.empty()) return E_INVALIDARG;

    SortByLine(packets);
    for (const CaptionPacket* packet : packets) {
        if (packet->Length() == 0) break;
        if (!Append(*packet, buffer)) return E_FAIL;
    }
    if (!buffer.empty()) buffer.front() = kEndOfPackets;
    return packets.empty() ? S_FALSE : S_OK;
}
