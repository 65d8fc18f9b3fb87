// Applications share one card, and one of them may die at any moment.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

#include "tests/filter/support/shared_objects.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_file.h"
#include "tests/system/avi_clip.h"
#include "tests/system/playout_graph.h"

namespace {

using Words = std::vector<uint32_t>;

constexpr HRESULT kReserved = static_cast<HRESULT>(0x8A7A0004);
constexpr int kFramesTogether = 25;
constexpr int kChildsFirstPicture = 5000;
constexpr uint32_t kTaskModeRegister = 10270;

TestMediaType Video1080i50() { return VideoType(1920, 1080, 400000, kInterlacedUpperFirst); }

// For a child at the moment its parent kills it: tells the parent, and keeps the calling thread there for good.
[[noreturn]] void StopHere(ProcessLink& parent) {
    parent.Signal();
    WaitForSingleObject(GetCurrentProcess(), INFINITE);
    std::abort();
}

// The parent has registered the classes, and it moves the card's time. A hook given for the creation is in place while
// the filter opens the card.
struct ChildApplication {
    explicit ChildApplication(uint32_t channel, std::function<sim::Verdict(sim::Request&)> whileOpening = nullptr)
        : playout(Create(channel, std::move(whileOpening)), board, channel) {}

    ComPtr<IBaseFilter> Create(uint32_t channel, std::function<sim::Verdict(sim::Request&)> whileOpening) {
        board.Intercept(std::move(whileOpening));
        ComPtr<IBaseFilter> renderer;
        EXPECT_EQ(server.Create(channel, renderer), S_OK);
        board.Intercept(nullptr);
        return renderer;
    }

    ComApartment apartment;
    sim::Card board{sim::kJoinParent};
    Server server;
    PlayoutGraph playout;
};

// The ways of connecting the renderer's video pin that leave the type, or the filters between, to others: from the
// fake source's pin, which offers the video type, and from the platform's AVI splitter on a clip, through the graph's
// builder or straight. The splitter and its file source stay in the graph meanwhile.
class OtherConnections {
public:
    struct Way {
        const char* name;
        std::function<HRESULT()> connect;
        HRESULT whenRefused;
    };

    explicit OtherConnections(PlayoutGraph& graph) : playout(graph) {
        playout.video.pin.offered = Video1080i50();
        const std::wstring path(clip.Path().begin(), clip.Path().end());
        EXPECT_EQ(builder->AddSourceFilter(path.c_str(), L"Reader", reader.Put()), S_OK);
        EXPECT_EQ(playout.graph->AddFilter(splitter.Get(), L"Splitter"), S_OK);
        EXPECT_EQ(playout.graph->ConnectDirect(FindPin(*reader, L"Output").Get(),
                                               FindPin(*splitter, L"input pin").Get(), nullptr),
                  S_OK);
        splitterOutput = FindPin(*splitter, L"Stream 00");
    }

    // The splitter frees its output pin when its input is disconnected, whoever holds the pin.
    ~OtherConnections() {
        splitterOutput.Reset();
        playout.graph->RemoveFilter(splitter.Get());
        playout.graph->RemoveFilter(reader.Get());
        playout.video.pin.offered.reset();
    }

    // The renderer answers every proposal with the type refused. The codes here are those of the splitter's pin and of
    // the builder, each reporting its own failure as this platform has it; another platform may word them otherwise.
    // RenderFile is not among them: past the renderer's refusal the builder goes on to the platform's own video
    // renderers, and this platform's crashes where it has no display to draw on.
    std::vector<Way> Ways() {
        return {
            // The splitter proposes its type, and reports that it found none accepted.
            {"the splitter's pin, given no type",
             [this] { return playout.graph->ConnectDirect(splitterOutput.Get(), video.Get(), nullptr); },
             VFW_E_NO_ACCEPTABLE_TYPES},
            // The builder tries the pins straight, then through the renderer's other inputs and through a decompressor
            // that it adds and takes out again.
            {"the builder's Connect from the source", [this] { return builder->Connect(source, video.Get()); },
             VFW_E_CANNOT_CONNECT},
            {"the builder's Connect from the splitter",
             [this] { return builder->Connect(splitterOutput.Get(), video.Get()); }, VFW_E_CANNOT_CONNECT},
            // Render tries the filters in the graph first, and so the renderer, which it would not choose itself; then
            // the platform's video renderers, which refuse this type here, and a decompressor.
            {"the builder's Render of the source's pin", [this] { return builder->Render(source); },
             VFW_E_CANNOT_RENDER},
        };
    }

