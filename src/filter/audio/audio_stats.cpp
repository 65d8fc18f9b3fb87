/*
 * Keeps the counts and times of one audio input and turns them into pairs of numbers on request.
 * Pace fits its line by running sums, so it stores no list of points, and the two paces are
 * compared only when the clock statistic is read. Nothing here takes a lock, so the owner has to
 * keep updates and reads apart.
 */
#include "filter/audio/audio_stats.h"

#include <algorithm>

#include "filter/audio/sample_time.h"

namespace {

// Rounds to the nearest millisecond: at 48 frames each, 71 frames give 1 and 72 give 2.
int Milliseconds(uint64_t frames) {
    constexpr uint32_t kFramesPerMs = kAudioSampleRate / 1000;
    return static_cast<int>((frames + kFramesPerMs / 2) / kFramesPerMs);
}

// Toward zero, and within the result's range.
int32_t Truncate(double value) { return static_cast<int32_t>(std::clamp<double>(value, INT32_MIN, INT32_MAX)); }

CAudioStats::Report ReportOf(const CAudioStats::Tally& tally) {
    return {Milliseconds(tally.frames), static_cast<int>(tally.times)};
}

// How much faster the source runs than the card: in parts per million, and in milliseconds so far.
CAudioStats::Report ClockDeviation(const CAudioStats::Pace& in, const CAudioStats::Pace& out) {
    if (in.frames == 0 || out.frames == 0) return {};
    const double inPeriod = in.Period();
    const double outPeriod = out.Period();

    // A source that runs fast has the shorter period, so the result is positive: a ratio of 0.9999
    // is about 100 parts per million, or 1 ms after 10 s. The test also keeps a period of 0 out of
    // the division.
    const double deviation = outPeriod >= 1 ? 1 - inPeriod / outPeriod : 0;
    return {Truncate(deviation * 1e6), Truncate(out.Duration() * deviation / kTimeUnitsPerMillisecond)};
}

}  // namespace

void CAudioStats::Pace::Add(int64_t time, uint32_t count) {
    const auto y = static_cast<double>(time - (firstTime == kNoTime ? time : firstTime));
    if (firstTime == kNoTime) {
        firstTime = time;
    } else {
        // A packet's frames count only once the next time arrives, so each point pairs a time with
        // the frames before it.
        frames += lastCount;
        // Times that stand still come from a clock that did, or from packets handed over together: only the last of
        // them has just ended when it is timed.
        if (time == lastTime) AddPoint(-1, lastPointFrames, y);
    }
    lastTime = time;
    lastCount = count;
    lastPointFrames = static_cast<double>(frames);
    AddPoint(1, lastPointFrames, y);
}

void CAudioStats::Pace::AddPoint(double weight, double x, double y) {
    points += weight;
    sumFrames += weight * x;
    sumTimes += weight * y;
    sumFramesSquared += weight * x * x;
    sumProducts += weight * x * y;
}

double CAudioStats::Pace::Period() const {
    // The slope is that of least squares. The spread is 0 until two points differ in frames;
    // points (0, 0) and (480, 100000) give 48000000 / 230400, about 208.3 units a frame.
    const double spread = points * sumFramesSquared - sumFrames * sumFrames;
    return spread > 0 ? (points * sumProducts - sumFrames * sumTimes) / spread : 0;
}

int64_t CAudioStats::Pace::NextTime() const {
    return lastTime == kNoTime ? kNoTime : lastTime + TimeOfSamples(lastCount);
}

void CAudioStats::AddDesync(int64_t lag) {
    desyncMs = static_cast<int32_t>(std::clamp<int64_t>(lag / kTimeUnitsPerMillisecond, INT32_MIN, INT32_MAX));
    // The first reading sets both ends, so that the initial 0 does not widen the range: 5 and then
    // 8 give 5 to 8.
    desyncMinMs = desyncSeen ? std::min(desyncMinMs, desyncMs) : desyncMs;
    desyncMaxMs = desyncSeen ? std::max(desyncMaxMs, desyncMs) : desyncMs;
    desyncSeen = true;
}

// Members not named here return to their defaults, lastInFrames, ringFill and both paces among
// them.
void CAudioStats::Reset() {
    *this = {.sampleRate = sampleRate, .channels = channels, .allocFrames = allocFrames, .ringFrames = ringFrames};
}

std::optional<CAudioStats::Report> CAudioStats::Read(QORRenStat_Audio kind) const {
    switch (kind) {
        case QORRS_Aud_In_Props: return Report{static_cast<int>(sampleRate), static_cast<int>(channels)};
        case QORRS_Aud_In_Smp: return ReportOf(received);
        case QORRS_Aud_In_Size: return Report{Milliseconds(allocFrames), Milliseconds(lastInFrames)};
        case QORRS_Aud_In_Buf: return Report{Milliseconds(ringFrames), Milliseconds(ringFill)};
        case QORRS_Aud_In_Del: return ReportOf(removedOnInput);
        case QORRS_Aud_In_Add: return ReportOf(addedOnInput);
        case QORRS_Aud_Out_Diff: return Report{desyncMs, 0};
        case QORRS_Aud_Out_Range: return Report{desyncMinMs, desyncMaxMs};
        case QORRS_Aud_Out_Del: return ReportOf(droppedOnOutput);
        case QORRS_Aud_Out_Add: return ReportOf(addedOnOutput);
        case QORRS_Aud_Out_Smp: return ReportOf(gathered);
        case QORRS_Aud_Out_Empty: return ReportOf(beforeFirstPacket);
        case QORRS_Aud_Out_Fill: return ReportOf(ranDry);
        case QORRS_Aud_Clock: return ClockDeviation(inPace, outPace);
        default: return std::nullopt;
    }
}
