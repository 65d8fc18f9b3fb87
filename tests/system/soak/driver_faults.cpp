// A whole session (create, connect, pause, run, play, stop, release) on a driver that fails at each request in turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <numeric>
#include <optional>

#include "tests/system/playout_graph.h"
#include "tests/system/process_usage.h"
#include "tests/system/soak/soak.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kVerticals = 16;
// Two frames are queued before the start.
constexpr int kLeastPicturesPlayed = kVerticals - 4;
constexpr uint32_t kPictureBytes = 720 * 576 * 2;
constexpr uint32_t kVancBytes = 720 * 22 * 2;
// What the heap may gain over all the sessions of a sweep, as in the long play.
constexpr int64_t kMostGrowthBytes = 1 << 20;

enum class Outcome { Played, Refused, Aborted, Stalled };

struct SessionTimes {
    Clock::time_point run{};  // none when it did not get so far
    Clock::time_point end{};  // when it knew its outcome
};

// An application that gives up at the first error that it is told of.
class Session {
public:
    Session(const ComPtr<IBaseFilter>& renderer, sim::Board card) : board(card), playout(renderer, card) {}

    Outcome Play() {
        const Outcome result = PlayToTheEnd();
        times.end = Clock::now();
        return result;
    }

    const SessionTimes& Times() const { return times; }

private:
    Outcome PlayToTheEnd() {
        const bool paused = Call(playout.ConnectVideo(Video625i50())) && Call(playout.ConnectAudio()) &&
                            Call(playout.ConnectCaptions()) && Call(playout.control->Pause());
        if (!paused) return outcome;
        Cue();
        // Wine's graph does not pass on what its filters answer to Run.
        REFERENCE_TIME now = 0;
        playout.As<IReferenceClock>()->GetTime(&now);
        times.run = Clock::now();
        if (!Call(playout.renderer->Run(now))) return outcome;

        for (int vertical = 0; vertical < kVerticals; ++vertical) {
            playout.TopUp();
            if (!Await([&] { return board.Stream().level >= 2; })) return outcome;
            const uint32_t played = board.Stream().processed;
            board.Step();
            if (!Await([&] { return board.Stream().processed > played; })) return outcome;
        }
        ExpectProgrammeOnAir();
        return outcome;
    }

    bool Call(HRESULT result) {
        if (FAILED(result)) outcome = Outcome::Refused;
        return SUCCEEDED(result);
    }

    bool Await(const std::function<bool()>& condition) {
        const auto aborted = [&] { return !playout.Events(EC_ERRORABORT).empty(); };
        if (!board.WaitUntil([&] { return condition() || aborted(); })) outcome = Outcome::Stalled;
        if (aborted()) outcome = Outcome::Aborted;
        return outcome == Outcome::Played;
    }

    // A lost stream is reported only to a running graph, so this gives up soon and without complaint.
    void Cue() {
        const auto queued = [&](uint32_t level) {
            return board.WaitUntil([&] { return board.Stream().level >= level; }, 500ms);
        };
        playout.TopUp();
        if (!queued(1)) return;
        board.Step();
        queued(2);
    }

