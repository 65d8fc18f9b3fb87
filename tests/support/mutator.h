// Damages good input in a repeatable way, for tests that a parser survives anything.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

class Mutator {
public:
    explicit Mutator(uint32_t seed) : state(seed) {}

    // A number from 0 to limit - 1.
    uint32_t Below(uint32_t limit);

    // A copy with a few bits flipped, bytes replaced or 32-bit words set to extreme values; one in four is cut short.
    std::vector<uint8_t> Mutate(std::span<const uint8_t> good);

private:
    uint64_t state;
};
