// Clips played one after another, and a clip played again from another place, through the platform's file source and
// AVI splitter on a card that keeps its own time, as an application does it: the graph and the renderer stay, and
// everything is changed while the graph is stopped. Judged from what the card put out, clip by clip: every picture and
// every sample of each clip goes out, in order, each picture with its own sound; and between clips, what air carries
// until the next clip's sound begins.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <numeric>
#include <optional>
#include <ranges>
#include <string>
#include <vector>

#include "foundation/system/text.h"
#include "tests/support/temp_file.h"
#include "tests/system/avi_clip.h"
#include "tests/system/playout_graph.h"
#include "tests/system/tally.h"

namespace {

using Numbers = std::vector<int>;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr double kMostLeadMs = 1;
constexpr double kSamplesPerMs = 48;
constexpr double kSampleMs = 1 / kSamplesPerMs;

// A clip's rate and raster, and the output that the filter picks for it.
struct Rate {
    const char* name;
    ClipShape shape;
    double frameMs;  // of the output, as the card plays it; also the clip's own picture
};

constexpr Rate k25{"25", {720, 576, 25, 1}, 40};                     // on 625i50
constexpr Rate k2997{"2997", {720, 486, 30000, 1001}, 1001 / 30.0};  // on 525i59.94

// A clip whose sound lasts as long as its pictures.
struct Clip {
    Clip(const Rate& rate, int firstPicture, double seconds = 2)
        : rate(rate),
          pictures(static_cast<int>(std::lround(seconds * 1000 / rate.frameMs))),
          firstPicture(firstPicture) {
        ClipShape shape = rate.shape;
        shape.firstPicture = firstPicture;
        file.emplace(UyvyClip(pictures, SoundUpTo(pictures), shape));
    }

    // The samples of the pictures before picture n of the clip, counted from 0.
    int SoundUpTo(int picture) const { return static_cast<int>(std::lround(picture * rate.frameMs * kSamplesPerMs)); }