    std::vector<std::wstring> FilterNames() const {
        std::vector<std::wstring> names;
        ComPtr<IEnumFilters> filters;
        EXPECT_EQ(playout.graph->EnumFilters(filters.Put()), S_OK);
        for (ComPtr<IBaseFilter> filter; filters->Next(1, filter.Put(), nullptr) == S_OK;) {
            FILTER_INFO info{};
            EXPECT_EQ(filter->QueryFilterInfo(&info), S_OK);
            if (info.pGraph) info.pGraph->Release();
            names.emplace_back(info.achName);
        }
        std::ranges::sort(names);
        return names;
    }

    ComPtr<IPin> VideoPeer() const {
        ComPtr<IPin> peer;
        video->ConnectedTo(peer.Put());
        return peer;
    }

    void Disconnect() const {
        const ComPtr<IPin> peer = VideoPeer();
        EXPECT_EQ(playout.graph->Disconnect(peer.Get()), S_OK);
        EXPECT_EQ(playout.graph->Disconnect(video.Get()), S_OK);
    }

private:
    PlayoutGraph& playout;
    IPin* const source = &playout.video.pin;
    const ComPtr<IGraphBuilder> builder = QueryAs<IGraphBuilder>(playout.graph.Get());
    const ComPtr<IPin> video = FindPin(*playout.renderer, L"Vid");
    const TempFile clip{UyvyClip(1)};  // played as 625i50
    ComPtr<IBaseFilter> reader;
    const ComPtr<IBaseFilter> splitter = CreateInstance<IBaseFilter>(CLSID_AviSplitter);
    ComPtr<IPin> splitterOutput;
};

int ChildResult() { return testing::UnitTest::GetInstance()->Failed() ? 1 : 0; }

// Tops its pins up whenever the parent asks.
CHILD_ROLE(PlayOnSecondChannel) {
    {
        ChildApplication application(1);
        PlayoutGraph& playout = application.playout;
        playout.Connect(Video1080i50());
        playout.video.next = kChildsFirstPicture;
        EXPECT_EQ(playout.control->Pause(), S_OK);
        playout.TopUp();
        EXPECT_HRESULT_SUCCEEDED(playout.control->Run());
        EXPECT_TRUE(application.board.WaitForLevel(2, 1));
        for (int frame = 0; frame <= kFramesTogether; ++frame) {
            playout.TopUp();
            parent.Signal();
            if (!parent.Await()) return 1;
        }
    }
    return ChildResult();
}

// `argument` says what of the child's the parent's side holds: its channel, its connector (SDI 1), or all that a
// process killed on channel 1 had, SDI 2 among it.
CHILD_ROLE(AskForWhatIsTaken) {
    {
        const bool deadOnes = argument == "a dead one's channel";
        ChildApplication application(argument == "channel" ? 0 : 1);
        PlayoutGraph& playout = application.playout;
        const ComPtr<IQORTarvex> tarvex = playout.As<IQORTarvex>();
        const uint16_t taken = deadOnes ? 3 : 2;
        if (argument == "connector") {
            EXPECT_EQ(tarvex->SetVideoOutput(2), kReserved);
        }
        std::optional<OtherConnections> others;
        if (deadOnes) {
            // The connection tries the route, and a connection that fails reports the type refused. A setting tries it
            // too while the board is reserved, and the channel's frame store is the dead one's, whatever the output.
            // Its own output, the dead one's too, it has already.
            EXPECT_EQ(playout.ConnectVideo(Video1080i50()), VFW_E_TYPE_NOT_ACCEPTED);
            EXPECT_EQ(tarvex->SetVideoOutput(4), kReserved);
            EXPECT_EQ(tarvex->SetVideoOutput(3), S_OK);

            // Whoever proposes the types, and whatever filters the builder tries between, nothing is left connected.
            others.emplace(playout);
            for (const OtherConnections::Way& way : others->Ways()) {
                SCOPED_TRACE(way.name);
                EXPECT_EQ(way.connect(), way.whenRefused);
                EXPECT_FALSE(others->VideoPeer());
                EXPECT_FALSE(playout.video.pin.peer);
                EXPECT_EQ(others->FilterNames(),
                          (std::vector<std::wstring>{L"Reader", L"Renderer", L"Source", L"Splitter"}));
            }
        }

        // Without a reservation the clash shows only when the graph starts. Every way connects then.
        EXPECT_EQ(playout.As<IQORRenderFilter>()->ReserveBoard(0), S_OK);
        EXPECT_EQ(tarvex->SetVideoOutput(taken), S_OK);
        if (others) {
            for (const OtherConnections::Way& way : others->Ways()) {
                SCOPED_TRACE(way.name);
                EXPECT_EQ(way.connect(), S_OK);
                others->Disconnect();
            }
            others.reset();
        }
        EXPECT_EQ(playout.ConnectVideo(Video1080i50()), S_OK);
        EXPECT_EQ(playout.control->Pause(), kReserved);
        playout.control->Stop();
        playout.renderer->Stop();
        EXPECT_EQ(application.board.Writes(), sim::RegisterWrites{});
    }
    return ChildResult();
}

// Opens a filter on channel 1 and is stopped holding the device mutex: in a setting at its first card request, which it
// makes under the mutex, or in the route that a connection builds once the card has served the route's first write.
CHILD_ROLE(StopHoldingTheDeviceMutex) {
    ChildApplication application(1);
    PlayoutGraph& playout = application.playout;
    sim::Board& board = application.board;
    if (argument == "in a setting") {
        board.Intercept([&](sim::Request&) -> sim::Verdict { StopHere(parent); });
        playout.As<IQORRenderFilter>()->SetReferenceSource(1);
    } else {
        board.ClearLog();
        board.Observe([&](const sim::Request&) {
            if (!board.Writes().empty()) StopHere(parent);
        });
        playout.ConnectVideo(Video1080i50());
    }
    return 1;
}

// The first filter on the card, stopped in its preparation of the card when it is about to set the task mode.
CHILD_ROLE(StopPreparingTheCard) {
    const ChildApplication application(1, [&parent](sim::Request& request) {
        const bool write = request.code == sim::kRegisterRequest && request.U32(20) != 1;
        if (write && request.U32(24) == kTaskModeRegister) StopHere(parent);
        return sim::Verdict::kServe;
    });
    return 1;
}

// The parent plays on channel 0 once it has opened its filter.
class SharedCard : public testing::Test {
protected:
    SharedCard() { server.RegisterName(1); }

