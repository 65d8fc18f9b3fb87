/*
 * Folds a picture into two running 32-bit values, a mix and the sum of its successive states.
 */
#include "sim/driver/digest.h"

#include <bit>
#include <cstring>

#include "sim/stream.h"

namespace sim {

void Digester::Add(std::span<const uint8_t> piece) {
    Digester next = *this;  // A local stays in registers; the members might alias the bytes.
    const auto add = [&next](uint32_t word) {
        // Xor, multiplying by an odd number and rotating are all reversible, so two different
        // mixes stay different while the same words follow.
        next.mix = std::rotl((next.mix ^ word) * 0x9E3779B1u, 15);
        next.sum += next.mix;
    };
    const uint8_t* at = piece.data();
    for (size_t words = piece.size() / sizeof(uint32_t); words > 0; --words, at += sizeof(uint32_t)) {
        uint32_t word;
        std::memcpy(&word, at, sizeof word);
        add(word);
    }
    // Each leftover byte counts as a whole word: 6 bytes make three steps.
    for (const uint8_t byte : piece.last(piece.size() % sizeof(uint32_t))) add(byte);
    *this = next;
}

uint64_t Digest(std::span<const uint8_t> picture) {
    Digester digester;
    digester.Add(picture);
    return digester.Result();
}

}  // namespace sim
