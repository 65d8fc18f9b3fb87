// Pictures at one rate on an output at another, as the card puts them out: each picture first goes out on the frame
// nearest its time, a tie going to the later frame, and each frame carries the sound of its own time.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ranges>
#include <string>
#include <vector>

#include "foundation/system/text.h"
#include "tests/system/playout_graph.h"
#include "tests/system/tally.h"

namespace {

constexpr double kMostLeadMs = 1;
// Within this a time is that of a frame. Times here are exact fractions of a millisecond; this only absorbs the
// arithmetic.
constexpr double kSameTimeMs = 0.001;
// How far a frame's first sample can lie from the frame's own time.
constexpr double kSampleMs = 1 / 48.0;
constexpr double kSecondsPlayed = 10;

struct RatePair {
    const char* name;
    int width;
    int height;
    int mediaRate;  // pictures in `mediaPer` seconds
    int mediaPer;
    int format;      // the output's video format; 0 for the one that the media chooses
    double frameMs;  // of the output, as the card plays it
};

void PrintTo(const RatePair& pair, std::ostream* out) { *out << pair.name; }

// The named formats: 1080p50 (23), 1080p59.94 (24), 1080p29.97 (8), 1080p25 (10), 720p59.94 (4), and 2160p as four
// quadrants at 50 (100), 29.97 (92) and 25 (85).
constexpr RatePair kRatePairs[] = {
    {"1080p25_On1080p50", 1920, 1080, 25, 1, 23, 20},
    {"720p25_OnItsChoice", 1280, 720, 25, 1, 0, 20},
    {"720p2997_On720p5994", 1280, 720, 30000, 1001, 4, 1001 / 60.0},
    {"1080p2997_On1080p5994", 1920, 1080, 30000, 1001, 24, 1001 / 60.0},
    {"1080p2398_On1080p5994", 1920, 1080, 24000, 1001, 24, 1001 / 60.0},
    {"1080p2997_On1080p50", 1920, 1080, 30000, 1001, 23, 20},
    {"720p2997_OnItsChoice", 1280, 720, 30000, 1001, 0, 20},
    {"1080p50_On1080p5994", 1920, 1080, 50, 1, 24, 1001 / 60.0},
    {"1080p50_On1080p25", 1920, 1080, 50, 1, 10, 40},
    {"1080p5994_On1080p2997", 1920, 1080, 60000, 1001, 8, 1001 / 30.0},
    {"1080p5994_On1080p50", 1920, 1080, 60000, 1001, 23, 20},
    {"1080p2997_On1080p25", 1920, 1080, 30000, 1001, 10, 40},
    {"2160p25_On2160p50", 3840, 2160, 25, 1, 100, 20},
    {"2160p5994_On2160p2997", 3840, 2160, 60000, 1001, 92, 1001 / 30.0},
    {"2160p50_On2160p25", 3840, 2160, 50, 1, 85, 40},
    {"1080p25_OnItsChoice", 1920, 1080, 25, 1, 0, 40},
    {"720p5994_On720p5994", 1280, 720, 60000, 1001, 4, 1001 / 60.0},
};

// Real time, as an application meets the card: the rows whose faults were first seen there.
constexpr RatePair kInRealTime[] = {kRatePairs[0], kRatePairs[2], kRatePairs[8]};
constexpr double kSecondsInRealTime = 3;

// A whole number of frames for each picture, or of pictures for each frame; 0 where the rates do not divide.
int WholeRatio(double longer, double shorter) {
    const double ratio = longer / shorter;
    return std::abs(ratio - std::round(ratio)) < 1e-9 ? static_cast<int>(std::round(ratio)) : 0;
}

struct DesynchFigures {
    int lastMs = 0;
    int leastMs = 0;
    int mostMs = 0;
};

std::string Told(const DesynchFigures& figures) {
    return Concat("Desynch ", figures.lastMs, " ms, ", figures.leastMs, " -:- ", figures.mostMs, " ms");
}

// One row's graph, on a card of its own.
class RatePairPlay {
public:
    RatePairPlay(const RatePair& played, sim::Pace pace) : pair(played), board(sim::kDefaultModel, pace) {
        playout.video.pin.bufferCount = kPictureBuffers;
        board.TruncatePictures(kNumberBytes);
        if (pair.format != 0) {
            EXPECT_EQ(playout.As<IQORRenderFilter>()->SetDefaultVideoFormat(pair.format), S_OK);
        }
        const auto duration = std::llround(1e7 * pair.mediaPer / pair.mediaRate);
        EXPECT_EQ(playout.ConnectVideo(VideoType(pair.width, pair.height, duration)), S_OK);
        EXPECT_EQ(playout.ConnectAudio(), S_OK);
    }
    RatePairPlay(const RatePairPlay&) = delete;
    RatePairPlay& operator=(const RatePairPlay&) = delete;
    ~RatePairPlay() { EXPECT_TRUE(playout.Events(EC_ERRORABORT).empty()); }

    int FramesIn(double seconds) const { return static_cast<int>(std::ceil(seconds * 1000 / pair.frameMs)); }

