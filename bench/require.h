// A figure is only worth printing if the run behind it went as intended.
#pragma once

#include <stdexcept>

inline void Require(bool condition, const char* complaint) {
    if (!condition) throw std::runtime_error(complaint);
}
