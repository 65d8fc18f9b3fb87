// Sound in step with picture, as the card puts them out: each frame's first sample against that frame's picture.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "tests/system/playout_graph.h"

namespace {

// The broadcaster's measure at the output is what counts; what the graph's clock says does not enter it.
constexpr double kMostLeadMs = 1;

struct Format {
    const char* name;
    int width;
    int height;
    REFERENCE_TIME frameDuration;  // as the source stamps its pictures
    DWORD interlacing;
    double frameMs;  // as the card plays them
};

void PrintTo(const Format& format, std::ostream* out) { *out << format.name; }

constexpr Format kFormats[] = {
    {"1080i5994", 1920, 1080, 333667, kInterlacedUpperFirst, 1001 / 30.0},
    {"1080p2997", 1920, 1080, 333667, kProgressive, 1001 / 30.0},
    {"1080p25", 1920, 1080, 400000, kProgressive, 40},
    {"720p50", 1280, 720, 200000, kProgressive, 20},
    {"720p5994", 1280, 720, 166833, kProgressive, 1001 / 60.0},
    {"525i2997", 720, 486, 333667, kInterlacedLowerFirst, 1001 / 30.0},
};

class LipSync : public testing::TestWithParam<Format> {
protected:
    LipSync() {
        const Format& format = GetParam();
        const TestMediaType type = VideoType(format.width, format.height, format.frameDuration, format.interlacing);
        EXPECT_EQ(playout.ConnectVideo(type), S_OK);
        EXPECT_EQ(playout.ConnectAudio(), S_OK);
    }

    ~LipSync() override { EXPECT_TRUE(playout.Events(EC_ERRORABORT).empty()); }

    int StatisticMs() const {
        int lagMs = INT32_MIN;
        EXPECT_EQ(playout.As<IQORRenderStat>()->GetAudioStat(QORRS_Aud_Out_Diff, 0, &lagMs, nullptr), S_OK);
        return lagMs;
    }

    // Every frame with sound, from the first on, and the statistic on each vertical once the card plays what it
    // describes. Returns the number of frames with sound.
    int ExpectInStep(int verticals) {
        int withSound = 0;
        for (int vertical = 0; vertical < verticals; ++vertical) {
            const std::vector<sim::OutputFrame> played = playout.Play(1);
            if (played.empty()) continue;
            const std::optional<double> leadMs = SoundLeadMs(played[0], GetParam().frameMs);
            if (!leadMs) {
                EXPECT_EQ(withSound, 0) << "silence after the sound began, at vertical " << vertical;
                continue;
            }
            EXPECT_LE(std::abs(*leadMs), kMostLeadMs)
                << "frame " << withSound << ", picture " << PictureNumber(played[0]);
            // The statistic tells of the last frame gathered, which is queued behind the one on air.
            if (++withSound > kQueuedFrames) {
                EXPECT_NEAR(-StatisticMs(), *leadMs, kMostLeadMs) << "frame " << withSound;
            }
        }
        return withSound;
    }

    // Keeps the worker from the card for that many verticals, from the moment it wakes for the first.
    void HoldTheWorker(int verticals) {
        WorkerHold hold(board);
        playout.TopUp();
        board.Step();
        ASSERT_TRUE(hold.AwaitHeld());
        board.Step(verticals - 1);
        hold.Release();
        ASSERT_TRUE(board.WaitForLevel(kQueuedFrames));
        ASSERT_TRUE(board.WaitUntilBlocked());
    }

    static constexpr int kQueuedFrames = 2;

    ComApartment apartment;
    sim::Card board;
    Server server;
    PlayoutGraph playout{server.CreateFilter(0), board};
};

TEST_P(LipSync, FromTheFirstFrame) {
    playout.Cue();
    playout.Run();
    EXPECT_GE(ExpectInStep(60), 40);
    EXPECT_EQ(board.Stream().dropped, 0u);
}

// Stream time 0 falls between two verticals, so the card's clock is never on a picture's time when a frame is gathered.
TEST_P(LipSync, WhenTheGraphStartsLater) {
    constexpr double kFramesToStart = 10.4;
    playout.Cue();
    const ComPtr<IReferenceClock> clock = playout.As<IReferenceClock>();
    REFERENCE_TIME now = 0;
    ASSERT_HRESULT_SUCCEEDED(clock->GetTime(&now));
    const auto start = now + std::llround(kFramesToStart * GetParam().frameMs * 10'000);
    ASSERT_HRESULT_SUCCEEDED(QueryAs<IMediaFilter>(playout.graph.Get())->Run(start));
    ASSERT_TRUE(board.WaitForState(sim::kRunning));

    const std::vector<sim::OutputFrame> before = playout.Play(static_cast<int>(kFramesToStart) - 1);
    for (const sim::OutputFrame& frame : before) EXPECT_FALSE(SoundLeadMs(frame, GetParam().frameMs)) << "too early";
    EXPECT_GE(ExpectInStep(60), 40);
}

// Held up past a vertical, the worker comes back for two frames at once. Each still gets its own time.
TEST_P(LipSync, WhenTheWorkerFallsBehind) {
    playout.Cue();
    playout.Run();
    ASSERT_GE(ExpectInStep(20), 5);
    HoldTheWorker(2);
    EXPECT_EQ(ExpectInStep(30), 30);
    EXPECT_EQ(board.Stream().dropped, 0u);
}

// The grid moves on by the frame that the card repeated. The queued pictures and sound both go on from where they
// were, a frame behind it: they stay together, and the statistic, which measures the sound against the picture that
// goes out with it, says so.
TEST_P(LipSync, AfterTheCardRanDry) {
    playout.Cue();
    playout.Run();
    ASSERT_GE(ExpectInStep(20), 5);
    HoldTheWorker(3);
    ASSERT_EQ(board.Stream().dropped, 1u);
    EXPECT_EQ(ExpectInStep(30), 30);
}

// Sound that once came after its time while the graph ran made the audio input take its source for a live one. Stopped
// and played again from the start as a file plays, delivering while paused and then ahead, the source is learnt afresh.
TEST_P(LipSync, WhenPlayedAgainAfterItsSoundOnceCameLate) {
    playout.source->live = true;  // so that Run does not wait for the sound
    ASSERT_EQ(playout.control->Pause(), S_OK);
    playout.video.TopUp();
    ASSERT_TRUE(board.WaitForLevel(1));
    board.Step();
    ASSERT_TRUE(board.WaitForState(sim::kPaused));
    ASSERT_HRESULT_SUCCEEDED(playout.control->Run());
    ASSERT_TRUE(board.WaitForState(sim::kRunning));
    const auto playPictures = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            playout.video.TopUp();
            ASSERT_TRUE(board.StepInLockstep());
        }
    };
    playPictures(30);
    playout.audio.Deliver(8);  // each packet after its end
    playPictures(10);
    ASSERT_EQ(playout.control->Stop(), S_OK);

    playout.source->live = false;
    playout.video.next = 0;
    playout.video.nextTime = playout.audio.nextTime = 0;
    playout.audio.samplesSent = 0;
    playout.audio.end = 100 * AudioFeed::kPacketSamples;  // a renderer that drops what it takes would take for ever
    playout.Cue();
    playout.Run();
    EXPECT_GE(ExpectInStep(60), 40);
}

INSTANTIATE_TEST_SUITE_P(, LipSync, testing::ValuesIn(kFormats), testing::PrintToStringParamName());

}  // namespace
