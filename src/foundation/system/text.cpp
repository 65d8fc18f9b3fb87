/*
 * Implements the number formatters, which return new strings, the in-place edits, which return the
 * caller's own string, and a bounded copy for fixed-size fields.
 */
#include "foundation/system/text.h"

#include <algorithm>
#include <cstring>
#include <iomanip>

std::string FormatHex(uint64_t value, size_t minDigits, bool upperCase) {
    const std::string_view digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    // Collects digits from the lowest up, then reverses them: 0xAB with four digits gives "BA00",
    // then "00AB". Testing at the end gives value 0 its one digit.
    do {
        text += digits[value & 0xF];
        value >>= 4;
    } while (value != 0 || text.size() < minDigits);
    std::ranges::reverse(text);
    return text;
}

std::string PadLeft(std::string text, size_t width, char fill) {
    if (text.size() < width) text.insert(0, width - text.size(), fill);
    return text;
}

std::string PadRight(std::string text, size_t width, char fill) {
    if (text.size() < width) text.resize(width, fill);
    return text;
}

std::string Fixed(double value, int decimals, size_t width) {
    return PadLeft(Concat(std::fixed, std::setprecision(decimals), value), width);
}

std::string& QORLowerInPlace(std::string& text) {
    for (char& character : text) {
        if (character >= 'A' && character <= 'Z') character = static_cast<char>(character - 'A' + 'a');
    }
    return text;
}

std::string& QORReplaceEvery(std::string& text, std::string_view search, std::string_view replacement) {
    if (search.empty()) return text;
    // Resuming behind the inserted text keeps the loop finite: replacing "a" with "aa" in "ba"
    // searches next from 3 and ends with "baa".
    for (size_t at = text.find(search); at != std::string::npos; at = text.find(search, at + replacement.size())) {
        text.replace(at, search.size(), replacement);
    }
    return text;
}

char* QORCopyBounded(char* destination, const char* source, size_t count, size_t destinationSize) {
    // A larger size is a negative number that a caller has converted.
    constexpr size_t kLargestSize = size_t{1} << 31;
    // A size of -1 converted to size_t exceeds the limit and is refused here.
    if (!destination || destinationSize == 0 || destinationSize > kLargestSize) return destination;

    const size_t length = std::min(count, destinationSize - 1);
    std::strncpy(destination, source ? source : "", length);
    // strncpy adds no NUL when the source fills the length: 600 characters into 512 bytes copy
    // 511, and this ends them at index 511.
    destination[length] = '\0';
    return destination;
}

std::ostream& WriteCommaSeparated(std::ostream& stream, std::span<const std::string> items) {
    // Empty for the first item, so no comma leads the list.
    std::string_view separator;
    for (const std::string& item : items) {
        stream << separator << item;
        separator = ", ";
    }
    return stream;
}
