// Several threads use the filter at random, while three more deliver samples and another runs the card.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <mutex>
#include <random>
#include <thread>

#include "tests/system/playout_graph.h"
#include "tests/system/soak/soak.h"

namespace {

using namespace std::chrono_literals;
using Random = std::mt19937;

constexpr int kThreads = 4;
constexpr int kOperationsPerRound = 100;

uint32_t Below(Random& random, uint32_t limit) { return random() % limit; }

// Calls a function over and over on a thread of its own, for as long as it lives.
class Loop {
public:
    explicit Loop(std::function<void()> body)
        : thread([body = std::move(body)](const std::stop_token& stop) {
              const ComApartment apartment;
              while (!stop.stop_requested()) body();
          }) {}

private:
    std::jthread thread;
};

// An output pin's streaming thread, which waits for buffers as a real source's does. It is flushed and reconnected
// the way DirectShow prescribes: first the thread is made to let go, and then it is held.
class StreamingPin {
public:
    StreamingPin(const FakeSource& filter, FakeOutputPin& output, size_t sampleBytes, REFERENCE_TIME sampleDuration)
        : source(filter), pin(output), bytes(sampleBytes), duration(sampleDuration) {}

    ~StreamingPin() {
        held = true;
        if (pin.allocator) pin.allocator->Decommit();
    }

    void Flush() {
        std::scoped_lock control(controlLock);
        if (!pin.peer) return;
        EXPECT_EQ(pin.peer->BeginFlush(), S_OK);
        WithThreadHeld([&] {
            EXPECT_EQ(pin.peer->EndFlush(), S_OK);
            EXPECT_EQ(pin.peer->NewSegment(0, INT64_MAX, 1.0), S_OK);
            nextTime = 0;
        });
    }

    void EndStream() { ending = true; }

    // Makes the change while nothing is delivered.
    void Rewire(const std::function<void(FakeOutputPin&)>& change) {
        std::scoped_lock control(controlLock);
        if (pin.allocator) pin.allocator->Decommit();
        WithThreadHeld([&] {
            change(pin);
            if (pin.allocator) pin.allocator->Commit();
        });
    }

    // The source has been stopped.
    void Rewind() {
        Rewire([this](FakeOutputPin&) { nextTime = 0; });
    }

    std::atomic<int> delivered = 0;

private:
    void WithThreadHeld(const std::function<void()>& action) {
        held = true;
        std::scoped_lock stream(streamLock);
        action();
        ending = held = false;
    }

    bool DeliverOne() {
        std::scoped_lock stream(streamLock);
        if (!pin.peer || source.IsStopped()) return false;
        if (ending.exchange(false)) pin.peer->EndOfStream();
        if (pin.Deliver(bytes, nextTime, nextTime + duration) != S_OK) return false;
        nextTime += duration;
        ++delivered;
        return true;
    }

    const FakeSource& source;
    FakeOutputPin& pin;
    const std::vector<uint8_t> bytes;
    const REFERENCE_TIME duration;
    CriticalSection controlLock;  // one flush or reconnection at a time
    CriticalSection streamLock;   // guards the pin's connection and the next time
    REFERENCE_TIME nextTime = 0;
    std::atomic<bool> held = false;
    std::atomic<bool> ending = false;
    Loop thread{[this] {
        if (held || !DeliverOne()) Sleep(1);
    }};
};

// What may be chosen. Under VANC lines a picture must be as wide as the raster, or the filter refuses to start; so
// captions go there only in a mix whose pictures all are.
struct Mix {
    const char* name;
    std::vector<TestMediaType> videoTypes;
    std::vector<int> defaultFormats;
    std::vector<int> captionCarriers;
};

void PrintTo(const Mix& mix, std::ostream* out) { *out << mix.name; }

std::vector<Mix> Mixes() {
    const TestMediaType v210 = VideoType(720, 486, 333667, kInterlacedLowerFirst, DS_FCC_V210);
    const TestMediaType argb = VideoType(720, 576, 400000, kInterlacedUpperFirst, DS_FCC_ARGB);
    const TestMediaType narrow = VideoType(704, 576, 400000, kInterlacedUpperFirst);
    return {{"AnyRaster", {Video625i50(), v210, argb, narrow, Video720p50()}, {0, 0, 17, 32, 33}, {1}},
            {"AnyCaptionCarrier", {Video625i50(), v210, argb, VideoType(720, 480, 333667)}, {0, 32, 33}, {0, 0, 1}}};
}

template <class Choices>
auto OneOf(Random& random, const Choices& choices) {
    return choices[Below(random, choices.size())];
}

// The operations. Any of them may be refused in the state that the others have brought about.
class Application {
public:
    Application(PlayoutGraph& graph, const Mix& choices) : playout(graph), mix(choices) {}
    ~Application() { playout.control->Stop(); }

