// The end of a clip, as an application meets it: it stops the graph the moment EC_COMPLETE comes, and by then every
// picture, with its sound and captions, has to have gone out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <future>
#include <numeric>
#include <ranges>
#include <string>
#include <tuple>

#include "foundation/system/text.h"
#include "tests/support/temp_file.h"
#include "tests/system/avi_clip.h"
#include "tests/system/clip_seeking.h"
#include "tests/system/playout_graph.h"

namespace {

using Numbers = std::vector<int>;
using Parameters = std::vector<LONG_PTR>;

// At 25 frames a second picture n goes with audio packet n and caption pair n.
constexpr double kFrameMs = 40;
constexpr double kMostLeadMs = 1;
constexpr long kClipBuffers = 12;  // so that the longest clip can be delivered, and ended, before Run
constexpr int kMostVerticals = 200;

enum class EndComes { kBeforeRun, kAfterRun, kWhileTheCardRunsDry };

// Pauses the graph until the card stands on the first picture, with more queued behind it.
void Cue(PlayoutGraph& playout, bool realTime) {
    if (!realTime) return playout.Cue();
    ASSERT_EQ(playout.control->Pause(), S_OK);
    playout.TopUp();
    ASSERT_TRUE(playout.board.WaitForState(sim::kPaused));
    ASSERT_TRUE(playout.board.WaitForLevel(2));
}

// As an application does, which waits for EC_COMPLETE and stops the graph. Returns what the card had put out when the
// event came: a stepped card has put out no more than that when the graph stops.
std::vector<sim::OutputFrame> PlayUntilComplete(PlayoutGraph& playout, bool realTime, double frameMs,
                                                int mostVerticals) {
    HANDLE completion = nullptr;
    EXPECT_EQ(playout.events->GetEventHandle(reinterpret_cast<OAEVENT*>(&completion)), S_OK);
    for (int round = 0; playout.Events(EC_COMPLETE).empty(); ++round) {
        if (round == mostVerticals) {
            ADD_FAILURE() << "no EC_COMPLETE";
            break;
        }
        playout.TopUp();
        if (realTime) {
            WaitForSingleObject(completion, static_cast<DWORD>(frameMs));
        } else if (!playout.board.StepInLockstep()) {
            ADD_FAILURE() << "the worker does not come back for a frame";
            break;
        }
    }
    std::vector<sim::OutputFrame> played = playout.board.Played(playout.channel);
    EXPECT_EQ(playout.control->Stop(), S_OK);
    return played;
}

using Row = std::tuple<sim::Pace, int, bool, EndComes>;  // pace, frames, cued, end

std::string RowName(const testing::TestParamInfo<Row>& info) {
    const auto [pace, frames, cued, end] = info.param;
    const char* ends[] = {"EndBeforeRun", "EndAfterRun", "EndWhileDry"};
    return std::string(pace == sim::Pace::kRealTime ? "RealTime" : "Stepped") + "_" + std::to_string(frames) +
           "Frames_" + (cued ? "FromPause_" : "FromStop_") + ends[static_cast<int>(end)];
}

class ClipEnd : public testing::TestWithParam<Row> {
protected:
    ClipEnd() {
        for (FakeOutputPin* pin : {&playout.video.pin, &playout.audio.pin, &playout.captions.pin}) {
            pin->bufferCount = kClipBuffers;
        }
        playout.Connect(Video625i50());
        playout.HoldEnds(End() != EndComes::kBeforeRun);
        playout.video.end = playout.captions.end = Frames();
        playout.audio.end = Frames() * AudioFeed::kPacketSamples;
    }

    bool RealTime() const { return std::get<0>(GetParam()) == sim::Pace::kRealTime; }
    int Frames() const { return std::get<1>(GetParam()); }
    bool Cued() const { return std::get<2>(GetParam()); }
    EndComes End() const { return std::get<3>(GetParam()); }

