// The choices and small sets that the card's audio operations take and give.
#pragma once

#include <bitset>
#include <cstdint>
#include <set>

#include "foundation/codes/audio_codes.h"

using ZYL4AudioPairSet = std::set<ZYL4AudioPairCode>;

// An audio system carries at most 16 channels.
inline constexpr uint32_t kPairsPerAudioSystem = 8;
inline constexpr uint32_t kQuadsPerAudioSystem = 4;

inline constexpr uint32_t kAudioBuffer1MB = 0;
inline constexpr uint32_t kAudioBuffer4MB = 1;

inline constexpr uint32_t kAudioLoopbackOff = 0;
inline constexpr uint32_t kAudioLoopbackOn = 1;
inline constexpr uint32_t kAudioLoopbackUnknown = 2;

// What clocks embedded input audio.
inline constexpr uint32_t kAudioClockReference = 0;
inline constexpr uint32_t kAudioClockVideoInput = 1;

// Where an audio system's input comes from. The firmware has two sources that the card layer only knows by number.
enum ZYL4AudioSourceCode : uint32_t {
    ZYL4_AUDIOSOURCE_EMBEDDED = 0,
    ZYL4_AUDIOSOURCE_AES = 1,
    ZYL4_AUDIOSOURCE_OTHER1 = 2,
    ZYL4_AUDIOSOURCE_HDMI = 3,
    ZYL4_AUDIOSOURCE_OTHER2 = 4,
    ZYL4_AUDIOSOURCE_INVALID = 5,
};

// An embedded input is the number of a video input, 0 to 7, or this.
inline constexpr uint32_t kNoEmbeddedAudioInput = 8;

inline constexpr uint32_t kHdmiAudio2Channels = 0;
inline constexpr uint32_t kHdmiAudio8Channels = 1;
inline constexpr uint32_t kHdmiAudioChannelsUnknown = 2;

// Which eight channels of an audio system feed the HDMI output.
inline constexpr uint32_t kHdmiFeedChannels1To8 = 0;
inline constexpr uint32_t kHdmiFeedChannels9To16 = 1;

enum ZYL4AudioMixerInputCode : uint32_t {
    ZYL4_AUDIOMIXERINPUT_MAIN = 0,
    ZYL4_AUDIOMIXERINPUT_AUX1 = 1,
    ZYL4_AUDIOMIXERINPUT_AUX2 = 2,
    ZYL4_AUDIOMIXERINPUT_INVALID = 3,
};

// One bit per channel, the first in bit 0. A set bit mutes.
using AudioMixerInputMutes = std::bitset<2>;
using AudioMixerOutputMutes = std::bitset<16>;
