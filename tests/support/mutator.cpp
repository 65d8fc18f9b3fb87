/*
 * Draws each choice from one seeded state, so the same seed and the same order of calls give the
 * same damage.
 */
#include "tests/support/mutator.h"

#include <algorithm>
#include <cstring>
#include <iterator>

uint32_t Mutator::Below(uint32_t limit) {
    state = state * 6364136223846793005u + 1442695040888963407u;  // Knuth's 64-bit generator; its top half is good.
    // Scales the top 32 bits instead of taking a remainder: 0xC0000000 with limit 4 gives 3.
    return static_cast<uint32_t>((state >> 32) * limit >> 32);
}

std::vector<uint8_t> Mutator::Mutate(std::span<const uint8_t> good) {
    constexpr uint32_t kExtremes[] = {0, 1, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0xFFFFFF7F, 0x0000FFFF};

    std::vector<uint8_t> bytes(good.begin(), good.end());
    if (bytes.empty()) return bytes;

    for (uint32_t changes = 1 + Below(4); changes > 0; --changes) {
        const size_t at = Below(bytes.size());
        switch (Below(3)) {
            case 0: bytes[at] ^= 1 << Below(8); break;
            case 1: bytes[at] = Below(256); break;
            default: {
                const size_t word = at / 4 * 4;
                // The last word may be partial: with 10 bytes and at = 9, word is 8 and two bytes
                // are written.
                std::memcpy(&bytes[word], &kExtremes[Below(std::size(kExtremes))],
                            std::min<size_t>(4, bytes.size() - word));
            }
        }
    }
    // The new length is below the old one, and can be zero.
    if (Below(4) == 0) bytes.resize(Below(bytes.size()));
    return bytes;
}
