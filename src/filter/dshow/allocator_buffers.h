// The memory behind an allocator: one block, cut into equal buffers.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "filter/com/interfaces.h"
#include "foundation/system/bits.h"
#include "foundation/system/memory.h"

// A block of virtual memory at any alignment.
class CBufferOnVirtualAlloc {
public:
    // Replaces the block and returns its aligned start; null when memory runs out. The alignment is a power of two.
    BYTE* Allocate(uint64_t bytes, uint64_t alignment);

private:
    VirtualMemory memory;
};

template <class Block>
class CAllocatorBuffers {
public:
    // Replaces the buffers. The alignment must be a power of two, and no property negative.
    bool Allocate(const ALLOCATOR_PROPERTIES& properties) {
        const auto bufferBytes = static_cast<uint64_t>(int64_t{properties.cbBuffer} + properties.cbPrefix);
        const uint64_t alignment = std::max(static_cast<uint64_t>(properties.cbAlign), kLeastAlignment);
        stride = RoundUp(bufferBytes, alignment);
        prefixBytes = static_cast<size_t>(properties.cbPrefix);
        start = block.Allocate(static_cast<uint64_t>(properties.cBuffers - 1) * stride + bufferBytes, alignment);
        return start != nullptr;
    }

    // It is the start of the prefix that is aligned, not the data.
    BYTE* DataOf(size_t index) const { return start + index * stride + prefixBytes; }

private:
    static constexpr uint64_t kLeastAlignment = 16;

    Block block;
    BYTE* start = nullptr;
    uint64_t stride = 0;
    size_t prefixBytes = 0;
};
