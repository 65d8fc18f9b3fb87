// The fields of the audio mixer's registers.
#pragma once

#include "regdb/register_blocks.h"
#include "regdb/register_field.h"

// clang-format off

// The audio system of each input. The card writes three bits of each; the register has four.
inline constexpr ShownField kAudioMixerMainSource      = {RegisterBits(kRegAudioMixerInputSelects, 0, 3), "Main Input Source: "};
inline constexpr ShownField kAudioMixerAux1Source      = {RegisterBits(kRegAudioMixerInputSelects, 4, 7), "Aux Input 1 Source: "};
inline constexpr ShownField kAudioMixerAux2Source      = {RegisterBits(kRegAudioMixerInputSelects, 8, 11), "Aux Input 2 Source: "};
inline constexpr RegisterField kAudioMixerMainSystem   = RegisterBits(kRegAudioMixerInputSelects, 0, 2);
inline constexpr RegisterField kAudioMixerAux1System   = RegisterBits(kRegAudioMixerInputSelects, 4, 6);
inline constexpr RegisterField kAudioMixerAux2System   = RegisterBits(kRegAudioMixerInputSelects, 8, 10);

inline constexpr ShownField kAudioMixerMainPair        = {RegisterBits(kRegAudioMixerChannelSelect, 0, 2), "Main Input Source Channel Pair: "};
// The meters average over 2 to the power of this many samples.
inline constexpr ShownField kAudioMixerLevelSamplesLog2 = {RegisterBits(kRegAudioMixerChannelSelect, 8, 15), "Level Measurement Sample Count: "};

// A bit for each muted channel.
inline constexpr RegisterField kAudioMixerOutputMutes  = RegisterBits(kRegAudioMixerMutes, 0, 15);
inline constexpr RegisterField kAudioMixerMainMutes    = RegisterBits(kRegAudioMixerMutes, 16, 17);
inline constexpr RegisterField kAudioMixerAux1Mutes    = RegisterBits(kRegAudioMixerMutes, 18, 19);
inline constexpr RegisterField kAudioMixerAux2Mutes    = RegisterBits(kRegAudioMixerMutes, 20, 21);

// Each level register holds a pair's two meters.
inline constexpr RegisterField kAudioMixerLeftLevel    = RegisterBits(kRegAudioMixerAux1InputLevels, 0, 15);
inline constexpr RegisterField kAudioMixerRightLevel   = RegisterBits(kRegAudioMixerAux1InputLevels, 16, 31);

// clang-format on
