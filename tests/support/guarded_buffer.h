// Bytes that end at an inaccessible page, so that reading or writing one byte too far crashes the test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

class GuardedBuffer {
public:
    explicit GuardedBuffer(size_t size);  // Zero-filled.
    explicit GuardedBuffer(std::span<const uint8_t> contents);
    ~GuardedBuffer();
    GuardedBuffer(const GuardedBuffer&) = delete;
    GuardedBuffer& operator=(const GuardedBuffer&) = delete;

    uint8_t* data() const { return bytes.data(); }
    size_t size() const { return bytes.size(); }
    uint8_t* begin() const { return data(); }
    uint8_t* end() const { return data() + size(); }

private:
    void* pages;
    std::span<uint8_t> bytes;
};