    // Where nothing was reported, nothing may be wrong. The first picture stands, with its captions, while the sound is
    // cued; from the first frame with sound on, every vertical puts out the next picture with its own sound, and each
    // picture's captions go out once, with it.
    void ExpectProgrammeOnAir() {
        std::vector<sim::OutputFrame> output = board.Output();
        for (sim::OutputFrame& frame : output) MoveCaptionLinesOut(frame);
        const auto start = std::ranges::find_if(output, [](const sim::OutputFrame& frame) { return HasSound(frame); });
        ASSERT_NE(start, output.end()) << "no sound was played";

        int previous = -1;
        int captioned = -1;
        for (auto frame = output.begin(); frame != output.end(); ++frame) {
            SCOPED_TRACE(Concat("output frame ", frame - output.begin()));
            const int picture = PictureNumber(*frame);
            if (const std::optional<uint16_t> caption = CaptionOf(*frame)) {
                EXPECT_EQ(*caption, CaptionPair(picture)) << "captions of another picture";
                EXPECT_GT(picture, captioned) << "captions repeated or out of order";
                captioned = picture;
            }
            if (frame < start) {
                ASSERT_EQ(picture, 0) << "a picture without sound";
                continue;
            }
            ASSERT_EQ(frame->kind, sim::OutputFrame::Kind::kFresh) << "a vertical went by without a frame";
            ASSERT_GT(picture, previous) << "pictures out of order";
            previous = picture;
            EXPECT_EQ(frame->pictureBytes, kPictureBytes);
            EXPECT_TRUE(captionsInPicture || captioned == picture) << "picture " << picture << " without its captions";
            // The samples count from 1.
            std::vector<int> sound(1920);
            std::iota(sound.begin(), sound.end(), picture * 1920 + 1);
            EXPECT_EQ(SampleNumbers(*frame), sound) << "picture " << picture << " without its sound";
        }
        ASSERT_GE(previous, kLeastPicturesPlayed);
        ASSERT_LE(previous, kVerticals);
    }

    // A filter that could not find out whether the inserter works puts the captions in lines above the picture. Those
    // lines are dropped here, and the session notes that its captions cannot be read back.
    void MoveCaptionLinesOut(sim::OutputFrame& frame) {
        if (frame.anc1.empty() && frame.pictureBytes == kPictureBytes + kVancBytes) {
            frame.picture.erase(frame.picture.begin(), frame.picture.begin() + kVancBytes);
            frame.pictureBytes = kPictureBytes;
            captionsInPicture = true;
        }
    }

    static bool HasSound(const sim::OutputFrame& frame) {
        const std::vector<int> samples = SampleNumbers(frame);
        return !samples.empty() && samples.front() != 0;
    }

    sim::Board board;
    PlayoutGraph playout;
    Outcome outcome = Outcome::Played;
    bool captionsInPicture = false;
    SessionTimes times;
};

class DriverFaults : public testing::Test {
protected:
    // Is told of each request of the session, with whether this is the one to strike at.
    using Fault = std::function<sim::Verdict(sim::Board board, bool due)>;

    DriverFaults() { server.RegisterName(0); }

    // Goes on until a session is over before the request to strike at. The seed chooses where a stride begins.
    void Sweep(uint32_t stride, const Fault& fault) {
        std::map<Outcome, int> counts;
        SCOPED_TRACE(Concat("seed ", Options().seed));
        PlayWithFault(0, fault);  // warms up, as does the trace
        const int handlesPerGraph = HandlesLeftByAGraph();
        const ProcessUsage before = ProcessUsage::Now();
        graphs = 0;

        uint32_t nth = 1 + Options().seed % stride;
        for (;; nth += stride) {
            SCOPED_TRACE(Concat("at request ", nth));
            const std::optional<Outcome> outcome = PlayWithFault(nth, fault);
            if (!outcome) break;
            ++counts[*outcome];
            ReportProgress("a session with a fault");
        }
        const ProcessUsage after = ProcessUsage::Now();
        const int leaked = after.handles - before.handles - graphs * handlesPerGraph;
        const int64_t grown = after.privateBytes - before.privateBytes;
        PrintFigure("requests in a session; every nth tried", "about ", nth, "; ", stride);
        PrintFigure("sessions that got an error code", counts[Outcome::Refused]);
        PrintFigure("sessions that got EC_ERRORABORT", counts[Outcome::Aborted]);
        PrintFigure("sessions that played all the same", counts[Outcome::Played]);
        PrintFigure("sessions that stalled", counts[Outcome::Stalled]);
        PrintFigure("longest from fault or Run to report, ms", longestReport.count());
        PrintFigure("handles leaked", leaked);
        PrintFigure("threads left running", after.threads - before.threads);
        PrintFigure("free TLS indexes fewer", before.freeTlsIndexes - after.freeTlsIndexes);
        PrintFigure("private memory after warm-up, bytes more", grown);
        EXPECT_EQ(leaked, 0);
        EXPECT_EQ(after.threads, before.threads);
        EXPECT_GE(after.freeTlsIndexes, before.freeTlsIndexes);
        EXPECT_LT(grown, kMostGrowthBytes);
    }

private:
    // Wine's filter graph leaks an event of its own.
    static int HandlesLeftByAGraph() {
        const int before = ProcessUsage::Now().handles;
        CreateInstance<IFilterGraph>(CLSID_FilterGraph);
        return ProcessUsage::Now().handles - before;
    }

