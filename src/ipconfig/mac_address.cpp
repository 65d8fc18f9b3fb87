#include "ipconfig/mac_address.h"

namespace {

constexpr size_t kCharsPerByte = 3;  // two digits and a colon, which the last byte lacks
constexpr size_t kTextLength = kCharsPerByte * std::tuple_size_v<MacAddress> - 1;
constexpr char kSeparator = ':';

std::optional<uint8_t> HexDigit(char c) {
    if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<uint8_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<uint8_t>(c - 'A' + 10);
    return std::nullopt;
}

}  // namespace

std::optional<MacAddress> MacFromText(std::string_view text) {
    if (text.size() != kTextLength) return std::nullopt;
    MacAddress mac{};
    for (size_t i = 0; i < mac.size(); ++i) {
        const size_t at = i * kCharsPerByte;
        const auto high = HexDigit(text[at]);
        const auto low = HexDigit(text[at + 1]);
        if (!high || !low || (at + 2 < text.size() && text[at + 2] != kSeparator)) return std::nullopt;
        mac[i] = static_cast<uint8_t>(*high << 4 | *low);
    }
    return mac;
}
