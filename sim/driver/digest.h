// The digest of a picture that comes in pieces.
#pragma once

#include <cstdint>
#include <span>

namespace sim {

// Quick rather than strong: it tells pictures apart, and a change of any one word always shows.
class Digester {
public:
    // Every piece but the last is a whole number of 32-bit words.
    void Add(std::span<const uint8_t> piece);
    uint64_t Result() const { return uint64_t{sum} << 32 | mix; }

private:
    uint32_t mix = 1;
    uint32_t sum = 0;
};

}  // namespace sim
