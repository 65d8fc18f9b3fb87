// The statistics of one audio input.
#pragma once

#include <cstdint>
#include <optional>

#include "filter/com/interfaces.h"
#include "filter/format/stream_time.h"

struct CAudioStats {
    // How often something happened, and to how many sample frames in all.
    struct Tally {
        uint64_t frames = 0;
        uint64_t times = 0;

        void Add(int64_t count) {
            frames += count;
            ++times;
        }
    };

    // The sample frames that passed between two stream times.
    struct Pace {
        int64_t firstTime = kNoTime;
        int64_t lastTime = kNoTime;
        int64_t frames = 0;

        void Add(int64_t time, uint32_t count);
        double Duration() const { return static_cast<double>(lastTime - firstTime); }
    };

    struct Report {
        int value1 = 0;
        int value2 = 0;
    };

    void AddDesync(int64_t lag);

    // Starts the counting again; what describes the format and the buffers stays.
    void Reset();

    // Nothing for an unknown kind.
    std::optional<Report> Read(QORRenStat_Audio kind) const;

    uint32_t sampleRate = 0;
    uint32_t channels = 0;
    uint32_t allocFrames = 0;
    uint32_t lastInFrames = 0;
    uint32_t ringFrames = 0;
    uint32_t ringFill = 0;

    Tally received{};
    Tally removedOnInput{};
    Tally addedOnInput{};
    Tally droppedOnOutput{};
    Tally addedOnOutput{};
    Tally gathered{};
    Tally beforeFirstPacket{};
    Tally ranDry{};

    bool desyncSeen = false;
    int32_t desyncMs = 0;
    int32_t desyncMinMs = 0;
    int32_t desyncMaxMs = 0;

    Pace inPace{};
    Pace outPace{};
};