    const Rate& rate;
    const int pictures;
    const int firstPicture;
    std::optional<TempFile> file;
};

// One clip's part of what the card put out, from its Pause to its Stop: every vertical, paused ones too.
struct OnAir {
    Numbers pictures;          // in the order of their first frames
    std::vector<int> samples;  // the numbers put out, in order, without the silence before and after
    int pausedFrames = 0;      // that showed the first picture before the card ran
    int silentFrames = 0;      // that showed the first picture, running, before its sound
    int tailFrames = 0;        // after the last frame with sound or a new picture
    sim::Duration begin{};     // the first vertical
    sim::Duration end{};       // the last vertical
    sim::Duration soundBegins{};
    sim::Duration newsEnds{};  // the last frame with sound or a new picture
};

// Also checks that each picture first goes out with its own sound, picture n of the clip with the sound at n of its
// pictures' times, once the first picture's sound has begun.
OnAir Read(const std::vector<sim::OutputFrame>& output, const Clip& clip, std::string& figures) {
    OnAir air;
    if (output.empty()) {
        ADD_FAILURE() << "nothing went out";
        return air;
    }
    air.begin = output.front().time;
    air.end = output.back().time;
    Tally offSound("a picture first out with sound off its time", &figures);
    Tally silent("a picture first out in silence once the sound has begun", &figures);
    bool sounding = false;
    for (const sim::OutputFrame& frame : output) {
        const int picture = PictureNumber(frame);
        const bool fresh = frame.kind == sim::OutputFrame::Kind::kFresh;
        const std::vector<int> numbers = fresh ? SampleNumbers(frame) : std::vector<int>{};
        const bool hasSound = std::ranges::any_of(numbers, [](int number) { return number != 0; });
        const bool newPicture = air.pictures.empty() || air.pictures.back() != picture;
        if (newPicture) air.pictures.push_back(picture);
        if (hasSound || newPicture) {
            air.newsEnds = frame.time;
            air.tailFrames = 0;
        } else {
            ++air.tailFrames;
        }
        if (!sounding && !hasSound) {
            ++(fresh ? air.silentFrames : air.pausedFrames);
            continue;
        }
        if (!sounding) air.soundBegins = frame.time;
        air.samples.insert(air.samples.end(), numbers.begin(), numbers.end());
        if (newPicture || !sounding) {
            const std::string where = Concat("picture ", picture);
            if (!hasSound) {
                silent.Add(where);
            } else {
                const double leadMs =
                    (numbers[0] - 1) / kSamplesPerMs - (picture - clip.firstPicture) * clip.rate.frameMs;
                if (std::abs(leadMs) > kMostLeadMs + kSampleMs) offSound.Add(Concat(where, " lead ", leadMs, " ms"));
            }
        }
        sounding = true;
    }
    const auto sounds = [](int number) { return number != 0; };
    air.samples.erase(std::ranges::find_if(air.samples | std::views::reverse, sounds).base(), air.samples.end());
    return air;
}

// Where the samples put out differ from `first`, `first` + 1 ... up to `last`, once each and in order; empty when
// they do not.
std::string SampleError(const std::vector<int>& samples, int first, int last) {
    for (size_t i = 0; i < samples.size(); ++i) {
        const int expected = first + static_cast<int>(i);
        if (samples[i] != expected) return Concat("sample ", expected, " went out as ", samples[i]);
    }
    if (std::ssize(samples) != last - first + 1) return Concat(samples.size(), " of ", last - first + 1, " samples");
    return {};
}

Numbers Counting(int first, int count) {
    Numbers numbers(count);
    std::iota(numbers.begin(), numbers.end(), first);
    return numbers;
}

double MsBetween(sim::Duration from, sim::Duration to) { return Milliseconds(to - from).count(); }

// What the card put out of a clip, from its Pause to its Stop.
struct Played {
    std::vector<sim::OutputFrame> output;
    sim::Duration runAt{};   // the card's time as the application called Run
    double startLeadMs = 0;  // how far ahead of the graph's clock at Run the graph put the clip's start
};

// Clears the card's recording, and pauses and runs the graph as an application does.
Played Start(PlayoutGraph& playout) {
    Played played;
    playout.board.ClearOutput();
    EXPECT_EQ(playout.control->Pause(), S_OK);
    REFERENCE_TIME clockAtRun = 0;
    EXPECT_HRESULT_SUCCEEDED(playout.As<IReferenceClock>()->GetTime(&clockAtRun));
    played.runAt = playout.board.Now();
    EXPECT_HRESULT_SUCCEEDED(playout.control->Run());
    played.startLeadMs = static_cast<double>(playout.source->runStart - clockAtRun) / 10'000;
    return played;
}

// Waits for the clip's EC_COMPLETE, the `ended`th so far, and stops the graph.
void StopAtTheEnd(PlayoutGraph& playout, size_t ended, Played& played) {
    HANDLE event = nullptr;
    EXPECT_EQ(playout.events->GetEventHandle(reinterpret_cast<OAEVENT*>(&event)), S_OK);
    EXPECT_TRUE(playout.board.WaitUntil([&] {
        WaitForSingleObject(event, 20);
        return playout.Events(EC_COMPLETE).size() >= ended;
    })) << "no EC_COMPLETE";
    EXPECT_EQ(playout.control->Stop(), S_OK);
    played.output = playout.board.Output(playout.channel);
}

// The clip's first picture stands in silence until the graph's start time, and then its sound begins.
void ExpectTheSoundFromTheStart(const Played& played, const OnAir& air, double frameMs, std::string& figures) {
    // This reading of the clock before Run places the start only to a frame or two.
    const double soundAfterRunMs = MsBetween(played.runAt, air.soundBegins);
    EXPECT_GE(soundAfterRunMs, played.startLeadMs - frameMs) << "the sound began before its start";
    EXPECT_LE(soundAfterRunMs, played.startLeadMs + 3 * frameMs) << "the sound began after its start";
    figures += Concat("after Run: the first picture on air at ", MsBetween(played.runAt, air.begin),
                      " ms, the graph's start at ", played.startLeadMs, " ms, the sound at ", soundAfterRunMs, " ms; ");
}

enum class Change {
    kPinByPin,            // the next source's pins take the place of the last one's, one at a time
    kSourceRemovedFirst,  // the last source goes out of the graph, and then the next one's pins connect
};

struct PlaylistRow {
    const char* name;
    Change change;
    std::vector<const Rate*> clips;
};

void PrintTo(const PlaylistRow& row, std::ostream* out) { *out << row.name; }

const PlaylistRow kPlaylistRows[] = {
    {"PinByPin_25_25_2997", Change::kPinByPin, {&k25, &k25, &k2997}},
    {"SourceRemovedFirst_25_25_2997", Change::kSourceRemovedFirst, {&k25, &k25, &k2997}},
};

// The longest that a change may keep the card from playing: the graph stopped, the sources replaced and paused, and the
// first picture come. It is the application's time, not the filter's, and well within this.
constexpr double kMostWithoutStreamMs = 1000;

class Playlist : public testing::TestWithParam<PlaylistRow> {
protected:
    // Whether the output stays held for this filter.
    bool Reserved() const { return block->ReservedMask() != 0; }

