// Learns from its first packets how an audio source delivers and stamps them.
#pragma once

#include <cstdint>

#include "filter/format/stream_time.h"

// Each verdict, once reached, stays, except that a source that delivers while the filter is paused is not live,
// whatever its first packets seemed to say.
class SourceDetector {
public:
    // Ahead: as fast as it is let, like a file. Live: at the pace of a clock of its own, like a capture device.
    enum class Pacing { Unknown, Ahead, Live };
    enum class Stamping { Unknown, Untimed, Contiguous, Jumping };

    struct Arrival {
        uint32_t frames;
        int64_t packetTime;  // kNoTime when the packet has none.
        int64_t streamTime;  // kNoTime while the filter is not running.
        uint32_t wallMs;
    };

    void Observe(const Arrival& arrival);

    Pacing SourcePacing() const { return pacing; }
    Stamping SourceStamping() const { return stamping; }
    bool HasDecided() const { return pacing != Pacing::Unknown && stamping != Stamping::Unknown; }

private:
    Pacing JudgePacing(const Arrival& arrival);
    Pacing JudgeByStreamTime(const Arrival& arrival);
    Pacing JudgeByWallClock(uint32_t wallMs);
    Stamping JudgeStamping(int64_t packetTime);

    Pacing pacing = Pacing::Unknown;
    Stamping stamping = Stamping::Unknown;

    // Of the packets before the one being judged.
    uint32_t packets = 0;
    int64_t totalFrames = 0;
    uint32_t lastFrames = 0;

    uint32_t earlyCount = 0;
    uint32_t lateCount = 0;

    int64_t wallElapsedMs = 0;
    uint32_t lastWallMs = 0;
    int64_t framesSinceFirst = 0;
    uint32_t fastCount = 0;

    int64_t firstTime = kNoTime;
    int64_t framesAtFirstTime = 0;
    uint32_t untimedCount = 0;
    uint32_t contiguousCount = 0;
};
