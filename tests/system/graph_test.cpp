// The DLL in the platform's own filter graph.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <future>
#include <mutex>
#include <numeric>
#include <optional>

#include "foundation/models/capabilities.h"
#include "sim/ip/network.h"
#include "tests/system/clip_seeking.h"
#include "tests/system/playout_graph.h"

namespace {

using namespace std::chrono_literals;
using Numbers = std::vector<int>;
using Parameters = std::vector<LONG_PTR>;

class RealGraph : public testing::Test {
protected:
    explicit RealGraph(uint32_t model = sim::kDefaultModel) : board(model) {
        if (ZYL4DeviceOffersIPVideo(model)) network.emplace(board);
        playout.emplace(server.CreateFilter(0), board);
    }

    void TearDown() override {
        board.Observe(nullptr);
        if (playout) {
            EXPECT_EQ(playout->Events(EC_ERRORABORT), Parameters{});
        }
    }

    ComApartment apartment;
    sim::Card board;
    std::optional<sim::Network> network;
    Server server;
    std::optional<PlayoutGraph> playout;
};

TEST_F(RealGraph, PlaysAClipToItsEnd) {
    std::mutex statesLock;
    std::vector<int> states{sim::kIdle};
    board.Observe([&](const sim::Request&) {
        const std::scoped_lock lock(statesLock);
        if (const int state = board.Stream().state; state != states.back()) states.push_back(state);
    });
    // Each of the renderer's completions reaches us, instead of the graph's one for all.
    playout->events->CancelDefaultHandling(EC_COMPLETE);

    ASSERT_EQ(playout->ConnectVideo(Video1080i5994()), S_OK);
    ASSERT_EQ(playout->ConnectAudio(), S_OK);
    playout->video.end = 12;
    playout->audio.end = 10 * AudioFeed::kPacketSamples;
    playout->Cue();
    playout->Run();
    for (int frame = 0; frame < 30; ++frame) {
        ASSERT_TRUE(board.StepInLockstep());
        ASSERT_TRUE(playout->Events(EC_COMPLETE).empty() || playout->video.next == playout->video.end);
        playout->TopUp();
    }
    board.Observe(nullptr);
    EXPECT_EQ(playout->Events(EC_COMPLETE), Parameters{S_OK});
    EXPECT_EQ(board.Stream().dropped, 0u);

    // The first picture stands in silence until the start time that the graph has chosen, and the last one stays up.
    const std::vector<sim::OutputFrame> played = board.Played();
    const std::vector<int> pictures = PictureNumbers(played);
    const int firstFrame = std::ranges::count(pictures, 0) - 1;
    for (int i = 0; i < std::ssize(played); ++i) {
        EXPECT_EQ(pictures[i], std::clamp(i - firstFrame, 0, 11)) << i;
        EXPECT_EQ(played[i].pictureBytes, 1920u * 1080 * 2);
        EXPECT_EQ(played[i].audio.size(), 16 * (std::array{1602u, 1601u, 1602u, 1601u, 1602u}[i % 5])) << i;
    }

    const std::vector<int> left = AudioChannel(played, 0);
    const int firstSample = std::ranges::find(left, 1) - left.begin();
    ASSERT_NEAR(firstSample, firstFrame * 1601.6, 1602) << "sound and picture start together";
    std::vector<int> expected(left.size());
    std::iota(expected.begin() + firstSample, expected.begin() + firstSample + playout->audio.end, 1);
    EXPECT_TRUE(left == expected) << "every sample once, in order";
    {
        const std::scoped_lock lock(statesLock);
        EXPECT_EQ(states, (std::vector{0, 1, 2, 5, 3, 5}));
    }

    ASSERT_EQ(playout->control->Stop(), S_OK);
    EXPECT_EQ(board.Stream().state, sim::kIdle);
    EXPECT_EQ(board.Peek(138) >> 8 & 0xFF, 8u) << "SDI 1 is still fed by frame store 1";
    EXPECT_EQ(server.CanUnloadNow(), S_FALSE);

    const SharedBlockView block;
    EXPECT_NE(block.ReservedMask(), 0u);
    playout.reset();
    EXPECT_EQ(block.ReservedMask(), 0u);
    EXPECT_EQ(server.CanUnloadNow(), S_OK);
    EXPECT_EQ(board.OpenHandles(), 0u);
}

TEST_F(RealGraph, RunWaitsForEveryInputUnlessASourceIsLive) {
    ASSERT_EQ(playout->ConnectVideo(Video1080i5994()), S_OK);
    ASSERT_EQ(playout->ConnectAudio(), S_OK);
    ASSERT_EQ(playout->control->Pause(), S_OK);
    playout->video.TopUp();
    auto run = std::async(std::launch::async, [&] { return playout->renderer->Run(0); });
    EXPECT_EQ(run.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    playout->audio.Deliver(1);
    EXPECT_EQ(run.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(run.get(), S_OK);
    playout->control->Stop();

    playout->source->live = true;
    playout->control->Pause();
    run = std::async(std::launch::async, [&] { return playout->renderer->Run(0); });
    EXPECT_EQ(run.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(run.get(), S_OK);
    playout->source->live = false;
    playout->control->Stop();
}

// Under Wine the graph's event handle stays set after a call that takes the last event, so the next call answers
// E_ABORT at once, whatever its time-out; only the one after that waits. An application waits again until its own
// deadline instead of taking E_ABORT for one.
TEST_F(RealGraph, UnderWineAWaitJustAfterTheLastEventEndsAtOnce) {
    playout->Events(EC_COMPLETE);
    ASSERT_EQ(QueryAs<IMediaEventSink>(playout->graph.Get())->Notify(EC_USER, 0, 0), S_OK);
    const auto wait = [&](long timeoutMs) {
        LONG code = 0;
        LONG_PTR first = 0, second = 0;
        const DWORD start = GetTickCount();
        const HRESULT result = playout->events->GetEvent(&code, &first, &second, timeoutMs);
        if (result == S_OK) playout->events->FreeEventParams(code, first, second);
        return std::pair(result, GetTickCount() - start);
    };
    EXPECT_EQ(wait(5000).first, S_OK);
    const auto [early, earlyMs] = wait(5000);
    EXPECT_EQ(early, E_ABORT);
    EXPECT_LT(earlyMs, 2500u) << "the first wait after the last event ends long before its time-out";
    const auto [late, lateMs] = wait(200);
    EXPECT_EQ(late, E_ABORT);
    EXPECT_GE(lateMs, 190u) << "the one after waits";
}

// A clip at 25 frames a second, so that picture n goes with audio packet n and caption pair n. It is running.
class Transport : public RealGraph {
protected:
    using RealGraph::RealGraph;

    static constexpr int kClipFrames = 1000;
    static constexpr REFERENCE_TIME kFrame = 400000;

    void SetUp() override {
        playout->video.pin.seeking = MakeComObject<ClipSeeking>(*playout);
        playout->video.end = playout->captions.end = kClipFrames;
        playout->audio.end = kClipFrames * AudioFeed::kPacketSamples;
        playout->Connect(Video625i50());
        playout->Cue();
        playout->Run();
    }

    void SetPosition(int frame) const {
        LONGLONG position = frame * kFrame;
        ASSERT_HRESULT_SUCCEEDED(
            Seeking()->SetPositions(&position, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning));
    }

    // Once the card holds its queue again.
    void SeekTo(int frame) {
        SetPosition(frame);
        ASSERT_TRUE(board.WaitForLevel(2));
        ASSERT_TRUE(board.WaitUntilBlocked());
    }

    ComPtr<IMediaSeeking> Seeking() const { return QueryAs<IMediaSeeking>(playout->graph.Get()); }

    int PictureOnAir() {
        board.Step();
        return PictureNumber(board.Output().back());
    }

    // The pictures count up by one from `first`, which may stand for a while, and their sound is within 1 ms of them.
    static void ExpectPlayingFrom(int first, const std::vector<sim::OutputFrame>& played) {
        const Numbers pictures = PictureNumbers(played);
        const int start = std::ranges::count(pictures, first) - 1;
        ASSERT_GE(start, 0) << testing::PrintToString(pictures);
        ASSERT_LT(start + 5, std::ssize(played));
        for (int i = start + 1; i < std::ssize(played); ++i) {
            ASSERT_EQ(pictures[i], first + i - start) << testing::PrintToString(pictures);
            EXPECT_NEAR(SampleNumbers(played[i]).at(0), pictures[i] * 1920 + 1, 48) << i;
            EXPECT_EQ(CaptionOf(played[i]), CaptionPair(pictures[i])) << i;
        }
    }
};

TEST_F(Transport, PausingHoldsThePictureAndPlayingGoesOnFromIt) {
    std::vector<sim::OutputFrame> played = playout->Play(20);
    ASSERT_EQ(playout->control->Pause(), S_OK);
    for (int vertical = 0; vertical < 50; ++vertical) ASSERT_EQ(PictureOnAir(), PictureNumber(played.back()));

    playout->Run();
    std::ranges::copy(playout->Play(20), std::back_inserter(played));
    ExpectPlayingFrom(0, played);
    EXPECT_EQ(board.Stream().dropped, 0u);
}

// No call says which picture is on air. The graph's position is the stream time, which runs ahead of the picture on
// air: by seven frames here, at 25 frames a second with two frames queued on the card. It stands while paused.
TEST_F(Transport, TheGraphsPositionRunsAheadOfThePictureOnAir) {
    const auto framesAhead = [&](int onAir) {
        LONGLONG position = 0;
        EXPECT_EQ(Seeking()->GetCurrentPosition(&position), S_OK);
        return position / kFrame - onAir;
    };
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(framesAhead(PictureNumber(playout->Play(10).back())), 7);
    }
    ASSERT_EQ(playout->control->Pause(), S_OK);
    for (int vertical = 0; vertical < 3; ++vertical) EXPECT_EQ(framesAhead(PictureOnAir()), 7);
    playout->Run();
    EXPECT_EQ(framesAhead(PictureNumber(playout->Play(10).back())), 7);
}

TEST_F(Transport, SeeksWhileRunningAndWhilePaused) {
    LONGLONG duration = 0;
    EXPECT_EQ(Seeking()->GetDuration(&duration), S_OK);
    EXPECT_EQ(duration, kClipFrames * kFrame);
    playout->Play(20);

    SeekTo(700);
    ASSERT_TRUE(board.WaitForState(sim::kRunning));
    ExpectPlayingFrom(700, playout->Play(20));

    ASSERT_EQ(playout->control->Pause(), S_OK);
    SeekTo(100);
    EXPECT_EQ(PictureOnAir(), 100);
    playout->Run();
    ExpectPlayingFrom(100, playout->Play(20));
}

TEST_F(Transport, CompletesAtTheEndAndAgainAfterASeekBack) {
    for (size_t round = 1; round <= 2; ++round) {
        SeekTo(kClipFrames - 20);
        ASSERT_TRUE(board.WaitForState(sim::kRunning));
        playout->Play(15);
        EXPECT_EQ(playout->Events(EC_COMPLETE).size(), round - 1);
        EXPECT_EQ(PictureNumber(playout->Play(25).back()), kClipFrames - 1);
        EXPECT_EQ(playout->Events(EC_COMPLETE), Parameters(round, S_OK));
    }
}

// Wine's graph offers IVideoFrameStep but answers Step with E_NOTIMPL, so this does what Step does: it asks the
// renderer, and then pauses the graph.
TEST_F(Transport, StepsOneFrame) {
    const int onAir = PictureNumber(playout->Play(20).back());
    DWORD frames = 1;
    ASSERT_EQ(playout->As<IKsPropertySet>()->Set(AM_KSPROPSETID_FrameStep, AM_PROPERTY_FRAMESTEP_STEP, nullptr, 0,
                                                 &frames, sizeof frames),
              S_OK);
    ASSERT_TRUE(board.WaitForState(sim::kPaused));
    ASSERT_TRUE(Eventually([&] {
        board.Advance(10ms);
        return !playout->Events(EC_STEP_COMPLETE).empty();
    }));
    ASSERT_EQ(playout->control->Pause(), S_OK);
    EXPECT_EQ(playout->Events(EC_STEP_COMPLETE), Parameters{0});
    ASSERT_TRUE(board.WaitForLevel(2));
    EXPECT_EQ(PictureOnAir(), onAir + 1);
}

// A fault that ends a running graph in EC_ERRORABORT, and the codes that the graph is told, in order.
struct AbortCase {
    const char* name;
    void (*strike)(PlayoutGraph& playout);
    std::vector<LONG_PTR> codes;
};

void PrintTo(const AbortCase& row, std::ostream* out) { *out << row.name; }

// The requests that start the card's stream or resume it.
sim::Verdict RefuseToStart(sim::Request& request) {
    constexpr uint32_t kStart = 1;
    constexpr uint32_t kPauseOrResume = 3;
    const uint32_t command = request.U32(24);
    const bool starts = command == kStart || (command == kPauseOrResume && request.U8(44) != 0);
    return request.code == sim::kControlRequest && starts ? sim::Verdict::kFail : sim::Verdict::kServe;
}

const AbortCase kAbortCases[] = {
    {"CardPulled", [](PlayoutGraph& playout) { playout.board.Pull(); }, {HRESULT(0x80040274)}},
    {"StartRefused",
     [](PlayoutGraph& playout) {
         ASSERT_EQ(playout.control->Pause(), S_OK);
         playout.board.Intercept(RefuseToStart);
         ASSERT_HRESULT_SUCCEEDED(playout.control->Run());
     },
     {HRESULT(0x80040274)}},
    {"TransferFails", [](PlayoutGraph& playout) { playout.board.FailMessage("xfer"); }, {E_FAIL}},
    // The old route is gone with the new one, so the stream is then lost as well.
    {"VideoReconnectFails",
     [](PlayoutGraph& playout) {
         playout.board.FailCode(sim::kControlRequest);
         EXPECT_EQ(playout.video.pin.Connect(FindPin(*playout.renderer, L"Vid").Get(), Video720p50()), E_FAIL);
     },
     {E_FAIL, HRESULT(0x80040274)}},
};

// An application that is told of the fault stops the graph, and plays again in the same graph once the card answers.
class AfterAnAbort : public Transport, public testing::WithParamInterface<AbortCase> {
protected:
    void TearDown() override {
        board.Observe(nullptr);
        EXPECT_EQ(playout->Events(EC_ERRORABORT), GetParam().codes) << "none more while playing again";
    }

    FILTER_STATE RendererState() const {
        FILTER_STATE state = State_Paused;
        EXPECT_EQ(playout->renderer->GetState(0, &state), S_OK);
        return state;
    }
};

TEST_P(AfterAnAbort, StopAndANewRunPlayOnOnceTheCardAnswers) {
    const std::vector<LONG_PTR>& codes = GetParam().codes;
    playout->Play(20);
    GetParam().strike(*playout);
    board.Step();
    ASSERT_TRUE(Eventually([&] { return playout->Events(EC_ERRORABORT).size() >= codes.size(); }));

    // The worker waits for the application: one notice for the fault, and no more asked of the card, for a second of
    // verticals and fresh pictures. Nothing signals a thread that waits for nothing, so it is given time to do
    // otherwise: a worker that went on would ask the card for room within 50 ms.
    const auto asked = [&] { return board.Messages("stat").size() + board.Messages("xfer").size(); };
    const size_t askedBefore = asked();
    for (int vertical = 0; vertical < 25; ++vertical) {
        playout->TopUp();
        board.Step();
    }
    EXPECT_FALSE(board.WaitUntil([&] { return asked() > askedBefore; }, 500ms)) << "the worker went on";
    EXPECT_EQ(RendererState(), State_Running);

    EXPECT_EQ(playout->control->Stop(), S_OK);
    EXPECT_EQ(RendererState(), State_Stopped);
    EXPECT_EQ(playout->Events(EC_ERRORABORT), codes);

    board.Intercept(nullptr);
    board.Heal();
    SetPosition(500);
    playout->Cue();
    EXPECT_EQ(PictureOnAir(), 500);
    playout->Run();
    ExpectPlayingFrom(500, playout->Play(50));

    // The card is trusted again: while it stands, as when the source is late, the worker asks it every tenth round
    // whether the stream is lost, and each round asks it for room.
    board.ShortenWait(50ms, 1ms);  // a round's wait for a vertical
    const size_t checks = board.Messages("stat").size();
    ASSERT_TRUE(board.WaitUntil([&] { return board.Messages("stat").size() >= checks + 30; }));
}

INSTANTIATE_TEST_SUITE_P(, AfterAnAbort, testing::ValuesIn(kAbortCases), testing::PrintToStringParamName());

// A setting that routes the card afresh, or none.
struct SettingCase {
    const char* name;
    uint32_t model;
    HRESULT (*apply)(PlayoutGraph& playout);
};

void PrintTo(const SettingCase& row, std::ostream* out) { *out << row.name; }

HRESULT AnotherOutput(PlayoutGraph& playout) { return playout.As<IQORTarvex>()->SetVideoOutput(3); }
HRESULT AnotherFormat(PlayoutGraph& playout) {
    return playout.As<IQORRenderFilter>()->SetDefaultVideoFormat(37);  // 625psf25, of the media's own raster and rate
}

constexpr SettingCase kSettingCases[] = {
    {"SdiNone", sim::kDefaultModel, nullptr},
    {"SdiVideoOutput", sim::kDefaultModel, AnotherOutput},
    {"SdiDefaultVideoFormat", sim::kDefaultModel, AnotherFormat},
    {"St2110None", sim::kIpModel, nullptr},
    {"St2110VideoOutput", sim::kIpModel, AnotherOutput},
    {"St2110DefaultVideoFormat", sim::kIpModel, AnotherFormat},
};

// A setting while the filter is paused or has played to its end, on a card of each kind.
class PausedSetting : public Transport, public testing::WithParamInterface<SettingCase> {
protected:
    PausedSetting() : Transport(GetParam().model) {}

    HRESULT Apply() { return GetParam().apply ? GetParam().apply(*playout) : S_OK; }
};

TEST_P(PausedSetting, KeepsThePictureCuedAndPlayingGoesOnFromIt) {
    const int last = PictureNumber(playout->Play(20).back());
    ASSERT_EQ(playout->control->Pause(), S_OK);
    ASSERT_EQ(Apply(), S_OK);
    // Set up afresh, the stream goes on air with its first frame and is paused there, with two more queued.
    ASSERT_TRUE(board.WaitForLevel(1));
    board.Step();
    ASSERT_TRUE(board.WaitForState(sim::kPaused));
    ASSERT_TRUE(board.WaitForLevel(2));
    ASSERT_TRUE(board.WaitUntilBlocked());
    const int cued = PictureOnAir();
    EXPECT_GE(cued, last);
    EXPECT_LE(cued, last + 4) << "the next of the pictures not yet shown";
    for (int vertical = 0; vertical < 50; ++vertical) ASSERT_EQ(PictureOnAir(), cued);

    std::vector<sim::OutputFrame> played{board.Output().back()};
    playout->Run();
    std::ranges::copy(playout->Play(100), std::back_inserter(played));
    ExpectPlayingFrom(cued, played);
    EXPECT_EQ(board.Stream().dropped, 0u);
}

// Run after the end completes and leaves the card standing. A setting then must not take the stream for lost.
TEST_P(PausedSetting, AfterTheEndLeavesTheStreamUpAndASeekPlaysAgain) {
    const auto playToCompletion = [&](size_t completions) {
        for (int frame = 0; frame < 100 && playout->Events(EC_COMPLETE).size() < completions; ++frame) {
            playout->Play(1);
        }
        ASSERT_EQ(playout->Events(EC_COMPLETE), Parameters(completions, S_OK));
    };
    SeekTo(kClipFrames - 20);
    ASSERT_TRUE(board.WaitForState(sim::kRunning));
    playToCompletion(1);
    ASSERT_EQ(playout->control->Pause(), S_OK);
    ASSERT_HRESULT_SUCCEEDED(playout->control->Run());
    playToCompletion(2);
    const sim::StreamState before = board.Stream().state;

    ASSERT_EQ(Apply(), S_OK);
    // The card stands as it stood or, set up afresh with nothing left to show, waits for a picture as after Pause.
    EXPECT_EQ(board.Stream().state, GetParam().apply ? sim::kStarting : before);
    board.Step(60);
    EXPECT_EQ(playout->Events(EC_ERRORABORT), Parameters{});

    SetPosition(100);
    ASSERT_TRUE(board.WaitForLevel(1));
    board.Step();
    ASSERT_TRUE(board.WaitForState(sim::kRunning));
    ExpectPlayingFrom(100, playout->Play(100));
}

INSTANTIATE_TEST_SUITE_P(, PausedSetting, testing::ValuesIn(kSettingCases), testing::PrintToStringParamName());

}  // namespace
