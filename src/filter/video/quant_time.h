// Maps the jittery time stamps of a stream of frames onto a regular grid.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "filter/format/frame_rate.h"
#include "filter/video/line_fit.h"

// The grid starts at the first frame's time. Its period comes from the frame rate or, without one, from a fit of time
// against frame number. A stamp at least three quarters of a period off the grid is no jitter: the source skipped or
// repeated frames, or stamped one wrongly, and the grid moves by as many frames at once. Stamps that keep another
// steady spacing have changed the rate, which the grid then takes from the first of them on.
class CQuantTime {
public:
    // How the grid follows times far off it.
    enum class Following : uint8_t {
        kAtOnce,  // as above: the stamps of a source
        // By one frame at most once in eight, without ever changing the rate: the output's frames, whose grid the
        // queue reads as it takes each picture. After the card ran dry such a grid lags, and a queue left late is
        // played out one picture to a frame instead of being cut short.
        kOneFrameInEight,
    };

    explicit CQuantTime(Following howItFollows = Following::kAtOnce) : following(howItFollows) {}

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

    // Once after the stamps have changed the rate: the time of the last frame before the new spacing, on the old grid.
    // The frames after it that were added before the change was seen lie on the new grid at their own stamps.
    std::optional<int64_t> TakeRateChange() { return std::exchange(rateChangedAfter, std::nullopt); }

    // The grid time of the frame that many after the last one added; 0 for the very first frame.
    int64_t Predict(int32_t frames) const;

private:
    static constexpr int64_t kFirstWindow = 16;
    // Spacings that show a new rate: so many alike, and unlike the period. A slower rate needs more, since the first
    // spacings of one look like frames that the source skipped, and those the grid follows to the frame meanwhile.
    static constexpr size_t kFasterSpacings = 2;
    static constexpr size_t kSlowerSpacings = 4;

    struct Grid {
        FittedLine line;  // time against frame number, both counted from the base
        int64_t origin = 0;
        int64_t count = 0;
        int64_t indexShift = 0;   // frames that the source has skipped, less those it has repeated
        int64_t nextShiftAt = 0;  // when following one frame in eight
        LineFit sums;
        int64_t window = kFirstWindow;  // the count at which the next fit is made
        int64_t baseX = 0;
        int64_t baseY = 0;
    };

    void StartGrid(const FrameRate& frameRate);
    bool Fit(int64_t x, int64_t y);
    // The spacing of the last stamps, when they are alike.
    std::optional<int64_t> SteadySpacing(size_t spacings) const;

    Following following;
    std::string name = "[QuantTime]";
    FrameRate rate;
    Grid grid;
    // The last stamps, the newest at `stamps[added % size]`; they outlive a change of rate.
    std::array<int64_t, kSlowerSpacings + 1> stamps{};
    uint64_t added = 0;
    std::optional<int64_t> rateChangedAfter;
};
