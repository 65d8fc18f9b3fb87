#include "filter/video/quant_time.h"

#include <algorithm>

#include "filter/format/log_tag.h"
#include "filter/format/stream_time.h"

namespace {

constexpr int64_t kLongestWindow = 4096;
constexpr int64_t kFramesBetweenShifts = 8;

// Wild time stamps can give a fit any slope, hence the limit.
int64_t RoundedTime(double time) {
    constexpr double kLimit = 0x1p60;
    return static_cast<int64_t>(std::clamp(time + 0.5, -kLimit, kLimit));
}

}  // namespace

void CQuantTime::SetName(std::string_view role, const void* owner) {
    name = "[QuantTime";
    if (!role.empty()) name.append(" ").append(role);
    if (owner) name.append(" ").append(AddressText(owner));
    name += ']';
}

void CQuantTime::SetRate(const FrameRate& frameRate) {
    rate = frameRate;
    grid = {};
    if (rate.IsUsable()) grid.line.slope = static_cast<double>(rate.denominator * kTimeUnitsPerSecond) / rate.numerator;
}

int64_t CQuantTime::AddTime(int64_t time) {
    if (grid.count++ == 0) grid.origin = time;
    if (!rate.IsUsable()) {
        if (!Fit(grid.indexShift + grid.count - 1, SubtractTimes(time, grid.origin))) return time;
        if (grid.count < kFirstWindow) return Predict(0);
    }

    const int64_t expected = Predict(0);
    const int64_t period = RoundedTime(grid.line.slope);
    const int64_t threeQuarters = period - period / 4;
    if (TimeDistance(time, expected) >= threeQuarters && grid.count >= grid.nextShiftAt) {
        grid.indexShift += time < expected ? -1 : 1;
        grid.nextShiftAt = grid.count + kFramesBetweenShifts;
    }
    return Predict(0);
}

int64_t CQuantTime::Predict(int32_t frames) const {
    int64_t x = grid.indexShift - grid.baseX + grid.count + frames;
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
        grid.baseX = x;
        grid.baseY = y;
        grid.sums = {};
    }
    return true;
}
