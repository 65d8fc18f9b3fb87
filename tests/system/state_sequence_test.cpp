// Every order of Stop, Pause and Run, on the filter and through the platform's graph: what each call answers, the state
// that it leaves, and the events that the sequence sends, for a filter with nothing connected, one on a healthy card,
// one whose card is gone and one whose card came back.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <future>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/system/filter_fixture.h"
#include "tests/system/playout_graph.h"

namespace {

using namespace std::chrono_literals;

enum class Call { kStop, kPause, kRun };
enum class Path { kFilter, kGraph };
// kBack: the card went, Pause and Run were tried while it was gone, and it came back before the sequence.
enum class Card { kNothingConnected, kHealthy, kGone, kBack };

struct Step {
    Call call;
    HRESULT answer;
    FILTER_STATE after;  // the filter's own state
};

struct Event {
    long code;
    LONG_PTR parameter;
    bool operator==(const Event&) const = default;
};

struct Sequence {
    Path path;
    Card card;
    std::array<Step, 3> steps;
    std::vector<Event> events;  // EC_COMPLETE and EC_ERRORABORT, in the order sent
};

const char* NameOf(Call call) {
    switch (call) {
        case Call::kStop: return "Stop";
        case Call::kPause: return "Pause";
        case Call::kRun: return "Run";
    }
    return "?";
}

const char* NameOf(Card card) {
    switch (card) {
        case Card::kNothingConnected: return "NothingConnected";
        case Card::kHealthy: return "Healthy";
        case Card::kGone: return "CardGone";
        case Card::kBack: return "CardBack";
    }
    return "?";
}

std::string CodeText(HRESULT code) {
    switch (code) {
        case S_OK: return "S_OK";
        case E_FAIL: return "E_FAIL";
        case VFW_E_NOT_CONNECTED: return "VFW_E_NOT_CONNECTED";
        default: {
            std::ostringstream text;
            text << "0x" << std::hex << static_cast<unsigned long>(code);
            return text.str();
        }
    }
}

const char* StateText(FILTER_STATE state) {
    return state == State_Stopped ? "Stopped" : state == State_Paused ? "Paused" : "Running";
}

std::string Describe(const std::vector<Step>& steps, const std::vector<Event>& events) {
    std::string text;
    for (const Step& step : steps) {
        text += std::string(NameOf(step.call)) + " " + CodeText(step.answer) + " " + StateText(step.after) + "; ";
    }
    text += "events:";
    for (const Event& event : events) {
        text += std::string(" ") + (event.code == EC_COMPLETE ? "EC_COMPLETE " : "EC_ERRORABORT ") +
                CodeText(static_cast<HRESULT>(event.parameter));
    }
    return text;
}

void PrintTo(const Sequence& row, std::ostream* out) {
    *out << NameOf(row.card) << (row.path == Path::kFilter ? " on the filter: " : " through the graph: ")
         << Describe({row.steps.begin(), row.steps.end()}, row.events);
}

std::string RowName(const testing::TestParamInfo<Sequence>& info) {
    const Sequence& row = info.param;
    std::string name = std::string(row.path == Path::kFilter ? "Filter_" : "Graph_") + NameOf(row.card) + "_";
    for (const Step& step : row.steps) name += NameOf(step.call);
    return name;
}

// Whatever the filter answers: it may not be taking pictures.
bool OfferPicture(VideoFeed& feed) {
    ComPtr<IMediaSample> sample;
    BYTE* data = nullptr;
    if (!feed.pin.allocator || feed.pin.allocator->GetBuffer(sample.Put(), nullptr, nullptr, AM_GBF_NOWAIT) != S_OK ||
        sample->GetPointer(&data) != S_OK) {
        return false;
    }
    REFERENCE_TIME start = feed.nextTime;
    REFERENCE_TIME stop = start + feed.frameDuration;
    sample->SetTime(&start, &stop);
    sample->SetActualDataLength(sample->GetSize());
    PaintPicture(feed.next++, {data, feed.pictureBytes});
    feed.nextTime = stop;
    return feed.pin.transport->Receive(sample.Get()) == S_OK;
}

// The calls go to the renderer itself, in a graph that only records events, or to the platform's graph, which sends
// the application what the renderer tells it. Through the graph a thread keeps the video topped up, since Run waits
// for the first picture.
class StateSequences : public testing::TestWithParam<Sequence> {
protected:
    StateSequences() : filter(CreateFilter()) {
        EXPECT_EQ(filter->JoinFilterGraph(recorder.Get(), nullptr), S_OK);
        EXPECT_EQ(filter->SetSyncSource(QueryAs<IReferenceClock>(filter.Get()).Get()), S_OK);
    }

    ~StateSequences() override {
        if (filter) {
            filter->Stop();
            filter->JoinFilterGraph(nullptr, nullptr);
        }
        for (const auto& pin : source->pins) pin->DisconnectBoth();
    }

