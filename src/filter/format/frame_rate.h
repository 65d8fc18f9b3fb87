// A frame rate as an exact fraction, and the way to it from a frame duration that was rounded to 100 ns.
#pragma once

#include <cstdint>

struct FrameRate {
    int32_t numerator = 0;
    int32_t denominator = 0;

    bool operator==(const FrameRate&) const = default;

    bool IsUsable() const { return numerator > 0 && denominator > 0; }

    // Takes the standard rate that the duration stands for: to within rounding if `strict`, else to within 0.5 %.
    // Without one the result is false and the rate is one frame per `duration`.
    bool FromDuration(int64_t duration, bool strict);

    // Takes a standard rate or else a simple fraction whose frames last `duration` to within `tolerance`. Whole and
    // 1000/1001 rates with a term below `maxMultiplier` are preferred.
    bool Approximate(int64_t duration, int32_t tolerance, int32_t maxMultiplier);

    // The duration of that many frames, rounded half away from zero; 0 for an unusable rate.
    int64_t ToTime(int64_t frames) const;

    // The standard rate of the duration, or else a simple fraction near it; unusable for a duration that no rate
    // fits, whose rate is then to be measured.
    static FrameRate OfDuration(int64_t duration);
};
