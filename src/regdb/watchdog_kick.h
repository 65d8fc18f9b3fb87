// The words that kick the watchdog of the SDI bypass relays.
#pragma once

#include <cstdint>

// Placeholders: real firmware accepts only its own two words, which belong here.
inline constexpr uint32_t kWatchdogKick1Word = 0x4B49434B;  // for kRegSDIWatchdogKick1, written second
inline constexpr uint32_t kWatchdogKick2Word = 0x57444F47;  // for kRegSDIWatchdogKick2, written first
