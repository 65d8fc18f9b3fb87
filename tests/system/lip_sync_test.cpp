// Sound in step with picture, as the card puts them out: each frame's first sample against that frame's picture.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/system/text.h"
#include "tests/system/clip_seeking.h"
#include "tests/system/playout_graph.h"
#include "tests/system/tally.h"

namespace {

// The broadcaster's measure at the output is what counts; what the graph's clock says does not enter it.
constexpr double kMostLeadMs = 1;
// Longer than this, a frozen picture or a gap in the sound is a fault a viewer notices.
constexpr double kLongestStandMs = 500;

struct Format {
    const char* name;
    int width;
    int height;
    REFERENCE_TIME frameDuration;  // as the source stamps its pictures
    DWORD interlacing;
    double frameMs;  // as the card plays them
};

void PrintTo(const Format& format, std::ostream* out) { *out << format.name; }

constexpr Format k1080i5994{"1080i5994", 1920, 1080, 333667, kInterlacedUpperFirst, 1001 / 30.0};
constexpr Format k1080p25{"1080p25", 1920, 1080, 400000, kProgressive, 40};
constexpr Format k720p50{"720p50", 1280, 720, 200000, kProgressive, 20};
constexpr Format k720p5994{"720p5994", 1280, 720, 166833, kProgressive, 1001 / 60.0};

constexpr Format k1080p2997{"1080p2997", 1920, 1080, 333667, kProgressive, 1001 / 30.0};
constexpr Format k525i2997{"525i2997", 720, 486, 333667, kInterlacedLowerFirst, 1001 / 30.0};

constexpr Format kFormats[] = {k1080i5994, k1080p2997, k1080p25, k720p50, k720p5994, k525i2997};

// One channel of 48 kHz stereo and numbered pictures at the format's rate, on a stepped card.
class Playing {
public:
    explicit Playing(const Format& played) : format(played) {}

    void Connect() {
        board.TruncatePictures(kNumberBytes);  // only the pictures' numbers are judged
        const TestMediaType type = VideoType(format.width, format.height, format.frameDuration, format.interlacing);
        ASSERT_EQ(playout.ConnectVideo(type), S_OK);
        ASSERT_EQ(playout.ConnectAudio(), S_OK);
    }

    ~Playing() { EXPECT_TRUE(playout.Events(EC_ERRORABORT).empty()); }

    int FramesIn(double seconds) const { return static_cast<int>(std::ceil(seconds * 1000 / format.frameMs)); }

    REFERENCE_TIME ClockTime() const {
        REFERENCE_TIME now = 0;
        EXPECT_HRESULT_SUCCEEDED(playout.As<IReferenceClock>()->GetTime(&now));
        return now;
    }

