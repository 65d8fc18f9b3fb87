// States, end of stream, flushing, format changes and frame stepping of a filter that plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "foundation/system/event.h"
#include "tests/support/mutator.h"
#include "tests/support/row_trace.h"
#include "tests/system/filter_fixture.h"

namespace {

using namespace std::chrono_literals;

// A reading of the card's sample counter (register 28), by which the filter reads its clock.
bool ReadsTheCounter(const sim::Request& request) {
    return request.code == sim::kRegisterRequest && request.U32(24) == 28;
}

class Streaming : public FilterFixture {
protected:
    static void Flush(IPin& pin) {
        ASSERT_EQ(pin.BeginFlush(), S_OK);
        ASSERT_EQ(pin.EndFlush(), S_OK);
    }

    // Makes the worker stand still in its next transfer, until `transferReleased` is set.
    void StallInTransfer() {
        board.Intercept([this](sim::Request& request) {
            if (request.IsMessage("xfer")) {
                transferEntered.Set();
                transferReleased.Wait();
            }
            return sim::Verdict::kServe;
        });
        video.TopUp();
        board.Step();
        ASSERT_TRUE(transferEntered.Wait(20'000));
    }

    void TearDown() override {
        transferReleased.Set();
        filter->Stop();
    }

    Event transferEntered{Event::Mode::ManualReset};
    Event transferReleased{Event::Mode::ManualReset};
};

// Counts the samples that come back to an allocator on another thread than the test's, the render worker's, and tries
// for each whether a third thread can take both of the filter's locks meanwhile: the upstream thread that a return
// wakes may want them. Only a lock that the returning thread holds keeps the third one out for good.
class LockProbe final : public ComObject<IMemAllocatorNotifyCallbackTemp> {
public:
    explicit LockProbe(ComPtr<IQORRenderFilter> filter) : settings(std::move(filter)) {}

    STDMETHODIMP NotifyRelease() override {
        if (std::this_thread::get_id() == testThread) return S_OK;
        ++returns;
        const std::lock_guard guard(probesLock);
        // Kept, since waiting here for a probe that cannot end would hang the worker.
        std::future<void>& probe = probes.emplace_back(std::async(std::launch::async, [this] {
            LONG line21 = 0, cea708 = 0, cea608 = 0, field1 = 0;
            settings->GetClosedCaptionTypes(&line21, &cea708, &cea608, &field1);
            settings->SetClosedCaptionTypes(line21, cea708, cea608, field1);  // under both locks
        }));
        if (probe.wait_for(10s) != std::future_status::ready) ++heldOut;
        return S_OK;
    }

    std::atomic<int> returns = 0;
    std::atomic<int> heldOut = 0;

private:
    void* FindInterface(REFIID id) override { return InterfaceTable<IMemAllocatorNotifyCallbackTemp>::Find(this, id); }

    const ComPtr<IQORRenderFilter> settings;
    const std::thread::id testThread = std::this_thread::get_id();
    std::mutex probesLock;
    std::vector<std::future<void>> probes;
};

TEST_F(Streaming, SamplesGoBackOnceTheWorkerHoldsNoLockOfTheFilter) {
    ConnectVideo();
    ConnectAudio();
    ASSERT_EQ(Connect(captions, L"CC1", CaptionType()), S_OK);
    struct {
        const char* name;
        FakeOutputPin& pin;
        ComPtr<LockProbe> probe;
    } pins[] = {{"video", video.pin, nullptr}, {"audio", audio.pin, nullptr}, {"captions", captions, nullptr}};
    const auto watch = [](FakeOutputPin& pin, IMemAllocatorNotifyCallbackTemp* probe) {
        return QueryAs<IMemAllocatorCallbackTemp>(pin.allocator.Get())->SetNotify(probe);
    };
    for (auto& [name, pin, probe] : pins) {
        probe = MakeComObject<LockProbe>(As<IQORRenderFilter>());
        ASSERT_EQ(watch(pin, probe.Get()), S_OK) << name;
    }

    Cue();
    for (char letter : {'a', 'b', 'c'}) captions.Deliver(std::array<uint8_t, 2>{static_cast<uint8_t>(letter), 'x'}, 0);
    audio.TopUp();
    Run();
    for (int frame = 0; frame < 6; ++frame) {
        audio.TopUp();  // a full ring holds the rest back, and each frame's sound makes room
        Play(1);
    }
    for (const auto& [name, pin, probe] : pins) {
        watch(pin, nullptr);
        EXPECT_GT(probe->returns, 0) << name;
        EXPECT_EQ(probe->heldOut, 0) << name;
    }
    EXPECT_EQ(pins[2].probe->returns, 3) << "one for each pair";
}

// At 50 pictures a second on 25 frames a second, each pick passes over the picture before the one it shows, which goes
// back as the one shown does.
TEST_F(Streaming, PicturesPassedOverGoBackOnceTheWorkerHoldsNoLockOfTheFilter) {
    constexpr REFERENCE_TIME kPictureDuration = 200000;
    video.frameDuration = kPictureDuration;
    video.pin.bufferCount = 4;  // so that a picture still stands behind the one passed over
    ConnectVideo(VideoType(720, 576, kPictureDuration, kInterlacedUpperFirst));
    const auto probe = MakeComObject<LockProbe>(As<IQORRenderFilter>());
    const auto notify = QueryAs<IMemAllocatorCallbackTemp>(video.pin.allocator.Get());
    ASSERT_EQ(notify->SetNotify(probe.Get()), S_OK);

    Start();
    const Numbers shown = PictureNumbers(Play(6));
    notify->SetNotify(nullptr);
    EXPECT_EQ(shown, (Numbers{0, 2, 4, 6, 8, 10})) << "every other picture passed over";
    EXPECT_GT(probe->returns, 0);
    EXPECT_EQ(probe->heldOut, 0);
}

TEST_F(Streaming, AFailedPauseOrRunKeepsItsStateUntilStop) {
    EXPECT_EQ(filter->Pause(), VFW_E_NOT_CONNECTED);
    EXPECT_EQ(State(), State_Paused);
    EXPECT_EQ(filter->Stop(), S_OK);
    EXPECT_EQ(State(), State_Stopped);

    ConnectVideo();
    Cue();
    board.FailCode(sim::kControlRequest);
    EXPECT_EQ(filter->Run(0), E_FAIL);
    EXPECT_EQ(State(), State_Running);
    board.Heal();
    EXPECT_EQ(filter->Stop(), S_OK);
    EXPECT_EQ(board.Stream().state, sim::kIdle);
}

TEST_F(Streaming, RunsStraightFromStoppedAndAgainAfterStop) {
    ConnectVideo();
    for (const int first : {0, 50}) {
        ROW_TRACE(first);
        video.next = first;
        video.nextTime = 0;
        ASSERT_EQ(filter->Run(0), S_OK);
        video.TopUp();
        ASSERT_TRUE(board.WaitForLevel(2));
        const Numbers played = PictureNumbers(Play(6));
        EXPECT_EQ(played.front(), first);
        EXPECT_TRUE(std::ranges::is_sorted(played));
        EXPECT_GE(played.back(), first + 3);
        ASSERT_EQ(filter->Stop(), S_OK);
        EXPECT_EQ(video.pin.Deliver({}), VFW_E_NOT_COMMITTED) << "the source's loop ends there";
    }
}

TEST_F(Streaming, PausingHoldsThePictureAndLosesNothing) {
    ConnectVideo();
    ConnectAudio();
    Cue();
    audio.Deliver(10);
    Run();
    std::vector<sim::OutputFrame> played = Play(5);

    ASSERT_EQ(filter->Pause(), S_OK);
    EXPECT_EQ(board.Stream().state, sim::kPaused);
    EXPECT_TRUE(Play(3).empty());
    REFERENCE_TIME now = 0;
    As<IReferenceClock>()->GetTime(&now);
    ASSERT_EQ(filter->Run(now - 5 * 400000), S_OK);
    for (const sim::OutputFrame& frame : Play(4)) played.push_back(frame);

    EXPECT_EQ(PictureNumbers(played), (Numbers{0, 0, 0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(AudioChannel(played, 0).back(), 7 * 1920);
}

TEST_F(Streaming, CompletesOnceAndOnlyWhileRunning) {
    ConnectVideo();
    video.end = 3;
    Start();
    EXPECT_EQ(graph->Events(EC_COMPLETE).size(), 0u);
    Play(4);
    EXPECT_EQ(graph->Events(EC_COMPLETE), Parameters{S_OK});

    filter->Pause();
    Play(2);
    EXPECT_EQ(graph->Events(EC_COMPLETE).size(), 1u);
    Run();
    EXPECT_EQ(board.Stream().state, sim::kRunning) << "the card still holds the frames sent while paused";
    EXPECT_EQ(graph->Events(EC_COMPLETE).size(), 1u);
    Play(3);
    EXPECT_EQ(graph->Events(EC_COMPLETE).size(), 2u) << "running again at the end completes once they are out";

    Flush(*video.pin.peer);
    video.pin.peer->EndOfStream();
    EXPECT_EQ(graph->Events(EC_COMPLETE).size(), 3u);
}

// The card still holds the frames before the last one when the stream ends; the graph hears of the end on the vertical
// that puts the last picture out, and not before.
TEST_F(Streaming, AnEndOfStreamWhileRunningCompletesAsTheLastPictureGoesOut) {
    ConnectVideo();
    Start();
    Play(5);
    video.end = video.next + 1;
    video.TopUp();
    ASSERT_EQ(video.next, video.end) << "the last picture and its end of stream are in";
    board.ClearOutput();
    const auto lastIsOut = [&] {
        const Numbers out = PictureNumbers(board.Played());
        return std::ranges::find(out, video.end - 1) != out.end();
    };
    for (int vertical = 0; graph->Events(EC_COMPLETE).empty(); ++vertical) {
        ASSERT_LT(vertical, 10) << "no EC_COMPLETE";
        ASSERT_FALSE(lastIsOut()) << "the last picture is out, and the graph has not been told";
        ASSERT_TRUE(board.StepInLockstep());
    }
    EXPECT_EQ(PictureNumbers(board.Played()).back(), video.end - 1) << "told before the last picture went out";
    EXPECT_EQ(graph->Events(EC_COMPLETE), Parameters{S_OK});
}

TEST_F(Streaming, AnEndOfStreamThatComesAfterStopIsNotHeldAgainstTheNextRun) {
    ConnectVideo();
    ConnectAudio();
    Cue();
    filter->Stop();
    EXPECT_EQ(audio.pin.peer->EndOfStream(), S_OK);

    Cue();
    audio.Deliver(2);
    Run();
    EXPECT_EQ(AudioChannel(Play(4), 0).back(), 2 * 1920);
}

TEST_F(Streaming, AChangeOfRasterAfterTheLastSampleStillPlaysToTheEnd) {
    ConnectVideo(VideoType(704, 576, 400000, kInterlacedUpperFirst));
    ConnectAudio();
    video.end = 3;
    Cue();
    audio.Deliver(4);
    audio.pin.peer->EndOfStream();
    Run();
    ASSERT_EQ(As<IQORRenderFilter>()->SetDefaultVideoFormat(17), S_OK);

    ASSERT_TRUE(board.WaitForLevel(2));
    const std::vector<sim::OutputFrame> played = Play(10);
    EXPECT_EQ(played.back().pictureBytes, 1280u * 720 * 2);
    EXPECT_EQ(std::ranges::max(AudioChannel(played, 0)), 4 * 1920);
    EXPECT_EQ(graph->Events(EC_COMPLETE), Parameters{S_OK});
}

TEST_F(Streaming, CaptionsGoOutWithTheirPictureAndThoseLeftOverAtTheEnd) {
    ConnectVideo(Video1080i5994());
    video.frameDuration = 333667;
    video.end = 3;
    ASSERT_EQ(Connect(captions, L"CC1", CaptionType()), S_OK);
    Cue();
    captions.Deliver(std::array<uint8_t, 2>{'a', 'b'}, 333667);
    captions.Deliver(std::array<uint8_t, 2>{'d', 'g'}, 900'000'000);
    captions.Deliver(std::array<uint8_t, 2>{'h', 'k'}, 900'000'000);
    captions.peer->EndOfStream();
    Run();
    Play(2);

    std::string firstBytes;
    for (const sim::OutputFrame& frame : Play(6)) {
        // Field 1's pair in the CEA-708 packet, without its parity bit.
        const bool hasPair = frame.anc1.size() > 16 && (frame.anc1[16] & 0x7F) != 0;
        firstBytes += hasPair ? static_cast<char>(frame.anc1[16] & 0x7F) : '.';
    }
    EXPECT_EQ(firstBytes, ".a.dh.");
    EXPECT_EQ(graph->Events(EC_COMPLETE).size(), 1u);
}

TEST_F(Streaming, AFlushDropsWhatIsQueuedAndNewSamplesPlay) {
    ConnectVideo();
    ConnectAudio();
    Start();
    Play(3);

    ASSERT_EQ(video.pin.peer->BeginFlush(), S_OK);
    ASSERT_EQ(video.pin.peer->BeginFlush(), S_OK) << "a pin counts once";
    ASSERT_EQ(audio.pin.peer->BeginFlush(), S_OK);
    ASSERT_EQ(video.pin.peer->EndFlush(), S_OK);
    EXPECT_EQ(board.Stream().level, 0u);
    const uint32_t transfers = board.Stream().transfers;
    video.next = 100;
    video.nextTime = 0;
    video.TopUp();
    ASSERT_EQ(audio.pin.peer->EndFlush(), S_OK);

    ASSERT_TRUE(board.WaitForLevel(2));
    ASSERT_TRUE(board.WaitUntilBlocked());
    EXPECT_EQ(board.Stream().transfers, transfers + 2);
    const Numbers played = PictureNumbers(Play(6));
    EXPECT_EQ(played.front(), 100);
    EXPECT_TRUE(std::ranges::is_sorted(played));
    EXPECT_GE(played.back(), 103);
}

TEST_F(Streaming, AFlushThatBeganWhileStoppedEndsAtOnce) {
    ConnectVideo();
    video.pin.peer->BeginFlush();
    ASSERT_EQ(filter->Pause(), S_OK);
    auto ended = std::async(std::launch::async, [&] { return video.pin.peer->EndFlush(); });
    EXPECT_EQ(ended.wait_for(5s), std::future_status::ready);
    Start();
    EXPECT_EQ(PictureNumbers(Play(3)), (Numbers{0, 1, 2}));
}

TEST_F(Streaming, ASeekWhilePausedShowsItsFirstPictureBeforeStopReturns) {
    ConnectVideo();
    Cue();
    Flush(*video.pin.peer);
    video.pin.peer->NewSegment(0, 1000, 1.0);
    board.ShortenWait(1000ms, 20s);
    auto stopped = std::async(std::launch::async, [&] { return filter->Stop(); });
    EXPECT_EQ(stopped.wait_for(50ms), std::future_status::timeout);

    ASSERT_EQ(video.pin.Deliver(std::array<uint8_t, 1>{77}, 0), S_OK);
    EXPECT_EQ(stopped.get(), S_OK);
    EXPECT_EQ(board.ReadMemory(board.FrameAddress(board.Peek(3)), 1)[0], 77);
}

TEST_F(Streaming, AFailedTransferAbortsTheGraph) {
    ConnectVideo();
    Start();
    board.FailMessage("xfer");
    board.Step();
    ASSERT_TRUE(Eventually([&] { return !graph->Events(EC_ERRORABORT).empty(); }));
    board.Step(3);
    filter->Stop();
    EXPECT_EQ(graph->Events(EC_ERRORABORT)[0], E_FAIL);
    EXPECT_LE(board.FaultsStruck(), 2u) << "it is tried again only when the worker is woken";
}

// The filter keeps the card that it opened, and asks it again. Creating another filter for the channel opens the card
// afresh, and fails for as long as the card is out.
TEST_F(Streaming, WhileTheCardIsOutNoFilterCanBeCreatedForIt) {
    ConnectVideo();
    const auto settings = As<IQORRenderFilter>();
    int format = 0;
    board.Pull();
    ComPtr<IBaseFilter> another;
    EXPECT_EQ(server.Create(0, another), REGDB_E_CLASSNOTREG) << "the board is missing";
    EXPECT_EQ(settings->GetVideoFormat(&format), E_FAIL);

    board.Heal();
    EXPECT_EQ(settings->GetVideoFormat(&format), S_OK);
    EXPECT_EQ(server.Create(0, another), S_OK);
}

TEST_F(Streaming, ACardThatIsPulledOrNeverStartsAbortsTheGraph) {
    board.ShortenWait(50ms, 1ms);
    ConnectVideo();
    Start();
    board.Pull();
    ASSERT_TRUE(Eventually([&] { return !graph->Events(EC_ERRORABORT).empty(); }));
    // Having reported, the worker waits for the application; each wake while the card is gone, a flush as a seek makes
    // among them, is one more round and, while running, one more report.
    Flush(*video.pin.peer);
    ASSERT_TRUE(Eventually([&] { return graph->Events(EC_ERRORABORT).size() > 1; }));
    filter->Stop();
    EXPECT_EQ(graph->Events(EC_ERRORABORT), (Parameters{HRESULT(0x80040274), HRESULT(0x80040274)}));
    board.Heal();

    board.Intercept([](sim::Request& request) {
        const bool start = request.code == sim::kControlRequest && request.U32(24) == 1;
        return start ? sim::Verdict::kFail : sim::Verdict::kServe;
    });
    const size_t aborts = graph->Events(EC_ERRORABORT).size();
    ASSERT_EQ(filter->Run(0), S_OK);
    ASSERT_TRUE(Eventually([&] { return graph->Events(EC_ERRORABORT).size() > aborts; }));
    EXPECT_EQ(graph->Events(EC_ERRORABORT).back(), HRESULT(0x80040274));
}

// The card goes just after the worker has found room on it. What the worker needs next is then not a request that
// fails but a frame that is not ready: after a start, one whose time waits for the reading of the card's clock; after a
// flush, one whose picture the source has yet to send. A running filter ends all the same.
TEST_F(Streaming, ACardPulledOnceTheWorkerHasFoundRoomAbortsTheGraph) {
    ConnectVideo();
    const auto pullOnceRoomIsFound = [this] {
        board.Observe([this](const sim::Request& request) {
            constexpr size_t kLevelAt = 96;
            if (request.IsMessage("stat") && request.U32(kLevelAt) < 2) board.Pull();
        });
    };
    const struct {
        const char* name;
        std::function<void()> reach;
    } moments[] = {
        {"the first vertical after Run",
         [&] {
             Cue();
             Run();
             pullOnceRoomIsFound();
             board.Step();
         }},
        {"a flush while running",
         [&] {
             Start();
             pullOnceRoomIsFound();
             Flush(*video.pin.peer);
         }},
    };
    for (const auto& [name, reach] : moments) {
        SCOPED_TRACE(name);
        const size_t aborts = graph->Events(EC_ERRORABORT).size();
        reach();
        EXPECT_TRUE(Eventually([&] { return graph->Events(EC_ERRORABORT).size() > aborts; }));
        EXPECT_EQ(StopAndHeal(aborts), Parameters{HRESULT(0x80040274)});
    }
}

// Only the card's failures count: a stream that the card reports standing, with no room, is waited for.
TEST_F(Streaming, AStreamThatStandsIsNotTakenForALostCard) {
    ConnectVideo();
    Start();
    board.Intercept([](sim::Request& request) {
        if (!request.IsMessage("stat")) return sim::Verdict::kServe;
        request.SetU32(36, sim::kInitialised);
        request.SetU32(96, 0);
        return sim::Verdict::kSucceed;
    });
    for (int vertical = 0; vertical < 60; ++vertical) ASSERT_TRUE(board.StepInLockstep());
    EXPECT_EQ(graph->Events(EC_ERRORABORT), Parameters{});

    board.Intercept(nullptr);
    const Numbers pictures = PictureNumbers(Play(10));
    EXPECT_EQ(pictures.back() - pictures.front(), 9) << testing::PrintToString(pictures);
}

TEST_F(Streaming, ACounterThatFailsToAnswerIsNotTakenForZero) {
    board.Poke(28, 1'000'000'000);
    ConnectVideo();
    ConnectAudio();
    Cue();
    audio.Deliver(20);

    // The clock's first reading fails, and every third one from then on.
    board.Intercept([reads = std::make_shared<std::atomic<int>>()](sim::Request& request) {
        return ReadsTheCounter(request) && (*reads)++ % 3 == 0 ? sim::Verdict::kFail : sim::Verdict::kServe;
    });
    Run();
    const std::vector<sim::OutputFrame> played = Play(8);
    EXPECT_EQ(PictureNumbers(played), (Numbers{0, 0, 0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(AudioChannel(played, 0).back(), 6 * 1920);
    REFERENCE_TIME now = 0;
    As<IReferenceClock>()->GetTime(&now);
    EXPECT_NEAR(now, 8 * 400000, 400000);
}

TEST_F(Streaming, ThePictureInTransferIsNotLentOut) {
    ConnectVideo();
    Start();
    StallInTransfer();
    const auto freeBuffers = [&] {
        LONG count = -1;
        QueryAs<IMemAllocatorCallbackTemp>(video.pin.allocator.Get())->GetFreeCount(&count);
        return count;
    };
    EXPECT_EQ(freeBuffers(), 0);
    video.pin.peer->BeginFlush();
    EXPECT_EQ(freeBuffers(), 2);

    auto ended = std::async(std::launch::async, [&] { return video.pin.peer->EndFlush(); });
    EXPECT_EQ(ended.wait_for(50ms), std::future_status::timeout);
    transferReleased.Set();
    EXPECT_EQ(ended.get(), S_OK);
    EXPECT_EQ(freeBuffers(), 3);
    EXPECT_EQ(board.Stream().level, 0u) << "the late frame is flushed with the rest";
}

TEST_F(Streaming, ASettingWaitsForTheTransferButTheClockAndGettersDoNot) {
    ConnectVideo(VideoType(704, 576, 400000, kInterlacedUpperFirst));
    Start();
    StallInTransfer();
    auto changed = std::async(std::launch::async, [&] { return As<IQORRenderFilter>()->SetDefaultVideoFormat(17); });
    EXPECT_EQ(changed.wait_for(50ms), std::future_status::timeout);

    REFERENCE_TIME now = 0;
    int format = 0;
    EXPECT_HRESULT_SUCCEEDED(As<IReferenceClock>()->GetTime(&now));
    EXPECT_EQ(As<IQORRenderFilter>()->GetVideoFormat(&format), S_OK);
    EXPECT_EQ(format, 33);

    transferReleased.Set();
    EXPECT_EQ(changed.get(), S_OK);
    video.TopUp();
    ASSERT_TRUE(board.WaitForLevel(2));
    EXPECT_EQ(Play(1).at(0).pictureBytes, 1280u * 720 * 2);
    EXPECT_EQ(graph->Events(EC_ERRORABORT), Parameters{});
}

TEST_F(Streaming, ChangingTheOutputReroutesAndKeepsTheStreamTime) {
    board.Poke(28, 48000 * 600);  // the counter is far from stream time
    ConnectVideo();
    ConnectAudio();
    Cue();
    audio.Deliver(15);
    Run();
    Play(5);
    EXPECT_EQ(As<IQORRenderFilter>()->SetVANC(TRUE), VFW_E_NOT_STOPPED);
    EXPECT_EQ(As<IQORRenderFilter>()->SetReferenceSource(0), VFW_E_NOT_STOPPED);

    video.TopUp();
    ASSERT_EQ(As<IQORTarvex>()->SetVideoOutput(3), S_OK);
    EXPECT_EQ(board.Peek(138) >> 8 & 0xFF, 0u);
    EXPECT_EQ(board.Peek(138) >> 16 & 0xFF, 8u) << "SDI 2 is fed by frame store 1";
    ASSERT_TRUE(board.WaitForLevel(2));
    const Numbers played = PictureNumbers(Play(6));
    EXPECT_EQ(played.front(), 5);
    EXPECT_GE(played.back(), 8);

    // A jump in frame time would show as a lag of the audio.
    int least = 0;
    int greatest = 0;
    ASSERT_EQ(As<IQORRenderStat>()->GetAudioStat(QORRS_Aud_Out_Range, 0, &least, &greatest), S_OK);
    EXPECT_GE(least, -80);
    EXPECT_LE(greatest, 40);
}

TEST_F(Streaming, AFormatThatThePicturesCannotBeFittedToIsTakenBack) {
    ASSERT_EQ(As<IQORRenderFilter>()->SetClosedCaptionCarrier(FALSE), S_OK);
    ConnectVideo();
    ASSERT_EQ(Connect(captions, L"CC1", CaptionType()), S_OK);
    Start();
    const uint32_t globalControl = board.Peek(0);

    EXPECT_EQ(As<IQORRenderFilter>()->SetDefaultVideoFormat(17), E_INVALIDARG) << "720 pixels under lines of 1280";
    EXPECT_EQ(board.Peek(0), globalControl);
    video.TopUp();
    ASSERT_TRUE(board.WaitForLevel(2));
    EXPECT_EQ(Play(3).at(2).pictureBytes, 720u * 598 * 2);
}

TEST_F(Streaming, TheSourceMayChangeFormatWhileRunning) {
    ConnectVideo(Video1080i5994());
    video.frameDuration = 333667;
    Start();
    EXPECT_EQ(Connect(source->AddPin(), L"Vid", Video720p50()), E_FAIL);
    EXPECT_EQ(Connect(audio.pin, L"Aud 1", AudioType()), VFW_E_NOT_STOPPED);

    ASSERT_EQ(Connect(video.pin, L"Vid", Video720p50()), S_OK);
    EXPECT_EQ(board.Peek(0) & 0x4003FF, 0x400088u) << "720 lines at 50 frames a second";
    video.frameDuration = 200000;
    video.next = 40;
    video.TopUp();
    ASSERT_TRUE(board.WaitForLevel(2));
    const std::vector<sim::OutputFrame> played = Play(8);
    EXPECT_EQ(played.at(0).picture[0], 40);
    EXPECT_GT(played.at(7).picture[0], 41);
    EXPECT_EQ(played.at(7).pictureBytes, 1280u * 720 * 2);

    board.FailCode(sim::kControlRequest);
    EXPECT_EQ(Connect(video.pin, L"Vid", Video625i50()), E_FAIL);
    EXPECT_EQ(graph->Events(EC_ERRORABORT).at(0), E_FAIL);
    board.Heal();
}

// A new type that the card refuses while running gives E_FAIL at once, and takes the old route with it; the lost stream
// is told, as ever, only while the filter runs: not after a Stop that comes first, and after a Pause only at Run,
// which cannot resume the stream.
TEST_F(Streaming, TheStreamLostWithARefusedTypeIsToldOnlyWhileRunning) {
    for (const bool pause : {false, true}) {
        SCOPED_TRACE(pause ? "paused" : "stopped");
        ConnectVideo(Video1080i5994());
        video.frameDuration = 333667;
        Start();
        const size_t before = graph->Events(EC_ERRORABORT).size();
        board.FailCode(sim::kControlRequest);
        ASSERT_EQ(Connect(video.pin, L"Vid", Video720p50()), E_FAIL);
        board.Heal();
        ASSERT_EQ(pause ? filter->Pause() : filter->Stop(), S_OK);
        const auto told = [&] {
            const Parameters all = graph->Events(EC_ERRORABORT);
            return Parameters(all.begin() + static_cast<ptrdiff_t>(before), all.end());
        };
        board.Step(30);
        EXPECT_FALSE(board.WaitUntil([&] { return told().size() > 1; }, 700ms)) << "told while not running";
        EXPECT_EQ(told(), Parameters{E_FAIL});
        if (pause) {
            EXPECT_EQ(filter->Run(0), E_FAIL) << "the stream cannot resume without its route";
            ASSERT_TRUE(Eventually([&] { return told().size() > 1; }));
            EXPECT_EQ(told(), (Parameters{E_FAIL, HRESULT(0x80040274)}));
        }
        filter->Stop();
        video.pin.DisconnectBoth();
    }
}

// On an interlaced output (625i50, top field first) a picture whose fields come in the other order goes out a line
// lower; so does one that does not give its order, as in every AVI file. Change fields turns either round.
TEST_F(Streaming, FieldsAreSwappedFromTheFirstFrameWhenTheirOrderDiffers) {
    const TestMediaType lowerFirst = VideoType(720, 576, 400000, kInterlacedLowerFirst);
    const TestMediaType upperFirst = VideoType(720, 576, 400000, kInterlacedUpperFirst);
    const TestMediaType orderNotGiven = InVideoInfoHeader(upperFirst);
    const TestMediaType progressive = InVideoInfoHeader(Video720p50());
    const struct {
        const char* name;
        const TestMediaType& type;
        bool fieldsChanged;
        bool shifted;
    } cases[] = {{"top field first", upperFirst, false, false},
                 {"bottom field first", lowerFirst, false, true},
                 {"bottom field first, changed", lowerFirst, true, false},
                 {"top field first, changed", upperFirst, true, true},
                 {"order not given", orderNotGiven, false, true},
                 {"order not given, changed", orderNotGiven, true, false},
                 {"on a progressive output", progressive, false, false},
                 {"on a progressive output, changed", progressive, true, true}};
    for (const auto& [name, type, fieldsChanged, shifted] : cases) {
        SCOPED_TRACE(name);
        ConnectVideo(type);
        As<IQORRenderFilter>()->SetFieldsChanged(fieldsChanged);
        board.ClearOutput();
        video.next = 9;
        Cue();
        EXPECT_EQ(board.Played().at(0).picture[0], shifted ? 0 : 9);
        filter->Stop();
        video.pin.DisconnectBoth();
    }
}

TEST_F(Streaming, APinThatLeavesWhilePausedHoldsNothingUp) {
    const SharedBlockView block;
    ConnectVideo();
    ConnectAudio();
    video.end = 2;
    Cue();
    audio.Deliver(20);
    audio.pin.peer->BeginFlush();
    board.ClearLog();
    ASSERT_EQ(audio.pin.DisconnectBoth(), S_OK);
    EXPECT_TRUE(board.Writes().empty());
    Run();
    Play(5);
    EXPECT_EQ(graph->Events(EC_COMPLETE).size(), 1u);

    filter->Stop();
    filter->Pause();
    EXPECT_EQ(board.Stream().audioSystem, 8u) << "Stop has switched the audio off";
    filter->Stop();

    ConnectAudio();
    filter->Pause();
    video.pin.DisconnectBoth();
    audio.pin.DisconnectBoth();
    EXPECT_NE(block.ReservedMask(), 0u);
    filter->Stop();
    EXPECT_EQ(block.ReservedMask(), 0u);
}

TEST_F(Streaming, LeavingTheGraphOrBeingReleasedStopsTheCard) {
    ConnectVideo();
    Start();
    ASSERT_EQ(filter->JoinFilterGraph(nullptr, nullptr), S_OK);
    EXPECT_EQ(State(), State_Stopped);
    EXPECT_EQ(board.Stream().state, sim::kIdle);

    Cue();
    filter = CreateFilter(1);
    EXPECT_EQ(board.Stream().state, sim::kIdle);
    PIN_INFO info{};
    video.pin.peer->QueryPinInfo(&info);
    EXPECT_EQ(info.pFilter, nullptr);
    EXPECT_EQ(video.pin.Deliver({}), VFW_E_NOT_CONNECTED);
}

TEST_F(Streaming, AudioAlonePlaysNothing) {
    ConnectAudio();
    ASSERT_EQ(filter->Run(0), S_OK);
    audio.Deliver(2);
    EXPECT_EQ(board.Stream().state, sim::kStarting);
    EXPECT_FALSE(board.WaitUntil([&] { return board.Stream().transfers != 0; }, 100ms));
}

// A wrong lock order shows here as a hang, and a buffer freed under a transfer as a crash.
TEST_F(Streaming, SurvivesEveryThreadAtOnce) {
    board.SetLogging(false);
    board.SendOutputTo(nullptr);
    board.SetPace(sim::Pace::kOnDemand);
    ConnectVideo(VideoType(704, 480, 400000));
    ConnectAudio();
    std::atomic<bool> finished = false;
    std::atomic<int> delivered = 0;
    const auto repeat = [&](std::function<void()> action) {
        return std::jthread([&finished, action] {
            for (; !finished; Sleep(1)) action();
        });
    };
    const auto deliver = [&](FakeOutputPin& pin) {
        ComPtr<IMediaSample> sample;
        if (pin.allocator->GetBuffer(sample.Put(), nullptr, nullptr, AM_GBF_NOWAIT) != S_OK) return;
        sample->SetActualDataLength(sample->GetSize());
        delivered += pin.transport->Receive(sample.Get()) == S_OK;
    };
    const auto poll = [&] {
        int value = 0;
        As<IQualProp>()->get_Jitter(&value);
        As<IQORRenderAudio>()->NumChannels(0, &value);
        As<IQORRenderStat>()->GetAudioStat(QORRS_Aud_Out_Diff, 0, &value, nullptr);
        As<IQualityControl>()->Notify(filter.Get(), {});
    };
    const std::array threads{repeat([&] { deliver(video.pin); }), repeat([&] { deliver(audio.pin); }), repeat(poll)};

    Mutator random(3);
    for (int round = 0; round < 150; ++round) {
        switch (random.Below(8)) {
            case 0: EXPECT_EQ(filter->Stop(), S_OK); break;
            case 1: EXPECT_EQ(filter->Pause(), S_OK); break;
            case 2: EXPECT_EQ(As<IQORRenderFilter>()->SetDefaultVideoFormat(32 + random.Below(2)), S_OK); break;
            case 3: As<IQORRenderFilter>()->SetFieldsChanged(random.Below(2)); break;
            case 4: Flush(*(random.Below(2) == 0 ? video.pin : audio.pin).peer); break;
            default: Run();
        }
        const int before = delivered;
        if (State() != State_Running) continue;
        EXPECT_TRUE(Eventually([&] { return delivered > before + 2; })) << round;
    }
    finished = true;
    EXPECT_EQ(graph->Events(EC_ERRORABORT), Parameters{});
}

class FrameStep : public FilterFixture {
protected:
    HRESULT Set(DWORD id, DWORD frames = 0, DWORD size = 4) {
        return As<IKsPropertySet>()->Set(AM_KSPROPSETID_FrameStep, id, nullptr, 0, &frames, size);
    }

    // Time passes meanwhile, since a step ends when its frame is due.
    bool AwaitStep(size_t completions) {
        return Eventually([&] {
            board.Advance(10ms);
            return graph->Events(EC_STEP_COMPLETE).size() >= completions;
        });
    }

    int PictureOnAir() { return board.ReadMemory(board.FrameAddress(board.Peek(3)), 1)[0]; }
};

TEST_F(FrameStep, ChecksItsRequests) {
    EXPECT_EQ(Set(AM_PROPERTY_FRAMESTEP_CANSTEPMULTIPLE), S_OK);
    EXPECT_EQ(Set(AM_PROPERTY_FRAMESTEP_STEP, 0), E_INVALIDARG);
    EXPECT_EQ(Set(AM_PROPERTY_FRAMESTEP_STEP, 1, 2), E_INVALIDARG);
    EXPECT_EQ(Set(5), E_PROP_ID_UNSUPPORTED);
    EXPECT_EQ(Set(AM_PROPERTY_FRAMESTEP_CANCEL), S_OK);
    EXPECT_EQ(graph->Events(EC_STEP_COMPLETE), Parameters{});

    DWORD support = 1;
    EXPECT_EQ(As<IKsPropertySet>()->Set(AMPROPSETID_Pin, 1, nullptr, 0, nullptr, 0), E_PROP_SET_UNSUPPORTED);
    EXPECT_EQ(As<IKsPropertySet>()->QuerySupported(AM_KSPROPSETID_FrameStep, 1, &support), E_PROP_SET_UNSUPPORTED);
    EXPECT_EQ(support, 0u);
    DWORD returned = 1;
    EXPECT_EQ(As<IKsPropertySet>()->Get(AM_KSPROPSETID_FrameStep, AM_PROPERTY_FRAMESTEP_CANSTEP, nullptr, 0, nullptr, 0,
                                        &returned),
              E_PROP_SET_UNSUPPORTED);
    EXPECT_EQ(returned, 0u);
}

TEST_F(FrameStep, OneFrameIsSteppedOnTheCardAndACancelPlaysOn) {
    ConnectVideo();
    Start();
    ASSERT_EQ(PictureNumbers(Play(3)), (Numbers{0, 1, 2}));

    ASSERT_EQ(Set(AM_PROPERTY_FRAMESTEP_STEP, 1), S_OK);
    ASSERT_TRUE(board.WaitForState(sim::kPaused));
    ASSERT_TRUE(AwaitStep(1));
    EXPECT_EQ(PictureOnAir(), 3);
    EXPECT_EQ(graph->Events(EC_STEP_COMPLETE), Parameters{0});

    ASSERT_EQ(Set(AM_PROPERTY_FRAMESTEP_CANCEL), S_OK);
    EXPECT_EQ(graph->Events(EC_STEP_COMPLETE), (Parameters{0, 1}));
    EXPECT_EQ(board.Stream().state, sim::kRunning);
}

TEST_F(FrameStep, ALongStepSkipsInputOnlyAsItsAudioArrives) {
    ConnectVideo();
    ConnectAudio();
    ASSERT_EQ(filter->Pause(), S_OK);
    ASSERT_EQ(Set(AM_PROPERTY_FRAMESTEP_STEP, 5), S_OK);
    video.TopUp();
    ASSERT_TRUE(board.WaitForLevel(1));
    board.Step();
    ASSERT_TRUE(board.WaitForState(sim::kPaused));
    Run();
    EXPECT_FALSE(board.WaitUntil([&] { return board.Stream().transfers > 1; }, 50ms));

    // The picture on air and the two queued behind it are let go of, and of the three that come next two are skipped
    // too: the one after them is the one stepped to.
    audio.Deliver(2);
    ASSERT_TRUE(Eventually([&] {
        LONG free = 0;
        QueryAs<IMemAllocatorCallbackTemp>(video.pin.allocator.Get())->GetFreeCount(&free);
        return free == 3;
    }));
    video.TopUp();
    ASSERT_TRUE(AwaitStep(1));
    EXPECT_EQ(PictureOnAir(), 5);
    EXPECT_EQ(graph->Events(EC_STEP_COMPLETE), Parameters{0});
    EXPECT_EQ(board.Stream().transfers, 2u);

    // Pausing ends the step, and the picture stays on air with nothing behind it until the filter runs.
    filter->Pause();
    EXPECT_FALSE(board.WaitUntil([&] { return board.Stream().level > 0; }, 50ms));
    EXPECT_EQ(PictureOnAir(), 5);
}

// The pictures that a step passes over, on the card and at the input, go back as those passed over in play do.
TEST_F(FrameStep, PicturesSkippedGoBackOnceTheWorkerHoldsNoLockOfTheFilter) {
    ConnectVideo();
    const auto probe = MakeComObject<LockProbe>(As<IQORRenderFilter>());
    const auto notify = QueryAs<IMemAllocatorCallbackTemp>(video.pin.allocator.Get());
    ASSERT_EQ(notify->SetNotify(probe.Get()), S_OK);
    Cue();

    ASSERT_EQ(Set(AM_PROPERTY_FRAMESTEP_STEP, 5), S_OK);
    Run();
    EXPECT_TRUE(Eventually([&] {
        video.TopUp();
        board.Advance(10ms);
        return !graph->Events(EC_STEP_COMPLETE).empty();
    }));
    notify->SetNotify(nullptr);
    EXPECT_EQ(PictureOnAir(), 5);
    EXPECT_GT(probe->returns, 0);
    EXPECT_EQ(probe->heldOut, 0);
}

TEST_F(FrameStep, AStepThatASettingOvertakesIsCancelled) {
    ConnectVideo();
    Start();
    ASSERT_EQ(Set(AM_PROPERTY_FRAMESTEP_STEP, 10), S_OK);
    ASSERT_TRUE(board.WaitForState(sim::kPaused));
    ASSERT_EQ(As<IQORTarvex>()->SetVideoOutput(3), S_OK);
    ASSERT_TRUE(Eventually([&] {
        video.TopUp();
        board.Advance(10ms);
        return !graph->Events(EC_STEP_COMPLETE).empty();
    }));
    EXPECT_EQ(graph->Events(EC_STEP_COMPLETE), Parameters{1});
    EXPECT_TRUE(board.WaitForLevel(1)) << "and the filter plays on";
}

// The card goes once a step of several frames has done its work on it: the picture stepped to waits for room, which a
// card that is gone never offers. An application waiting for the step hears that the card is gone, as a running graph
// does.
TEST_F(FrameStep, ACardPulledWhileAStepWaitsAbortsTheGraph) {
    ConnectVideo();
    const struct {
        const char* name;
        std::function<void()> reach;
    } moments[] = {
        {"cued", [&] { Cue(); }},
        {"paused after playing",
         [&] {
             Start();
             ASSERT_EQ(filter->Pause(), S_OK);
             ASSERT_TRUE(board.WaitForState(sim::kPaused));
         }},
    };
    for (const auto& [name, reach] : moments) {
        SCOPED_TRACE(name);
        const size_t aborts = graph->Events(EC_ERRORABORT).size();
        const size_t steps = graph->Events(EC_STEP_COMPLETE).size();
        reach();
        // The step reads the card's counter once its work on the card is done, to time the picture stepped to.
        board.Observe([this](const sim::Request& request) {
            if (ReadsTheCounter(request)) board.Pull();
        });
        ASSERT_EQ(Set(AM_PROPERTY_FRAMESTEP_STEP, 3), S_OK);
        EXPECT_TRUE(Eventually([&] {
            video.TopUp();
            board.Advance(10ms);
            return graph->Events(EC_ERRORABORT).size() > aborts || graph->Events(EC_STEP_COMPLETE).size() > steps;
        }));
        EXPECT_EQ(StopAndHeal(aborts), Parameters{HRESULT(0x80040274)});
        EXPECT_EQ(graph->Events(EC_STEP_COMPLETE).size(), steps);
    }
}

// The source's pictures are stamped from 5 s on, as after a gap in its time stamps: the picture stepped to is due 5 s
// after the stream time. The card goes as the step reads the card's counter to wait for that time, and the clock that
// would bring it stands still from then on. The simulator spares the worker the waits of its rounds and moves the
// worker's own clock on by them instead, so that clock tells how long the worker took, from that reading to its last
// request, to find the card gone.
TEST_F(FrameStep, ACardPulledWhileAStepWaitsLongForItsPictureAbortsTheGraphWithinASecond) {
    board.ShortenWait(50ms, 1ms);  // a round's wait, for the time or for a vertical
    ConnectVideo();
    video.nextTime = 50'000'000;  // in 100 ns
    Cue();

    // On the worker's clock: when it read the counter, after which the card went, and when it last asked the card.
    using WorkerClock = std::chrono::steady_clock;
    struct Moments {
        std::atomic<DWORD> worker = 0;
        std::atomic<WorkerClock::rep> pulled = 0;
        std::atomic<WorkerClock::rep> lastAsked = 0;
    };
    const auto moments = std::make_shared<Moments>();
    board.Observe([this, moments, testThread = GetCurrentThreadId()](const sim::Request& request) {
        const WorkerClock::rep now = WorkerClock::now().time_since_epoch().count();
        const DWORD thread = GetCurrentThreadId();
        if (moments->worker == 0 && thread != testThread && ReadsTheCounter(request)) {
            board.Pull();
            moments->pulled = now;
            moments->worker = thread;
        }
        if (thread == moments->worker) moments->lastAsked = now;
    });
    ASSERT_EQ(Set(AM_PROPERTY_FRAMESTEP_STEP, 3), S_OK);
    EXPECT_TRUE(Eventually([&] {
        video.TopUp();
        return !graph->Events(EC_ERRORABORT).empty() || !graph->Events(EC_STEP_COMPLETE).empty();
    }));
    const WorkerClock::duration took{moments->lastAsked - moments->pulled};
    EXPECT_LT(took, 1s) << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
    EXPECT_EQ(StopAndHeal(0), Parameters{HRESULT(0x80040274)});
    EXPECT_EQ(graph->Events(EC_STEP_COMPLETE), Parameters{});
}

// A paused filter with no step pending waits for no card, and is told nothing until it runs.
TEST_F(FrameStep, APausedFilterWithNoStepIsNotToldOfACardPulled) {
    ConnectVideo();
    Cue();
    board.Pull();
    // Each round of the worker asks the card for room; thirty of them would have asked three times for the stream.
    const size_t asked = board.Messages("stat").size();
    ASSERT_TRUE(board.WaitUntil([&] { return board.Messages("stat").size() >= asked + 30; }));
    EXPECT_EQ(graph->Events(EC_ERRORABORT), Parameters{});

    EXPECT_EQ(filter->Run(0), E_FAIL) << "the card cannot be started";
    ASSERT_TRUE(Eventually([&] { return !graph->Events(EC_ERRORABORT).empty(); }));
    EXPECT_EQ(graph->Events(EC_ERRORABORT), Parameters{HRESULT(0x80040274)});
}

// A card that does not say what it has queued cannot be stepped.
TEST_F(FrameStep, AStepThatTheCardCannotMakeIsCancelled) {
    ConnectVideo();
    Cue();
    board.FailMessage("stat");
    ASSERT_EQ(Set(AM_PROPERTY_FRAMESTEP_STEP, 1), S_OK);
    ASSERT_TRUE(AwaitStep(1));
    board.Heal();
    EXPECT_EQ(graph->Events(EC_STEP_COMPLETE), Parameters{1});
}

// With nothing queued, on the card or at the input, a step waits for the picture that the source sends next.
TEST_F(FrameStep, AStepAfterAFlushWaitsForTheNextPicture) {
    ConnectVideo();
    Cue();
    video.pin.peer->BeginFlush();
    video.pin.peer->EndFlush();
    ASSERT_EQ(Set(AM_PROPERTY_FRAMESTEP_STEP, 1), S_OK);
    Run();
    EXPECT_FALSE(board.WaitUntil([&] { return !graph->Events(EC_STEP_COMPLETE).empty(); }, 50ms));
    video.next = 7;
    video.TopUp();
    ASSERT_TRUE(AwaitStep(1));
    EXPECT_EQ(graph->Events(EC_STEP_COMPLETE), Parameters{0});
    EXPECT_EQ(PictureOnAir(), 7);
}

}  // namespace
namespace {

// Between two clips: a source that is taken out disconnects every pin, and the output goes with the last of them,
// whatever ReserveBoard says; one pin replaced at a time keeps it.
TEST_F(Streaming, AChangeOfSourceKeepsTheOutputOnlyPinByPin) {
    const SharedBlockView block;
    for (const bool pinByPin : {false, true}) {
        SCOPED_TRACE(pinByPin ? "pin by pin" : "all at once");
        ConnectVideo();
        ConnectAudio();
        Start();
        ASSERT_EQ(filter->Stop(), S_OK);
        ASSERT_NE(block.ReservedMask(), 0u);
        const uint64_t held = block.ReservedMask();
        video.pin.DisconnectBoth();
        if (pinByPin) ConnectVideo();
        audio.pin.DisconnectBoth();
        if (pinByPin) ConnectAudio();
        EXPECT_EQ(block.ReservedMask(), pinByPin ? held : 0u);
        unsigned short reserved = 0;
        As<IQORRenderFilter>()->GetBoardReserved(&reserved);
        EXPECT_NE(reserved, 0) << "ReserveBoard stays on";
        video.pin.DisconnectBoth();
        audio.pin.DisconnectBoth();
    }
}

}  // namespace