    void Open() { playout.emplace(server.CreateFilter(0), board); }

    void StartPlaying() {
        if (!playout) Open();
        playout->Connect(Video625i50());
        playout->Cue();
        playout->Run();
        previous = playout->Play(15).back();
    }

    // This process's programme goes on as if nothing had happened.
    void PlayUndisturbed() {
        const sim::OutputFrame frame = playout->Play(1).at(0);
        ASSERT_EQ(PictureNumber(frame), PictureNumber(previous) + 1);
        ASSERT_EQ(frame.time - previous.time, sim::Duration(400000));
        ASSERT_EQ(SampleNumbers(frame).at(0), SampleNumbers(previous).back() + 1);
        ASSERT_EQ(board.Peek(138) >> 8 & 0xFF, 8u) << "SDI 1 is fed by frame store 1";
        previous = frame;
    }

    void PlayUndisturbed(int frames) {
        for (int frame = 0; frame < frames; ++frame) ASSERT_NO_FATAL_FAILURE(PlayUndisturbed());
    }

    // Moves the card's time along with a child in PlayOnSecondChannel, this process's programme too while it has one,
    // and returns the child's fresh frames.
    std::vector<sim::OutputFrame> PlayAlong(ChildProcess& child, int frames) {
        std::vector<sim::OutputFrame> childs;
        for (int frame = 0; frame < frames; ++frame) {
            EXPECT_TRUE(child.Await());
            EXPECT_TRUE(board.WaitUntilBlocked(1));
            if (playout) {
                PlayUndisturbed();
            } else {
                board.ClearOutput();
                EXPECT_TRUE(board.StepInLockstep(1, 1));
            }
            EXPECT_TRUE(board.WaitUntilBlocked(1));
            childs.push_back(board.Played(1).at(0));
            child.Signal();
        }
        return childs;
    }

