// Where the audio and ancillary data that go with a queued frame are kept until it is played.
#pragma once

#include <cstdint>

#include "sim/driver/channels.h"
#include "sim/driver/stream_engine.h"

namespace sim {

struct CompanionLayout {
    static constexpr uint32_t kAudioBytes = 0x60000;
    static constexpr uint32_t kAncBytes = 0x10000;
    static constexpr uint64_t kPlaceBytes = kAudioBytes + 2 * kAncBytes;
    static constexpr uint64_t kTotalBytes = kPlaceBytes * StreamEngine::kMaxQueued * kChannelCount;

    constexpr CompanionLayout(uint32_t channel, uint32_t place)
        : audio((channel * StreamEngine::kMaxQueued + place) * kPlaceBytes),
          anc1(audio + kAudioBytes),
          anc2(anc1 + kAncBytes) {}

    uint64_t audio;
    uint64_t anc1;
    uint64_t anc2;
};

}  // namespace sim
