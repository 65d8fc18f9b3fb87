// Pause, Run and Stop as an upstream filter meets them: what it may deliver meanwhile, and what its allocator does.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>
#include <utility>

#include "foundation/system/event.h"
#include "tests/filter/support/samples.h"
#include "tests/system/filter_fixture.h"
#include "tests/system/playout_graph.h"

namespace {

using namespace std::chrono_literals;

// Far below the ten seconds for which Run waits for an input that has delivered nothing.
constexpr auto kPromptly = 5s;

HRESULT DeliverPicture(VideoFeed& video, int number) {
    const std::vector<uint8_t> picture{static_cast<uint8_t>(number), 0, 0, 0};
    return video.pin.Deliver(picture, number * video.frameDuration, (number + 1) * video.frameDuration);
}

// In the platform's graph, where Run waits for every input, as an application meets it.
class PausingInAGraph : public testing::Test {
protected:
    static constexpr uint32_t kHoldMs = 20'000;

    void TearDown() override {
        released.Set();
        board.Intercept(nullptr);
    }

    // A Run that picture 0 alone let go of: the rest follow it, and picture 0 goes out first.
    void ExpectRunToPlayFromPictureZero(std::future<HRESULT>& run) {
        EXPECT_EQ(run.wait_for(kPromptly), std::future_status::ready);
        EXPECT_EQ(run.get(), S_OK);
        VideoFeed& video = playout.video;
        video.next = 1;
        video.nextTime = video.frameDuration;
        video.TopUp();
        ASSERT_TRUE(board.WaitForLevel(2));
        EXPECT_EQ(PictureNumbers(playout.Play(3)).front(), 0);
    }

    ComApartment apartment;
    sim::Card board;
    Server server;
    PlayoutGraph playout{server.CreateFilter(0), board};

    // Pause runs on a thread of its own, and is held in its nth card request.
    std::atomic<DWORD> pausingThread = 0;
    std::atomic<int> requests = 0;
    std::atomic<int> holdAt = 0;
    const Event held{Event::Mode::ManualReset};
    const Event released{Event::Mode::ManualReset};
};

class StateChanges : public FilterFixture {
protected:
    // What a fresh allocator must accept again: only one that is decommitted, with every buffer back, does.
    static HRESULT Reset(IMemAllocator& allocator) {
        ALLOCATOR_PROPERTIES properties{};
        allocator.GetProperties(&properties);
        return allocator.SetProperties(&properties, &properties);
    }

    static long FreeBuffers(IMemAllocator& allocator) {
        LONG count = -1;
        QueryAs<IMemAllocatorCallbackTemp>(&allocator)->GetFreeCount(&count);
        return count;
    }

    // Gives the audio pin one of the platform's allocators in place of its own.
    void UseForeignAudioAllocator() {
        ComPtr<IMemAllocator> foreign;
        ASSERT_EQ(CoCreateInstance(CLSID_MemoryAllocator, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(foreign.Put())),
                  S_OK);
        ALLOCATOR_PROPERTIES properties{};
        audio.pin.allocator->GetProperties(&properties);
        audio.pin.allocator->Decommit();
        ASSERT_EQ(foreign->SetProperties(&properties, &properties), S_OK);
        ASSERT_EQ(audio.pin.transport->NotifyAllocator(foreign.Get(), FALSE), S_OK);
        ASSERT_EQ(foreign->Commit(), S_OK);
        audio.pin.allocator = foreign;
    }

