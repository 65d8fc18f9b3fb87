// The names of the registers in the card's base block.
#pragma once

#include <cstdint>
#include <string_view>

// Empty from kBaseRegisterCount up.
std::string_view BaseRegisterName(uint32_t number);