    // Starts the graph through IMediaFilter::Run at a time that many frames after the clock's now.
    void RunAhead(double frames) {
        const auto start = ClockTime() + std::llround(frames * format.frameMs * 10'000);
        ASSERT_HRESULT_SUCCEEDED(QueryAs<IMediaFilter>(playout.graph.Get())->Run(start));
    }

    int StatisticMs() const {
        int lagMs = INT32_MIN;
        EXPECT_EQ(playout.As<IQORRenderStat>()->GetAudioStat(QORRS_Aud_Out_Diff, 0, &lagMs, nullptr), S_OK);
        return lagMs;
    }

    // Plays that many verticals and judges every fresh frame: its sound is within 1 ms of its picture, and once the
    // sound has begun no picture stands and no silence lasts longer than half a second, the silence beyond
    // `droppedMs`, which the edge before is allowed to lose. The statistic, which tells of the last frame gathered,
    // is compared with that frame once it is on air. Returns the number of frames with sound.
    int ExpectInStep(int verticals, double droppedMs = 0) {
        Tally offLeads("sound off its picture");
        Tally offStatistics("statistic off the output");
        Tally frozen("picture frozen");
        Tally silent("sound gone");
        int withSound = 0;
        int standing = 0;
        int silentFrames = 0;
        std::vector<int> statistics;  // read after each vertical
        std::vector<bool> sounding;
        for (int vertical = 0; vertical < verticals; ++vertical) {
            const std::vector<sim::OutputFrame> played = playout.Play(1);
            statistics.push_back(StatisticMs());
            sounding.push_back(false);
            if (played.empty()) continue;
            const sim::OutputFrame& frame = played[0];
            const int picture = PictureNumber(frame);
            const std::string where = Concat("vertical ", vertical, " picture ", picture);
            standing = picture == lastPicture ? standing + 1 : 1;
            lastPicture = picture;
            if (soundBegun && standing * format.frameMs > kLongestStandMs) frozen.Add(where);

            const std::optional<double> leadMs = SoundLeadMs(frame, format.frameMs);
            if (!leadMs) {
                if (soundBegun && ++silentFrames * format.frameMs > kLongestStandMs + droppedMs) silent.Add(where);
                continue;
            }
            soundBegun = true;
            silentFrames = 0;
            sounding.back() = true;
            ++withSound;
            lastSoundMs = (SampleNumbers(frame)[0] - 1) / 48.0;
            if (std::abs(*leadMs) > kMostLeadMs) offLeads.Add(Concat(where, " lead ", *leadMs, " ms"));

            const std::optional<int> statistic = StatisticOfFrameOnAir(statistics, sounding);
            if (statistic && std::abs(-*statistic - *leadMs) > kMostLeadMs) {
                offStatistics.Add(Concat(where, " lead ", *leadMs, " ms, statistic ", *statistic));
            }
        }
        return withSound;
    }

    // The statistic read after each vertical tells of the frame gathered then, which goes on air `kQueuedFrames` later.
    // It is judged only where the frames on air about it had sound too.
    static std::optional<int> StatisticOfFrameOnAir(const std::vector<int>& statistics,
                                                    const std::vector<bool>& sounding) {
        if (statistics.size() <= kQueuedFrames + 2) return std::nullopt;
        const size_t gathered = statistics.size() - 1 - kQueuedFrames;
        if (!sounding[gathered] || !sounding[gathered + 1]) return std::nullopt;
        return statistics[gathered];
    }

    // How much the queues held when they are emptied now: the sound and pictures sent that are not yet on air.
    double QueuedMs() const {
        const double soundMs = playout.audio.samplesSent / 48.0 - lastSoundMs;
        const double picturesMs = (playout.video.next - lastPicture) * format.frameMs;
        return std::max(soundMs, picturesMs);
    }

    // Keeps the worker from the card for that many verticals, from the moment it wakes for the first.
    void HoldTheWorker(int verticals) {
        WorkerHold hold(board);
        playout.TopUp();
        board.Step();
        ASSERT_TRUE(hold.AwaitHeld());
        board.Step(verticals - 1);
        hold.Release();
        ASSERT_TRUE(board.WaitForLevel(kQueuedFrames));
        ASSERT_TRUE(board.WaitUntilBlocked());
    }

    static constexpr size_t kQueuedFrames = 2;
    static constexpr uint32_t kNumberBytes = 64;

    const Format format;
    ComApartment apartment;
    sim::Card board;
    Server server;
    PlayoutGraph playout{server.CreateFilter(0), board};
    int lastPicture = -1;
    double lastSoundMs = 0;
    bool soundBegun = false;
};

class LipSync : public testing::TestWithParam<Format>, protected Playing {
protected:
    // The source delivers only between verticals. Once the worker is let go, it fills the card's queue at once, and
    // a source that delivers on a thread of its own would keep up with that.
    LipSync() : Playing(GetParam()) {
        playout.video.pin.bufferCount = kPicturesForARefill;
        Connect();
    }

