// Maps the jittery time stamps of a stream of frames onto a regular grid.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "filter/format/frame_rate.h"
#include "filter/video/line_fit.h"

// The grid starts at the first frame's time. Its period comes from the frame rate or, without one, from a fit of time
// against frame number. It follows a source that skips or repeats frames by at most one frame in eight.
class CQuantTime {
public:
    // Either part may be missing.
    void SetName(std::string_view role, const void* owner);
    const std::string& Name() const { return name; }

    // Forgets the frames and the rate.
    void Reset() { SetRate({}); }

    // Forgets the frames. An unusable rate is fitted.
    void SetRate(const FrameRate& frameRate);

    // Unusable when the rate is fitted.
    const FrameRate& Rate() const { return rate; }

    // Forgets the frames and keeps a given rate.
    void Restart() { SetRate(rate); }

    // Whether a frame has been added since the last restart.
    bool HasFrames() const { return grid.count > 0; }

    // Returns the frame's time on the grid.
    int64_t AddTime(int64_t time);

    // The grid time of the frame that many after the last one added; 0 for the very first frame.
    int64_t Predict(int32_t frames) const;

private:
    static constexpr int64_t kFirstWindow = 16;

    struct Grid {
        FittedLine line;  // time against frame number, both counted from the base
        int64_t origin = 0;
        int64_t count = 0;
        int64_t indexShift = 0;  // frames that the source has skipped, less those it has repeated
        int64_t nextShiftAt = 0;
        LineFit sums;
        int64_t window = kFirstWindow;  // the count at which the next fit is made
        int64_t baseX = 0;
        int64_t baseY = 0;
    };

    bool Fit(int64_t x, int64_t y);

    std::string name = "[QuantTime]";
    FrameRate rate;
    Grid grid;
};
