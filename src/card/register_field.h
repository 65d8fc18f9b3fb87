// What the card needs beside the field tables of regdb/fields/. The card reads and writes fields through ReadField and
// WriteField, and a field of a table of registers by channel, connector or audio system, so that a plain accessor is
// one line:
//
//     constexpr auto kVerticalFlip = OnEach(kChannelControlRegisters, kChannelVerticalFlip);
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

// Each register of a table, whole.
template <size_t N>
constexpr std::array<RegisterField, N> WholeRegisters(const std::array<uint32_t, N>& registers) {
    return OnEach(registers, RegisterField{});
}

// For steps that are all tried, in the order written, whatever becomes of the earlier ones.
constexpr bool AllSucceeded(std::initializer_list<bool> steps) { return std::ranges::all_of(steps, std::identity{}); }
