// What the soak's three parts share: how far to go, and the way to report.
#pragma once

#include <cstdint>
#include <iostream>
#include <string_view>

#include "foundation/system/text.h"

constexpr uint32_t kSampleCounterRegister = 28;

struct SoakOptions {
    bool brief = false;
    bool loaded = false;  // as many busy threads as the host has cores spin beside it
    uint32_t seed = 1;
};

const SoakOptions& Options();

// Called as work gets done. When a long time passes without it, the program names the last activity and fails.
void ReportProgress(const char* activity);

template <class... Parts>
void PrintFigure(std::string_view name, const Parts&... value) {
    std::cout << "    " << PadRight(std::string(name), 46) << Concat(value...) << std::endl;
}