    // The child's pictures on SDI 2, each once after its first, which stands until the worker has the next.
    void ExpectEveryPictureOnce(const std::vector<sim::OutputFrame>& childs) {
        EXPECT_EQ(board.Peek(138) >> 16 & 0xFF, 15u) << "SDI 2 is fed by frame store 2";
        EXPECT_EQ(board.Stream(1).dropped, 0u);
        EXPECT_EQ(childs.back().pictureBytes, 1920u * 1080 * 2);
        const int count = static_cast<int>(childs.size());
        const int start = std::ranges::count(childs, kChildsFirstPicture, PictureNumber) - 1;
        EXPECT_LT(start, count / 2);
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(PictureNumber(childs[i]), kChildsFirstPicture + std::max(i - start, 0)) << "frame " << i;
        }
    }

    ComApartment apartment;
    sim::Card board;
    Server server;
    std::optional<PlayoutGraph> playout;
    sim::OutputFrame previous;
};

class TwoProcesses : public SharedCard {
protected:
    void SetUp() override { StartPlaying(); }
};

TEST_F(TwoProcesses, PlayOnTwoChannels) {
    const SharedBlockView block;
    const uint64_t ownResources = block.ReservedMask();
    ChildProcess child("PlayOnSecondChannel");
    ExpectEveryPictureOnce(PlayAlong(child, kFramesTogether));
    ASSERT_TRUE(child.Await());
    child.Signal();
    EXPECT_EQ(child.Join(), 0);
    EXPECT_EQ(block.ReservedMask(), ownResources);
    PlayUndisturbed(15);
}

TEST_F(TwoProcesses, AClashIsRefusedAndDisturbsNothing) {
    for (const char* taken : {"channel", "connector"}) {
        SCOPED_TRACE(taken);
        EXPECT_EQ(ChildProcess("AskForWhatIsTaken", taken).Join(), 0);
        PlayUndisturbed(15);
    }
}

// What a process held when it died stays reserved until every process has closed the card. A process started again
// meanwhile is refused it, and one that starts alone afterwards has it.
TEST_F(TwoProcesses, APeerKilledWhilePlayingLeavesTheOtherPlaying) {
    {
        ChildProcess child("PlayOnSecondChannel");
        ASSERT_EQ(PlayAlong(child, kFramesTogether / 2).size(), size_t{kFramesTogether / 2});
        ASSERT_TRUE(child.Await());
        ASSERT_TRUE(board.WaitUntilBlocked(1));
        child.Kill();
    }
    PlayUndisturbed(kFramesTogether);

    const uint32_t taskMode = SharedBlock().at(1);
    EXPECT_EQ(ChildProcess("AskForWhatIsTaken", "a dead one's channel").Join(), 0);
    EXPECT_EQ(SharedBlock().at(1), taskMode);
    PlayUndisturbed(15);

    // Settings still reach the card: SDI 3 is free, SDI 2 still the dead one's.
    {
        const ComPtr<IQORTarvex> tarvex = playout->As<IQORTarvex>();
        EXPECT_EQ(tarvex->SetVideoOutput(3), kReserved);
        EXPECT_EQ(tarvex->SetVideoOutput(4), S_OK);
        EXPECT_EQ(board.Peek(164) & 0xFF, 8u) << "SDI 3 is fed by frame store 1";
    }

    playout.reset();
    EXPECT_EQ(SharedBlock(), Words{});
    ChildProcess restarted("PlayOnSecondChannel");
    ExpectEveryPictureOnce(PlayAlong(restarted, kFramesTogether));
    ASSERT_TRUE(restarted.Await());
    restarted.Signal();
    EXPECT_EQ(restarted.Join(), 0);
}

