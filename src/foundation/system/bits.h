// Bit fields, byte order and integer rounding. Bit ranges are inclusive and written low bit first.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr uint32_t BitMask(unsigned bit) { return 1u << bit; }
constexpr uint32_t BitMask(unsigned first, unsigned last) { return (~0u >> (31 - last)) & (~0u << first); }

constexpr bool Bit(uint32_t word, unsigned bit) { return (word & BitMask(bit)) != 0; }

// The field, right-aligned: Bits(0x1234, 8, 11) is 2.
constexpr uint32_t Bits(uint32_t word, unsigned first, unsigned last) { return (word & BitMask(first, last)) >> first; }

// The word with the field replaced by the low bits of the value.
[[nodiscard]] constexpr uint32_t WithBits(uint32_t word, unsigned first, unsigned last, uint32_t value) {
    const uint32_t mask = BitMask(first, last);
    return (word & ~mask) | ((value << first) & mask);
}

[[nodiscard]] constexpr uint32_t WithBit(uint32_t word, unsigned bit, bool set) {
    return WithBits(word, bit, bit, set ? 1 : 0);
}

// Four characters as one word, the first in the most significant byte.
constexpr uint32_t FourCharCode(const char (&text)[5]) {
    uint32_t code = 0;
    for (size_t i = 0; i < 4; ++i) code = (code << 8) | static_cast<uint8_t>(text[i]);
    return code;
}

constexpr uint16_t ByteSwap16(uint16_t value) { return __builtin_bswap16(value); }
constexpr uint32_t ByteSwap32(uint32_t value) { return __builtin_bswap32(value); }
constexpr uint64_t ByteSwap64(uint64_t value) { return __builtin_bswap64(value); }

// The loads and stores touch sizeof(T) bytes at any alignment. T is always spelt out: StoreBigEndian<uint16_t>(at, n).
template <std::unsigned_integral T>
constexpr T LoadBigEndian(const uint8_t* bytes) {
    T value = 0;
    for (size_t i = 0; i < sizeof(T); ++i) value = static_cast<T>((value << 8) | bytes[i]);
    return value;
}

template <std::unsigned_integral T>
constexpr T LoadLittleEndian(const uint8_t* bytes) {
    T value = 0;
    for (size_t i = sizeof(T); i-- > 0;) value = static_cast<T>((value << 8) | bytes[i]);
    return value;
}

template <std::unsigned_integral T>
constexpr void StoreBigEndian(uint8_t* bytes, std::type_identity_t<T> value) {
    for (size_t i = 0; i < sizeof(T); ++i) bytes[sizeof(T) - 1 - i] = static_cast<uint8_t>(value >> (8 * i));
}

template <std::unsigned_integral T>
constexpr void StoreLittleEndian(uint8_t* bytes, std::type_identity_t<T> value) {
    for (size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

template <std::unsigned_integral T>
constexpr T DivideRoundingUp(T value, std::type_identity_t<T> divisor) {
    return static_cast<T>(value / divisor + (value % divisor != 0 ? 1 : 0));
}

template <std::unsigned_integral T>
constexpr T RoundUp(T value, std::type_identity_t<T> multiple) {
    return static_cast<T>(DivideRoundingUp(value, multiple) * multiple);
}