    // From Stopped the graph pauses the renderer within Run, which then waits for data.
    void Run() {
        if (Cued()) {
            ASSERT_HRESULT_SUCCEEDED(playout.control->Run());
            ASSERT_TRUE(board.WaitForState(sim::kRunning));
            return;
        }
        auto run = std::async(std::launch::async, [&] {
            const ComApartment apartment;
            return playout.control->Run();
        });
        ASSERT_TRUE(board.WaitForState(sim::kStarting));
        playout.TopUp();
        ASSERT_EQ(run.wait_for(sim::kPatience), std::future_status::ready);
        ASSERT_HRESULT_SUCCEEDED(run.get());
    }

    bool LastPictureIsOut() const {
        for (const sim::OutputFrame& frame : board.Played()) {
            if (PictureNumber(frame) == Frames() - 1 && SoundLeadMs(frame, kFrameMs)) return true;
        }
        return false;
    }

    // The clip has gone out, but its source is late to end it: the stream ends while the worker is kept from the
    // card, and the card, having put out what it had queued, repeats the last picture for want of frames.
    void EndWhileTheCardRunsDry() {
        if (RealTime()) {
            ASSERT_TRUE(board.WaitUntil([&] { return LastPictureIsOut(); }));
        } else {
            for (int vertical = 0; vertical < kMostVerticals && !LastPictureIsOut(); ++vertical) {
                ASSERT_TRUE(board.StepInLockstep());
            }
            ASSERT_TRUE(LastPictureIsOut());
        }

        WorkerHold hold(board);
        const uint32_t droppedBefore = board.Stream().dropped;
        const auto cardRanDry = [&] { return board.Stream().dropped != droppedBefore; };
        if (RealTime()) {
            ASSERT_TRUE(hold.AwaitHeld());
            EXPECT_TRUE(board.WaitUntil(cardRanDry));
        } else {
            ASSERT_TRUE(board.WaitUntilBlocked());
            board.Step();
            ASSERT_TRUE(hold.AwaitHeld());
            for (int vertical = 0; vertical < kMostVerticals && !cardRanDry(); ++vertical) board.Step();
            EXPECT_TRUE(cardRanDry());
        }
        playout.EndStreams();
    }

