// Names the row of a case table that a failure inside the loop comes from, by the values that tell the rows apart:
//
//     for (const auto& [model, pair, writes] : cases) {
//         ROW_TRACE(model, pair);
//
// makes each failure of the row say "model = 268665344, pair = 5". A row whose values do not print is named by its
// place in the table instead: ROW_TRACE_AT(cases, row) says "cases[2]".
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <ostream>
#include <ranges>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#define ROW_TRACE(...) SCOPED_TRACE(::row_trace::Describe(#__VA_ARGS__, __VA_ARGS__))
#define ROW_TRACE_AT(table, row) SCOPED_TRACE(::row_trace::Place(#table, &(row)-std::data(table)))

namespace row_trace {

// The next of the names that the preprocessor spelt as one text, "model, pair": up to a comma outside brackets.
inline std::string_view TakeName(std::string_view& names) {
    int depth = 0;
    size_t end = 0;
    for (; end < names.size(); ++end) {
        const char c = names[end];
        if (c == '(' || c == '[' || c == '{') ++depth;
        if (c == ')' || c == ']' || c == '}') --depth;
        if (c == ',' && depth == 0) break;
    }
    const std::string_view name = names.substr(0, end);
    names.remove_prefix(end < names.size() ? end + 1 : end);
    while (!names.empty() && names.front() == ' ') names.remove_prefix(1);
    return name;
}

template <typename T>
using Pointee = std::remove_cv_t<std::remove_pointer_t<std::decay_t<T>>>;

// A value that prints as itself. Other pointers, and what converts to one or to bool, would print an address or
// "true", and a type without a printer its bytes: none of these names a row.
template <typename T>
concept Printable = std::is_arithmetic_v<T> || std::is_same_v < Pointee<T>,
char > || std::is_same_v<Pointee<T>, wchar_t> || std::ranges::range<T> || requires { std::tuple_size<T>::value; }
|| (requires(std::ostream & out, const T& value) { out << value; } && !std::is_convertible_v<T, const void*> &&
    !std::is_convertible_v<T, bool>);

template <typename T>
std::string Print(const T& value) {
    if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T> && std::is_unsigned_v<T> && !std::is_same_v<T, bool>) {
        // Models, register words and masks are written in hex.
        std::ostringstream text;
        text << static_cast<unsigned long long>(value);
        if (value > 0xFFFF)
            text << " (0x" << std::hex << std::uppercase << static_cast<unsigned long long>(value) << ")";
        return text.str();
    } else {
        static_assert(Printable<T>, "name the row by values that print, or by its place with ROW_TRACE_AT");
        return testing::PrintToString(value);
    }
}

inline std::string Place(std::string_view table, std::ptrdiff_t index) {
    return std::string(table) + "[" + std::to_string(index) + "]";
}

template <typename... Values>
std::string Describe(std::string_view names, const Values&... values) {
    std::string text;
    ((text += (text.empty() ? "" : ", ") + std::string(TakeName(names)) + " = " + Print(values)), ...);
    return text;
}

}  // namespace row_trace
