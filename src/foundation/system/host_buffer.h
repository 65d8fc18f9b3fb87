// ZYL4HostBuffer: a block of host memory, owned or borrowed, in the form in which it travels inside driver messages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// An owning descriptor frees its block when it is re-pointed, emptied or destroyed. A borrowing one only refers to
// memory that its user keeps alive. Copies of either kind are deep and own their bytes.
class ZYL4HostBuffer {
public:
    static constexpr uint32_t kOwnsMemory = 1 << 0;
    static constexpr uint32_t kPageAligned = 1 << 1;

    ZYL4HostBuffer() = default;
    // Owns `size` zeroed bytes; empty when they cannot be allocated.
    explicit ZYL4HostBuffer(uint32_t size);
    // Borrows the caller's memory.
    ZYL4HostBuffer(const void* memory, uint32_t size);
    ZYL4HostBuffer(const ZYL4HostBuffer& other);
    ZYL4HostBuffer& operator=(const ZYL4HostBuffer& other);
    ~ZYL4HostBuffer();

    // Makes this the owner of `size` zeroed bytes, in the block it already owns if that one meets the request.
    // A size of 0 empties the descriptor; so does a failed allocation, which answers false.
    bool AllocateOwned(uint32_t size, bool pageAligned = false);
    // Frees an owned block. A borrowing descriptor stays as it is.
    bool ReleaseOwned();
    // Frees an owned block and borrows the given memory.
    bool Attach(const void* memory, uint32_t size);
    // Exchanges the two blocks, each with its ownership.
    void Swap(ZYL4HostBuffer& other) noexcept;

    bool IsEmpty() const { return !Data() || byteCount == 0; }
    bool HasContent() const { return !IsEmpty(); }
    bool OwnsMemory() const { return (flags & kOwnsMemory) != 0; }
    void* Data() const { return reinterpret_cast<void*>(static_cast<uintptr_t>(address >> 32)); }

    // The whole elements of type T that the block holds; none when the descriptor is empty.
    template <class T = uint8_t>
    std::span<T> Elements() const {
        return {static_cast<T*>(Data()), Data() ? byteCount / sizeof(T) : 0};
    }

    // Null unless the offset is below the size. Counted from the end, offset 0 is one past the last byte.
    void* AddressAt(uint32_t byteOffset, bool fromEnd = false) const;

    // Copies nothing and answers false unless the range lies inside both blocks.
    bool CopyRange(const ZYL4HostBuffer& source, uint32_t sourceOffset, uint32_t destinationOffset, uint32_t count);
    // Copies as many bytes as the smaller of the two blocks holds; false when either is empty.
    bool CopyContentFrom(const ZYL4HostBuffer& other);

    // These fill whole elements only, and answer whether the descriptor has a pointer.
    bool FillBytes(uint8_t value);
    bool FillU32(uint32_t value);
    bool FillU64(uint64_t value);

    // Replaces `words` with the block's words from `startWord` on, at most `maxWords` of them unless that is 0.
    bool ReadWords(std::vector<uint32_t>& words, uint32_t startWord = 0, uint32_t maxWords = 0,
                   bool byteSwap = false) const;
    // Writes all the words or, when they do not fit, none.
    bool WriteWords(const std::vector<uint32_t>& words, uint32_t startWord = 0, bool byteSwap = false);

    // The address and size, followed by the first `maxBytes` bytes (64 at most) in hexadecimal.
    std::string HexDumpText(uint32_t maxBytes = 0) const;

    // The fields are the driver's; change them only through the operations above.
    uint64_t address = 0;  // a 32-bit client keeps its pointer in the high half
    uint32_t byteCount = 0;
    uint32_t flags = 0;
    uint32_t reserved0 = 0;
    uint32_t reserved1 = 0;
};
static_assert(sizeof(ZYL4HostBuffer) == 24 && alignof(ZYL4HostBuffer) == 8);
static_assert(offsetof(ZYL4HostBuffer, byteCount) == 8 && offsetof(ZYL4HostBuffer, flags) == 12);
