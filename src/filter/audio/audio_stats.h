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

    // The sample frames that passed between two stream times. The period is that of a line fitted to all the times
    // against the frames before each, so that times that jitter, as a live source's stamps may, average out.
    struct Pace {
        int64_t firstTime = kNoTime;
        int64_t lastTime = kNoTime;
        int64_t frames = 0;
        uint32_t lastCount = 0;

        void Add(int64_t time, uint32_t count);
        double Duration() const { return static_cast<double>(lastTime - firstTime); }
        // In time units per frame; 0 before two times.
        double Period() const;
        // Where the next time should fall, were the frames to follow each other without a jump.
        int64_t NextTime() const;

    private:
        // A weight of -1 takes a point out again.
        void AddPoint(double weight, double x, double y);

        // Of the times from the first, and of the frames before them.
        double lastPointFrames = 0;
        double points = 0;
        double sumFrames = 0;
        double sumTimes = 0;
        double sumFramesSquared = 0;
        double sumProducts = 0;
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