    ComApartment apartment;
    sim::Card board{sim::kDefaultModel, std::get<0>(GetParam())};
    Server server;
    PlayoutGraph playout{server.CreateFilter(0), board};
};

TEST_P(ClipEnd, EveryPictureGoesOutBeforeTheGraphStops) {
    if (Cued()) Cue(playout, RealTime());
    Run();
    if (End() == EndComes::kAfterRun) playout.EndStreams();
    if (End() == EndComes::kWhileTheCardRunsDry) EndWhileTheCardRunsDry();
    PlayUntilComplete(playout, RealTime(), kFrameMs, kMostVerticals);

    // The first picture stands in silence until the graph's start time; the last may be repeated once it is out.
    const std::vector<sim::OutputFrame> played = board.Played();
    Numbers withSound;
    Numbers captioned;
    for (const sim::OutputFrame& frame : played) {
        const int picture = PictureNumber(frame);
        if (const std::optional<double> leadMs = SoundLeadMs(frame, kFrameMs)) {
            withSound.push_back(picture);
            EXPECT_LE(std::abs(*leadMs), kMostLeadMs) << "picture " << picture;
        }
        if (const std::optional<uint16_t> pair = CaptionOf(frame); pair && *pair != 0) {
            captioned.push_back(picture);
            EXPECT_EQ(*pair, CaptionPair(picture)) << "picture " << picture;
        }
    }
    Numbers clip(Frames());
    std::iota(clip.begin(), clip.end(), 0);
    EXPECT_EQ(withSound, clip) << "pictures put out " << testing::PrintToString(PictureNumbers(played));
    EXPECT_EQ(captioned, clip);
    EXPECT_EQ(playout.Events(EC_COMPLETE), Parameters{S_OK});
    EXPECT_EQ(playout.Events(EC_ERRORABORT), Parameters{});
}

INSTANTIATE_TEST_SUITE_P(, ClipEnd,
                         testing::Combine(testing::Values(sim::Pace::kStepped, sim::Pace::kRealTime),
                                          testing::Values(1, 2, 3, 10), testing::Bool(),
                                          testing::Values(EndComes::kBeforeRun, EndComes::kAfterRun,
                                                          EndComes::kWhileTheCardRunsDry)),
                         RowName);

// A clip whose sound ends elsewhere than its pictures, as files often have it: sound that outlasts the pictures plays
// on over the last of them, held, and the clip ends once it is out.
struct Media {
    const char* name;
    int width;
    int height;
    REFERENCE_TIME frameDuration;
    DWORD interlacing;
    double frameMs;  // as the card plays them
};

constexpr Media k625i50{"625i50", 720, 576, 400000, kInterlacedUpperFirst, 40};
constexpr Media k720p5994{"720p5994", 1280, 720, 166833, kProgressive, 1001 / 60.0};

struct SoundEnd {
    const char* name;
    double frames;  // how far past the pictures' end the sound ends: these many frames and
    double ms;      // these many milliseconds
};

constexpr SoundEnd kSoundEnds[] = {
    {"AFractionOfAMillisecondPast", 0, 0.75}, {"AFramePast", 1, 0},      {"ThreeSecondsPast", 0, 3000},
    {"BeforeThePictures", -2, -15},           {"WithThePictures", 0, 0},
};

struct SoundRow {
    sim::Pace pace;
    Media media;
    SoundEnd end;
};

std::string NameOf(const SoundRow& row) {
    return Concat(row.pace == sim::Pace::kRealTime ? "RealTime" : "Stepped", "_", row.media.name, "_", row.end.name);
}
void PrintTo(const SoundRow& row, std::ostream* out) { *out << NameOf(row); }

std::vector<SoundRow> SoundRows() {
    std::vector<SoundRow> rows;
    for (const Media& media : {k625i50, k720p5994}) {
        for (const SoundEnd& end : kSoundEnds) rows.push_back({sim::Pace::kStepped, media, end});
    }
    rows.push_back({sim::Pace::kRealTime, k625i50, kSoundEnds[0]});
    rows.push_back({sim::Pace::kRealTime, k625i50, kSoundEnds[2]});
    return rows;
}

// Where the samples put out differ from `first`, `first` + 1 ... `count` of them, once each and in order; empty when
// they do not.
std::string SampleError(const std::vector<int>& samples, int count, int first = 1) {
    for (size_t i = 0; i < samples.size(); ++i) {
        const int expected = first + static_cast<int>(i);
        if (samples[i] != expected) return Concat("sample ", expected, " went out as ", samples[i]);
    }
    if (std::ssize(samples) != count) return Concat(samples.size(), " of ", count, " samples went out");
    return {};
}

// What went out of a clip, read off the card.
struct ClipOutput {
    Numbers pictures;          // in the order of their first frames
    std::vector<int> samples;  // the numbers of those put out, in order, but for the silence before and after
    Numbers captioned;         // the pictures whose frames took a caption pair
    size_t framesAfterTheEnd;  // put out after the last frame with a picture new or with sound
};

// Also checks that each picture's first frame begins with its own sound, where it has any.
ClipOutput ReadClip(const std::vector<sim::OutputFrame>& played, double frameMs) {
    ClipOutput out;
    size_t lastNews = 0;
    for (size_t i = 0; i < played.size(); ++i) {
        const sim::OutputFrame& frame = played[i];
        const std::vector<int> numbers = SampleNumbers(frame);
        if (std::ranges::any_of(numbers, [](int number) { return number != 0; })) lastNews = i;
        out.samples.insert(out.samples.end(), numbers.begin(), numbers.end());

        const int picture = PictureNumber(frame);
        if (out.pictures.empty() || out.pictures.back() != picture) {
            out.pictures.push_back(picture);
            lastNews = std::max(lastNews, i);
            EXPECT_LE(std::abs(SoundLeadMs(frame, frameMs).value_or(0)), kMostLeadMs) << "picture " << picture;
        }
        if (const std::optional<uint16_t> pair = CaptionOf(frame); pair && *pair != 0) {
            out.captioned.push_back(picture);
        }
    }
    out.framesAfterTheEnd = played.size() - 1 - lastNews;
    const auto sounding = [](int number) { return number != 0; };
    out.samples.erase(std::ranges::find_if(out.samples | std::views::reverse, sounding).base(), out.samples.end());
    out.samples.erase(out.samples.begin(), std::ranges::find_if(out.samples, sounding));
    return out;
}

class SoundEnding : public testing::TestWithParam<SoundRow> {
protected:
    // Half a second at the fastest rate: enough sound for its stamps to time it.
    static constexpr int kPictures = 30;

