#include "filter/dshow/allocator_buffers.h"

namespace {

uint64_t AllocationGranularity() {
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    return system.dwAllocationGranularity;
}

}  // namespace

BYTE* CBufferOnVirtualAlloc::Allocate(uint64_t bytes, uint64_t alignment) {
    // The old block goes first: two sets of 4K frames may not fit the address space.
    memory.Reset();
    const uint64_t slack = alignment - std::min(alignment, AllocationGranularity());
    if (bytes + slack > INT32_MAX) return nullptr;
    memory = VirtualMemory(static_cast<size_t>(bytes + slack));
    if (!memory) return nullptr;

    const uint64_t address = reinterpret_cast<uintptr_t>(memory.Data());
    return memory.Data() + (RoundUp(address, alignment) - address);
}