    // As the filter reports them.
    DesynchFigures Desynch() const {
        const ComPtr<IQORRenderStat> stat = playout.As<IQORRenderStat>();
        DesynchFigures figures;
        EXPECT_EQ(stat->GetAudioStat(QORRS_Aud_Out_Diff, 0, &figures.lastMs, nullptr), S_OK);
        EXPECT_EQ(stat->GetAudioStat(QORRS_Aud_Out_Range, 0, &figures.leastMs, &figures.mostMs), S_OK);
        return figures;
    }

    // Judges the fresh frames of a play, which the card put out without running dry, and the figures read after them.
    // Returns the row's figures.
    std::string Judge(const std::vector<sim::OutputFrame>& played, const DesynchFigures& desynch) const;

    static constexpr long kPictureBuffers = 8;
    static constexpr uint32_t kNumberBytes = 64;

    const RatePair pair;
    ComApartment apartment;
    sim::Card board;
    Server server;
    PlayoutGraph playout{server.CreateFilter(0), board};

private:
    double PictureMs() const { return 1000.0 * pair.mediaPer / pair.mediaRate; }
    double PictureTimeMs(int picture) const { return picture * PictureMs(); }
};

std::string RatePairPlay::Judge(const std::vector<sim::OutputFrame>& played, const DesynchFigures& desynch) const {
    std::string figures;
    if (played.size() < 2) {
        ADD_FAILURE() << played.size() << " frames went out";
        return figures;
    }
    const double frameMs = pair.frameMs;
    const double verticalMs = std::chrono::duration<double, std::milli>(played[1].time - played[0].time).count();
    if (std::abs(verticalMs - frameMs) > kSameTimeMs) {
        ADD_FAILURE() << "another output format than the row's: frames " << verticalMs << " ms apart";
        return figures;
    }
    SCOPED_TRACE(Told(desynch));

    const int framesPerPicture = WholeRatio(PictureMs(), frameMs);
    const int picturesPerFrame = WholeRatio(frameMs, PictureMs());
    const double mostSoundLeadMs = framesPerPicture != 0 || picturesPerFrame != 0 ? kMostLeadMs : frameMs / 2;
    constexpr int kCasesTold = 6;
    double mostFirstFrameLead = 0;
    // How far each frame's sound is behind where the frame places it: at its picture's time, and a frame later for
    // each frame that has shown the picture before; what Desynch reads, cut to whole ms toward zero.
    double leastOnAirMs = INFINITY;
    double mostOnAirMs = -INFINITY;
    int judged = 0;  // the frames with sound
    {
        Tally offTheirFrames("a picture first out on another frame than the one nearest its time", &figures,
                             kCasesTold);
        Tally offCadence("a frame that does not show the newest picture due", &figures, kCasesTold);
        Tally unevenHolds(Concat("a picture held other than ", framesPerPicture, " frames"), &figures, kCasesTold);
        Tally offSound("sound at a picture's first frame off its time", &figures, kCasesTold);
        Tally offFrame("sound off its frame's time", &figures, kCasesTold);
        Tally silent("a frame in silence once the sound has begun", &figures, kCasesTold);

        int lastPicture = -1;
        int held = 0;
        bool soundBegun = false;
        for (const sim::OutputFrame& frame : played) {
            const int picture = PictureNumber(frame);
            const std::vector<int> samples = SampleNumbers(frame);
            if (samples.empty() || samples[0] == 0) {
                if (soundBegun) silent.Add(Concat("picture ", picture));
                continue;
            }
            // The frames lie on a grid through the first picture's time, 0; the sound says which frame this is.
            const double soundMs = (samples[0] - 1) / 48.0;
            const double frameTimeMs = std::round(soundMs / frameMs) * frameMs;
            const std::string where = Concat("frame at ", frameTimeMs, " ms picture ", picture);
            if (std::abs(soundMs - frameTimeMs) > kMostLeadMs) offFrame.Add(Concat(where, " sound at ", soundMs));

            // The newest picture whose nearest frame is this one or an earlier one; a tie goes to the later frame.
            const int due = static_cast<int>(std::floor((frameTimeMs + frameMs / 2 - kSameTimeMs) / PictureMs()));
            if (picture != due) offCadence.Add(Concat(where, " instead of ", due));

            if (picture != lastPicture) {
                const double sinceItsTime = frameTimeMs - PictureTimeMs(picture);
                if (sinceItsTime < -frameMs / 2 + kSameTimeMs || sinceItsTime > frameMs / 2 + kSameTimeMs) {
                    offTheirFrames.Add(Concat(where, ", ", sinceItsTime, " ms after its time"));
                }
                const double soundLead = soundMs - PictureTimeMs(picture);
                mostFirstFrameLead =
                    std::abs(soundLead) > std::abs(mostFirstFrameLead) ? soundLead : mostFirstFrameLead;
                if (std::abs(soundLead) > mostSoundLeadMs + kSampleMs) {
                    offSound.Add(Concat(where, " lead ", soundLead, " ms"));
                }
                // Counted from the sound's start, before which the first picture stands; the last may be cut short.
                if (framesPerPicture > 1 && soundBegun && held != framesPerPicture) {
                    unevenHolds.Add(Concat("picture ", lastPicture, " held ", held));
                }
                held = 0;
            }
            soundBegun = true;
            ++judged;
            lastPicture = picture;
            const double behindMs = PictureTimeMs(picture) + held * frameMs - soundMs;
            leastOnAirMs = std::min(leastOnAirMs, behindMs);
            mostOnAirMs = std::max(mostOnAirMs, behindMs);
            ++held;
        }
    }
    // Only the silence before the start goes unjudged, and the start comes within a second.
    EXPECT_GE(judged, std::ssize(played) - FramesIn(1)) << "frames with sound";
    if (judged == 0) return figures;
    // Within a millisecond of what went out, which in step is 0; the filter reads the last frame it gathered, which
    // is not on air yet, so the last figure is held to the range.
    EXPECT_NEAR(desynch.leastMs, std::trunc(leastOnAirMs), kMostLeadMs) << "on air from " << leastOnAirMs << " ms";
    EXPECT_NEAR(desynch.mostMs, std::trunc(mostOnAirMs), kMostLeadMs) << "on air up to " << mostOnAirMs << " ms";
    EXPECT_GE(desynch.lastMs, desynch.leastMs);
    EXPECT_LE(desynch.lastMs, desynch.mostMs);
    figures += Concat(judged, " frames judged; sound at first frames at most ", mostFirstFrameLead, " ms off; on air ",
                      leastOnAirMs, " -:- ", mostOnAirMs, " ms; ", Told(desynch));
    return figures;
}

class RatePairs : public testing::TestWithParam<RatePair>, protected RatePairPlay {
protected:
    RatePairs() : RatePairPlay(GetParam(), sim::Pace::kStepped) {}
};

TEST_P(RatePairs, EachPictureGoesOutOnTheFrameNearestItsTime) {
    playout.Cue();
    playout.Run();
    const std::vector<sim::OutputFrame> played = playout.Play(FramesIn(kSecondsPlayed));
    RecordProperty("figures", Judge(played, Desynch()));
}

INSTANTIATE_TEST_SUITE_P(, RatePairs, testing::ValuesIn(kRatePairs), testing::PrintToStringParamName());

// The card keeps its own time and the test thread tops the pins up at each vertical, as an application's source
// would. A host held up for longer than the card's queue lasts makes the card run dry, and then the frames queued go
// out a vertical later than they were gathered for, which the filter's figures cannot foresee; such a play is not
// judged but played again on a fresh card, so that every play judged is judged by all of the rules.
class RatePairsInRealTime : public testing::TestWithParam<RatePair> {};

TEST_P(RatePairsInRealTime, EachPictureGoesOutOnTheFrameNearestItsTime) {
    constexpr int kMostPlays = 3;
    for (int play = 1;; ++play) {
        RatePairPlay row(GetParam(), sim::Pace::kRealTime);
        ASSERT_EQ(row.playout.control->Pause(), S_OK);
        row.playout.TopUp();
        ASSERT_TRUE(row.board.WaitForState(sim::kPaused));
        ASSERT_TRUE(row.board.WaitForLevel(2));
        const sim::StreamStatus start = row.board.Stream();  // a paused card counts no verticals
        row.playout.Run();

        const auto verticals = [&] {
            const sim::StreamStatus now = row.board.Stream();
            return now.processed + now.dropped - start.processed - start.dropped;
        };
        const auto wanted = static_cast<uint32_t>(row.FramesIn(kSecondsInRealTime));
        for (uint32_t seen = 0; seen < wanted; seen = verticals()) {
            row.playout.TopUp();
            ASSERT_TRUE(row.board.WaitUntil([&] { return verticals() != seen; })) << "the card stands";
        }
        const uint32_t dropped = row.board.Stream().dropped - start.dropped;
        // The figures then tell of no frame after those recorded, but of those gathered and not yet on air.
        ASSERT_EQ(row.playout.control->Stop(), S_OK);
        if (dropped == 0) {
            // From the run to the stop: the card may put out the first picture once at the pause before it stands,
            // and stands again while the graph stops.
            std::vector<sim::OutputFrame> output = row.board.Output();
            const auto paused = [](const sim::OutputFrame& frame) {
                return frame.kind != sim::OutputFrame::Kind::kFresh;
            };
            const auto fresh = [&](const sim::OutputFrame& frame) { return !paused(frame); };
            output.erase(std::ranges::find_if(output | std::views::reverse, fresh).base(), output.end());
            output.erase(output.begin(), std::ranges::find_if(output | std::views::reverse, paused).base());
            RecordProperty("figures", Concat("plays ", play, "; ", row.Judge(output, row.Desynch())));
            return;
        }
        ASSERT_LT(play, kMostPlays) << "the card ran dry in each play, " << dropped << " times in the last";
    }
}

INSTANTIATE_TEST_SUITE_P(, RatePairsInRealTime, testing::ValuesIn(kInRealTime), testing::PrintToStringParamName());

}  // namespace
