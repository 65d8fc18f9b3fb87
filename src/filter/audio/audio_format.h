// The PCM formats that the audio pins take.
#pragma once

#include <cstdint>
#include <optional>

#include "filter/com/interfaces.h"

struct AudioFormat {
    uint32_t sampleRate = 0;
    uint32_t channels = 0;
    uint32_t bytesPerSample = 0;  // Of the container, in whose top bits the valid ones lie.
    uint32_t validBits = 0;

    // Nothing for a type other than 48 kHz PCM of 16 to 32 bits.
    static std::optional<AudioFormat> FromMediaType(const AM_MEDIA_TYPE* type);

    bool IsValid() const { return sampleRate != 0 && channels != 0 && bytesPerSample != 0 && validBits >= 8; }
    uint32_t FrameBytes() const { return bytesPerSample * channels; }
};
