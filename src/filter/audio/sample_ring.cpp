/*
 * Stores interleaved frames in a circle and hands them out one channel at a time, widened to
 * 32-bit words. Write appends behind the filled part and Discard moves the read position on, while
 * ReadChannel changes neither, so every channel of a stretch can be read before it is discarded.
 * Allocate must have succeeded first, since positions are taken modulo the capacity.
 */
#include "filter/audio/sample_ring.h"

#include <algorithm>
#include <cstring>

namespace {

template <size_t kSampleBytes>
void WidenSamples(const uint8_t* in, size_t frameBytes, uint32_t count, uint32_t* out, size_t stride) {
    for (size_t i = 0; i < count; ++i) {
        uint32_t sample = 0;
        for (size_t byte = 0; byte < kSampleBytes; ++byte) sample |= uint32_t{in[i * frameBytes + byte]} << (8 * byte);
        // The 16-bit sample 0x1234 becomes 0x12340000, so the sign bit is on top whatever the
        // width.
        out[i * stride] = sample << (32 - 8 * kSampleBytes);
    }
}

}  // namespace

bool SampleRing::Allocate(const AudioFormat& newFormat, uint64_t frames) {
    Clear();
    format = newFormat;
    const uint64_t bytes = frames * format.FrameBytes();
    const bool allocated = bytes <= INT32_MAX && (bytes == buffer.Size() || buffer.Allocate(bytes, alignof(uint32_t)));
    capacity = allocated ? frames : 0;
    return allocated;
}

void SampleRing::Write(const uint8_t* data, uint32_t frames) {
    const uint32_t position = (readPos + fill) % capacity;
    // With a capacity of 100, position 90 and 30 frames, 10 go to the end and 20 to the start.
    const uint32_t untilEnd = std::min(frames, capacity - position);
    std::memcpy(FrameAt(position), data, untilEnd * format.FrameBytes());
    std::memcpy(FrameAt(0), data + untilEnd * format.FrameBytes(), (frames - untilEnd) * format.FrameBytes());
    fill += frames;
}

void SampleRing::Discard(uint32_t frames) {
    readPos = (readPos + frames) % capacity;
    fill -= frames;
}

void SampleRing::ReadChannel(uint32_t channel, uint32_t offset, uint32_t frames, uint32_t* out, size_t stride) const {
    const auto widen = format.bytesPerSample == 2   ? WidenSamples<2>
                       : format.bytesPerSample == 3 ? WidenSamples<3>
                                                    : WidenSamples<4>;
    const uint32_t channelOffset = channel * format.bytesPerSample;
    const uint32_t position = (readPos + offset) % capacity;
    const uint32_t untilEnd = std::min(frames, capacity - position);

    widen(FrameAt(position) + channelOffset, format.FrameBytes(), untilEnd, out, stride);
    if (untilEnd < frames) {
        widen(FrameAt(0) + channelOffset, format.FrameBytes(), frames - untilEnd, out + untilEnd * stride, stride);
    }
}
