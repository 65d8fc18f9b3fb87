/*
 * Keeps a straight line of time against frame number and answers each stamp with a point on it.
 * AddTime numbers the frame, refits the line through Fit when no rate is given, and compares the
 * stamp with Predict. A stamp far off either shifts the frame numbers or, when SteadySpacing finds
 * a new rate, starts a new grid. The ring of recent stamps lives outside the grid, so it survives
 * that restart.
 */
#include "filter/video/quant_time.h"

#include <algorithm>
#include <cmath>

#include "filter/format/log_tag.h"
#include "filter/format/stream_time.h"

namespace {

constexpr int64_t kLongestWindow = 4096;
constexpr int64_t kFramesBetweenShifts = 8;
// Spacings that differ by less than this part of one another are alike, and so is a spacing that differs from the
// period by less than this part of it.
constexpr int64_t kAlikeWithin = 8;

// Wild time stamps can give a fit any slope, hence the limit.
constexpr double kLimit = 0x1p60;

// Converting a double beyond the range of int64_t is undefined, so the clamp must come before the
// cast.
int64_t RoundedTime(double time) { return static_cast<int64_t>(std::clamp(time + 0.5, -kLimit, kLimit)); }

}  // namespace

void CQuantTime::SetName(std::string_view role, const void* owner) {
    name = "[QuantTime";
    if (!role.empty()) name.append(" ").append(role);
    if (owner) name.append(" ").append(AddressText(owner));
    name += ']';
}

void CQuantTime::SetRate(const FrameRate& frameRate) {
    StartGrid(frameRate);
    // The old stamps stay in the ring, but a count of zero keeps SteadySpacing from reading them.
    added = 0;
    rateChangedAfter.reset();
}

void CQuantTime::StartGrid(const FrameRate& frameRate) {
    rate = frameRate;
    grid = {};
    if (rate.IsUsable()) grid.line.slope = static_cast<double>(rate.denominator * kTimeUnitsPerSecond) / rate.numerator;
}

int64_t CQuantTime::AddTime(int64_t time) {
    stamps[++added % stamps.size()] = time;
    if (grid.count++ == 0) grid.origin = time;
    if (!rate.IsUsable()) {
        // Frame numbers start at 0 and include the shift. If no line can be fitted, the stamp
        // passes through unchanged.
        if (!Fit(grid.indexShift + grid.count - 1, SubtractTimes(time, grid.origin))) return time;
        if (grid.count < kFirstWindow) return Predict(0);
    }

    // Nearer than that, the stamp only jitters.
    const int64_t expected = Predict(0);
    const int64_t period = RoundedTime(grid.line.slope);
    // With a period of 40, a stamp 29 off is jitter and one 30 off is not. A period of zero or
    // less cannot measure distance, and stopping here also keeps the division by the slope below
    // sound.
    if (period <= 0 || TimeDistance(time, expected) < period - period / 4) return expected;
    if (following == Following::kOneFrameInEight) {
        if (grid.count >= grid.nextShiftAt) {
            grid.indexShift += time < expected ? -1 : 1;
            grid.nextShiftAt = grid.count + kFramesBetweenShifts;
        }
        return Predict(0);
    }

    // Two spacings can prove only a faster rate; a slower one must wait for the pass with four.
    for (const size_t spacings : {kFasterSpacings, kSlowerSpacings}) {
        const std::optional<int64_t> spacing = SteadySpacing(spacings);
        const bool newRate = spacing && TimeDistance(*spacing, period) > period / kAlikeWithin &&
                             (*spacing < period || spacings == kSlowerSpacings);
        if (!newRate) continue;
        // That many spacings back lies the last frame before the new spacing began.
        rateChangedAfter = stamps[(added - spacings) % stamps.size()];
        StartGrid(FrameRate::OfDuration(*spacing));
        // This frame is already number 0 of the new grid, so it is counted here rather than added
        // again.
        grid.count = 1;
        grid.origin = time;
        return time;
    }
    const double framesOff = static_cast<double>(SubtractTimes(time, expected)) / grid.line.slope;
    // A stamp 85 late at a period of 40 is 2.125 frames off, so the grid moves by 2 and 5 remain
    // as jitter.
    grid.indexShift += static_cast<int64_t>(std::llround(std::clamp(framesOff, -kLimit, kLimit)));
    return Predict(0);
}

std::optional<int64_t> CQuantTime::SteadySpacing(size_t spacings) const {
    // N spacings need N + 1 stamps.
    if (added <= spacings) return std::nullopt;
    const auto stampBefore = [&](size_t frames) { return stamps[(added - frames) % stamps.size()]; };
    const int64_t spacing = SubtractTimes(stampBefore(0), stampBefore(spacings)) / static_cast<int64_t>(spacings);
    if (spacing <= 0) return std::nullopt;
    for (size_t frame = 0; frame < spacings; ++frame) {
        if (TimeDistance(SubtractTimes(stampBefore(frame), stampBefore(frame + 1)), spacing) > spacing / kAlikeWithin) {
            return std::nullopt;
        }
    }
    return spacing;
}

int64_t CQuantTime::Predict(int32_t frames) const {
    int64_t x = grid.indexShift - grid.baseX + grid.count + frames;
    // The count is one more than the number of the last frame. On an empty grid x is 0 and stays
    // there.
    if (x != 0) --x;
    const int64_t sinceBase = RoundedTime(static_cast<double>(x) * grid.line.slope + grid.line.intercept);
    return AddTimes(AddTimes(sinceBase, grid.baseY), grid.origin);
}

// Fits at every frame up to 16, then whenever the count has doubled, and from 4096 on over each 4096 frames alone.
bool CQuantTime::Fit(int64_t x, int64_t y) {
    grid.sums.Add(static_cast<double>(x - grid.baseX), static_cast<double>(SubtractTimes(y, grid.baseY)));
    if (grid.count < 2 || (grid.count > kFirstWindow && grid.count < grid.window)) return true;

    const bool fullWindow = grid.window >= kLongestWindow;
    const std::optional<FittedLine> line =
        grid.sums.Solve(static_cast<double>(fullWindow ? kLongestWindow : grid.count));
    if (!line) return false;
    grid.line = *line;

    if (grid.count != grid.window) return true;
    grid.window += std::min(grid.window, kLongestWindow);
    if (fullWindow) {
        // The last point becomes the new base, and Predict subtracts the same base from its frame
        // number.
        grid.baseX = x;
        grid.baseY = y;
        grid.sums = {};
    }
    return true;
}
