// Numbered pictures, sound and captions for a FakeOutputPin, and the way to read them back off the simulated card.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "sim/stream.h"
#include "tests/filter/support/fake_source.h"

// One sample of a stream that a test writes picture by picture.
struct ScriptedPicture {
    int number = 0;
    std::optional<REFERENCE_TIME> start;  // none: the sample has no time
    REFERENCE_TIME duration = 0;
    const TestMediaType* type = nullptr;  // attached to the sample, as a source changes its format in mid-stream
};

// A picture's first four bytes are its number.
struct VideoFeed {
    // Delivers until the allocator has no buffer free or the last picture has gone, and then ends the stream.
    void TopUp();
    // False when the allocator has no buffer free.
    bool DeliverNext();

    FakeOutputPin& pin;
    REFERENCE_TIME frameDuration = 400000;
    int next = 0;
    int end = INT32_MAX;
    bool endHeld = false;  // the last picture goes without an end of stream, which the test sends
    REFERENCE_TIME nextTime = 0;
    size_t pictureBytes = 4;  // how much of each buffer is painted
    // When given, what goes instead of evenly timed pictures: `next` counts the samples sent, and `end` is set to
    // their number.
    std::vector<ScriptedPicture> script{};
};

// 16-bit stereo in packets of 40 ms unless told otherwise, the last of them cut short where `end` falls. The samples
// count from 1: the left channel holds the low half of the count, the right channel the high half.
struct AudioFeed {
    static constexpr int kPacketSamples = 1920;
    static constexpr REFERENCE_TIME kPacketDuration = 400000;

    // Waits for buffers.
    void Deliver(int packets);
    void TopUp();
    bool DeliverNext();

    FakeOutputPin& pin;
    int packetSamples = kPacketSamples;
    int samplesSent = 0;
    int end = INT32_MAX;
    bool endHeld = false;
    REFERENCE_TIME nextTime = 0;
};

// The pairs of CaptionPair, one after the other.
struct CaptionFeed {
    void TopUp();

    FakeOutputPin& pin;
    REFERENCE_TIME pairDuration = 400000;
    int next = 0;
    int end = INT32_MAX;
    bool endHeld = false;
    REFERENCE_TIME nextTime = 0;
};

// Noise that differs from picture to picture, behind the number.
void PaintPicture(int number, std::span<uint8_t> picture);
int PictureNumber(const sim::OutputFrame& frame);
std::vector<int> PictureNumbers(const std::vector<sim::OutputFrame>& frames);

// One of the sixteen board channels, as 16-bit values.
std::vector<int> AudioChannel(const std::vector<sim::OutputFrame>& frames, size_t channel);
// The counts that the first two board channels carry; 0 is silence.
std::vector<int> SampleNumbers(const sim::OutputFrame& frame, size_t boardChannels = 16);

// How far the frame's first sample is ahead of its picture, in ms, when picture n stands for n frames of `frameMs` and
// sample n for n - 1 of 48 kHz. A frame that begins in silence has no lead.
std::optional<double> SoundLeadMs(const sim::OutputFrame& frame, double frameMs);

// Two printable characters, the first in the low byte.
uint16_t CaptionPair(int number);
// Field 1's pair in the frame's CEA-708 packet, without parity. The packet is in the inserter's form or in RTP.
std::optional<uint16_t> CaptionOf(const sim::OutputFrame& frame);
