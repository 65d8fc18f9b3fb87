/*
 * Moves 10-bit samples into and out of 32-bit words, three to a word, and reorders packed words
 * for DPX. The span unpacker and the frame reader share one loop, in which the size of the sample
 * span decides how many words are read, so that size must be a multiple of three.
 */
#include "foundation/video/packing.h"

#include <cstring>

namespace {

constexpr size_t kSamplesPerWord = 3;
constexpr uint32_t kPixelsPerGroup = 6;

// The bytes may lie at any address: a frame can be a caller's own buffer.
void UnpackWords(const void* words, std::span<uint16_t> samples) {
    const auto* bytes = static_cast<const uint8_t*>(words);
    for (size_t i = 0; i < samples.size(); i += kSamplesPerWord, bytes += sizeof(uint32_t)) {
        uint32_t word;
        std::memcpy(&word, bytes, sizeof word);
        samples[i] = static_cast<uint16_t>(Bits(word, 0, 9));
        samples[i + 1] = static_cast<uint16_t>(Bits(word, 10, 19));
        samples[i + 2] = static_cast<uint16_t>(Bits(word, 20, 29));
    }
}

}  // namespace

void PackSamplesIntoWords10(std::span<const uint16_t> samples, std::span<uint32_t> words, uint32_t pixels) {
    const uint16_t* sample = samples.first(PackedSampleCount(pixels)).data();
    for (uint32_t& word : words.first(PackedWordCount(pixels))) {
        // The sum works as a bitwise OR only while each sample is below 1024; a larger one would
        // carry into its neighbour.
        word = uint32_t{sample[0]} + (uint32_t{sample[1]} << 10) + (uint32_t{sample[2]} << 20);
        sample += kSamplesPerWord;
    }
}

void UnpackWords10IntoSamples(std::span<const uint32_t> words, std::span<uint16_t> samples, uint32_t pixels) {
    // Rounds up to whole words, not to whole groups as packing does: 8 pixels are 16 samples, so 6
    // words are read and 18 samples written, where packing would fill 8 words.
    const size_t wordCount = DivideRoundingUp(2 * pixels, kSamplesPerWord);
    UnpackWords(words.first(wordCount).data(), samples.first(wordCount * kSamplesPerWord));
}

void SwapWordsToDpxOrder(std::span<uint32_t> words, uint32_t count) {
    for (uint32_t& word : words.first(count)) word = ByteSwap32(word << 2);
}

bool ReadFrameLine16Bit(std::vector<uint16_t>& samples, const ZYL4HostBuffer& frame, const ZYL4RasterLayout& layout,
                        uint32_t line) {
    samples.clear();
    if (!layout.IsValid() || layout.pixelFormat != ZYL4_FBF_10BIT_YCBCR || layout.pixels < kPixelsPerGroup)
        return false;
    // The 64-bit product keeps a huge line number from wrapping to a small size that would pass.
    if (frame.byteCount < (uint64_t{line} + 1) * layout.bytesPerRow[0]) return false;
    const uint8_t* words = layout.LineStart(frame.Data(), line);
    if (!words) return false;

    samples.resize(layout.linePitch * kSamplesPerWord);
    UnpackWords(words, samples);
    return true;
}
