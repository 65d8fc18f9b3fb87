// The cells of a NOR flash chip.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <vector>

namespace sim {

// Erased at first. Like a chip, it ignores the address bits above its size.
class NorArray {
public:
    static constexpr uint32_t kPageBytes = 256;

    explicit NorArray(uint32_t bytes) : size(bytes) {}

    uint8_t At(uint32_t address) const;
    std::vector<uint8_t> Read(uint32_t address, size_t count) const;
    // The test's way in: the cells take the bytes, whatever they held.
    void Store(uint32_t address, std::span<const uint8_t> bytes);

    // Only clears bits, and wraps round within the page.
    void Program(uint32_t address, std::span<const uint8_t> bytes);
    // Erases the sector of that size which holds the address.
    void Erase(uint32_t address, uint32_t sectorBytes);

private:
    uint8_t& Cell(uint32_t address);

    uint32_t size;
    std::map<uint32_t, std::vector<uint8_t>> pages;  // By page number. An erased page has no entry.
};

}  // namespace sim