    // From the source connected now, with the graph stopped. Tells whether the output is held after each step.
    void ChangeTo(const Clip& next, std::string& heldAlong) {
        const auto tell = [&] { heldAlong += Reserved() ? "1" : "0"; };
        const auto removeLast = [&] {
            EXPECT_EQ(playout.graph->RemoveFilter(source.splitter.Get()), S_OK);
            EXPECT_EQ(playout.graph->RemoveFilter(source.reader.Get()), S_OK);
            tell();
        };
        if (GetParam().change == Change::kSourceRemovedFirst) {
            removeLast();
            ASSERT_EQ(playout.ConnectFile(next.file->Path(), &source), S_OK);
            tell();
            return;
        }
        PlayoutGraph::FileSource file;
        ASSERT_EQ(playout.AddFile(next.file->Path(), file), S_OK);
        const auto replace = [&](const wchar_t* name, IPin& from, IPin& to) {
            const ComPtr<IPin> input = FindPin(*playout.renderer, name);
            EXPECT_EQ(playout.graph->Disconnect(input.Get()), S_OK);
            EXPECT_EQ(playout.graph->Disconnect(&from), S_OK);
            tell();
            EXPECT_EQ(playout.graph->ConnectDirect(&to, input.Get(), nullptr), S_OK);
            tell();
        };
        replace(L"Vid", *source.Pictures(), *file.Pictures());
        replace(L"Aud 1", *source.Sound(), *file.Sound());
        removeLast();
        source = file;
    }

    ComApartment apartment;
    sim::Card board{sim::kDefaultModel, sim::Pace::kRealTime};
    Server server;
    PlayoutGraph playout{server.CreateFilter(0), board};
    std::optional<SharedBlockView> block;
    PlayoutGraph::FileSource source;
};

// Each clip plays whole, each picture with its own sound, whatever came before it. Between two clips air shows the last
// clip's last picture, the card's own output while no stream plays, and the next clip's first picture, held and
// silent until the graph's start time; then the next clip plays on with its sound.
TEST_P(Playlist, EachClipPlaysWholeAndAChangeCostsOnlyTheTimeBetween) {
    const PlaylistRow& row = GetParam();
    std::deque<Clip> clips;
    for (const Rate* rate : row.clips) clips.emplace_back(*rate, 1000 * static_cast<int>(clips.size() + 1));

    ASSERT_EQ(playout.ConnectFile(clips[0].file->Path(), &source), S_OK);
    block.emplace();

    std::string figures;
    std::vector<OnAir> played;
    for (size_t i = 0; i < clips.size(); ++i) {
        const Clip& clip = clips[i];
        SCOPED_TRACE(Concat("clip ", i, " at ", clip.rate.name));
        std::string heldAlong;
        if (i != 0) {
            ASSERT_NO_FATAL_FAILURE(ChangeTo(clip, heldAlong));
        }
        Played play = Start(playout);
        StopAtTheEnd(playout, i + 1, play);
        figures += Concat("clip ", i, " at ", clip.rate.name, ": ");
        played.push_back(Read(play.output, clip, figures));
        const OnAir& air = played.back();

        EXPECT_EQ(air.pictures, Counting(clip.firstPicture, clip.pictures));
        EXPECT_EQ(SampleError(air.samples, 1, clip.SoundUpTo(clip.pictures)), "");
        ExpectTheSoundFromTheStart(play, air, clip.rate.frameMs, figures);
        if (i == 0) continue;

        const OnAir& before = played[i - 1];
        const double lastFrameMs = clips[i - 1].rate.frameMs;
        const double withoutStreamMs = MsBetween(before.end, air.begin) - lastFrameMs;
        figures +=
            Concat("the last clip's last picture held ", before.tailFrames, " frames, then no stream ", withoutStreamMs,
                   " ms, then the first picture ", air.pausedFrames, " frames paused and ", air.silentFrames,
                   " running, in silence: ", MsBetween(before.newsEnds, air.soundBegins) - lastFrameMs,
                   " ms without sound or a new picture; output held after each step ", heldAlong, "; ");
        EXPECT_LE(withoutStreamMs, kMostWithoutStreamMs);
        const size_t steps = heldAlong.size();
        EXPECT_EQ(heldAlong,
                  row.change == Change::kPinByPin ? std::string(steps, '1') : "0" + std::string(steps - 1, '1'))
            << "whether the output was held after each step of the change";
    }
    RecordProperty("figures", figures);
    SCOPED_TRACE(figures);
    EXPECT_EQ(playout.Events(EC_COMPLETE).size(), clips.size());
    EXPECT_EQ(playout.Events(EC_ERRORABORT), std::vector<LONG_PTR>{});
}

INSTANTIATE_TEST_SUITE_P(, Playlist, testing::ValuesIn(kPlaylistRows), testing::PrintToStringParamName());

// A seek made from stopped, as this platform's AVI splitter needs it: Stop, seek, Pause and Run play from the picture
// sought to, each picture with its own sound, to EC_COMPLETE.
struct SeekRow {
    const char* name;
    int playedTo;  // the picture that has gone out when the application stops
    // Where the application seeks to; none for where play is: the graph's position before the Stop, less a second.
    std::optional<int> seekTo;
};

void PrintTo(const SeekRow& row, std::ostream* out) { *out << row.name; }

const SeekRow kSeekRows[] = {
    {"OnPastWhatHasPlayed", 10, 50},
    {"BackToWherePlayIs", 40, std::nullopt},
};

class SeekFromStopped : public testing::TestWithParam<SeekRow> {
protected:
    static constexpr LONGLONG kMargin = 10'000'000;  // a second, more than the graph's position runs ahead

