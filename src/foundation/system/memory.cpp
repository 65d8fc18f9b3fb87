/*
 * Provides aligned heap blocks, which the caller must return through FreeAligned, and pages from
 * VirtualAlloc, which a VirtualMemory object owns and releases itself. Failure yields null or an
 * empty block, not an exception. Only the heap functions log it.
 */
#include "foundation/system/memory.h"

#include <windows.h>
#include <malloc.h>

#include "foundation/system/log.h"

namespace {

// The origins under which log readers know these lines.
constexpr char kLogFile[] = R"(..\..\qorbase\system\memory)";
constexpr int32_t kLogLineZeroSize = 115;
constexpr int32_t kLogLineAllocationFailed = 131;
constexpr int32_t kLogLineNullFree = 143;

}  // namespace

void* QORMemory::AllocateAligned(size_t size, size_t alignment) {
    if (size == 0) {
        QORLogRing::PostText(kLogUnitBase, kLogError, kLogFile, kLogLineZeroSize,
                             "QORMemory::AllocateAligned  size is 0");
        return nullptr;
    }
    // Not every C runtime notices when the size and its padding wrap around together.
    const bool fits = alignment <= PTRDIFF_MAX && size <= PTRDIFF_MAX - alignment;
    void* memory = fits ? _aligned_malloc(size, alignment) : nullptr;
    // Covers both a size refused above and a failed allocation.
    if (!memory) {
        QORLogRing::PostFormat(kLogUnitBase, kLogError, kLogFile, kLogLineAllocationFailed,
                               "QORMemory::AllocateAligned  allocation failed size=%d alignment=%d",
                               static_cast<int>(size), static_cast<int>(alignment));
    }
    return memory;
}

void QORMemory::FreeAligned(void* memory) {
    if (!memory) {
        QORLogRing::PostText(kLogUnitBase, kLogError, kLogFile, kLogLineNullFree,
                             "QORMemory::FreeAligned  memory address is NULL");
        return;
    }
    _aligned_free(memory);
}

VirtualMemory::VirtualMemory(size_t size) {
    if (size == 0) return;
    if (void* pages = VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE)) {
        block = {static_cast<uint8_t*>(pages), size};
    }
}

VirtualMemory& VirtualMemory::operator=(VirtualMemory&& other) noexcept {
    // Emptying the other object before Reset keeps self-assignment harmless: Reset then finds
    // nothing to free, and the block goes back in.
    const std::span<uint8_t> adopted = std::exchange(other.block, {});
    Reset();
    block = adopted;
    return *this;
}

void VirtualMemory::Reset() noexcept {
    // MEM_RELEASE requires size 0 and the address that VirtualAlloc returned; it frees the whole
    // reservation.
    if (!block.empty()) VirtualFree(block.data(), 0, MEM_RELEASE);
    block = {};
}