    static constexpr long kPicturesForARefill = 8;
};

TEST_P(LipSync, FromTheFirstFrame) {
    playout.Cue();
    playout.Run();
    EXPECT_GE(ExpectInStep(60), 40);
    EXPECT_EQ(board.Stream().dropped, 0u);
}

// Stream time 0 falls between two verticals, so the card's clock is never on a picture's time when a frame is gathered.
TEST_P(LipSync, WhenTheGraphStartsLater) {
    constexpr double kFramesToStart = 10.4;
    playout.Cue();
    RunAhead(kFramesToStart);
    ASSERT_TRUE(board.WaitForState(sim::kRunning));

    const std::vector<sim::OutputFrame> before = playout.Play(static_cast<int>(kFramesToStart) - 1);
    for (const sim::OutputFrame& frame : before) EXPECT_FALSE(SoundLeadMs(frame, format.frameMs)) << "too early";
    EXPECT_GE(ExpectInStep(60), 40);
}

// Held up past a vertical, the worker comes back for two frames at once. Each still gets its own time.
TEST_P(LipSync, WhenTheWorkerFallsBehind) {
    playout.Cue();
    playout.Run();
    ASSERT_GE(ExpectInStep(20), 5);
    HoldTheWorker(2);
    EXPECT_EQ(ExpectInStep(30), 30);
    EXPECT_EQ(board.Stream().dropped, 0u);
}

// The grid moves on by the frames that the card repeated, and the queued pictures go on from where they were, behind
// it. Their sound goes with them, and the statistic, which measures the sound against the picture that goes out with
// it, says so.
TEST_P(LipSync, AfterTheCardRanDry) {
    struct Case {
        const char* name;
        std::vector<uint32_t> dry;  // frames that the card repeats, one stretch after the other
        int framesBetween;
    };
    const Case cases[] = {
        {"once", {1}, 0},
        {"twice a few frames apart", {1, 1}, 4},
        {"for two frames in a row", {2}, 0},
    };
    playout.Cue();
    playout.Run();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ASSERT_GE(ExpectInStep(20), 5);
        for (size_t stretch = 0; stretch < test.dry.size(); ++stretch) {
            if (stretch != 0) ExpectInStep(test.framesBetween);
            const uint32_t dropped = board.Stream().dropped;
            HoldTheWorker(static_cast<int>(board.Stream().level + test.dry[stretch]));
            ASSERT_EQ(board.Stream().dropped - dropped, test.dry[stretch]);
        }
        EXPECT_EQ(ExpectInStep(30), 30);
    }
}

// Sound that once came after its time while the graph ran made the audio input take its source for a live one. Stopped
// and played again from the start as a file plays, delivering while paused and then ahead, the source is learnt afresh.
TEST_P(LipSync, WhenPlayedAgainAfterItsSoundOnceCameLate) {
    playout.source->live = true;  // so that Run does not wait for the sound
    ASSERT_EQ(playout.control->Pause(), S_OK);
    playout.video.TopUp();
    ASSERT_TRUE(board.WaitForLevel(1));
    board.Step();
    ASSERT_TRUE(board.WaitForState(sim::kPaused));
    ASSERT_HRESULT_SUCCEEDED(playout.control->Run());
    ASSERT_TRUE(board.WaitForState(sim::kRunning));
    const auto playPictures = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            playout.video.TopUp();
            ASSERT_TRUE(board.StepInLockstep());
        }
    };
    playPictures(30);
    playout.audio.Deliver(8);  // each packet after its end
    playPictures(10);
    ASSERT_EQ(playout.control->Stop(), S_OK);

    playout.source->live = false;
    playout.video.next = 0;
    playout.video.nextTime = playout.audio.nextTime = 0;
    playout.audio.samplesSent = 0;
    playout.audio.end = 100 * AudioFeed::kPacketSamples;  // a renderer that drops what it takes would take for ever
    playout.Cue();
    playout.Run();
    EXPECT_GE(ExpectInStep(60), 40);
}

INSTANTIATE_TEST_SUITE_P(, LipSync, testing::ValuesIn(kFormats), testing::PrintToStringParamName());

// Pictures at a rate of their own, each held for the output's frames; the output is the one that the media choose.
constexpr Format k720p25On720p50{"720p25_On720p50", 1280, 720, 400000, kProgressive, 20};
constexpr Format k720p2997On720p50{"720p2997_On720p50", 1280, 720, 333667, kProgressive, 20};

