/*
 * Builds a filter graph around a fake source and the renderer, then drives it from the calling
 * thread. A test connects the pins first, calls Cue to pause on a first picture, then Run, then
 * Play, which feeds the pins and steps the card by turns. Graph events pass through one store that
 * the destructor drains as well. A separate hold can stop the render worker inside a request to
 * the card.
 */
#include "tests/system/playout_graph.h"

#include <dvdmedia.h>

#include <stdexcept>
#include <utility>

#include "foundation/system/text.h"

PlayoutGraph::PlayoutGraph(ComPtr<IBaseFilter> filter, sim::Board card, uint32_t cardChannel)
    : board(card), channel(cardChannel), renderer(std::move(filter)) {
    EXPECT_EQ(graph->QueryInterface(IID_IMediaEvent, events.PutVoid()), S_OK);
    EXPECT_HRESULT_SUCCEEDED(graph->AddFilter(source.Get(), L"Source"));
    EXPECT_HRESULT_SUCCEEDED(graph->AddFilter(renderer.Get(), L"Renderer"));
    EXPECT_EQ(QueryAs<IMediaFilter>(graph.Get())->SetSyncSource(As<IReferenceClock>().Get()), S_OK);
}

PlayoutGraph::~PlayoutGraph() {
    control->Stop();
    Events(EC_COMPLETE);  // an event that is still queued may hold the renderer
}

HRESULT PlayoutGraph::ConnectVideo(const TestMediaType& type) {
    // Captions keep to 30 pairs a second at most.
    constexpr REFERENCE_TIME kShortestPair = 333333;
    // The cast is unchecked, so the type has to carry a VIDEOINFOHEADER2.
    video.frameDuration = reinterpret_cast<const VIDEOINFOHEADER2*>(type.format.data())->AvgTimePerFrame;
    // At 50 frames a second a frame lasts 200000 units, under the limit, so a pair covers two
    // frames (400000). At 25 a frame lasts 400000 and has a pair of its own.
    captions.pairDuration = video.frameDuration < kShortestPair ? 2 * video.frameDuration : video.frameDuration;
    return graph->ConnectDirect(&video.pin, FindPin(*renderer, L"Vid").Get(), type);
}

HRESULT PlayoutGraph::ConnectAudio() {
    return graph->ConnectDirect(&audio.pin, FindPin(*renderer, L"Aud 1").Get(), AudioType());
}

HRESULT PlayoutGraph::ConnectCaptions() {
    return graph->ConnectDirect(&captions.pin, FindPin(*renderer, L"CC1").Get(), CaptionType());
}

void PlayoutGraph::Connect(const TestMediaType& videoType) {
    ASSERT_EQ(ConnectVideo(videoType), S_OK);
    ASSERT_EQ(ConnectAudio(), S_OK);
    ASSERT_EQ(ConnectCaptions(), S_OK);
}

HRESULT PlayoutGraph::ConnectFile(const std::string& path, FileSource* added) {
    FileSource ownFile;
    // Without a caller's struct the filters are held here only for the call; the graph keeps its
    // own references to them.
    FileSource& file = added ? *added : ownFile;
    // This has to come first: the splitter has its stream pins only once its input is connected.
    if (const HRESULT result = AddFile(path, file); FAILED(result)) return result;
    if (const HRESULT result = graph->ConnectDirect(file.Sound().Get(), FindPin(*renderer, L"Aud 1").Get(), nullptr);
        FAILED(result))
        return result;
    return graph->ConnectDirect(file.Pictures().Get(), FindPin(*renderer, L"Vid").Get(), nullptr);
}

HRESULT PlayoutGraph::AddFile(const std::string& path, FileSource& added) {
    added.reader = CreateInstance<IBaseFilter>(CLSID_AsyncReader);
    added.splitter = CreateInstance<IBaseFilter>(CLSID_AviSplitter);
    const std::wstring name(path.begin(), path.end());
    if (const HRESULT result = QueryAs<IFileSourceFilter>(added.reader.Get())->Load(name.c_str(), nullptr);
        FAILED(result))
        return result;
    if (const HRESULT result = graph->AddFilter(added.reader.Get(), L"Reader"); FAILED(result)) return result;
    if (const HRESULT result = graph->AddFilter(added.splitter.Get(), L"Splitter"); FAILED(result)) return result;
    return graph->ConnectDirect(FindPin(*added.reader, L"Output").Get(), FindPin(*added.splitter, L"input pin").Get(),
                                nullptr);
}

