#include "filter/captions/vanc_writer.h"

#include <algorithm>

#include "anc/smpte291.h"
#include "foundation/system/bits.h"

namespace {

constexpr size_t kCea608PacketLength = CaptionPacket::kOverhead + 3;

// v210 holds three ten-bit samples in each little-endian word, in the order Cb Y Cr Y.
constexpr size_t kV210SamplesPerWord = 3;
constexpr unsigned kV210SampleBits = 10;

size_t V210BytesOf(size_t samples) { return DivideRoundingUp(samples, kV210SamplesPerWord) * sizeof(uint32_t); }

void StoreV210Sample(std::span<uint8_t> line, size_t index, uint16_t value) {
    // Sample 4 is in word 1, at byte 4, and takes bits 10 to 19.
    uint8_t* word = &line[index / kV210SamplesPerWord * sizeof(uint32_t)];
    const unsigned first = index % kV210SamplesPerWord * kV210SampleBits;
    StoreLittleEndian<uint32_t>(word,
                                WithBits(LoadLittleEndian<uint32_t>(word), first, first + kV210SampleBits - 1, value));
}

// Whether the first or the second sample of each two is luma.
size_t LumaPhase(ZYL4FbfCode pixelFormat) { return pixelFormat == ZYL4_FBF_8BIT_YCBCR_YUY2 ? 0 : 1; }

}  // namespace

size_t PackVancPacket(const CaptionPacket& packet, ZYL4FbfCode pixelFormat, bool allSamples, std::span<uint8_t> line) {
    const size_t length = packet.Length();
    if (length < CaptionPacket::kOverhead || !CanCarryCaptions(pixelFormat)) return 0;

    const bool tenBit = pixelFormat == ZYL4_FBF_10BIT_YCBCR;
    const size_t samples = allSamples ? length : 2 * length;
    const size_t covered = tenBit ? V210BytesOf(samples) : samples;
    if (covered > line.size()) return 0;

    // Word 3 of an HD packet goes to sample 7 in UYVY and v210, but to sample 6 in YUY2, where
    // luma comes first.
    const auto sampleOf = [&](size_t word) { return allSamples ? word : 2 * word + LumaPhase(pixelFormat); };
    if (!tenBit) {
        for (size_t i = 0; i < length; ++i) line[sampleOf(i)] = packet.bytes[i];
        return covered;
    }

    for (size_t i = 0; i < kAncDataFlag.size(); ++i) StoreV210Sample(line, sampleOf(i), kAncDataFlag[i]);
    // Ten-bit words carry parity bits, so the checksum is formed anew over these words, from the
    // DID to the last data word, instead of taken from the packet's last byte.
    uint32_t sum = 0;
    for (size_t i = CaptionPacket::kDid; i < length - 1; ++i) {
        const uint16_t word = QORAncAddParityBits(packet.bytes[i]);
        StoreV210Sample(line, sampleOf(i), word);
        sum += word;
    }
    StoreV210Sample(line, sampleOf(length - 1), AncChecksumWord(sum));
    return covered;
}

size_t PackVanc608(const CaptionPacket& packet, ZYL4FbfCode pixelFormat, bool allSamples, std::span<uint8_t> line) {
    return packet.Length() == kCea608PacketLength ? PackVancPacket(packet, pixelFormat, allSamples, line) : 0;
}

bool WriteWaveformLine(const CaptionPacket& waveform, ZYL4FbfCode pixelFormat, std::span<uint8_t> line,
                       uint8_t chroma) {
    constexpr size_t kSamples = 2 * kLine21Samples;
    const bool tenBit = pixelFormat != ZYL4_FBF_8BIT_YCBCR && pixelFormat != ZYL4_FBF_8BIT_YCBCR_YUY2;
    const size_t covered = tenBit ? V210BytesOf(kSamples) : kSamples;
    if (!waveform.IsWaveform() || covered > line.size()) return false;

    // StoreV210Sample keeps the bits it does not write, so this is what clears the top two bits of
    // each v210 word.
    std::ranges::fill(line.first(covered), 0);
    const auto luma = waveform.Data();
    for (size_t i = 0; i < kSamples; ++i) {
        const uint8_t value = i % 2 == LumaPhase(pixelFormat) ? luma[i / 2] : chroma;
        if (tenBit) {
            // Scales eight bits to ten: a chroma of 128 becomes 512.
            StoreV210Sample(line, i, value << 2);
        } else {
            line[i] = value;
        }
    }
    return true;
}

CaptionLineBackup::CaptionLineBackup(const Lines& frameLines) {
    for (size_t i = 0; i < lines.size(); ++i) {
        // The limit fits a waveform: 1440 samples, three to a word, fill 480 words of four bytes.
        lines[i] = frameLines[i].first(std::min(frameLines[i].size(), kMostBytesWritten));
        std::ranges::copy(lines[i], saved[i].begin());
    }
}

CaptionLineBackup::~CaptionLineBackup() {
    // In 720p both packet entries are the same line. Both copies were taken before captions were
    // written, so restoring it twice does no harm.
    for (size_t i = 0; i < lines.size(); ++i) std::copy_n(saved[i].begin(), lines[i].size(), lines[i].begin());
}