    ComApartment apartment;
    sim::Card board{sim::kDefaultModel, sim::Pace::kRealTime};
    Server server;
    PlayoutGraph playout{server.CreateFilter(0), board};
    const ComPtr<IMediaSeeking> seeking = QueryAs<IMediaSeeking>(playout.graph.Get());
};

TEST_P(SeekFromStopped, PlaysFromThePictureSoughtWithItsOwnSoundToTheEnd) {
    const SeekRow& row = GetParam();
    const Clip clip(k25, 0, 3);
    const auto pictureTime = static_cast<LONGLONG>(clip.rate.frameMs * 10'000);
    ASSERT_EQ(playout.ConnectFile(clip.file->Path()), S_OK);
    Start(playout);
    ASSERT_TRUE(board.WaitUntil([&] {
        const std::vector<sim::OutputFrame> played = board.Played();
        return !played.empty() && PictureNumber(played.back()) >= row.playedTo;
    }));
    LONGLONG position = 0;
    EXPECT_EQ(seeking->GetCurrentPosition(&position), S_OK);
    ASSERT_EQ(playout.control->Stop(), S_OK);
    const int lastOnAir = PictureNumber(board.Output().back());
    // So the position is read before the Stop.
    LONGLONG positionStopped = -1;
    EXPECT_EQ(seeking->GetCurrentPosition(&positionStopped), S_OK);
    EXPECT_EQ(positionStopped, 0) << "the graph's position once stopped";

    const int seekTo = row.seekTo.value_or(static_cast<int>(std::max(position - kMargin, LONGLONG{0}) / pictureTime));
    LONGLONG at = seekTo * pictureTime;
    ASSERT_EQ(seeking->SetPositions(&at, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning), S_OK);
    Played played = Start(playout);
    StopAtTheEnd(playout, 1, played);

    const double aheadOfTheAir = static_cast<double>(position) / pictureTime - lastOnAir;
    EXPECT_GT(aheadOfTheAir, 0) << "pictures that the graph's position runs ahead of the air";
    EXPECT_LT(aheadOfTheAir * pictureTime, kMargin) << "pictures that the graph's position runs ahead of the air";
    std::string figures = Concat("at the Stop picture ", lastOnAir, " on air, the graph's position ", aheadOfTheAir,
                                 " pictures ahead; sought to picture ", seekTo, "; ");
    if (!row.seekTo) {
        EXPECT_LE(seekTo, lastOnAir + 1) << "a picture never went out";
        figures += Concat(lastOnAir + 1 - seekTo, " pictures again; ");
    }
    const OnAir air = Read(played.output, clip, figures);
    ExpectTheSoundFromTheStart(played, air, clip.rate.frameMs, figures);
    RecordProperty("figures", figures);
    SCOPED_TRACE(figures);
    EXPECT_EQ(air.pictures, Counting(seekTo, clip.pictures - seekTo));
    EXPECT_EQ(SampleError(air.samples, clip.SoundUpTo(seekTo) + 1, clip.SoundUpTo(clip.pictures)), "");
    EXPECT_EQ(playout.Events(EC_COMPLETE), std::vector<LONG_PTR>{S_OK});
    EXPECT_EQ(playout.Events(EC_ERRORABORT), std::vector<LONG_PTR>{});
}

INSTANTIATE_TEST_SUITE_P(, SeekFromStopped, testing::ValuesIn(kSeekRows), testing::PrintToStringParamName());

}  // namespace