    ComPtr<IBaseFilter> CreateFilter() { return server.CreateFilter(0); }

    HRESULT Make(Path path, Call call) {
        if (path == Path::kFilter) {
            switch (call) {
                case Call::kStop: return filter->Stop();
                case Call::kPause: return filter->Pause();
                case Call::kRun: {
                    REFERENCE_TIME now = 0;
                    QueryAs<IReferenceClock>(filter.Get())->GetTime(&now);
                    return filter->Run(now);
                }
            }
        }
        switch (call) {
            case Call::kStop: return playout->control->Stop();
            case Call::kPause: return playout->control->Pause();
            case Call::kRun: return playout->control->Run();
        }
        return E_UNEXPECTED;
    }

    FILTER_STATE State(IBaseFilter& of) {
        FILTER_STATE state = State_Stopped;
        EXPECT_EQ(of.GetState(0, &state), S_OK);
        return state;
    }

    std::vector<Event> Events(Path path) {
        std::vector<Event> events;
        if (path == Path::kFilter) {
            for (const long code : {EC_COMPLETE, EC_ERRORABORT}) {
                for (const LONG_PTR parameter : recorder->Events(code)) events.push_back({code, parameter});
            }
            return events;
        }
        for (const long code : {EC_COMPLETE, EC_ERRORABORT}) {
            for (const LONG_PTR parameter : playout->Events(code)) events.push_back({code, parameter});
        }
        return events;
    }