// How a play goes, from its start.
enum class Course {
    kCued,           // the graph's Run on a cued card
    kStartingLater,  // IMediaFilter::Run 10.4 frames ahead, so that the first picture waits in silence
    kRunningDry,     // cued, and once the card runs dry for a frame
};

void PrintTo(Course course, std::ostream* out) {
    *out << (course == Course::kCued ? "Cued" : course == Course::kStartingLater ? "StartingLater" : "RunningDry");
}

// Desynch, judged from the card's output: how far each frame's first sample is behind where the frame places it, at its
// picture's time and a frame later for each frame that has shown the picture on air since the first that had sound,
// the card's own repeats among them. Where the rates differ a picture may go out off its time, and then the sound is
// off its frame, which the statistic must tell.
class Desynch : public testing::TestWithParam<std::tuple<Format, Course>>, protected Playing {
protected:
    Desynch() : Playing(std::get<0>(GetParam())) {
        playout.video.pin.bufferCount = kPicturesForARefill;
        Connect();
    }

    // Judges what the card put out on one vertical, frame by frame.
    void Judge(const std::vector<sim::OutputFrame>& output) {
        for (const sim::OutputFrame& frame : output) {
            if (const int number = PictureNumber(frame); number != picture) {
                picture = number;
                placed = false;
                repeats = 0;
            } else if (placed) {
                ++repeats;
            }
            const std::vector<int> samples = SampleNumbers(frame);
            const bool fresh = frame.kind == sim::OutputFrame::Kind::kFresh;
            sounding = fresh && !samples.empty() && samples[0] != 0;
            if (!sounding) continue;  // silence tells nothing
            placed = true;
            lagMs = picture * (format.frameDuration / 10'000.0) + repeats * format.frameMs - (samples[0] - 1) / 48.0;
            leastMs = std::min(leastMs, lagMs);
            greatestMs = std::max(greatestMs, lagMs);
            ++judged;
        }
    }

    // The statistic of each frame is compared with that frame on air, as in LipSync.
    void PlayAndJudge(int verticals) {
        Tally offStatistics("statistic off the output");
        std::vector<int> statistics;
        std::vector<bool> soundings;
        for (int vertical = 0; vertical < verticals; ++vertical) {
            playout.Play(1);
            statistics.push_back(StatisticMs());
            sounding = false;
            Judge(board.Output());
            soundings.push_back(sounding);
            if (!sounding) continue;
            const std::optional<int> statistic = StatisticOfFrameOnAir(statistics, soundings);
            if (statistic && std::abs(*statistic - lagMs) > kMostLeadMs) {
                offStatistics.Add(Concat("vertical ", vertical, " picture ", picture, " repeat ", repeats, " lag ",
                                         lagMs, " ms, statistic ", *statistic));
            }
        }
    }

    static constexpr long kPicturesForARefill = 8;

    int picture = -1;
    bool placed = false;  // the picture has gone out with sound
    int repeats = 0;      // the frames that have shown it since
    bool sounding = false;
    double lagMs = 0;
    double leastMs = INFINITY;
    double greatestMs = -INFINITY;
    int judged = 0;
};

// The range over the whole play is compared with the least and greatest lag on air.
TEST_P(Desynch, ReadsWhatGoesOutOverTheWholePlay) {
    const Course course = std::get<1>(GetParam());
    playout.Cue();
    if (course == Course::kStartingLater) {
        RunAhead(10.4);
        ASSERT_TRUE(board.WaitForState(sim::kRunning));
    } else {
        playout.Run();
    }
    PlayAndJudge(FramesIn(1.5));
    if (course == Course::kRunningDry) {
        const uint32_t dropped = board.Stream().dropped;
        board.ClearOutput();
        HoldTheWorker(static_cast<int>(board.Stream().level + 1));
        ASSERT_EQ(board.Stream().dropped - dropped, 1u);
        Judge(board.Output());
    }
    PlayAndJudge(FramesIn(1.5));

    EXPECT_GE(judged, FramesIn(2));
    std::pair<int, int> range{INT32_MIN, INT32_MIN};
    EXPECT_EQ(playout.As<IQORRenderStat>()->GetAudioStat(QORRS_Aud_Out_Range, 0, &range.first, &range.second), S_OK);
    EXPECT_NEAR(range.first, leastMs, kMostLeadMs) << "least lag on air " << leastMs << " ms";
    EXPECT_NEAR(range.second, greatestMs, kMostLeadMs) << "greatest lag on air " << greatestMs << " ms";
}

std::string DesynchRowName(const testing::TestParamInfo<std::tuple<Format, Course>>& info) {
    return Concat(std::get<0>(info.param).name, '_', testing::PrintToString(std::get<1>(info.param)));
}

INSTANTIATE_TEST_SUITE_P(AtTheOutputsRate, Desynch,
                         testing::Combine(testing::Values(k720p50, k1080p25, k1080i5994),
                                          testing::Values(Course::kCued, Course::kStartingLater, Course::kRunningDry)),
                         DesynchRowName);
// A frame gathered before the card has told of a frame that it put out again on its own cannot count that repeat.
INSTANTIATE_TEST_SUITE_P(HeldPictures, Desynch,
                         testing::Combine(testing::Values(k720p25On720p50, k720p2997On720p50),
                                          testing::Values(Course::kCued, Course::kStartingLater)),
                         DesynchRowName);

// What happens to the stream, and how far into the play.
struct Edge {
    enum class Kind {
        kRunCued,        // IMediaFilter::Run on a cued card, `quarters` of a frame ahead
        kRunPaused,      // the same straight after Pause
        kGraphRun,       // the graph's own Run on a cued card
        kNewSegment,     // on `pins`, with no flush
        kFlushTogether,  // `pins` flushed together, then each given a new segment
        kFlushInTurn,    // flushed and given a new segment one after the other
        kFlushOnly,      // flushed, with no new segment
        kPauseAndRun,
        kSeek,
    };
    enum Pins { kVideo = 1, kAudio = 2, kBoth = 3 };

