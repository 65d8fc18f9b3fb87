// Aligned heap blocks, and whole pages of virtual memory for buffers that the card reaches by DMA.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

inline constexpr size_t kPageBytes = 4096;

class QORMemory {
public:
    // The alignment is a power of two. Null, with a log line, for size 0 or when memory runs out.
    static void* AllocateAligned(size_t size, size_t alignment);

    // A null pointer frees nothing and is logged.
    static void FreeAligned(void* memory);
};

// Owns a page-aligned, zero-filled block of committed virtual memory.
class VirtualMemory {
public:
    VirtualMemory() = default;

    // Stays empty for size 0 or when memory runs out.
    explicit VirtualMemory(size_t size);

    VirtualMemory(VirtualMemory&& other) noexcept : block(std::exchange(other.block, {})) {}
    VirtualMemory& operator=(VirtualMemory&& other) noexcept;
    ~VirtualMemory() { Reset(); }

    explicit operator bool() const { return !block.empty(); }
    uint8_t* Data() const { return block.data(); }
    size_t Size() const { return block.size(); }
    std::span<uint8_t> Bytes() const { return block; }

    void Reset() noexcept;

private:
    std::span<uint8_t> block;
};
