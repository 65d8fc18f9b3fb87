// Numbered pictures and sound for a FakeOutputPin, and the way to read them back off the simulated card.
#pragma once

#include <cstdint>
#include <vector>

#include "sim/stream.h"
#include "tests/filter/support/fake_source.h"

// A picture's first byte is its number.
struct VideoFeed {
    // Delivers until the allocator has no buffer free or the last picture has gone, and then ends the stream.
    void TopUp();

    FakeOutputPin& pin;
    REFERENCE_TIME frameDuration = 400000;
    int next = 0;
    int end = INT32_MAX;
    REFERENCE_TIME nextTime = 0;
};

// 16-bit stereo in packets of 40 ms: the left channel counts the samples from 1, the right holds the negative.
struct AudioFeed {
    static constexpr int kPacketSamples = 1920;

    void Deliver(int packets);

    FakeOutputPin& pin;
    int samplesSent = 0;
};

std::vector<int> PictureNumbers(const std::vector<sim::OutputFrame>& frames);

// One of the sixteen board channels, as 16-bit values.
std::vector<int> AudioChannel(const std::vector<sim::OutputFrame>& frames, size_t channel);
