// The end of a clip, as an application meets it: it stops the graph the moment EC_COMPLETE comes, and by then every
// picture, with its sound and captions, has to have gone out.
#include <gtest/gtest.h>

#include <cmath>
#include <future>
#include <numeric>
#include <string>
#include <tuple>

#include "tests/system/playout_graph.h"

namespace {

using Numbers = std::vector<int>;
using Parameters = std::vector<LONG_PTR>;

// At 25 frames a second picture n goes with audio packet n and caption pair n.
constexpr double kFrameMs = 40;
constexpr double kMostLeadMs = 1;
constexpr long kClipBuffers = 12;  // so that the longest clip can be delivered, and ended, before Run
constexpr int kMostVerticals = 200;

enum class EndComes { kBeforeRun, kAfterRun, kWhileTheCardRunsDry };

using Row = std::tuple<sim::Pace, int, bool, EndComes>;  // pace, frames, cued, end

std::string RowName(const testing::TestParamInfo<Row>& info) {
    const auto [pace, frames, cued, end] = info.param;
    const char* ends[] = {"EndBeforeRun", "EndAfterRun", "EndWhileDry"};
    return std::string(pace == sim::Pace::kRealTime ? "RealTime" : "Stepped") + "_" + std::to_string(frames) +
           "Frames_" + (cued ? "FromPause_" : "FromStop_") + ends[static_cast<int>(end)];
}

class ClipEnd : public testing::TestWithParam<Row> {
protected:
    ClipEnd() {
        for (FakeOutputPin* pin : {&playout.video.pin, &playout.audio.pin, &playout.captions.pin}) {
            pin->bufferCount = kClipBuffers;
        }
        playout.Connect(Video625i50());
        playout.HoldEnds(End() != EndComes::kBeforeRun);
        playout.video.end = playout.captions.end = Frames();
        playout.audio.end = Frames() * AudioFeed::kPacketSamples;
    }

    bool RealTime() const { return std::get<0>(GetParam()) == sim::Pace::kRealTime; }
    int Frames() const { return std::get<1>(GetParam()); }
    bool Cued() const { return std::get<2>(GetParam()); }
    EndComes End() const { return std::get<3>(GetParam()); }

    void Cue() {
        if (!RealTime()) return playout.Cue();
        ASSERT_EQ(playout.control->Pause(), S_OK);
        playout.TopUp();
        ASSERT_TRUE(board.WaitForState(sim::kPaused));
        ASSERT_TRUE(board.WaitForLevel(2));
    }

    // From Stopped the graph pauses the renderer within Run, which then waits for data.
    void Run() {
        if (Cued()) {
            ASSERT_HRESULT_SUCCEEDED(playout.control->Run());
            ASSERT_TRUE(board.WaitForState(sim::kRunning));
            return;
        }
        auto run = std::async(std::launch::async, [&] {
            const ComApartment apartment;
            return playout.control->Run();
        });
        ASSERT_TRUE(board.WaitForState(sim::kStarting));
        playout.TopUp();
        ASSERT_EQ(run.wait_for(sim::kPatience), std::future_status::ready);
        ASSERT_HRESULT_SUCCEEDED(run.get());
    }

    bool LastPictureIsOut() const {
        for (const sim::OutputFrame& frame : board.Played()) {
            if (PictureNumber(frame) == Frames() - 1 && SoundLeadMs(frame, kFrameMs)) return true;
        }
        return false;
    }

    // The clip has gone out, but its source is late to end it: the stream ends while the worker is kept from the
    // card, and the card, having put out what it had queued, repeats the last picture for want of frames.
    void EndWhileTheCardRunsDry() {
        if (RealTime()) {
            ASSERT_TRUE(board.WaitUntil([&] { return LastPictureIsOut(); }));
        } else {
            for (int vertical = 0; vertical < kMostVerticals && !LastPictureIsOut(); ++vertical) {
                ASSERT_TRUE(board.StepInLockstep());
            }
            ASSERT_TRUE(LastPictureIsOut());
        }

        WorkerHold hold(board);
        const uint32_t droppedBefore = board.Stream().dropped;
        const auto cardRanDry = [&] { return board.Stream().dropped != droppedBefore; };
        if (RealTime()) {
            ASSERT_TRUE(hold.AwaitHeld());
            EXPECT_TRUE(board.WaitUntil(cardRanDry));
        } else {
            ASSERT_TRUE(board.WaitUntilBlocked());
            board.Step();
            ASSERT_TRUE(hold.AwaitHeld());
            for (int vertical = 0; vertical < kMostVerticals && !cardRanDry(); ++vertical) board.Step();
            EXPECT_TRUE(cardRanDry());
        }
        playout.EndStreams();
    }

    // As an application does, which waits for EC_COMPLETE and stops the graph.
    void PlayUntilComplete() {
        HANDLE completion = nullptr;
        ASSERT_EQ(playout.events->GetEventHandle(reinterpret_cast<OAEVENT*>(&completion)), S_OK);
        for (int round = 0; playout.Events(EC_COMPLETE).empty(); ++round) {
            ASSERT_LT(round, kMostVerticals) << "no EC_COMPLETE";
            playout.TopUp();
            if (RealTime()) {
                WaitForSingleObject(completion, static_cast<DWORD>(kFrameMs));
            } else {
                ASSERT_TRUE(board.StepInLockstep());
            }
        }
        ASSERT_EQ(playout.control->Stop(), S_OK);
    }

    ComApartment apartment;
    sim::Card board{sim::kDefaultModel, std::get<0>(GetParam())};
    Server server;
    PlayoutGraph playout{server.CreateFilter(0), board};
};

TEST_P(ClipEnd, EveryPictureGoesOutBeforeTheGraphStops) {
    if (Cued()) Cue();
    Run();
    if (End() == EndComes::kAfterRun) playout.EndStreams();
    if (End() == EndComes::kWhileTheCardRunsDry) EndWhileTheCardRunsDry();
    PlayUntilComplete();

    // The first picture stands in silence until the graph's start time; the last may be repeated once it is out.
    const std::vector<sim::OutputFrame> played = board.Played();
    Numbers withSound;
    Numbers captioned;
    for (const sim::OutputFrame& frame : played) {
        const int picture = PictureNumber(frame);
        if (const std::optional<double> leadMs = SoundLeadMs(frame, kFrameMs)) {
            withSound.push_back(picture);
            EXPECT_LE(std::abs(*leadMs), kMostLeadMs) << "picture " << picture;
        }
        if (const std::optional<uint16_t> pair = CaptionOf(frame); pair && *pair != 0) {
            captioned.push_back(picture);
            EXPECT_EQ(*pair, CaptionPair(picture)) << "picture " << picture;
        }
    }
    Numbers clip(Frames());
    std::iota(clip.begin(), clip.end(), 0);
    EXPECT_EQ(withSound, clip) << "pictures put out " << testing::PrintToString(PictureNumbers(played));
    EXPECT_EQ(captioned, clip);
    EXPECT_EQ(playout.Events(EC_COMPLETE), Parameters{S_OK});
    EXPECT_EQ(playout.Events(EC_ERRORABORT), Parameters{});
}

INSTANTIATE_TEST_SUITE_P(, ClipEnd,
                         testing::Combine(testing::Values(sim::Pace::kStepped, sim::Pace::kRealTime),
                                          testing::Values(1, 2, 3, 10), testing::Bool(),
                                          testing::Values(EndComes::kBeforeRun, EndComes::kAfterRun,
                                                          EndComes::kWhileTheCardRunsDry)),
                         RowName);

}  // namespace
