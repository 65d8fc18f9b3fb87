// Text building that does not depend on the host's locale, and a few string operations.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

// A string stream in the classic locale: the host process may have changed the global one.
class TextStream : public std::ostringstream {
public:
    TextStream() { imbue(std::locale::classic()); }
};

// The parts streamed one after another: Concat("line ", 21).
template <typename... Parts>
std::string Concat(const Parts&... parts) {
    TextStream stream;
    (stream << ... << parts);
    return std::move(stream).str();
}

// The number formatters return strings, so they neither heed nor change a stream's flags, and bytes print as numbers.
template <typename T>
concept IntegerOrEnum = std::is_integral_v<T> || std::is_enum_v<T>;

std::string FormatHex(uint64_t value, size_t minDigits, bool upperCase);
std::string PadLeft(std::string text, size_t width, char fill = ' ');
std::string PadRight(std::string text, size_t width, char fill = ' ');

// Upper-case digits, zero-filled: Hex(0xAB, 4) is "00AB". A negative value shows the bits of its own type.
template <IntegerOrEnum T>
std::string Hex(T value, size_t minDigits = 0) {
    return FormatHex(static_cast<std::make_unsigned_t<T>>(value), minDigits, true);
}

template <IntegerOrEnum T>
std::string HexLower(T value, size_t minDigits = 0) {
    return FormatHex(static_cast<std::make_unsigned_t<T>>(value), minDigits, false);
}

// Hex0x(0xAB, 4) is "0x00AB".
template <IntegerOrEnum T>
std::string Hex0x(T value, size_t minDigits = 0) {
    return Hex(value, minDigits).insert(0, "0x");
}

// Dec(7, 2) is "07" and Dec(7, 2, ' ') is " 7". Like a stream, it puts the fill in front of a minus sign.
template <IntegerOrEnum T>
std::string Dec(T value, size_t width = 0, char fill = '0') {
    return PadLeft(std::to_string(+value), width, fill);
}

// Fixed(0.5, 3) is "0.500"; blanks fill the width.
std::string Fixed(double value, int decimals, size_t width = 0);

// Blank, tab, line feed and carriage return.
inline constexpr std::string_view QORWhitespace = " \t\n\r";

// Changes only the letters A to Z.
std::string& QORLowerInPlace(std::string& text);

// Inserted text is not searched again. An empty search text changes nothing.
std::string& QORReplaceEvery(std::string& text, std::string_view search, std::string_view replacement);

// Fills the smaller of `count` and `destinationSize` - 1 bytes with the source, then with NULs, and ends them with a
// NUL. Writes nothing when the destination is null or its size is 0 or above 2^31.
char* QORCopyBounded(char* destination, const char* source, size_t count, size_t destinationSize);

// Writes the items with ", " between neighbours.
std::ostream& WriteCommaSeparated(std::ostream& stream, std::span<const std::string> items);