    HRESULT DeliverPicture(int number) { return ::DeliverPicture(video, number); }
};

TEST_F(StateChanges, StopEndsAWaitForABuffer) {
    ConnectVideo();
    Start();
    video.TopUp();
    ASSERT_EQ(FreeBuffers(*video.pin.allocator.Get()), 0) << "so the next delivery waits for a buffer";

    auto delivered = std::async(std::launch::async, [&] { return DeliverPicture(100); });
    ASSERT_EQ(filter->Stop(), S_OK);
    EXPECT_EQ(delivered.get(), VFW_E_NOT_COMMITTED);
}

TEST_F(StateChanges, StopGivesEveryBufferBackToADecommittedAllocator) {
    ConnectVideo();
    ConnectAudio();
    UseForeignAudioAllocator();
    Cue();
    audio.Deliver(5);
    Run();
    Play(3);
    ASSERT_EQ(filter->Stop(), S_OK);

    for (const auto& [name, allocator] : {std::pair{"video, its own", video.pin.allocator.Get()},
                                          std::pair{"audio, a foreign one", audio.pin.allocator.Get()}}) {
        SCOPED_TRACE(name);
        ComPtr<IMediaSample> sample;
        EXPECT_EQ(allocator->GetBuffer(sample.Put(), nullptr, nullptr, AM_GBF_NOWAIT), VFW_E_NOT_COMMITTED);
        EXPECT_EQ(Reset(*allocator), S_OK);
    }
}

// An upstream filter may still hold a buffer when the renderer stops, and give it back before or after the next Pause.
TEST_F(StateChanges, APauseAfterStopPlaysAsBefore) {
    ConnectVideo();
    ConnectAudio();
    UseForeignAudioAllocator();

    // Pauses with the held buffer as the first picture, if there is one, and plays the start of the programme.
    const auto playFromStart = [&](ComPtr<IMediaSample> held) {
        video.next = 0;
        video.nextTime = 0;
        audio.samplesSent = 0;
        audio.nextTime = 0;
        EXPECT_EQ(filter->Pause(), S_OK);
        if (held) {
            BYTE* data = nullptr;
            held->GetPointer(&data);
            FillSample(*held.Get(), {}, 0, video.frameDuration);
            held->SetActualDataLength(held->GetSize());
            PaintPicture(video.next++, {data, video.pictureBytes});
            video.nextTime += video.frameDuration;
            EXPECT_EQ(video.pin.transport->Receive(held.Get()), S_OK);
            held.Reset();
        }
        video.TopUp();
        audio.Deliver(5);
        EXPECT_TRUE(board.WaitForLevel(1));
        board.Step();
        EXPECT_TRUE(board.WaitForState(sim::kPaused));
        EXPECT_TRUE(board.WaitForLevel(2));
        EXPECT_TRUE(board.WaitUntilBlocked());
        Run();
        const std::vector<sim::OutputFrame> played = Play(5);
        EXPECT_EQ(filter->Stop(), S_OK);
        return std::pair(PictureNumbers(played), AudioChannel(played, 0));
    };
    const auto before = playFromStart(nullptr);
    ASSERT_EQ(before.first.front(), 0);

    for (const bool keptAcrossPause : {false, true}) {
        SCOPED_TRACE(keptAcrossPause ? "a buffer held across Stop and Pause" : "a buffer held across Stop");
        ASSERT_EQ(filter->Pause(), S_OK);
        ComPtr<IMediaSample> held;
        ASSERT_EQ(video.pin.allocator->GetBuffer(held.Put(), nullptr, nullptr, AM_GBF_NOWAIT), S_OK);
        ASSERT_EQ(filter->Stop(), S_OK);
        if (!keptAcrossPause) held.Reset();

        EXPECT_EQ(playFromStart(std::move(held)), before);
        for (IMemAllocator* allocator : {video.pin.allocator.Get(), audio.pin.allocator.Get()}) {
            EXPECT_EQ(Reset(*allocator), S_OK) << "every buffer is back, once";
        }
    }
}

// A picture that arrives while Pause sets up is refused or kept: Run then neither waits for another nor loses it.
TEST_F(PausingInAGraph, APictureDeliveredMeanwhileCountsForRun) {
    ASSERT_EQ(playout.ConnectVideo(Video625i50()), S_OK);
    IBaseFilter& filter = *playout.renderer.Get();
    VideoFeed& video = playout.video;
    board.Intercept([this](sim::Request&) {
        if (GetCurrentThreadId() == pausingThread && ++requests == holdAt) {
            held.Set();
            released.Wait(kHoldMs);
        }
        return sim::Verdict::kServe;
    });

    int taken = 0;
    int request = 1;
    for (bool pauseEnded = false; !pauseEnded; ++request) {
        SCOPED_TRACE("held in request " + std::to_string(request));
        requests = 0;
        holdAt = request;
        held.Reset();
        released.Reset();
        std::atomic<bool> ended = false;
        auto paused = std::async(std::launch::async, [&] {
            pausingThread = GetCurrentThreadId();
            const HRESULT result = filter.Pause();
            pausingThread = 0;
            ended = true;
            held.Set();
            return result;
        });
        EXPECT_TRUE(held.Wait(kHoldMs));
        pauseEnded = ended;
        const HRESULT received = pauseEnded ? VFW_E_WRONG_STATE : DeliverPicture(video, 0);
        released.Set();
        ASSERT_EQ(paused.get(), S_OK);
        if (received == S_OK) {
            ++taken;
        } else {
            EXPECT_EQ(received, VFW_E_WRONG_STATE);
            EXPECT_EQ(DeliverPicture(video, 0), S_OK);
        }

        auto run = std::async(std::launch::async, [&] { return filter.Run(0); });
        ASSERT_NO_FATAL_FAILURE(ExpectRunToPlayFromPictureZero(run));
        ASSERT_EQ(filter.Stop(), S_OK);
    }
    EXPECT_GT(request, 10) << "Pause was held in every request that it makes";
    EXPECT_GT(taken, 0);
}

// A Run that starts the stream which a Pause could not start waits for the first picture, as it does after a Pause.
TEST_F(PausingInAGraph, ARunAfterTheCardCameBackWaitsForTheFirstPicture) {
    ASSERT_EQ(playout.ConnectVideo(Video625i50()), S_OK);
    IBaseFilter& filter = *playout.renderer.Get();
    VideoFeed& video = playout.video;
    board.Pull();
    ASSERT_EQ(filter.Pause(), E_FAIL);
    board.Heal();

    auto run = std::async(std::launch::async, [&] { return filter.Run(0); });
    EXPECT_EQ(run.wait_for(500ms), std::future_status::timeout) << "Run did not wait for a picture";
    EXPECT_EQ(DeliverPicture(video, 0), S_OK);
    ASSERT_NO_FATAL_FAILURE(ExpectRunToPlayFromPictureZero(run));
    EXPECT_EQ(filter.Stop(), S_OK);
}

}  // namespace