    void Run(Random&) { ChangeState(&IMediaControl::Run); }
    void Pause(Random&) { ChangeState(&IMediaControl::Pause); }
    void Stop(Random&) {
        std::scoped_lock lock(graphLock);
        ChangeState(&IMediaControl::Stop);
        for (StreamingPin* pin : {&video, &audio, &captions}) pin->Rewind();
    }
    void Flush(Random& random) { AnyPin(random).Flush(); }
    void EndStream(Random& random) { AnyPin(random).EndStream(); }

    void Step(Random& random) {
        DWORD frames = Below(random, 5);
        EXPECT_EQ(SetStep(frames == 0 ? AM_PROPERTY_FRAMESTEP_CANCEL : AM_PROPERTY_FRAMESTEP_STEP, frames), S_OK);
    }

    // As a decoder does in mid-stream.
    void ChangeFormat(Random& random) {
        video.Rewire([&](FakeOutputPin& pin) {
            if (const ComPtr<IPin> input = pin.peer) pin.Connect(input.Get(), OneOf(random, mix.videoTypes));
        });
    }

    // A pin may leave a paused filter, but comes back only to a stopped one.
    void Reconnect(Random& random) {
        std::scoped_lock lock(graphLock);
        const uint32_t which = Below(random, 3);
        StreamingPin& leaving = *std::array{&video, &audio, &captions}[which];
        Below(random, 2) != 0 ? Pause(random) : Stop(random);
        leaving.Rewire([](FakeOutputPin& pin) { EXPECT_EQ(pin.DisconnectBoth(), S_OK); });
        Stop(random);
        leaving.Rewire([&](FakeOutputPin&) {
            EXPECT_EQ(which == 0   ? playout.ConnectVideo(OneOf(random, mix.videoTypes))
                      : which == 1 ? playout.ConnectAudio()
                                   : playout.ConnectCaptions(),
                      S_OK);
        });
        Run(random);
    }

    void ChangeSetting(Random& random) {
        const auto settings = playout.As<IQORRenderFilter>();
        const auto coin = [&] { return static_cast<uint16_t>(Below(random, 2)); };
        switch (Below(random, 10)) {
            case 0: playout.As<IQORTarvex>()->SetVideoOutput(2 + Below(random, 8)); break;
            case 1: settings->SetDefaultVideoFormat(OneOf(random, mix.defaultFormats)); break;
            case 2: settings->SetFieldsChanged(coin()); break;
            case 3: settings->ReserveBoard(coin()); break;
            case 4: settings->SetBlackOnConnection(coin()); break;
            case 5: settings->SetVANC(coin()); break;
            case 6: settings->SetClosedCaptionCarrier(OneOf(random, mix.captionCarriers)); break;
            case 7: settings->SetClosedCaptionTypes(coin(), coin(), coin(), coin()); break;
            case 8: settings->SetProgressiveMode(coin()); break;
            default: playout.As<IQORRenderAudio>()->SetChannelMap(Below(random, 16), coin() - 1, coin()); break;
        }
    }

    // As the property pages do.
    void ReadStatus(Random& random) {
        int values[3];
        double reals[2];
        REFERENCE_TIME time = 0;
        playout.As<IQORRenderFilter>()->GetOutputProps(&values[0], &values[1], &reals[0], &values[2]);
        playout.As<IQORRenderStat>()->GetClockStat(QORRS_Clock_LSQ, &reals[0], &reals[1]);
        playout.As<IQORRenderStat>()->GetAudioStat(QORRenStat_Audio(Below(random, 14)), 0, &values[0], &values[1]);
        EXPECT_HRESULT_SUCCEEDED(playout.As<IReferenceClock>()->GetTime(&time));
    }

    void Save(Random&) {
        ComPtr<IStream> stream;
        ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, stream.Put()), S_OK);
        EXPECT_EQ(playout.As<IPersistStream>()->Save(stream.Get(), TRUE), S_OK);
        std::scoped_lock lock(savedLock);
        saved = stream;
    }

    void Load(Random&) {
        std::scoped_lock lock(savedLock);
        if (!saved) return;
        saved->Seek({}, STREAM_SEEK_SET, nullptr);
        EXPECT_EQ(playout.As<IPersistStream>()->Load(saved.Get()), S_OK);
    }

    // Whatever has gone before, and without stopping, a seek must bring new pictures to the card.
    void ExpectToPlay(Random& random) {
        SetStep(AM_PROPERTY_FRAMESTEP_CANCEL, 0);
        Pause(random);
        for (StreamingPin* pin : {&video, &audio, &captions}) pin->Flush();
        Run(random);
        const int pictures = video.delivered;
        const uint32_t frames = playout.board.Stream().processed;
        ASSERT_TRUE(playout.board.WaitUntil([&] {
            return video.delivered > pictures + 8 && playout.board.Stream().processed > frames + 8;
        })) << "the card's state is "
            << playout.board.Stream().state;
    }

    int SamplesDelivered() const { return video.delivered + audio.delivered + captions.delivered; }

