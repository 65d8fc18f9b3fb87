// How the ST 2110 streams and the network links of an IP card are numbered.
#pragma once

#include <array>
#include <cstdint>

// The two SFP ports.
constexpr uint32_t kIpLinkCount = 2;

template <typename T>
using PerLink = std::array<T, kIpLinkCount>;

// Each of four channels has a video, an audio and an ancillary stream: add the channel to the first of its kind.
constexpr uint32_t kIpChannelCount = 4;
constexpr uint32_t kFirstVideoStream = 0;
constexpr uint32_t kFirstAudioStream = 4;
constexpr uint32_t kFirstAncStream = 8;
constexpr uint32_t kIpStreamCount = 12;

// The four video streams as one 4K picture. It has an SDP document and no hardware.
constexpr uint32_t k4kGroupStream = 12;

enum class StreamKind { kVideo, kAudio, kAnc, k4kGroup, kInvalid };

constexpr StreamKind StreamKindOf(uint32_t stream) {
    if (stream < kFirstAudioStream) return StreamKind::kVideo;
    if (stream < kFirstAncStream) return StreamKind::kAudio;
    if (stream < kIpStreamCount) return StreamKind::kAnc;
    return stream == k4kGroupStream ? StreamKind::k4kGroup : StreamKind::kInvalid;
}

constexpr uint32_t ChannelOfStream(uint32_t stream) { return stream % kIpChannelCount; }

// Video has banked blocks of its own; audio and ancillary streams share theirs.
constexpr uint32_t BankIndexOfStream(uint32_t stream) {
    if (stream >= kIpStreamCount) return 0;
    return stream < kFirstAudioStream ? stream : stream - kFirstAudioStream;
}

constexpr uint32_t kNoVideoFormatSlot = 8;

constexpr uint32_t VideoFormatSlotOf(uint32_t stream) {
    return StreamKindOf(stream) == StreamKind::kVideo ? stream : kNoVideoFormatSlot;
}
