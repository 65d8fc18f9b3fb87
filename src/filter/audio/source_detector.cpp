/*
 * Classifies a source by counting votes over its early packets. Observe lets both judges compare
 * the current packet with the totals of those before it and only then adds it to the totals, so
 * that order must stay. The very first packet casts no vote. Once both verdicts are in, counting
 * stops, but a packet that arrives without a stream time still turns the pacing to Ahead.
 */
#include "filter/audio/source_detector.h"

#include <algorithm>
#include <cstdlib>

#include "filter/audio/sample_time.h"

namespace {

constexpr int64_t kLongestMargin = 20 * kTimeUnitsPerMillisecond;
constexpr uint32_t kVotesToDecide = 3;
constexpr uint32_t kFastPacketsOfFile = 4;
constexpr uint32_t kPacketsOfLiveSource = 20;
constexpr uint32_t kPacketsToJudgeStamps = 5;

constexpr bool ExceedsSevenEighths(int64_t part, int64_t whole) { return 8 * part > 7 * whole; }

}  // namespace

void SourceDetector::Observe(const Arrival& arrival) {
    if (arrival.streamTime == kNoTime) pacing = Pacing::Ahead;  // A live source delivers nothing while paused.
    if (HasDecided()) return;
    if (pacing == Pacing::Unknown) pacing = JudgePacing(arrival);
    if (stamping == Stamping::Unknown) stamping = JudgeStamping(arrival.packetTime);
    ++packets;
    totalFrames += arrival.frames;
    lastFrames = arrival.frames;
}

SourceDetector::Pacing SourceDetector::JudgePacing(const Arrival& arrival) {
    if (packets == 0) return Pacing::Unknown;
    const Pacing verdict = JudgeByStreamTime(arrival);
    return verdict != Pacing::Unknown ? verdict : JudgeByWallClock(arrival.wallMs);
}

// A file's packets arrive before they start; a live source's only when they have ended.
SourceDetector::Pacing SourceDetector::JudgeByStreamTime(const Arrival& arrival) {
    const auto decides = [this](uint32_t votes) {
        // With 3 earlier packets, 3 votes decide (24 > 21); with 8, 7 votes do not (56 > 56
        // fails).
        return votes >= kVotesToDecide && ExceedsSevenEighths(votes, packets);
    };
    // An untimed packet is taken to start where the frames before it end, counted from stream time
    // 0.
    const int64_t start = arrival.packetTime != kNoTime ? arrival.packetTime : TimeOfSamples(totalFrames);
    const int64_t length = TimeOfSamples(arrival.frames);
    // For a 10 ms packet the margin is 5 ms and the early and late ranges meet in its middle. For
    // a 100 ms packet it is 20 ms, and arrivals in the 60 ms between count for neither.
    const int64_t margin = std::min(length / 2, kLongestMargin);

    if (arrival.streamTime < start + margin) return decides(++earlyCount) ? Pacing::Ahead : Pacing::Unknown;
    if (arrival.streamTime > start + length - margin) return decides(++lateCount) ? Pacing::Live : Pacing::Unknown;
    return Pacing::Unknown;
}

// Only a file can deliver faster than real time.
SourceDetector::Pacing SourceDetector::JudgeByWallClock(uint32_t wallMs) {
    if (packets > 1) {
        // The second packet only sets the starting clock. The unsigned difference stays right when
        // the millisecond counter wraps.
        wallElapsedMs += wallMs - lastWallMs;
        framesSinceFirst += lastFrames;
        // 100 ms of sound within 87 ms is fast (696 < 700); within 88 ms it is not.
        if (8 * wallElapsedMs < 7 * (TimeOfSamples(framesSinceFirst) / kTimeUnitsPerMillisecond)) ++fastCount;
    }
    lastWallMs = wallMs;

    if (fastCount >= kFastPacketsOfFile) return Pacing::Ahead;
    return packets >= kPacketsOfLiveSource ? Pacing::Live : Pacing::Unknown;
}

SourceDetector::Stamping SourceDetector::JudgeStamping(int64_t packetTime) {
    if (packets == 0) return Stamping::Unknown;

    if (packetTime == kNoTime) {
        ++untimedCount;
    } else if (firstTime == kNoTime) {
        firstTime = packetTime;
        framesAtFirstTime = totalFrames;
    } else if (std::abs(SamplesOfTime(packetTime - firstTime) + framesAtFirstTime - totalFrames) <= 1) {
        ++contiguousCount;
    }

    if (packets < kPacketsToJudgeStamps) return Stamping::Unknown;
    if (2 * untimedCount >= packets - 1) return Stamping::Untimed;
    // The 1 stands for the packet that set firstTime, which is in neither count. One timed packet
    // off by more than a frame therefore makes the source Jumping.
    return packets == untimedCount + contiguousCount + 1 ? Stamping::Contiguous : Stamping::Jumping;
}