private:
    void ChangeState(HRESULT (STDMETHODCALLTYPE IMediaControl::*change)()) {
        std::scoped_lock lock(graphLock);
        EXPECT_HRESULT_SUCCEEDED((playout.control.Get()->*change)());
    }

    HRESULT SetStep(DWORD id, DWORD frames) {
        return playout.As<IKsPropertySet>()->Set(AM_KSPROPSETID_FrameStep, id, nullptr, 0, &frames, sizeof frames);
    }

    StreamingPin& AnyPin(Random& random) { return *OneOf(random, std::array{&video, &video, &audio, &captions}); }

    PlayoutGraph& playout;
    const Mix& mix;
    CriticalSection graphLock;  // keeps the state still during a reconnection
    CriticalSection savedLock;
    ComPtr<IStream> saved;
    StreamingPin video{*playout.source, playout.video.pin, 4, 400000};
    StreamingPin audio{*playout.source, playout.audio.pin, 4 * AudioFeed::kPacketSamples, AudioFeed::kPacketDuration};
    StreamingPin captions{*playout.source, playout.captions.pin, 2, 400000};
};

struct Operation {
    const char* name;
    void (Application::*perform)(Random&);
    double weight;
};

constexpr Operation kOperations[] = {
    {"run", &Application::Run, 6},
    {"pause", &Application::Pause, 2},
    {"stop", &Application::Stop, 1},
    {"flush", &Application::Flush, 3},
    {"end of stream", &Application::EndStream, 1},
    {"step", &Application::Step, 2},
    {"format change", &Application::ChangeFormat, 1},
    {"reconnection", &Application::Reconnect, 1},
    {"setting", &Application::ChangeSetting, 4},
    {"status", &Application::ReadStatus, 2},
    {"save", &Application::Save, 1},
    {"load", &Application::Load, 1},
};

// The seed settles what each thread does; how they interleave is up to the host.
void PerformOperations(Application& application, uint32_t seed, int count) {
    const ComApartment apartment;
    Random random(seed);
    std::vector<double> weights;
    for (const Operation& operation : kOperations) weights.push_back(operation.weight);
    std::discrete_distribution<size_t> choose(weights.begin(), weights.end());

    while (count-- > 0) {
        const Operation& operation = kOperations[choose(random)];
        (application.*operation.perform)(random);
        ReportProgress(operation.name);
        if (Below(random, 2) != 0) SleepEx(Below(random, 40), FALSE);  // lets frames through
    }
}

void UseAtRandom(PlayoutGraph& playout, const Mix& mix, int operations) {
    Application application(playout, mix);
    Random random(Options().seed);
    for (int done = 0; done < operations; done += kOperationsPerRound) {
        SCOPED_TRACE(Concat("after ", done + kOperationsPerRound, " operations"));
        {
            std::array<std::jthread, kThreads> threads;
            for (auto& thread : threads) {
                thread =
                    std::jthread(PerformOperations, std::ref(application), random(), kOperationsPerRound / kThreads);
            }
        }
        ASSERT_NO_FATAL_FAILURE(application.ExpectToPlay(random));
        ASSERT_EQ(playout.Events(EC_ERRORABORT), std::vector<LONG_PTR>{});
    }
    PrintFigure("operations; threads", operations, "; ", kThreads);
    PrintFigure("samples delivered meanwhile", application.SamplesDelivered());
}

class RandomOperations : public testing::TestWithParam<Mix> {};

TEST_P(RandomOperations, NeitherDeadlockNorLeaveTheFilterStuck) {
    const ComApartment apartment;
    sim::Card board;
    board.SetLogging(false);
    board.TruncatePictures(64);
    std::atomic<int> framesPlayed = 0;
    board.SendOutputTo(
        [&](const sim::OutputFrame& frame) { framesPlayed += frame.kind == sim::OutputFrame::Kind::kFresh; });
    // The filter gives up on a first sample or on its worker after 10 s, which would hide a deadlock.
    board.ShortenWait(10s, 1h);
    // Stop's wait for a segment's first frame runs out in earnest when the stream has ended or is flushing.
    board.ShortenWait(1s, 20ms);

    Server server;
    {
        const Loop card([&] {
            board.Step();
            Sleep(1);
        });
        PlayoutGraph playout(server.CreateFilter(0), board);
        playout.Connect(Video625i50());
        UseAtRandom(playout, GetParam(), Options().brief ? 1'000 : 10'000);
    }
    PrintFigure("frames played meanwhile", framesPlayed.load());
    PrintFigure("DllCanUnloadNow at the end", server.CanUnloadNow() == S_OK ? "S_OK" : "S_FALSE");
    EXPECT_EQ(board.OpenHandles(), 0u);
    EXPECT_EQ(board.Subscriptions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(, RandomOperations, testing::ValuesIn(Mixes()), testing::PrintToStringParamName());

}  // namespace
