/*
 * Rounds the size up to whole pages, commits one page more, revokes access to that page and sets
 * the bytes flush against it.
 */
#include "tests/support/guarded_buffer.h"

#include <windows.h>

#include <algorithm>
#include <new>

GuardedBuffer::GuardedBuffer(size_t size) {
    constexpr size_t kPageBytes = 4096;
    const size_t usableBytes = (size + kPageBytes - 1) / kPageBytes * kPageBytes;
    pages = VirtualAlloc(nullptr, usableBytes + kPageBytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (!pages) throw std::bad_alloc();

    uint8_t* guard = static_cast<uint8_t*>(pages) + usableBytes;
    DWORD previous = 0;
    VirtualProtect(guard, kPageBytes, PAGE_NOACCESS, &previous);
    // For size 10, data starts at offset 4086 of the 4096 usable bytes, so index 10 is the guard's
    // first byte.
    bytes = {guard - size, size};
}

GuardedBuffer::GuardedBuffer(std::span<const uint8_t> contents) : GuardedBuffer(contents.size()) {
    std::ranges::copy(contents, data());
}

GuardedBuffer::~GuardedBuffer() { VirtualFree(pages, 0, MEM_RELEASE); }