    ComApartment apartment;
    sim::Card board;
    Server server;
    // On the filter
    ComPtr<RecordingGraph> recorder = MakeComObject<RecordingGraph>();
    ComPtr<FakeSource> source = MakeComObject<FakeSource>();
    VideoFeed video{source->AddPin()};
    ComPtr<IBaseFilter> filter;
    // Through the graph
    std::optional<PlayoutGraph> playout;
};

TEST_P(StateSequences, AnswerAndSend) {
    const Sequence& row = GetParam();
    IBaseFilter* renderer = filter.Get();
    if (row.path == Path::kGraph) {
        filter->JoinFilterGraph(nullptr, nullptr);
        filter.Reset();
        playout.emplace(CreateFilter(), board);
        renderer = playout->renderer.Get();
    }
    if (row.card != Card::kNothingConnected) {
        const HRESULT connected = row.path == Path::kFilter
                                      ? video.pin.Connect(FindPin(*renderer, L"Vid").Get(), Video625i50())
                                      : playout->ConnectVideo(Video625i50());
        ASSERT_EQ(connected, S_OK);
    }
    VideoFeed& feed = row.path == Path::kFilter ? video : playout->video;

    std::atomic<bool> feeding = row.path == Path::kGraph;
    auto feeder = std::async(std::launch::async, [&] {
        while (feeding) {
            if (!OfferPicture(feed)) Sleep(2);
        }
    });

    size_t eventsBefore = 0;
    if (row.card == Card::kGone || row.card == Card::kBack) board.Pull();
    if (row.card == Card::kBack) {
        EXPECT_EQ(Make(row.path, Call::kPause), E_FAIL);
        Make(row.path, Call::kRun);
        eventsBefore = Events(row.path).size();
        board.Heal();
    }

    std::vector<Step> steps;
    for (const Step& expected : row.steps) {
        const HRESULT answer = Make(row.path, expected.call);
        steps.push_back({expected.call, answer, State(*renderer)});
    }
    std::vector<Event> events = Events(row.path);
    events.erase(events.begin(), events.begin() + static_cast<ptrdiff_t>(std::min(eventsBefore, events.size())));

    feeding = false;
    feeder.get();
    if (row.path == Path::kGraph) playout->control->Stop();

    bool same = events == row.events;
    for (size_t i = 0; i < steps.size(); ++i) {
        same = same && steps[i].answer == row.steps[i].answer && steps[i].after == row.steps[i].after;
    }
    EXPECT_TRUE(same) << "expected: " << Describe({row.steps.begin(), row.steps.end()}, row.events)
                      << "\n  actual: " << Describe(steps, events);
}

constexpr HRESULT kNotConnected = VFW_E_NOT_CONNECTED;
constexpr FILTER_STATE kStopped = State_Stopped;
constexpr FILTER_STATE kPaused = State_Paused;
constexpr FILTER_STATE kRunning = State_Running;
constexpr Call kS = Call::kStop;
constexpr Call kP = Call::kPause;
constexpr Call kR = Call::kRun;
const Event kComplete{EC_COMPLETE, S_OK};
const Event kAborted{EC_ERRORABORT, E_FAIL};

// With nothing connected the filter has nothing to start: a Pause from stopped answers VFW_E_NOT_CONNECTED and leaves
// it paused, and once paused it runs and completes at once. A card that is gone fails every start, with E_FAIL; a Run
// that the graph answers S_OK for, having seen the filter pause, is reported, and leaves the filter running, and the
// graph's Stop pauses it without reporting it again. Wine's graph, whose Run from stopped pauses every filter first,
// takes itself for stopped when that fails, and then reaches no filter with Stop.
// clang-format off
const Sequence kSequences[] = {
    // Nothing connected, on the filter
    {Path::kFilter, Card::kNothingConnected, {{{kP, kNotConnected, kPaused}, {kR, S_OK, kRunning}, {kS, S_OK, kStopped}}}, {kComplete}},
    {Path::kFilter, Card::kNothingConnected, {{{kP, kNotConnected, kPaused}, {kS, S_OK, kStopped}, {kR, kNotConnected, kPaused}}}, {}},
    {Path::kFilter, Card::kNothingConnected, {{{kR, kNotConnected, kPaused}, {kP, S_OK, kPaused}, {kS, S_OK, kStopped}}}, {}},
    {Path::kFilter, Card::kNothingConnected, {{{kR, kNotConnected, kPaused}, {kS, S_OK, kStopped}, {kP, kNotConnected, kPaused}}}, {}},
    {Path::kFilter, Card::kNothingConnected, {{{kS, S_OK, kStopped}, {kP, kNotConnected, kPaused}, {kR, S_OK, kRunning}}}, {kComplete}},
    {Path::kFilter, Card::kNothingConnected, {{{kS, S_OK, kStopped}, {kR, kNotConnected, kPaused}, {kP, S_OK, kPaused}}}, {}},
    // Nothing connected, through the graph
    {Path::kGraph, Card::kNothingConnected, {{{kP, kNotConnected, kPaused}, {kR, S_OK, kRunning}, {kS, S_OK, kStopped}}}, {kComplete}},
    {Path::kGraph, Card::kNothingConnected, {{{kP, kNotConnected, kPaused}, {kS, S_OK, kStopped}, {kR, kNotConnected, kPaused}}}, {}},
    {Path::kGraph, Card::kNothingConnected, {{{kR, kNotConnected, kPaused}, {kP, S_OK, kPaused}, {kS, S_OK, kStopped}}}, {}},
    {Path::kGraph, Card::kNothingConnected, {{{kR, kNotConnected, kPaused}, {kS, S_OK, kPaused}, {kP, S_OK, kPaused}}}, {}},
    {Path::kGraph, Card::kNothingConnected, {{{kS, S_OK, kStopped}, {kP, kNotConnected, kPaused}, {kR, S_OK, kRunning}}}, {kComplete}},
    {Path::kGraph, Card::kNothingConnected, {{{kS, S_OK, kStopped}, {kR, kNotConnected, kPaused}, {kP, S_OK, kPaused}}}, {}},
    // A healthy card, on the filter
    {Path::kFilter, Card::kHealthy, {{{kP, S_OK, kPaused}, {kR, S_OK, kRunning}, {kS, S_OK, kStopped}}}, {}},
    {Path::kFilter, Card::kHealthy, {{{kP, S_OK, kPaused}, {kS, S_OK, kStopped}, {kR, S_OK, kRunning}}}, {}},
    {Path::kFilter, Card::kHealthy, {{{kR, S_OK, kRunning}, {kP, S_OK, kPaused}, {kS, S_OK, kStopped}}}, {}},
    {Path::kFilter, Card::kHealthy, {{{kR, S_OK, kRunning}, {kS, S_OK, kStopped}, {kP, S_OK, kPaused}}}, {}},
    {Path::kFilter, Card::kHealthy, {{{kS, S_OK, kStopped}, {kP, S_OK, kPaused}, {kR, S_OK, kRunning}}}, {}},
    {Path::kFilter, Card::kHealthy, {{{kS, S_OK, kStopped}, {kR, S_OK, kRunning}, {kP, S_OK, kPaused}}}, {}},
    // A healthy card, through the graph
    {Path::kGraph, Card::kHealthy, {{{kP, S_OK, kPaused}, {kR, S_OK, kRunning}, {kS, S_OK, kStopped}}}, {}},
    {Path::kGraph, Card::kHealthy, {{{kP, S_OK, kPaused}, {kS, S_OK, kStopped}, {kR, S_OK, kRunning}}}, {}},
    {Path::kGraph, Card::kHealthy, {{{kR, S_OK, kRunning}, {kP, S_OK, kPaused}, {kS, S_OK, kStopped}}}, {}},
    {Path::kGraph, Card::kHealthy, {{{kR, S_OK, kRunning}, {kS, S_OK, kStopped}, {kP, S_OK, kPaused}}}, {}},
    {Path::kGraph, Card::kHealthy, {{{kS, S_OK, kStopped}, {kP, S_OK, kPaused}, {kR, S_OK, kRunning}}}, {}},
    {Path::kGraph, Card::kHealthy, {{{kS, S_OK, kStopped}, {kR, S_OK, kRunning}, {kP, S_OK, kPaused}}}, {}},
    // The card gone, on the filter
    {Path::kFilter, Card::kGone, {{{kP, E_FAIL, kPaused}, {kR, E_FAIL, kRunning}, {kS, S_OK, kStopped}}}, {kAborted}},
    {Path::kFilter, Card::kGone, {{{kP, E_FAIL, kPaused}, {kS, S_OK, kStopped}, {kR, E_FAIL, kPaused}}}, {}},
    {Path::kFilter, Card::kGone, {{{kR, E_FAIL, kPaused}, {kP, E_FAIL, kPaused}, {kS, S_OK, kStopped}}}, {}},
    {Path::kFilter, Card::kGone, {{{kR, E_FAIL, kPaused}, {kS, S_OK, kStopped}, {kP, E_FAIL, kPaused}}}, {}},
    {Path::kFilter, Card::kGone, {{{kS, S_OK, kStopped}, {kP, E_FAIL, kPaused}, {kR, E_FAIL, kRunning}}}, {kAborted}},
    {Path::kFilter, Card::kGone, {{{kS, S_OK, kStopped}, {kR, E_FAIL, kPaused}, {kP, E_FAIL, kPaused}}}, {}},
    // The card gone, through the graph
    {Path::kGraph, Card::kGone, {{{kP, E_FAIL, kPaused}, {kR, S_OK, kRunning}, {kS, S_OK, kStopped}}}, {kAborted}},
    {Path::kGraph, Card::kGone, {{{kP, E_FAIL, kPaused}, {kS, S_OK, kStopped}, {kR, E_FAIL, kPaused}}}, {}},
    {Path::kGraph, Card::kGone, {{{kR, E_FAIL, kPaused}, {kP, E_FAIL, kPaused}, {kS, S_OK, kStopped}}}, {}},
    {Path::kGraph, Card::kGone, {{{kR, E_FAIL, kPaused}, {kS, S_OK, kPaused}, {kP, E_FAIL, kPaused}}}, {}},
    {Path::kGraph, Card::kGone, {{{kS, S_OK, kStopped}, {kP, E_FAIL, kPaused}, {kR, S_OK, kRunning}}}, {kAborted}},
    {Path::kGraph, Card::kGone, {{{kS, S_OK, kStopped}, {kR, E_FAIL, kPaused}, {kP, E_FAIL, kPaused}}}, {}},
    // The card back after a Pause and a Run while it was gone, on the filter
    {Path::kFilter, Card::kBack, {{{kP, S_OK, kPaused}, {kR, S_OK, kRunning}, {kS, S_OK, kStopped}}}, {}},
    {Path::kFilter, Card::kBack, {{{kP, S_OK, kPaused}, {kS, S_OK, kStopped}, {kR, S_OK, kRunning}}}, {}},
    {Path::kFilter, Card::kBack, {{{kR, S_OK, kRunning}, {kP, S_OK, kPaused}, {kS, S_OK, kStopped}}}, {}},
    {Path::kFilter, Card::kBack, {{{kR, S_OK, kRunning}, {kS, S_OK, kStopped}, {kP, S_OK, kPaused}}}, {}},
    {Path::kFilter, Card::kBack, {{{kS, S_OK, kStopped}, {kP, S_OK, kPaused}, {kR, S_OK, kRunning}}}, {}},
    {Path::kFilter, Card::kBack, {{{kS, S_OK, kStopped}, {kR, S_OK, kRunning}, {kP, S_OK, kPaused}}}, {}},
    // The card back, through the graph
    {Path::kGraph, Card::kBack, {{{kP, S_OK, kPaused}, {kR, S_OK, kRunning}, {kS, S_OK, kStopped}}}, {}},
    {Path::kGraph, Card::kBack, {{{kP, S_OK, kPaused}, {kS, S_OK, kStopped}, {kR, S_OK, kRunning}}}, {}},
    {Path::kGraph, Card::kBack, {{{kR, S_OK, kRunning}, {kP, S_OK, kPaused}, {kS, S_OK, kStopped}}}, {}},
    {Path::kGraph, Card::kBack, {{{kR, S_OK, kRunning}, {kS, S_OK, kStopped}, {kP, S_OK, kPaused}}}, {}},
    {Path::kGraph, Card::kBack, {{{kS, S_OK, kStopped}, {kP, S_OK, kPaused}, {kR, S_OK, kRunning}}}, {}},
    {Path::kGraph, Card::kBack, {{{kS, S_OK, kStopped}, {kR, S_OK, kRunning}, {kP, S_OK, kPaused}}}, {}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(EveryOrder, StateSequences, testing::ValuesIn(kSequences), RowName);

}  // namespace
