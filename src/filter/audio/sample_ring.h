// A ring of interleaved PCM frames, stored as they were received.
#pragma once

#include <cstddef>
#include <cstdint>

#include "filter/audio/aligned_buffer.h"
#include "filter/audio/audio_format.h"

class SampleRing {
public:
    // Empties the ring. False, leaving it without memory, when there is too little.
    bool Allocate(const AudioFormat& newFormat, uint64_t frames);

    bool IsAllocated() const { return capacity != 0; }
    uint32_t Fill() const { return fill; }
    uint32_t Room() const { return capacity - fill; }

    // The caller keeps within Room() when writing and within Fill() when reading or discarding.
    void Write(const uint8_t* data, uint32_t frames);
    void Discard(uint32_t frames);
    void Clear() { readPos = fill = 0; }

    // Copies one channel, from `offset` frames past the oldest, to every `stride`th word of the output. Each sample
    // lands in the top bits of its word.
    void ReadChannel(uint32_t channel, uint32_t offset, uint32_t frames, uint32_t* out, size_t stride) const;

private:
    uint8_t* FrameAt(uint32_t position) const { return buffer.Data() + position * format.FrameBytes(); }

    AudioFormat format;
    AlignedBuffer buffer;
    uint32_t capacity = 0;
    uint32_t readPos = 0;
    uint32_t fill = 0;
};