    SoundEnding() {
        playout.Connect(VideoType(media.width, media.height, media.frameDuration, media.interlacing));
        playout.video.end = kPictures;
        playout.captions.end = static_cast<int>(kPictures * media.frameDuration / playout.captions.pairDuration);
        playout.audio.end = Samples();
    }

    bool RealTime() const { return GetParam().pace == sim::Pace::kRealTime; }
    int Samples() const {
        return static_cast<int>(std::lround(((kPictures + end.frames) * media.frameMs + end.ms) * kSamplesPerMs));
    }

    static constexpr double kSamplesPerMs = 48;

    const Media media = GetParam().media;
    const SoundEnd end = GetParam().end;
    ComApartment apartment;
    sim::Card board{sim::kDefaultModel, GetParam().pace};
    Server server;
    PlayoutGraph playout{server.CreateFilter(0), board};
};

TEST_P(SoundEnding, TheWholeSoundGoesOutBeforeTheClipEnds) {
    Cue(playout, RealTime());
    playout.Run();
    const double lastingMs = std::max(kPictures * media.frameMs, Samples() / kSamplesPerMs);
    const std::vector<sim::OutputFrame> played =
        PlayUntilComplete(playout, RealTime(), media.frameMs, static_cast<int>(lastingMs / media.frameMs) + 50);

    const ClipOutput out = ReadClip(played, media.frameMs);
    EXPECT_EQ(SampleError(out.samples, Samples()), "");
    Numbers clip(kPictures);
    std::iota(clip.begin(), clip.end(), 0);
    EXPECT_EQ(out.pictures, clip);
    Numbers withPairs;  // a frame takes a pair at 30 frames a second at most
    const int picturesPerPair = static_cast<int>(playout.captions.pairDuration / media.frameDuration);
    for (int picture = 0; picture < kPictures; picture += picturesPerPair) withPairs.push_back(picture);
    EXPECT_EQ(out.captioned, withPairs);
    // A real-time card may have gone on by the time the test thread hears of it.
    if (!RealTime()) {
        EXPECT_LE(out.framesAfterTheEnd, 1u) << "EC_COMPLETE came that many frames after the end";
    }
    EXPECT_EQ(playout.Events(EC_COMPLETE), Parameters{S_OK});
    EXPECT_EQ(playout.Events(EC_ERRORABORT), Parameters{});
}

INSTANTIATE_TEST_SUITE_P(, SoundEnding, testing::ValuesIn(SoundRows()),
                         [](const testing::TestParamInfo<SoundRow>& info) { return NameOf(info.param); });

// Through the platform's own file source and AVI splitter, as the demo plays a file, a clip whose sound comes first.
// The splitter reads on its own threads, as fast as the card takes the frames, so the card plays in real time: a
// stepped card would take them faster than the splitter gives the sound. Sound that outlasts the pictures by a frame
// and a half goes out whole; sound that ends a frame and a half before them takes the last picture with it: the
// splitter stops both streams where the sound, its first stream, ends.
TEST(ClipFromAFile, PlaysToTheEndOfItsFirstStream) {
    constexpr int kPictures = 10;
    const struct {
        const char* name;
        int samples;
        int picturesOut;
    } cases[] = {{"sound that outlasts the pictures",
                  kPictures * AudioFeed::kPacketSamples + 3 * AudioFeed::kPacketSamples / 2, kPictures},
                 {"pictures that outlast the sound",
                  kPictures * AudioFeed::kPacketSamples - 3 * AudioFeed::kPacketSamples / 2, kPictures - 1}};
    for (const auto& [name, samples, picturesOut] : cases) {
        SCOPED_TRACE(name);
        const TempFile clip{UyvyClip(kPictures, samples)};
        ComApartment apartment;
        sim::Card board{sim::kDefaultModel, sim::Pace::kRealTime};
        Server server;
        PlayoutGraph playout{server.CreateFilter(0), board};
        ASSERT_EQ(playout.ConnectFile(clip.Path()), S_OK);

        Cue(playout, true);
        playout.Run();
        const ClipOutput out = ReadClip(PlayUntilComplete(playout, true, kFrameMs, kMostVerticals), kFrameMs);
        EXPECT_EQ(SampleError(out.samples, samples), "");
        Numbers pictures(picturesOut);
        std::iota(pictures.begin(), pictures.end(), 0);
        EXPECT_EQ(out.pictures, pictures);
        EXPECT_EQ(playout.Events(EC_COMPLETE), Parameters{S_OK});
        EXPECT_EQ(playout.Events(EC_ERRORABORT), Parameters{});

        // The renderer's own position is the splitter's answer, which under Wine is 0 however far the clip has played.
        LONGLONG position = -1;
        EXPECT_EQ(playout.As<IMediaSeeking>()->GetCurrentPosition(&position), S_OK);
        EXPECT_EQ(position, 0);
    }
}

// A seek to the last two pictures leaves two packets of sound: too few to time it afresh, where a source that is known
// from before the seek would soon send those that time it. With no picture left after the last to wait for, that sound
// plays out over the last picture, held, and the clip ends within a frame of it.
TEST(SeekToTheEnd, TheSoundLeftPlaysOutAndTheClipEnds) {
    constexpr int kPictures = 30;
    constexpr int kLeft = 2;  // pictures, and packets of sound, after the seek
    ComApartment apartment;
    sim::Card board{sim::kDefaultModel, sim::Pace::kStepped};
    Server server;
    PlayoutGraph playout{server.CreateFilter(0), board};
    playout.video.pin.seeking = MakeComObject<ClipSeeking>(playout);
    playout.Connect(Video625i50());
    playout.video.end = playout.captions.end = kPictures;
    playout.audio.end = kPictures * AudioFeed::kPacketSamples;
    playout.Cue();
    playout.Run();
    playout.Play(10);

    LONGLONG position = (kPictures - kLeft) * playout.video.frameDuration;
    ASSERT_HRESULT_SUCCEEDED(
        QueryAs<IMediaSeeking>(playout.graph.Get())
            ->SetPositions(&position, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning));
    board.ClearOutput();
    const ClipOutput out = ReadClip(PlayUntilComplete(playout, false, kFrameMs, kMostVerticals), kFrameMs);
    EXPECT_EQ(out.pictures, (Numbers{kPictures - 2, kPictures - 1}));
    EXPECT_EQ(SampleError(out.samples, kLeft * AudioFeed::kPacketSamples,
                          (kPictures - kLeft) * AudioFeed::kPacketSamples + 1),
              "");
    EXPECT_LE(out.framesAfterTheEnd, 1u) << "EC_COMPLETE came that many frames after the end";
    EXPECT_EQ(playout.Events(EC_COMPLETE), Parameters{S_OK});
    EXPECT_EQ(playout.Events(EC_ERRORABORT), Parameters{});
}

}  // namespace
