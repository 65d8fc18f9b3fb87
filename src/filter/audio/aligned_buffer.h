// An owned, aligned block of the heap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "foundation/system/memory.h"

class AlignedBuffer {
public:
    // Frees the old block first. `extra` bytes of slack follow the new one. False when memory runs out.
    bool Allocate(size_t bytes, size_t alignment, size_t extra = 0) {
        block.reset();
        block.reset(static_cast<uint8_t*>(QORMemory::AllocateAligned(bytes + extra, alignment)));
        size = bytes;
        return block != nullptr;
    }

    uint8_t* Data() const { return block.get(); }
    size_t Size() const { return block ? size : 0; }

private:
    struct Free {
        void operator()(uint8_t* memory) const { QORMemory::FreeAligned(memory); }
    };

    std::unique_ptr<uint8_t, Free> block;
    size_t size = 0;
};
