// What more than one family of card operations needs to address the audio systems' registers.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/codes/audio_codes.h"
#include "regdb/register_families.h"

template <typename T>
using PerAudioSystem = std::array<T, kAudioSystemCount>;

// An audio mixer brings two systems of its own, numbered after the model's. How many of them an operation accepts:
inline constexpr uint32_t kFirstMixerSystem = 1;
inline constexpr uint32_t kBothMixerSystems = 2;
