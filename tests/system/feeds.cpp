#include "tests/system/feeds.h"

#include <gtest/gtest.h>

#include <array>

#include "tests/filter/support/samples.h"

void VideoFeed::TopUp() {
    while (next < end) {
        ComPtr<IMediaSample> sample;
        if (pin.allocator->GetBuffer(sample.Put(), nullptr, nullptr, AM_GBF_NOWAIT) != S_OK) return;
        FillSample(*sample, std::array{static_cast<uint8_t>(next)}, nextTime, nextTime + frameDuration);
        ASSERT_EQ(pin.transport->Receive(sample.Get()), S_OK);
        nextTime += frameDuration;
        if (++next == end) pin.peer->EndOfStream();
    }
}

void AudioFeed::Deliver(int packets) {
    for (int packet = 0; packet < packets; ++packet) {
        const REFERENCE_TIME start = REFERENCE_TIME{samplesSent} / kPacketSamples * 400000;
        std::vector<int16_t> samples;
        for (int i = 0; i < kPacketSamples; ++i) {
            ++samplesSent;
            samples.insert(samples.end(), {static_cast<int16_t>(samplesSent), static_cast<int16_t>(-samplesSent)});
        }
        ASSERT_EQ(pin.Deliver({reinterpret_cast<uint8_t*>(samples.data()), 2 * samples.size()}, start, start + 400000),
                  S_OK);
    }
}

std::vector<int> PictureNumbers(const std::vector<sim::OutputFrame>& frames) {
    std::vector<int> numbers;
    for (const sim::OutputFrame& frame : frames) numbers.push_back(frame.picture.at(0));
    return numbers;
}

std::vector<int> AudioChannel(const std::vector<sim::OutputFrame>& frames, size_t channel) {
    std::vector<int> values;
    for (const sim::OutputFrame& frame : frames) {
        for (size_t i = channel; i < frame.audio.size(); i += 16) values.push_back(frame.audio[i] >> 16);
    }
    return values;
}