    std::string name;
    Kind kind;
    int quarters = 0;
    Pins pins = kBoth;
    int secondsIn = 0;
};

void PrintTo(const Edge& edge, std::ostream* out) { *out << edge.name; }

std::vector<Edge> Edges() {
    using enum Edge::Kind;
    std::vector<Edge> edges;
    for (int quarters = 0; quarters <= 12; ++quarters) {
        const std::string ahead = Concat(quarters / 4, '_', quarters % 4 * 25, "Frames");
        edges.push_back({Concat("CuedRun", ahead), kRunCued, quarters});
        edges.push_back({Concat("PausedRun", ahead), kRunPaused, quarters});
    }
    edges.push_back({"GraphRun", kGraphRun});
    const std::pair<Edge::Pins, const char*> pinSets[] = {
        {Edge::kVideo, "Video"}, {Edge::kAudio, "Audio"}, {Edge::kBoth, "Both"}};
    const std::pair<Edge::Kind, const char*> segments[] = {
        {kNewSegment, "NewSegment"}, {kFlushTogether, "FlushTogether"}, {kFlushInTurn, "FlushInTurn"}};
    for (const int seconds : {3, 30}) {
        const std::string at = Concat("At", seconds, "s_");
        for (const auto& [kind, kindName] : segments) {
            for (const auto& [pins, pinsName] : pinSets) {
                edges.push_back({Concat(at, kindName, pinsName), kind, 0, pins, seconds});
            }
        }
        edges.push_back({Concat(at, "FlushOnlyVideo"), kFlushOnly, 0, Edge::kVideo, seconds});
    }
    edges.push_back({"At3s_PauseAndRun", kPauseAndRun, 0, Edge::kBoth, 3});
    edges.push_back({"At3s_Seek", kSeek, 0, Edge::kBoth, 3});
    return edges;
}

// Every edge of the stream, each followed by ten seconds of play.
class LipSyncAfter : public testing::TestWithParam<std::tuple<Format, Edge>>, protected Playing {
protected:
    static constexpr double kSecondsAfter = 10;
    static constexpr int kSeekFrames = 100;

