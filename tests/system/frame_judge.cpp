#include "tests/system/frame_judge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>
#include <map>
#include <utility>

#include "foundation/system/text.h"
#include "tests/system/feeds.h"
#include "tests/system/playout_graph.h"
#include "tests/system/tally.h"

namespace {

constexpr double kMostLeadMs = 1;
// Within this a time is that of a frame. Times here are exact fractions of a millisecond; this only absorbs the
// arithmetic.
constexpr double kSameTimeMs = 0.001;
// How far a frame's first sample can lie from the frame's own time.
constexpr double kSampleMs = 1 / 48.0;
constexpr int kCasesTold = 6;

bool IsWholeRatio(double longer, double shorter) {
    const double ratio = longer / shorter;
    return std::abs(ratio - std::round(ratio)) < 1e-9;
}

double SoundMsOf(const std::vector<int>& samples) { return (samples[0] - 1) / 48.0; }

// A frame of the play that carries sound, at its own time.
struct TimedFrame {
    const sim::OutputFrame* frame;
    double timeMs;
    int due;  // the number of the newest judged picture due at it; -1 before the first
};

}  // namespace

std::vector<SentPicture> EvenPictures(double pictureMs, int count) {
    std::vector<SentPicture> pictures;
    for (int number = 0; number < count; ++number) pictures.push_back({number, number * pictureMs});
    return pictures;
}

std::string Told(const DesynchFigures& figures) {
    return Concat("Desynch ", figures.lastMs, " ms, ", figures.leastMs, " -:- ", figures.mostMs, " ms");
}

DesynchFigures DesynchOf(const PlayoutGraph& playout) {
    const ComPtr<IQORRenderStat> stat = playout.As<IQORRenderStat>();
    DesynchFigures figures;
    EXPECT_EQ(stat->GetAudioStat(QORRS_Aud_Out_Diff, 0, &figures.lastMs, nullptr), S_OK);
    EXPECT_EQ(stat->GetAudioStat(QORRS_Aud_Out_Range, 0, &figures.leastMs, &figures.mostMs), S_OK);
    return figures;
}

double FrameJudge::MostSoundLeadMs(double pictureMs, double frameMs) {
    return IsWholeRatio(pictureMs, frameMs) || IsWholeRatio(frameMs, pictureMs) ? kMostLeadMs : frameMs / 2;
}

std::string FrameJudge::Judge(const std::vector<sim::OutputFrame>& played, const DesynchFigures& desynch) const {
    SCOPED_TRACE(Told(desynch));
    JudgedPlay judged = JudgeFrames(played);
    if (judged.framesWithSound == 0) return judged.figures;
    // Within a millisecond of what went out, which in step is 0; the filter reads the last frame it gathered, which
    // is not on air yet, so the last figure is held to the range.
    EXPECT_NEAR(desynch.leastMs, std::trunc(judged.leastBehindMs), kMostLeadMs)
        << "on air from " << judged.leastBehindMs << " ms";
    EXPECT_NEAR(desynch.mostMs, std::trunc(judged.mostBehindMs), kMostLeadMs)
        << "on air up to " << judged.mostBehindMs << " ms";
    EXPECT_GE(desynch.lastMs, desynch.leastMs);
    EXPECT_LE(desynch.lastMs, desynch.mostMs);
    return judged.figures + Concat("; ", Told(desynch));
}

