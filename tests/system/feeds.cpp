/*
 * Feeds a pin with numbered pictures, sound and caption pairs, and decodes those numbers again
 * from the frames that the simulated card put out. Each feed keeps its position and its next time
 * stamp in its own fields, so repeated calls continue one stream. The TopUp methods take buffers
 * without waiting and return when none is free. The writing and reading halves have to change
 * together: PaintPicture with PictureNumber, NextPacket with SampleNumbers, and CaptionPair with
 * CaptionOf.
 */
#include "tests/system/feeds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "foundation/system/bits.h"
#include "tests/filter/support/samples.h"

namespace {

// Does not wait: the result is empty when the pin has no allocator or no buffer is free at once.
ComPtr<IMediaSample> FreeBuffer(FakeOutputPin& pin) {
    ComPtr<IMediaSample> sample;
    if (pin.allocator) pin.allocator->GetBuffer(sample.Put(), nullptr, nullptr, AM_GBF_NOWAIT);
    return sample;
}

struct Packet {
    std::vector<uint8_t> bytes;
    REFERENCE_TIME start = 0;
    REFERENCE_TIME stop = 0;
};

// A sound that ends within a packet ends with a shorter one.
Packet NextPacket(AudioFeed& feed) {
    constexpr int64_t kSamplesPerSecond = 48'000;
    const int left = feed.end - feed.samplesSent;
    // Once `end` is reached, a further packet has the full size again.
    const int samples = left > 0 ? std::min(left, feed.packetSamples) : feed.packetSamples;
    // Rounded to the nearest 100 ns: 1920 samples give 400000, and 1601 give 333542 rather than
    // 333541. The product needs 64 bits, as 1920 * 10,000,000 is already too large for 32.
    const REFERENCE_TIME duration = (samples * int64_t{10'000'000} + kSamplesPerSecond / 2) / kSamplesPerSecond;
    Packet packet{std::vector<uint8_t>(4 * samples), feed.nextTime, feed.nextTime + duration};
    for (size_t at = 0; at < packet.bytes.size(); at += 4) {
        StoreLittleEndian<uint32_t>(&packet.bytes[at], ++feed.samplesSent);
    }
    feed.nextTime = packet.stop;
    return packet;
}

// The low bytes of the ten-bit words of the first packet in an RFC 8331 payload.
std::vector<uint8_t> FirstPacketOfRtp(std::span<const uint8_t> rtp) {
    constexpr size_t kFirstWordAt = 24;
    std::vector<uint8_t> bytes;
    // Ten-bit words start at bit offsets 0, 2, 4 and 6 of a byte in turn, so two bytes always hold
    // a whole word. Shifting by 6, 4, 2 or 0 brings its low eight bits to the bottom, and the cast
    // drops the rest. The condition keeps the two-byte load inside the payload; with 25 bytes or
    // fewer the result is empty.
    for (size_t bit = 8 * kFirstWordAt; bit / 8 + 1 < rtp.size(); bit += 10) {
        bytes.push_back(static_cast<uint8_t>(LoadBigEndian<uint16_t>(&rtp[bit / 8]) >> (6 - bit % 8)));
    }
    return bytes;
}

}  // namespace

void VideoFeed::TopUp() {
    while (next < end && DeliverNext()) {
        if (next == end && !endHeld) pin.peer->EndOfStream();
    }
}

// Takes the buffer before it touches `next`, so a call that finds none free can be repeated
// without losing a picture. A failed Receive also returns false, but by then the feed has moved
// on.
bool VideoFeed::DeliverNext() {
    const ComPtr<IMediaSample> sample = FreeBuffer(pin);
    BYTE* data = nullptr;
    if (!sample || sample->GetPointer(&data) != S_OK) return false;
    if (script.empty()) {
        FillSample(*sample, {}, nextTime, nextTime + frameDuration);
        PaintPicture(next++, {data, pictureBytes});
        nextTime += frameDuration;
    } else {
        // `at` throws when `end` was set beyond the script.
        const ScriptedPicture& sent = script.at(next++);
        const std::optional<REFERENCE_TIME> stop =
            sent.start ? std::optional<REFERENCE_TIME>(*sent.start + sent.duration) : std::nullopt;
        FillSample(*sample, {}, sent.start, stop);
        PaintPicture(sent.number, {data, pictureBytes});
        if (sent.type) {
            EXPECT_EQ(sample->SetMediaType(sent.type->Get()), S_OK);
        }
    }
    // The sample claims its whole buffer, even where only the first `pictureBytes` were painted.
    sample->SetActualDataLength(sample->GetSize());

    const HRESULT result = pin.transport->Receive(sample.Get());
    EXPECT_EQ(result, S_OK);
    return result == S_OK;
}

// Pays no heed to `end` beyond the cut in NextPacket, and sends no end of stream.
void AudioFeed::Deliver(int packets) {
    for (int count = 0; count < packets; ++count) {
        const Packet packet = NextPacket(*this);
        ASSERT_EQ(pin.Deliver(packet.bytes, packet.start, packet.stop), S_OK);
    }
}

void AudioFeed::TopUp() {
    while (samplesSent < end && DeliverNext()) {
        if (samplesSent >= end && !endHeld) pin.peer->EndOfStream();
    }
}

