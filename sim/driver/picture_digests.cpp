#include "sim/driver/picture_digests.h"

#include <algorithm>

namespace sim {
namespace {

bool Overlap(uint64_t address, uint64_t bytes, uint64_t otherAddress, uint64_t otherBytes) {
    return bytes != 0 && otherBytes != 0 && address < otherAddress + otherBytes && otherAddress < address + bytes;
}

}  // namespace

void PictureDigests::Keep(uint64_t address, uint64_t bytes, uint64_t digest, uint64_t generationBefore) {
    Drop(address, bytes);
    if (mapped || bytes == 0 || generation != generationBefore) return;
    entries[next] = {address, bytes, digest};
    next = (next + 1) % kEntries;
}

void PictureDigests::Forget(uint64_t address, uint64_t bytes) {
    ++generation;
    Drop(address, bytes);
}

void PictureDigests::Drop(uint64_t address, uint64_t bytes) {
    for (Entry& entry : entries) {
        if (Overlap(address, bytes, entry.address, entry.bytes)) entry = {};
    }
}

std::optional<uint64_t> PictureDigests::Find(uint64_t address, uint64_t bytes) const {
    if (mapped) return std::nullopt;
    const auto found = std::ranges::find_if(
        entries, [&](const Entry& entry) { return entry.bytes == bytes && entry.address == address; });
    return found != entries.end() && bytes != 0 ? std::optional(found->digest) : std::nullopt;
}

}  // namespace sim
