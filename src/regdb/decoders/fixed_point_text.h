// Fixed-point fields as decimal text. S11_4 is a sign, 11 integer bits and 4 fraction bits; U has no sign. Signed
// fields are sign and magnitude, so there is a negative zero. The field starts at bit 0, and bits above it are ignored.
#pragma once

#include <cstdint>
#include <string>

std::string FixedPointText_S11_4(uint32_t field);
std::string FixedPointText_S12_12(uint32_t field);
std::string FixedPointText_S13_2(uint32_t field);
std::string FixedPointText_S2_15(uint32_t field);
std::string FixedPointText_U10_6(uint32_t field);
std::string FixedPointText_U12_4(uint32_t field);
