/*
 * Models flash cells as a sparse map of 256-byte pages, created on the first store or program and
 * dropped again by an erase.
 */
#include "sim/flash/nor_array.h"

namespace sim {
namespace {

constexpr uint8_t kErased = 0xFF;

}  // namespace

uint8_t NorArray::At(uint32_t address) const {
    const auto page = pages.find(address % size / kPageBytes);
    return page != pages.end() ? page->second[address % kPageBytes] : kErased;
}

std::vector<uint8_t> NorArray::Read(uint32_t address, size_t count) const {
    std::vector<uint8_t> bytes(count);
    for (uint8_t& byte : bytes) byte = At(address++);
    return bytes;
}

void NorArray::Store(uint32_t address, std::span<const uint8_t> bytes) {
    for (const uint8_t byte : bytes) Cell(address++) = byte;
}

void NorArray::Program(uint32_t address, std::span<const uint8_t> bytes) {
    uint8_t* page = &Cell(address - address % kPageBytes);
    // Four bytes programmed at 0x1FE land at 0x1FE, 0x1FF, 0x100 and 0x101.
    for (const uint8_t byte : bytes) page[address++ % kPageBytes] &= byte;
}

void NorArray::Erase(uint32_t address, uint32_t sectorBytes) {
    const uint32_t start = address % size / sectorBytes * sectorBytes;
    // The page range is half open, and dropping its entries makes the cells read as erased. It
    // comes out right only for sectors of whole pages.
    pages.erase(pages.lower_bound(start / kPageBytes), pages.lower_bound((start + sectorBytes) / kPageBytes));
}

uint8_t& NorArray::Cell(uint32_t address) {
    return pages.try_emplace(address % size / kPageBytes, kPageBytes, kErased).first->second[address % kPageBytes];
}

}  // namespace sim
