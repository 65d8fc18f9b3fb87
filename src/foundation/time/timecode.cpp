#include "foundation/time/timecode.h"

#include <algorithm>

namespace {

// How labels are counted in one time base.
struct Counting {
    double exactRate = 0;  // labels a second; 0 when the time base has no rate
    uint32_t framesPerLabel = 1;
    uint32_t labelsPerSecond = 0;
    uint32_t droppedPerMinute = 0;
};

uint32_t Rounded(double value) { return static_cast<uint32_t>(std::min<double>(value + 0.5, UINT32_MAX)); }

Counting CountingOf(const QORTimeBase& timeBase, bool dropFrame) {
    // Two labels in thirty.
    constexpr double kDroppedShare = 0.066666;

    int64_t scale = 0;
    int64_t duration = 0;
    timeBase.ReadRate(scale, duration);
    if (scale <= 0 || duration <= 0) return {};

    Counting counting;
    counting.framesPerLabel = timeBase.RateKey() >= QOR_RATE_4795 ? 2 : 1;
    scale /= counting.framesPerLabel;
    counting.exactRate = static_cast<double>(scale) / static_cast<double>(duration);
    counting.labelsPerSecond = Rounded(counting.exactRate);
    counting.droppedPerMinute = dropFrame ? Rounded(counting.exactRate * kDroppedShare) : 0;
    return counting;
}

TimecodeLabel LabelOf(uint32_t frameCount, const Counting& counting) {
    if (counting.exactRate < 1) return {};

    // Of every ten minutes the first is whole and nine are short.
    const uint64_t perSecond = counting.labelsPerSecond;
    const uint64_t perWholeMinute = 60 * perSecond;
    const uint64_t perShortMinute = perWholeMinute - counting.droppedPerMinute;
    const uint64_t perTenMinutes = perWholeMinute + 9 * perShortMinute;

    const uint64_t count = frameCount / counting.framesPerLabel;
    uint64_t minutes = 10 * (count / perTenMinutes);
    uint64_t inMinute = count % perTenMinutes;
    if (inMinute >= perWholeMinute) {
        const uint64_t inShortMinutes = inMinute - perWholeMinute;
        minutes += 1 + inShortMinutes / perShortMinute;
        inMinute = counting.droppedPerMinute + inShortMinutes % perShortMinute;
    }
    return {
        .hours = static_cast<uint32_t>(minutes / 60 % 24),
        .minutes = static_cast<uint32_t>(minutes % 60),
        .seconds = static_cast<uint32_t>(inMinute / perSecond),
        .frames = static_cast<uint32_t>(inMinute % perSecond),
    };
}

uint32_t FrameCountOf(TimecodeLabel label, const Counting& counting) {
    if (counting.exactRate == 0) return 0;

    label.SkipDroppedLabels(counting.droppedPerMinute);
    const uint64_t minutes = 60 * uint64_t{label.hours} + label.minutes;
    const uint64_t dropped = counting.droppedPerMinute * (minutes - minutes / 10);
    const uint64_t labels = counting.labelsPerSecond * (60 * minutes + label.seconds) + label.frames - dropped;
    return static_cast<uint32_t>(labels * counting.framesPerLabel);
}

}  // namespace

void QORTimeCode::SplitHmsf(uint32_t& hours, uint32_t& minutes, uint32_t& seconds, uint32_t& frames,
                            const QORTimeBase& timeBase, bool dropFrame) const {
    const TimecodeLabel label = LabelOf(frameCount, CountingOf(timeBase, dropFrame));
    hours = label.hours;
    minutes = label.minutes;
    seconds = label.seconds;
    frames = label.frames;
}

void QORTimeCode::LoadHmsf(uint32_t hours, uint32_t minutes, uint32_t seconds, uint32_t frames,
                           const QORTimeBase& timeBase, bool dropFrame) {
    frameCount = FrameCountOf({hours, minutes, seconds, frames}, CountingOf(timeBase, dropFrame));
}

void QORTimeCode::FormatText(std::string& text, const QORTimeBase& timeBase, bool dropFrame) const {
    text = LabelOf(frameCount, CountingOf(timeBase, dropFrame)).ToText(dropFrame);
}

void QORTimeCode::LoadRP188Words(const ZYL4TimecodeWords& words, const QORTimeBase& timeBase) {
    frameCount = FrameCountOf(TimecodeLabel::FromWords(words), CountingOf(timeBase, RP188DropFrameBit(words)));
}
