// Gigabytes of sparse, shared memory, reached from a 32-bit process through a bounded number of windows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "foundation/system/critical_section.h"
#include "sim/host/shared_memory.h"

namespace sim {

// Needs no outer lock, so that a copy does not hold up other requests. Its own lock guards the windows and comes last.
// A range that the memory does not contain throws std::out_of_range.
class FrameMemory {
public:
    FrameMemory(const std::string& name, uint64_t bytes);

    bool Contains(uint64_t address, uint64_t bytes) const { return address <= size && bytes <= size - address; }

    void Read(uint64_t address, std::span<uint8_t> into);
    void Write(uint64_t address, std::span<const uint8_t> from);
    void ForEachPiece(uint64_t address, size_t bytes, const std::function<void(std::span<uint8_t>)>& visit);

    // The start of the memory in one piece, as the bus shows it to a client that maps the frame buffers.
    std::span<uint8_t> Aperture();

private:
    struct Window {
        uint64_t address;
        std::shared_ptr<uint8_t> view;
    };

    std::shared_ptr<uint8_t> WindowAt(uint64_t address);

    uint64_t size;
    SharedMemory memory;
    CriticalSection windowLock;
    std::deque<Window> windows;  // The oldest first.
    std::shared_ptr<uint8_t> aperture;
};

}  // namespace sim
