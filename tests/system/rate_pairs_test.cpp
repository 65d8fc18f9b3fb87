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
#include "tests/system/frame_judge.h"
#include "tests/system/playout_graph.h"

namespace {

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

    DesynchFigures Desynch() const { return DesynchOf(playout); }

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
};

std::string RatePairPlay::Judge(const std::vector<sim::OutputFrame>& played, const DesynchFigures& desynch) const {
    // More than go out: each frame is judged by the pictures due at its time.
    const int sent = static_cast<int>(std::ssize(played) * pair.frameMs / PictureMs()) + 100;
    const FrameJudge judge{pair.frameMs, FrameJudge::MostSoundLeadMs(PictureMs(), pair.frameMs),
                           EvenPictures(PictureMs(), sent)};
    return judge.Judge(played, desynch);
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