// The video goes last, because the worker starts on a frame as soon as it has a picture.
void PlayoutGraph::TopUp() {
    captions.TopUp();
    audio.TopUp();
    video.TopUp();
}

void PlayoutGraph::HoldEnds(bool held) { video.endHeld = audio.endHeld = captions.endHeld = held; }

void PlayoutGraph::EndStreams() {
    for (FakeOutputPin* pin : {&video.pin, &audio.pin, &captions.pin}) {
        // A pin that was never connected has no peer and is passed over, so a graph with video
        // alone can end too.
        if (pin->peer) {
            EXPECT_EQ(pin->peer->EndOfStream(), S_OK);
        }
    }
}

void PlayoutGraph::Cue() {
    ASSERT_EQ(control->Pause(), S_OK);
    TopUp();
    // One frame has to be queued before the step, or the card would have nothing to put out. After
    // it the worker refills the queue to two and blocks, so each test starts from the same
    // standstill.
    ASSERT_TRUE(board.WaitForLevel(1, channel));
    board.Step(1, channel);
    ASSERT_TRUE(board.WaitForState(sim::kPaused, channel));
    ASSERT_TRUE(board.WaitForLevel(2, channel));
    ASSERT_TRUE(board.WaitUntilBlocked(channel));
}

void PlayoutGraph::Run() {
    // Run may return S_FALSE while the change is still under way, so any success passes here and
    // GetState waits for the end of it.
    ASSERT_HRESULT_SUCCEEDED(control->Run());
    OAFilterState state = State_Stopped;
    ASSERT_EQ(control->GetState(sim::kPatience.count(), &state), S_OK);
    ASSERT_TRUE(board.WaitForState(sim::kRunning, channel));
}

std::vector<sim::OutputFrame> PlayoutGraph::Play(int frames) {
    // Drops what earlier calls put out, so that the result covers these steps alone.
    board.ClearOutput();
    for (int frame = 0; frame < frames; ++frame) {
        TopUp();
        // Throws because ASSERT macros need a function that returns void.
        if (!board.StepInLockstep(1, channel)) throw std::runtime_error("the worker does not come back for a frame");
    }
    return board.Played(channel);
}

// Empties the graph's queue without waiting and files each event under its own code, so asking for
// one code does not lose the others. The lists grow over the graph's life. Parameters are kept as
// bare values after being freed: compare them, but do not follow one as a pointer.
std::vector<LONG_PTR> PlayoutGraph::Events(long code) {
    LONG taken = 0;
    for (LONG_PTR first = 0, second = 0; events->GetEvent(&taken, &first, &second, 0) == S_OK;) {
        received[taken].push_back(first);
        events->FreeEventParams(taken, first, second);
    }
    return received[code];
}

WorkerHold::WorkerHold(sim::Board card) : board(card) {
    board.Intercept([this](sim::Request& request) {
        // The message is tested first, so other requests leave the hold armed; the exchange lets
        // just one "stat" request stop here.
        if (request.IsMessage("stat") && armed.exchange(false)) {
            held.Set();
            released.Wait();
        }
        return sim::Verdict::kServe;
    });
}

WorkerHold::~WorkerHold() { Release(); }

void WorkerHold::Release() {
    // The event stays set, so a request that arrives later passes straight through. The handler
    // uses this object and therefore has to be removed before the members go.
    released.Set();
    board.Intercept(nullptr);
}

std::string Told(const AudioCorrections& figures) {
    // One cut of 20 ms reads "Out removs 20 ms in 1; Breaks 0 ms in 0; Out adds 0 ms in 0".
    return Concat("Out removs ", figures.removedMs, " ms in ", figures.removals, "; Breaks ", figures.breakMs,
                  " ms in ", figures.breaks, "; Out adds ", figures.addedMs, " ms in ", figures.additions);
}

AudioCorrections PlayoutGraph::Corrections() const {
    const ComPtr<IQORRenderStat> stat = As<IQORRenderStat>();
    AudioCorrections figures;
    EXPECT_EQ(stat->GetAudioStat(QORRS_Aud_Out_Del, 0, &figures.removedMs, &figures.removals), S_OK);
    EXPECT_EQ(stat->GetAudioStat(QORRS_Aud_Out_Fill, 0, &figures.breakMs, &figures.breaks), S_OK);
    EXPECT_EQ(stat->GetAudioStat(QORRS_Aud_Out_Add, 0, &figures.addedMs, &figures.additions), S_OK);
    return figures;
}
