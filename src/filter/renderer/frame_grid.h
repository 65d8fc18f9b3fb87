// The stream times that the worker gives the frames it gathers.
#pragma once

#include <cstdint>

#include "filter/format/frame_rate.h"
#include "filter/format/stream_time.h"

// One frame after the other at the output's frame rate, as the card plays them, however late or early the worker
// comes for each. The picture and the sound of a frame are both chosen for its time, so they stay together.
//
// The grid is tied to the card's clock at the first frame after a start or a flush, and to the pictures: its times fall
// on theirs, so that the sound is cut where the pictures change. Frames that the card repeated because it ran dry are
// counted like sent ones, so the grid moves on with the card.
class FrameGrid {
public:
    // The next frame ties the grid again.
    void Restart() { rate = {}; }

    bool IsTied(const FrameRate& current) const { return rate.IsUsable() && rate == current; }

    // Frame `frame` goes out at about `time`: at the nearest time that is a whole number of frames from `pictureTime`,
    // or at `time` itself when there is no picture time.
    void Tie(const FrameRate& current, uint64_t frame, int64_t time, int64_t pictureTime);

    // Only once tied, and for a frame at or after the one that tied it.
    int64_t TimeOf(uint64_t frame) const {
        return AddTimes(origin, rate.ToTime(firstIndex + static_cast<int64_t>(frame - firstFrame)));
    }

private:
    FrameRate rate;
    int64_t origin = 0;      // a time on the grid
    int64_t firstIndex = 0;  // frames from the origin to the one that tied the grid
    uint64_t firstFrame = 0;
};
