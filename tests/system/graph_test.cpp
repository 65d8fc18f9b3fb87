// The registered DLL in the platform's own filter graph.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <future>
#include <mutex>
#include <numeric>

#include "tests/system/filter_fixture.h"

namespace {

class RealGraph : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(graph->QueryInterface(IID_IMediaEvent, events.PutVoid()), S_OK);
        ASSERT_EQ(server.Register(), S_OK);
        ASSERT_EQ(server.Create(0, renderer), S_OK);
        ASSERT_HRESULT_SUCCEEDED(graph->AddFilter(source.Get(), L"Source"));
        ASSERT_HRESULT_SUCCEEDED(graph->AddFilter(renderer.Get(), L"Renderer"));
        ASSERT_EQ(graph->ConnectDirect(&video.pin, FindPin(*renderer, L"Vid").Get(), Video1080i5994()), S_OK);
        ASSERT_EQ(graph->ConnectDirect(&audio.pin, FindPin(*renderer, L"Aud 1").Get(), AudioType()), S_OK);
        ASSERT_EQ(QueryAs<IMediaFilter>(graph.Get())->SetSyncSource(QueryAs<IReferenceClock>(renderer.Get()).Get()),
                  S_OK);
    }

    void TearDown() override {
        board.Observe(nullptr);
        server.Unregister();
    }

    int TakeCompletions() {
        int completions = 0;
        LONG code = 0;
        for (LONG_PTR first = 0, second = 0; events->GetEvent(&code, &first, &second, 0) == S_OK;) {
            EXPECT_NE(code, EC_ERRORABORT);
            completions += code == EC_COMPLETE;
            events->FreeEventParams(code, first, second);
        }
        return completions;
    }

    ComApartment apartment;
    sim::Card board;
    Server server;
    ComPtr<FakeSource> source = MakeComObject<FakeSource>();
    VideoFeed video{source->AddPin(), 333667};
    AudioFeed audio{source->AddPin()};
    ComPtr<IBaseFilter> renderer;
    ComPtr<IFilterGraph> graph = CreateInstance<IFilterGraph>(CLSID_FilterGraph);
    ComPtr<IMediaEvent> events;
    ComPtr<IMediaControl> control = QueryAs<IMediaControl>(graph.Get());
};

TEST_F(RealGraph, PlaysAClipToItsEnd) {
    std::mutex statesLock;
    std::vector<int> states{sim::kIdle};
    board.Observe([&](const sim::Request&) {
        const std::scoped_lock lock(statesLock);
        if (const int state = board.Stream().state; state != states.back()) states.push_back(state);
    });
    // Each of the renderer's completions reaches us, instead of the graph's one for all.
    events->CancelDefaultHandling(EC_COMPLETE);

    video.end = 12;
    ASSERT_EQ(control->Pause(), S_OK);
    video.TopUp();
    audio.Deliver(10);
    audio.pin.peer->EndOfStream();
    ASSERT_TRUE(board.WaitForLevel(1));
    board.Step();
    ASSERT_TRUE(board.WaitForState(sim::kPaused));
    ASSERT_TRUE(board.WaitForLevel(2));
    ASSERT_TRUE(board.WaitUntilBlocked());

    ASSERT_HRESULT_SUCCEEDED(control->Run());
    OAFilterState state = State_Stopped;
    ASSERT_EQ(control->GetState(20'000, &state), S_OK);
    ASSERT_TRUE(board.WaitForState(sim::kRunning));
    int completions = 0;
    for (int frame = 0; frame < 30; ++frame) {
        ASSERT_TRUE(board.StepInLockstep());
        completions += TakeCompletions();
        ASSERT_TRUE(completions == 0 || video.next == video.end);
        video.TopUp();
    }
    board.Observe(nullptr);
    EXPECT_EQ(completions, 1);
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
    std::iota(expected.begin() + firstSample, expected.begin() + firstSample + audio.samplesSent, 1);
    EXPECT_TRUE(left == expected) << "every sample once, in order";
    for (int& value : expected) value = -value;
    EXPECT_TRUE(AudioChannel(played, 1) == expected);
    {
        const std::scoped_lock lock(statesLock);
        EXPECT_EQ(states, (std::vector{0, 1, 2, 5, 3, 5}));
    }

    ASSERT_EQ(control->Stop(), S_OK);
    EXPECT_EQ(board.Stream().state, sim::kIdle);
    EXPECT_EQ(board.Peek(138) >> 8 & 0xFF, 8u) << "SDI 1 is still fed by frame store 1";
    EXPECT_EQ(server.CanUnloadNow(), S_FALSE);

    const SharedBlockView block;
    EXPECT_NE(block.ReservedMask(), 0u);
    renderer.Reset();
    control.Reset();
    events.Reset();
    graph.Reset();
    EXPECT_EQ(block.ReservedMask(), 0u);
    EXPECT_EQ(server.CanUnloadNow(), S_OK);
    EXPECT_EQ(board.OpenHandles(), 0u);
}

TEST_F(RealGraph, RunWaitsForEveryInputUnlessASourceIsLive) {
    ASSERT_EQ(control->Pause(), S_OK);
    video.TopUp();
    auto run = std::async(std::launch::async, [&] { return renderer->Run(0); });
    EXPECT_EQ(run.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    audio.Deliver(1);
    EXPECT_EQ(run.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(run.get(), S_OK);
    control->Stop();

    source->live = true;
    control->Pause();
    run = std::async(std::launch::async, [&] { return renderer->Run(0); });
    EXPECT_EQ(run.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(run.get(), S_OK);
    source->live = false;
    control->Stop();
}

}  // namespace