bool AudioFeed::DeliverNext() {
    const ComPtr<IMediaSample> sample = FreeBuffer(pin);
    if (!sample) return false;
    // Only with a buffer in hand, because NextPacket advances the count and the time: a packet
    // built and then dropped would leave a gap in the sound.
    const Packet packet = NextPacket(*this);
    FillSample(*sample, packet.bytes, packet.start, packet.stop);

    const HRESULT result = pin.transport->Receive(sample.Get());
    EXPECT_EQ(result, S_OK);
    return result == S_OK;
}

void CaptionFeed::TopUp() {
    while (next < end) {
        const ComPtr<IMediaSample> sample = FreeBuffer(pin);
        if (!sample) return;
        std::array<uint8_t, 2> pair;
        StoreLittleEndian<uint16_t>(pair.data(), CaptionPair(next));
        FillSample(*sample, pair, nextTime, nextTime + pairDuration);
        ASSERT_EQ(pin.transport->Receive(sample.Get()), S_OK);
        nextTime += pairDuration;
        if (++next == end && !endHeld) pin.peer->EndOfStream();
    }
}

void PaintPicture(int number, std::span<uint8_t> picture) {
    auto word = static_cast<uint32_t>(number);
    // The first word is the number itself and each later one follows from the word before, so the
    // same number and size always give the same bytes. One to three bytes left over at the end
    // stay as they were.
    for (size_t at = 0; at + sizeof word <= picture.size(); at += sizeof word) {
        std::memcpy(picture.data() + at, &word, sizeof word);
        word = word * 1664525 + 1013904223;
    }
}

int PictureNumber(const sim::OutputFrame& frame) {
    return frame.picture.size() < 4 ? -1 : static_cast<int>(LoadLittleEndian<uint32_t>(frame.picture.data()));
}

std::vector<int> PictureNumbers(const std::vector<sim::OutputFrame>& frames) {
    std::vector<int> numbers;
    for (const sim::OutputFrame& frame : frames) numbers.push_back(PictureNumber(frame));
    return numbers;
}

std::vector<int> AudioChannel(const std::vector<sim::OutputFrame>& frames, size_t channel) {
    std::vector<int> values;
    for (const sim::OutputFrame& frame : frames) {
        // The channels are interleaved, sixteen to a sample, with the 16-bit value in the upper
        // half of each entry.
        for (size_t i = channel; i < frame.audio.size(); i += 16) values.push_back(frame.audio[i] >> 16);
    }
    return values;
}

std::vector<int> SampleNumbers(const sim::OutputFrame& frame, size_t boardChannels) {
    std::vector<int> numbers;
    numbers.reserve(frame.audio.size() / boardChannels);
    for (size_t i = 0; i + 1 < frame.audio.size(); i += boardChannels) {
        // The right channel's value already sits 16 bits up, where the high half of the count
        // belongs. Count 65538 arrives as 0x00020000 and 0x00010000, which gives 2 | 65536.
        numbers.push_back((frame.audio[i] >> 16 & 0xFFFF) | frame.audio[i + 1]);
    }
    return numbers;
}

std::optional<double> SoundLeadMs(const sim::OutputFrame& frame, double frameMs) {
    constexpr double kSamplesPerMs = 48;
    const std::vector<int> numbers = SampleNumbers(frame);
    if (numbers.empty() || numbers[0] == 0) return std::nullopt;
    // At 40 ms a frame, picture 3 stands for 120 ms; sample 5809 stands for 5808 / 48 = 121 ms, a
    // lead of 1 ms.
    return (numbers[0] - 1) / kSamplesPerMs - PictureNumber(frame) * frameMs;
}

uint16_t CaptionPair(int number) {
    constexpr int kPrintable = 95;
    // Both bytes stay within 0x20 to 0x7E, so they survive the parity mask in CaptionOf. Number 96
    // gives 0x2121, and the pairs repeat after 95 * 95 = 9025.
    return static_cast<uint16_t>((' ' + number / kPrintable % kPrintable) << 8 | (' ' + number % kPrintable));
}

std::optional<uint16_t> CaptionOf(const sim::OutputFrame& frame) {
    constexpr uint8_t kRtpVersion2 = 0x80;
    constexpr uint8_t kValidField1Pair = 0xFC;
    constexpr ptrdiff_t kFirstTripletAt = 9;
    constexpr std::array<uint8_t, 2> kCdpIdentifier{0x96, 0x69};

    const bool rtp = !frame.anc1.empty() && frame.anc1[0] == kRtpVersion2;
    const std::vector<uint8_t> bytes = rtp ? FirstPacketOfRtp(frame.anc1) : frame.anc1;
    if (bytes.empty() || bytes[0] == 0) return {};
    const auto cdp = std::ranges::search(bytes, kCdpIdentifier).begin();
    // Without an identifier the search returns the end and the distance is 0, so the length test
    // also covers that case. It has to come before the indexing.
    if (bytes.end() - cdp < kFirstTripletAt + 3 || cdp[kFirstTripletAt] != kValidField1Pair) return {};
    return LoadLittleEndian<uint16_t>(&cdp[kFirstTripletAt + 1]) & 0x7F7F;
}
