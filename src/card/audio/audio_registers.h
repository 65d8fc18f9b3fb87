// The audio systems' registers that more than one family of card operations uses.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/codes/audio_codes.h"
#include "regdb/register_numbers.h"

template <typename T>
using PerAudioSystem = std::array<T, kAudioSystemCount>;

inline constexpr PerAudioSystem<uint32_t> kAudioControlRegisters{
    kRegAud1Control, kRegAud2Control, kRegAud3Control, kRegAud4Control,
    kRegAud5Control, kRegAud6Control, kRegAud7Control, kRegAud8Control,
};

inline constexpr PerAudioSystem<uint32_t> kAudioSourceRegisters{
    kRegAud1SourceSelect, kRegAud2SourceSelect, kRegAud3SourceSelect, kRegAud4SourceSelect,
    kRegAud5SourceSelect, kRegAud6SourceSelect, kRegAud7SourceSelect, kRegAud8SourceSelect,
};

// An audio mixer brings two systems of its own, numbered after the model's. How many of them an operation accepts:
inline constexpr uint32_t kFirstMixerSystem = 1;
inline constexpr uint32_t kBothMixerSystems = 2;
