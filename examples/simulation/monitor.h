// Stands at the simulated card's first SDI output, where a monitor and a recorder would.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "sim/board.h"
#include "simulation/caption_decoder.h"

// What the output showed on its verticals. As on a monitor, a picture that a clip holds twice in a row looks repeated.
struct FrameCounts {
    uint32_t pictures = 0;  // frames that showed a picture other than the one before
    uint32_t repeats = 0;   // frames that showed the picture before again
    uint32_t dropped = 0;   // verticals on which the card had no frame to show
};

class Monitor {
public:
    explicit Monitor(sim::Board watched);
    Monitor(const Monitor&) = delete;
    Monitor& operator=(const Monitor&) = delete;
    ~Monitor();

    // Both as the card's registers have them.
    std::string Format() const;
    std::string Route() const;
    FrameCounts Frames() const;

    // Writes the last picture, the first two audio channels and the captions, and returns the files' names. Call it
    // before the renderer is released. Throws if no frame has been played or a file cannot be written.
    std::vector<std::string> Save(const std::filesystem::path& folder) const;

private:
    void Record(const sim::OutputFrame& frame);

    sim::Board board;
    mutable std::mutex lock;  // Guards what follows: frames arrive on the simulator's thread.
    uint32_t lastFrameBuffer = 0;
    uint32_t pictureBytes = 0;
    uint64_t lastDigest = 0;
    FrameCounts counts;
    std::vector<int16_t> stereo;
    CaptionDecoder captions;
};
