// What can be seen of a channel's streaming engine: its status, and the frames that it puts out.
#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <vector>

namespace sim {

// Time in units of 100 ns.
using Duration = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

enum StreamState : uint32_t { kIdle = 0, kInitialised = 1, kStarting = 2, kPaused = 3, kRunning = 5 };

struct StreamStatus {
    StreamState state = kIdle;
    uint32_t startFrame = 0;
    uint32_t endFrame = 0;
    uint32_t audioSystem = 8;  // 8 is none.
    uint32_t level = 0;        // Frames queued; the one on air is no longer among them.
    uint32_t transfers = 0;    // This and the next two count from the initialisation.
    uint32_t processed = 0;
    uint32_t dropped = 0;
};

// What a running or paused channel put out on one vertical.
struct OutputFrame {
    enum class Kind {
        kFresh,    // The next frame of the queue.
        kDropped,  // The queue was empty: the last picture again, with no audio or ancillary data.
        kPaused,   // The picture that the output frame register names, with no audio or ancillary data.
    };

    Kind kind = Kind::kFresh;
    uint32_t channel = 0;
    uint32_t frame = 0;  // The frame buffer on air.
    Duration time{};     // Board::Now() at the vertical.
    uint32_t pictureBytes = 0;
    uint64_t digest = 0;           // Digest() of the picture.
    std::vector<uint8_t> picture;  // Its first bytes; see Board::KeepPictures.
    std::vector<int32_t> audio;    // Interleaved samples; empty unless the stream was initialised with audio.
    std::vector<uint8_t> anc1;     // Both fields are empty unless it was initialised with ancillary data.
    std::vector<uint8_t> anc2;
};

uint64_t Digest(std::span<const uint8_t> picture);

}  // namespace sim
