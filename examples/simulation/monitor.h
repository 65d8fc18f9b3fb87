// Stands at the simulated card's first SDI output, where a monitor and a recorder would.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "sim/board.h"
#include "simulation/caption_decoder.h"

class Monitor {
public:
    explicit Monitor(sim::Board watched);
    Monitor(const Monitor&) = delete;
    Monitor& operator=(const Monitor&) = delete;
    ~Monitor();

    // Both as the card's registers have them.
    std::string Format() const;
    std::string Route() const;

    // Writes the last picture, the first two audio channels and the captions, and returns the files' names. Call it
    // before the renderer is released. Throws if no frame has been played or a file cannot be written.
    std::vector<std::string> Save(const std::filesystem::path& folder) const;

private:
    void Record(const sim::OutputFrame& frame);

    sim::Board board;
    mutable std::mutex lock;  // Guards what follows: frames arrive on the simulator's thread.
    uint32_t lastFrameBuffer = 0;
    uint32_t pictureBytes = 0;
    std::vector<int16_t> stereo;
    CaptionDecoder captions;
};