JudgedPlay FrameJudge::JudgeFrames(const std::vector<sim::OutputFrame>& played) const {
    JudgedPlay judged;
    std::string& figures = judged.figures;
    if (played.size() < 2) {
        ADD_FAILURE() << played.size() << " frames went out";
        return judged;
    }
    const double verticalMs = std::chrono::duration<double, std::milli>(played[1].time - played[0].time).count();
    if (std::abs(verticalMs - frameMs) > kSameTimeMs) {
        ADD_FAILURE() << "another output format than the row's: frames " << verticalMs << " ms apart";
        return judged;
    }

    std::map<int, const SentPicture*> byNumber;
    for (const SentPicture& picture : sent) byNumber.try_emplace(picture.number, &picture);
    const auto isJudged = [&](int number) {
        const auto found = byNumber.find(number);
        return found != byNumber.end() && found->second->judged;
    };

    // The frames lie on a grid through the first picture's time, 0: the first sound says which frame is which, and the
    // card's verticals count on from there.
    std::vector<TimedFrame> frames;
    const auto firstSound = std::ranges::find_if(played, [](const sim::OutputFrame& frame) {
        const std::vector<int> samples = SampleNumbers(frame);
        return !samples.empty() && samples[0] != 0;
    });
    if (firstSound == played.end()) {
        ADD_FAILURE() << "no sound went out";
        return judged;
    }
    const double firstFrameMs = std::round(SoundMsOf(SampleNumbers(*firstSound)) / frameMs) * frameMs;
    std::map<int, int> framesDue;
    for (auto frame = firstSound; frame != played.end(); ++frame) {
        const double sinceFirstMs = std::chrono::duration<double, std::milli>(frame->time - firstSound->time).count();
        const double timeMs = firstFrameMs + std::round(sinceFirstMs / frameMs) * frameMs;
        // The newest picture whose nearest frame is this one or an earlier one; a tie goes to the later frame.
        int due = -1;
        for (const SentPicture& picture : sent) {
            if (picture.judged && picture.dueMs <= timeMs + frameMs / 2 - kSameTimeMs) due = picture.number;
        }
        frames.push_back({&*frame, timeMs, due});
        ++framesDue[due];
    }

    double mostFirstFrameLead = 0;
    double leastBehindMs = INFINITY;
    double mostBehindMs = -INFINITY;
    int& withSound = judged.framesWithSound;
    {
        Tally offTheirFrames("a picture first out on another frame than the one nearest its time", &figures,
                             kCasesTold);
        Tally offCadence("a frame that does not show the newest picture due", &figures, kCasesTold);
        Tally unevenHolds("a picture held other than the frames it is due", &figures, kCasesTold);
        Tally offSound("sound at a picture's first frame off its time", &figures, kCasesTold);
        Tally offFrame("sound off its frame's time", &figures, kCasesTold);
        Tally silent("silence in a frame once the sound has begun", &figures, kCasesTold);
        Tally cut("sound cut, within a frame or between two", &figures, kCasesTold);
        Tally lost("a picture due that never went out", &figures, kCasesTold);

        std::set<int> shown;
        int lastPicture = -1;
        int held = 0;
        int nextSample = 0;        // once the sound has begun
        std::string silenceAfter;  // where silence followed the sound within a frame: the end, unless sound follows
        for (const TimedFrame& timed : frames) {
            const int picture = PictureNumber(*timed.frame);
            const std::vector<int> samples = SampleNumbers(*timed.frame);
            const std::string where = Concat("frame at ", timed.timeMs, " ms picture ", picture);
            if (samples.empty() || samples[0] == 0) {
                silent.Add(where);
                continue;
            }
            for (size_t i = 0; i < samples.size(); ++i) {
                if (samples[i] == 0) {
                    if (silenceAfter.empty()) silenceAfter = Concat(where, " from its sample ", i);
                    continue;
                }
                if (!silenceAfter.empty()) silent.Add(std::exchange(silenceAfter, {}));
                if (nextSample != 0 && samples[i] != nextSample) {
                    cut.Add(Concat(where, " at its sample ", i, ", ", samples[i] - nextSample, " samples on"));
                }
                nextSample = samples[i] + 1;
            }
            const double soundMs = SoundMsOf(samples);
            if (std::abs(soundMs - timed.timeMs) > mostSoundOffMs) offFrame.Add(Concat(where, " sound at ", soundMs));

            const bool ownStamp = isJudged(picture);
            if (ownStamp && picture != timed.due) offCadence.Add(Concat(where, " instead of ", timed.due));
            const double pictureMs = byNumber.contains(picture) ? byNumber[picture]->dueMs : NAN;
            if (picture != lastPicture) {
                if (ownStamp) {
                    const double sinceItsTime = timed.timeMs - pictureMs;
                    if (sinceItsTime < -frameMs / 2 + kSameTimeMs || sinceItsTime > frameMs / 2 + kSameTimeMs) {
                        offTheirFrames.Add(Concat(where, ", ", sinceItsTime, " ms after its time"));
                    }
                    const double soundLead = soundMs - pictureMs;
                    mostFirstFrameLead =
                        std::abs(soundLead) > std::abs(mostFirstFrameLead) ? soundLead : mostFirstFrameLead;
                    if (std::abs(soundLead) > mostSoundLeadMs + kSampleMs) {
                        offSound.Add(Concat(where, " lead ", soundLead, " ms"));
                    }
                }
                // Counted from the sound's start, before which the first picture stands; the last may be cut short.
                if (ownStamp && isJudged(lastPicture) && held != framesDue[lastPicture]) {
                    unevenHolds.Add(Concat("picture ", lastPicture, " held ", held, " of ", framesDue[lastPicture]));
                }
                held = 0;
            }
            shown.insert(picture);
            ++withSound;
            lastPicture = picture;
            judged.lastBehindMs = pictureMs + held * frameMs - soundMs;
            leastBehindMs = std::min(leastBehindMs, judged.lastBehindMs);
            mostBehindMs = std::max(mostBehindMs, judged.lastBehindMs);
            ++held;
        }
        for (const auto& [picture, count] : framesDue) {
            if (picture >= 0 && !shown.contains(picture) && !mayBeLost.contains(picture)) {
                lost.Add(Concat("picture ", picture, ", due at ", count, " frames"));
            }
        }
    }
    // Only the silence before the start goes unjudged.
    EXPECT_GE(withSound, std::ssize(played) - static_cast<int>(std::ceil(mostSilenceBeforeMs / frameMs)))
        << "frames with sound";
    if (withSound == 0) return judged;
    judged.leastBehindMs = leastBehindMs;
    judged.mostBehindMs = mostBehindMs;
    figures += Concat(withSound, " frames judged; sound at first frames at most ", mostFirstFrameLead,
                      " ms off; on air ", leastBehindMs, " -:- ", mostBehindMs, " ms");
    return judged;
}
