// A whole session (create, connect, pause, run, play, stop, release) on a driver that fails at each request in turn.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <optional>

#include "tests/system/playout_graph.h"
#include "tests/system/soak/process_usage.h"
#include "tests/system/soak/soak.h"

namespace {

using namespace std::chrono_literals;

constexpr int kVerticals = 16;
// Two frames are queued before the start.
constexpr int kLeastPicturesPlayed = kVerticals - 4;
constexpr uint32_t kPictureBytes = 720 * 576 * 2;
constexpr uint32_t kVancBytes = 720 * 22 * 2;

enum class Outcome { Played, Refused, Aborted, Stalled };

// An application that gives up at the first error that it is told of.
class Session {
public:
    Session(const ComPtr<IBaseFilter>& renderer, sim::Board card) : board(card), playout(renderer, card) {}

    Outcome Play() {
        const bool paused = Call(playout.ConnectVideo(Video625i50())) && Call(playout.ConnectAudio()) &&
                            Call(playout.ConnectCaptions()) && Call(playout.control->Pause());
        if (!paused) return outcome;
        Cue();
        // Wine's graph does not pass on what its filters answer to Run.
        REFERENCE_TIME now = 0;
        playout.As<IReferenceClock>()->GetTime(&now);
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

private:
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

    // Where nothing was reported, nothing may be wrong.
    void ExpectProgrammeOnAir() {
        sim::OutputFrame frame = board.Output().back();
        // A filter that could not find out whether the inserter works puts the captions in lines above the picture.
        if (frame.anc1.empty() && frame.pictureBytes == kPictureBytes + kVancBytes) {
            frame.picture.erase(frame.picture.begin(), frame.picture.begin() + kVancBytes);
        } else {
            ASSERT_EQ(frame.pictureBytes, kPictureBytes);
            EXPECT_TRUE(CaptionOf(frame));
        }
        const int picture = PictureNumber(frame);
        ASSERT_GE(picture, kLeastPicturesPlayed);
        ASSERT_LE(picture, kVerticals);
        const std::vector<int> samples = SampleNumbers(frame);
        ASSERT_EQ(samples.size(), 1920u);
        EXPECT_NEAR(samples[0], picture * 1920, 2 * 1920);
    }

    sim::Board board;
    PlayoutGraph playout;
    Outcome outcome = Outcome::Played;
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
        const int handlesBefore = ProcessUsage::Now().handles;
        graphs = 0;

        uint32_t nth = 1 + Options().seed % stride;
        for (;; nth += stride) {
            SCOPED_TRACE(Concat("at request ", nth));
            const std::optional<Outcome> outcome = PlayWithFault(nth, fault);
            if (!outcome) break;
            ++counts[*outcome];
            ReportProgress("a session with a fault");
        }
        const int leaked = ProcessUsage::Now().handles - handlesBefore - graphs * handlesPerGraph;
        PrintFigure("requests in a session; every nth tried", "about ", nth, "; ", stride);
        PrintFigure("sessions that got an error code", counts[Outcome::Refused]);
        PrintFigure("sessions that got EC_ERRORABORT", counts[Outcome::Aborted]);
        PrintFigure("sessions that played all the same", counts[Outcome::Played]);
        PrintFigure("sessions that stalled", counts[Outcome::Stalled]);
        PrintFigure("handles leaked", leaked);
        EXPECT_EQ(leaked, 0);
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
        board->Intercept([&](sim::Request&) { return fault(*board, ++requests == nth); });
        const Outcome outcome = PlaySession();
        board->Intercept(nullptr);
        board->Heal();

        EXPECT_NE(outcome, Outcome::Stalled) << "it neither plays nor says that it cannot";
        EXPECT_EQ(server.CanUnloadNow(), S_OK);
        EXPECT_EQ(board->OpenHandles(), 0u);
        EXPECT_EQ(board->MessageBoxes().size(), 0u);
        ExpectNextInstanceToReserve();
        return requests >= nth ? std::optional(outcome) : std::nullopt;
    }

    Outcome PlaySession() {
        ComPtr<IBaseFilter> renderer;
        if (FAILED(server.Create(0, renderer))) return Outcome::Refused;
        ++graphs;
        return Session(renderer, *board).Play();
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
