#include "filter/renderer/frame_grid.h"

#include <cmath>

void FrameGrid::Tie(const FrameRate& current, uint64_t frame, int64_t time, int64_t pictureTime) {
    rate = current;
    firstFrame = frame;
    const bool onPictures = IsValidTime(pictureTime) && rate.IsUsable();
    origin = onPictures ? pictureTime : time;
    firstIndex = 0;
    if (onPictures) {
        const double duration = static_cast<double>(kTimeUnitsPerSecond) * rate.denominator / rate.numerator;
        firstIndex = std::llround(static_cast<double>(SubtractTimes(time, pictureTime)) / duration);
    }
}