    LipSyncAfter() : Playing(std::get<0>(GetParam())) {
        if (TheEdge().kind == Edge::Kind::kSeek) playout.video.pin.seeking = MakeComObject<ClipSeeking>(playout);
        Connect();
    }

    const Edge& TheEdge() const { return std::get<1>(GetParam()); }

    std::vector<IPin*> Pins() const {
        std::vector<IPin*> pins;
        if (TheEdge().pins & Edge::kVideo) pins.push_back(playout.video.pin.peer.Get());
        if (TheEdge().pins & Edge::kAudio) pins.push_back(playout.audio.pin.peer.Get());
        return pins;
    }

    void NewSegment(IPin* pin) const { ASSERT_EQ(pin->NewSegment(playout.video.nextTime, INT64_MAX, 1.0), S_OK); }

    void Flush(IPin* pin) const {
        ASSERT_EQ(pin->BeginFlush(), S_OK);
        ASSERT_EQ(pin->EndFlush(), S_OK);
    }

    // Returns the sound that the edge is allowed to lose, in ms.
    double MakeTheEdge() {
        using enum Edge::Kind;
        const double queuedMs = QueuedMs();
        switch (TheEdge().kind) {
            case kRunCued:
            case kRunPaused:
            case kGraphRun: return 0;
            case kNewSegment:
                for (IPin* pin : Pins()) NewSegment(pin);
                return queuedMs;
            case kFlushTogether:
                for (IPin* pin : Pins()) EXPECT_EQ(pin->BeginFlush(), S_OK);
                for (IPin* pin : Pins()) EXPECT_EQ(pin->EndFlush(), S_OK);
                for (IPin* pin : Pins()) NewSegment(pin);
                return queuedMs;
            case kFlushInTurn:
                for (IPin* pin : Pins()) {
                    Flush(pin);
                    NewSegment(pin);
                }
                return queuedMs;
            case kFlushOnly:
                for (IPin* pin : Pins()) Flush(pin);
                return queuedMs;
            case kPauseAndRun:
                EXPECT_EQ(playout.control->Pause(), S_OK);
                board.Step(FramesIn(1));
                playout.Run();
                return 0;
            case kSeek: {
                LONGLONG position = (lastPicture + kSeekFrames) * playout.video.frameDuration;
                EXPECT_HRESULT_SUCCEEDED(
                    QueryAs<IMediaSeeking>(playout.graph.Get())
                        ->SetPositions(&position, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning));
                return 0;
            }
        }
        return 0;
    }

    void Start() {
        using enum Edge::Kind;
        switch (TheEdge().kind) {
            case kRunPaused:
                ASSERT_EQ(playout.control->Pause(), S_OK);
                playout.TopUp();
                ASSERT_TRUE(board.WaitForLevel(1));
                RunAhead(TheEdge().quarters / 4.0);
                return;
            case kRunCued:
                playout.Cue();
                RunAhead(TheEdge().quarters / 4.0);
                ASSERT_TRUE(board.WaitForState(sim::kRunning));
                return;
            default: playout.Cue(); playout.Run();
        }
    }
};

TEST_P(LipSyncAfter, TheNextFrameOn) {
    ASSERT_NO_FATAL_FAILURE(Start());
    if (const int seconds = TheEdge().secondsIn; seconds != 0) {
        ASSERT_GE(ExpectInStep(FramesIn(seconds)), FramesIn(seconds - 1));
    }
    const double droppedMs = MakeTheEdge();
    const int after = FramesIn(kSecondsAfter);
    EXPECT_GE(ExpectInStep(after, droppedMs), after - FramesIn(1 + droppedMs / 1000));
}

INSTANTIATE_TEST_SUITE_P(, LipSyncAfter,
                         testing::Combine(testing::Values(k1080i5994, k1080p25, k720p5994, k720p50),
                                          testing::ValuesIn(Edges())),
                         [](const auto& info) {
                             return Concat(std::get<1>(info.param).name, '_', std::get<0>(info.param).name);
                         });

}  // namespace
