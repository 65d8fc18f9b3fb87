// Hardware (MAC) addresses as the embedded controller writes them: six two-digit hexadecimal bytes joined by colons,
// in either case, first byte first.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

using MacAddress = std::array<uint8_t, 6>;

// Nothing for any other text, so that no byte of an address is ever guessed.
std::optional<MacAddress> MacFromText(std::string_view text);