    std::optional<Outcome> PlayWithFault(uint32_t nth, const Fault& fault) {
        // A fresh card each time, so that the session includes preparing it.
        board.emplace();
        board->Poke(kSampleCounterRegister, 1'000'000'000);  // far from the 0 that stands for no answer
        board->SetLogging(false);
        board->TruncatePictures(kVancBytes + 4);
        board->KeepPictures();
        board->ShortenWait(50ms, 2ms);  // the wait for a vertical

        std::atomic<uint32_t> requests = 0;
        std::atomic<Clock::rep> struck = 0;
        board->Intercept([&](sim::Request&) {
            const bool due = ++requests == nth;
            if (due) struck = Clock::now().time_since_epoch().count();
            return fault(*board, due);
        });
        SessionTimes times;
        const Outcome outcome = PlaySession(times);
        if ((outcome == Outcome::Refused || outcome == Outcome::Aborted) && struck != 0) {
            // A paused filter is told of nothing until it runs.
            const Clock::time_point since = std::max(Clock::time_point(Clock::duration(struck)), times.run);
            longestReport = std::max(longestReport, std::chrono::ceil<std::chrono::milliseconds>(times.end - since));
        }
        board->Intercept(nullptr);
        board->Heal();

        EXPECT_NE(outcome, Outcome::Stalled) << "it neither plays nor says that it cannot";
        EXPECT_EQ(server.CanUnloadNow(), S_OK);
        EXPECT_EQ(board->OpenHandles(), 0u);
        EXPECT_EQ(board->MessageBoxes().size(), 0u);
        ExpectNextInstanceToReserve();
        return requests >= nth ? std::optional(outcome) : std::nullopt;
    }

    Outcome PlaySession(SessionTimes& times) {
        ComPtr<IBaseFilter> renderer;
        if (FAILED(server.Create(0, renderer))) {
            times.end = Clock::now();
            return Outcome::Refused;
        }
        ++graphs;
        Session session(renderer, *board);
        const Outcome outcome = session.Play();
        times = session.Times();
        return outcome;
    }

    void ExpectNextInstanceToReserve() {
        ComPtr<IBaseFilter> renderer;
        ASSERT_EQ(server.Create(0, renderer), S_OK);
        ++graphs;
        PlayoutGraph playout(renderer, *board);
        ASSERT_EQ(playout.ConnectVideo(Video625i50()), S_OK);
        EXPECT_NE(SharedBlockView().ReservedMask(), 0u);
        EXPECT_EQ(board->Peek(138) >> 8 & 0xFF, 8u) << "SDI 1 is fed by frame store 1";
        EXPECT_EQ(board->Stream().state, sim::kIdle);
    }

    ComApartment apartment;
    std::optional<sim::Card> board{std::in_place};
    Server server;
    int graphs = 0;
    std::chrono::milliseconds longestReport{};  // of the sessions that were told
};

TEST_F(DriverFaults, EachRequestFailsInTurn) {
    Sweep(Options().brief ? 29 : 1,
          [](sim::Board, bool due) { return due ? sim::Verdict::kFail : sim::Verdict::kServe; });
}

TEST_F(DriverFaults, TheCardIsPulledAtAnyTime) {
    Sweep(Options().brief ? 61 : 3, [](sim::Board card, bool due) {
        if (due) card.Pull();
        return sim::Verdict::kServe;
    });
}

}  // namespace
