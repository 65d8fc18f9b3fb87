// The digests of pictures as their transfers wrote them or a vertical first read them, so that a vertical need not read
// a whole picture again.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace sim {

// Lives in shared memory, under the backplane's lock, and starts as zeros. An entry stands only while nothing but its
// transfer has written its bytes (nothing at all, for one that a vertical read): every other write to frame memory
// forgets the entries that it touches, once it is done. Transfers of one time go to different frames, so they need not
// see each other's. Writes through a mapping of the memory cannot be seen, so once the memory has been mapped no entry
// is trusted.
class PictureDigests {
public:
    // Taken before a transfer's bytes move; Keep stores nothing if another write has finished since.
    uint64_t Generation() const { return generation; }

    // After a transfer has written `bytes` at `address`, or a vertical has read them.
    void Keep(uint64_t address, uint64_t bytes, uint64_t digest, uint64_t generationBefore);
    // After any other write.
    void Forget(uint64_t address, uint64_t bytes);
    void ForgetAllForGood() { mapped = true; }

    std::optional<uint64_t> Find(uint64_t address, uint64_t bytes) const;

private:
    struct Entry {
        uint64_t address;
        uint64_t bytes;  // 0 for a free entry.
        uint64_t digest;
    };

    void Drop(uint64_t address, uint64_t bytes);

    // More than the frames of all the rings that can be on air at once.
    static constexpr size_t kEntries = 128;

    std::array<Entry, kEntries> entries;
    uint32_t next;        // The entry to reuse.
    uint64_t generation;  // Writes other than transfers, so far.
    bool mapped;
};

}  // namespace sim