// The programme plays on while the peer holds the mutex, since a frame needs none, and the next setting takes the
// mutex over from the dead peer. That setting leaves the route as it is, so that the programme is judged to the frame
// throughout; a change of route, which starts the stream afresh, follows the last kill.
TEST_F(TwoProcesses, APeerKilledHoldingTheDeviceMutexHoldsUpNoSetting) {
    const ComPtr<IQORRenderFilter> settings = playout->As<IQORRenderFilter>();
    BOOL black = TRUE;
    for (const char* inside : {"in a setting", "in a route build"}) {
        SCOPED_TRACE(inside);
        ChildProcess child("StopHoldingTheDeviceMutex", inside);
        ASSERT_TRUE(child.Await());
        ASSERT_FALSE(IsMutexFree());
        PlayUndisturbed(5);
        child.Kill();

        black = !black;
        EXPECT_EQ(settings->SetBlackOnConnection(black), S_OK);
        EXPECT_TRUE(IsMutexFree()) << "the setting took the dead one's mutex and let it go";
        PlayUndisturbed(5);
    }

    const ComPtr<IQORTarvex> tarvex = playout->As<IQORTarvex>();
    EXPECT_EQ(tarvex->SetVideoOutput(5), S_OK);
    EXPECT_EQ(board.Peek(164) >> 8 & 0xFF, 8u) << "SDI 4 is fed by frame store 1";
    EXPECT_TRUE(IsMutexFree());
}

// A block that outlives the dead process for a moment, as the platform may close its handles after its mutexes have
// been abandoned, must not pass for a prepared card.
TEST_F(SharedCard, APeerKilledWhilePreparingTheCardLeavesItToTheNext) {
    board.Poke(kTaskModeRegister, 1);
    ChildProcess child("StopPreparingTheCard");
    ASSERT_TRUE(child.Await());
    const UniqueHandle lingering(OpenFileMappingA(FILE_MAP_READ, FALSE, "WulnMemory0"));
    ASSERT_TRUE(lingering);
    EXPECT_EQ(SharedBlock(), (Words{1, 255, 0, 0}));
    child.Kill();

    Open();
    EXPECT_EQ(board.Peek(kTaskModeRegister), 2u);
    EXPECT_EQ(SharedBlock(), (Words{2, 1, 0, 0})) << "the dead one's count stays";
    StartPlaying();
    PlayUndisturbed(kFramesTogether);
}

// A creator that died between creating the block and writing it left a page of zeros, which must not pass for a card
// prepared with task mode 0.
TEST_F(SharedCard, ABlockThatItsCreatorNeverWroteIsStartedAfresh) {
    board.Poke(kTaskModeRegister, 1);
    const UniqueHandle unwritten = UnwrittenBlock();
    ASSERT_TRUE(unwritten);
    ASSERT_EQ(SharedBlock(), (Words{0, 0, 0, 0}));

    Open();
    EXPECT_EQ(board.Peek(kTaskModeRegister), 2u);
    EXPECT_EQ(SharedBlock(), (Words{1, 1, 0, 0}));
    StartPlaying();
    PlayUndisturbed(kFramesTogether);
}

}  // namespace
