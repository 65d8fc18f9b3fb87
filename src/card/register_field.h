// Tables of register fields by channel, connector or audio system. The card reads and writes
// both through ReadField and WriteField, so that a plain accessor is one line:
//
//     constexpr auto kVerticalFlip = RegisterBit(kChannelControlRegisters, 10);
//     return WriteField(kVerticalFlip, channel, flip);  // false for a channel outside the table
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <type_traits>

#include "regdb/register_field.h"

// What a field is read into or written from: a flag, an integer or an enumeration.
template <typename T>
concept RegisterValue = std::is_integral_v<T> || std::is_enum_v<T>;

// The same bits in each register of a table.
template <size_t N>
constexpr std::array<RegisterField, N> RegisterBits(const std::array<uint32_t, N>& registers, unsigned first,
                                                    unsigned last) {
    std::array<RegisterField, N> fields;
    for (size_t i = 0; i < N; ++i) fields[i] = RegisterBits(registers[i], first, last);
    return fields;
}

template <size_t N>
constexpr std::array<RegisterField, N> RegisterBit(const std::array<uint32_t, N>& registers, unsigned bit) {
    return RegisterBits(registers, bit, bit);
}

template <size_t N>
constexpr std::array<RegisterField, N> WholeRegisters(const std::array<uint32_t, N>& registers) {
    return RegisterBits(registers, 0, 31);
}

// For steps that are all tried, in the order written, whatever becomes of the earlier ones.
constexpr bool AllSucceeded(std::initializer_list<bool> steps) { return std::ranges::all_of(steps, std::identity{}); }
