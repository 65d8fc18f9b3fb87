// A card that runs dry once, because the render worker was held up past the card's queue. From the first frame that
// the card takes after it, each frame carries the picture and the sound of the time at which the card puts it on air,
// at every rate pair but the media's own, where the pictures go on one to a frame, each with its own sound; no more
// sound is lost than the repeated verticals held.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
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

constexpr double kMostLeadMs = 1;
constexpr double kSameTimeMs = 0.001;  // the arithmetic's margin on times that are exact fractions of a millisecond
constexpr double kSamplesPerMs = 48;
constexpr double kSampleMs = 1 / kSamplesPerMs;  // how far a frame's first sample can lie from the frame's own time
constexpr double kClipSeconds = 4;

// A whole number of frames for each picture, or of pictures for each frame; 0 where the rates do not divide.
int WholeRatio(double longer, double shorter) {
    const double ratio = longer / shorter;
    return std::abs(ratio - std::round(ratio)) < 1e-9 ? static_cast<int>(std::round(ratio)) : 0;
}

struct DryRow {
    const char* name;
    int mediaRate;  // pictures in `mediaPer` seconds
    int mediaPer;
    int format;        // the output's video format
    double frameMs;    // of the output, as the card plays it
    uint32_t repeats;  // verticals that the card repeats for want of a frame
};

void PrintTo(const DryRow& row, std::ostream* out) { *out << row.name; }

// 1080i50 (1) plays 25 frames a second, 1080p59.94 (24) and 1080p50 (23) theirs. The repeats are those of a worker
// held for about 150 ms beside the card's queue of two frames.
constexpr DryRow kRows[] = {
    {"25_On1080i50", 25, 1, 1, 40, 2},
    {"50_On1080i50", 50, 1, 1, 40, 2},
    {"25_On1080p50", 25, 1, 23, 20, 5},
    {"50_On1080p5994", 50, 1, 24, 1001 / 60.0, 8},
    {"2997_On1080p5994", 30000, 1001, 24, 1001 / 60.0, 8},
};

// What a play was, for judging what the card put out.
struct Clip {
    double frameMs;  // of the output, as the card plays it
    double pictureMs;
    uint32_t mostRepeats;  // verticals that the card repeated in a row
    int lastPicture;
    int lastSample;
    // How many verticals late the first fresh frame after the card's repeats goes on air: 1 where the card repeated
    // once more after the worker had counted its repeats.
    int firstFrameLate = 0;
    // On a card that keeps its own time the host may hold the worker up between its count and its transfer, and that
    // frame then goes on air a vertical later still.
    bool realTime = false;
};

struct Judged {
    std::string figures;
    int samplesLost = 0;  // numbers that never went out, between the first frame with sound and the last
};

// Judges every fresh frame that the card put out. The frames lie on a grid through picture 0's time, and each frame's
// sound says where on it the frame lies: the sound is to be on the grid and the picture the one due then. Where the
// pictures come at another rate than the output's, each frame is to carry the time at which the card puts it on air,
// across the card's repeats as well, so the grid moves on with the card's verticals; at the output's own rate the
// pictures go on one to a frame, each with its own sound, until later ones catch up, so the grid moves on by one from
// each fresh frame to the next, or by no more than the card repeated.
Judged Judge(const std::vector<sim::OutputFrame>& output, const Clip& clip) {
    Judged judged;
    std::string& figures = judged.figures;
    std::optional<double> lastFrameMs;
    std::optional<int64_t> firstLag;  // verticals from the sound's frame on the grid to the one that put it on air
    int nextSample = 0;
    {
        constexpr int kCasesTold = 6;
        Tally offFrame("a frame whose sound is off the frames' grid", &figures, kCasesTold);
        Tally offCadence("a frame that does not show the picture due at its sound's time", &figures, kCasesTold);
        Tally offSound("sound at a picture's first frame off its time", &figures, kCasesTold);
        Tally offAir("a frame on air at another time than its sound's", &figures, kCasesTold);
        Tally skips("a frame that moves on by more frames than the card repeated", &figures, kCasesTold);
        Tally silent("a frame in silence once the sound has begun", &figures, kCasesTold);

        const int framesPerPicture = WholeRatio(clip.pictureMs, clip.frameMs);
        const int picturesPerFrame = WholeRatio(clip.frameMs, clip.pictureMs);
        const bool atOutputRate = framesPerPicture == 1 && picturesPerFrame == 1;
        const double mostLeadMs = framesPerPicture != 0 || picturesPerFrame != 0 ? kMostLeadMs : clip.frameMs / 2;
        int lastPicture = -1;
        bool afterRepeats = false;
        for (const sim::OutputFrame& frame : output) {
            if (frame.kind == sim::OutputFrame::Kind::kDropped) afterRepeats = lastFrameMs.has_value();
            if (frame.kind != sim::OutputFrame::Kind::kFresh) continue;
            const int picture = PictureNumber(frame);
            const std::vector<int> samples = SampleNumbers(frame);
            if (samples.empty() || samples[0] == 0) {
                if (lastFrameMs && nextSample <= clip.lastSample) silent.Add(Concat("picture ", picture));
                continue;
            }
            // The frames lie on a grid through picture 0's time; the sound says which frame this is.
            const double soundMs = (samples[0] - 1) / kSamplesPerMs;
            const double frameMs = std::round(soundMs / clip.frameMs) * clip.frameMs;
            const std::string where = Concat("frame at ", frameMs, " ms picture ", picture);
            if (std::abs(soundMs - frameMs) > kMostLeadMs) offFrame.Add(Concat(where, " sound at ", soundMs, " ms"));
            // Sound that outlasts the pictures plays on over the last of them.
            const int due =
                std::min(static_cast<int>(std::floor((frameMs + clip.frameMs / 2 - kSameTimeMs) / clip.pictureMs)),
                         clip.lastPicture);
            if (picture != due) offCadence.Add(Concat(where, " instead of ", due));

            const int64_t moved = lastFrameMs ? std::llround((frameMs - *lastFrameMs) / clip.frameMs) : 1;
            if (atOutputRate) {
                if (moved < 1 || moved > int64_t{clip.mostRepeats} + 1)
                    skips.Add(Concat(where, " moves on ", moved, " frames"));
            } else {
                const int64_t lag =
                    std::llround(std::chrono::duration<double, std::milli>(frame.time).count() / clip.frameMs) -
                    std::llround(frameMs / clip.frameMs);
                if (!firstLag) firstLag = lag;
                const int64_t late = lag - *firstLag;
                const int64_t expected = afterRepeats ? clip.firstFrameLate : 0;
                const bool onTime = late == expected || (afterRepeats && clip.realTime && late == expected + 1);
                if (!onTime) {
                    offAir.Add(
                        Concat(where, afterRepeats ? " after the repeats" : "", " goes on air ", late, " frames late"));
                }
            }
            // A frame that moves on by more than one follows the card's repeats, and may show a picture past its first
            // frame: its frame was among them.
            if (picture != lastPicture && moved == 1 &&
                std::abs(soundMs - picture * clip.pictureMs) > mostLeadMs + kSampleMs) {
                offSound.Add(Concat(where, " lead ", soundMs - picture * clip.pictureMs, " ms"));
            }
            if (lastFrameMs) judged.samplesLost += std::max(samples[0] - nextSample, 0);
            lastFrameMs = frameMs;
            lastPicture = picture;
            afterRepeats = false;
            nextSample =
                *std::ranges::find_if(samples | std::views::reverse, [](int number) { return number != 0; }) + 1;
        }
    }
    EXPECT_TRUE(lastFrameMs) << "no frame with sound";
    EXPECT_EQ(nextSample, clip.lastSample + 1) << "the sound goes out to its end";
    figures += Concat(judged.samplesLost, " samples never out; ");
    return judged;
}

// Holds the worker in its room check after a vertical, as WorkerHold does, and then in the transfer that follows it:
// the card can then repeat a frame once more after the worker has counted its repeats, and before the frame comes.
class HoldTwice {
public:
    enum Stage { kRoomCheck, kTransfer };

    explicit HoldTwice(sim::Board card) : board(card) {
        board.Intercept([this](sim::Request& request) {
            const int stage = next;
            if (stage <= kTransfer && request.IsMessage(stage == kRoomCheck ? "stat" : "xfer")) {
                ++next;
                held[stage].Set();
                released[stage].Wait();
            }
            return sim::Verdict::kServe;
        });
    }
    HoldTwice(const HoldTwice&) = delete;
    HoldTwice& operator=(const HoldTwice&) = delete;
    ~HoldTwice() {
        for (const Event& release : released) release.Set();
        board.Intercept(nullptr);
    }

    bool AwaitHeld(Stage stage) const { return held[stage].Wait(sim::kPatience.count()); }
    void Release(Stage stage) const { released[stage].Set(); }

private:
    sim::Board board;
    const std::array<Event, 2> held{Event(Event::Mode::ManualReset), Event(Event::Mode::ManualReset)};
    const std::array<Event, 2> released{Event(Event::Mode::ManualReset), Event(Event::Mode::ManualReset)};
    std::atomic<int> next = kRoomCheck;
};

class DryCard : public testing::TestWithParam<DryRow> {
protected:
    DryCard() {
        playout.video.pin.bufferCount = kPictureBuffers;
        board.TruncatePictures(kNumberBytes);
        EXPECT_EQ(playout.As<IQORRenderFilter>()->SetDefaultVideoFormat(row.format), S_OK);
        const auto duration = std::llround(1e7 * row.mediaPer / row.mediaRate);
        EXPECT_EQ(playout.ConnectVideo(VideoType(1920, 1080, duration)), S_OK);
        EXPECT_EQ(playout.ConnectAudio(), S_OK);
        playout.video.end = static_cast<int>(kClipSeconds * 1000 / PictureMs());
        playout.audio.end = lastSample;
    }
    ~DryCard() override { EXPECT_TRUE(playout.Events(EC_ERRORABORT).empty()); }

    int FramesIn(double seconds) const { return static_cast<int>(std::ceil(seconds * 1000 / row.frameMs)); }
    double PictureMs() const { return 1000.0 * row.mediaPer / row.mediaRate; }

    // Every vertical from now on is kept, fresh or repeated.
    void PlayOn(int verticals) {
        for (int vertical = 0; vertical < verticals; ++vertical) {
            playout.TopUp();
            ASSERT_TRUE(board.StepInLockstep());
        }
    }

    // As an application does: until EC_COMPLETE.
    void PlayToTheEnd() {
        for (int vertical = 0; playout.Events(EC_COMPLETE).empty(); ++vertical) {
            ASSERT_LT(vertical, FramesIn(kClipSeconds + 1)) << "no EC_COMPLETE";
            playout.TopUp();
            ASSERT_TRUE(board.StepInLockstep());
        }
    }

    // Keeps the worker in its next room check after a vertical, the driver request that asks for the card's level,
    // until the card has repeated a frame `repeats` times.
    void RunDry(uint32_t repeats) {
        const uint32_t dropped = board.Stream().dropped;
        WorkerHold hold(board);
        playout.TopUp();
        board.Step();
        ASSERT_TRUE(hold.AwaitHeld());
        for (int vertical = 0; vertical < kMostVerticals && board.Stream().dropped - dropped < repeats; ++vertical) {
            board.Step();
        }
        hold.Release();
        ASSERT_TRUE(board.WaitForLevel(kQueuedFrames));
        ASSERT_TRUE(board.WaitUntilBlocked());
        ASSERT_EQ(board.Stream().dropped - dropped, repeats);
    }

    // As RunDry, and then the card repeats once more while the worker, having counted the repeats, sends its frame.
    void RunDryPastTheCount(uint32_t repeats) {
        const uint32_t dropped = board.Stream().dropped;
        HoldTwice hold(board);
        playout.TopUp();
        board.Step();
        ASSERT_TRUE(hold.AwaitHeld(HoldTwice::kRoomCheck));
        for (int vertical = 0; vertical < kMostVerticals && board.Stream().dropped - dropped < repeats; ++vertical) {
            board.Step();
        }
        hold.Release(HoldTwice::kRoomCheck);
        ASSERT_TRUE(hold.AwaitHeld(HoldTwice::kTransfer));
        board.Step();
        hold.Release(HoldTwice::kTransfer);
        ASSERT_TRUE(board.WaitForLevel(kQueuedFrames));
        ASSERT_TRUE(board.WaitUntilBlocked());
        ASSERT_EQ(board.Stream().dropped - dropped, repeats + 1);
    }

    Judged JudgeOutput(uint32_t repeats, int firstFrameLate = 0) const {
        return Judge(board.Output(),
                     {row.frameMs, PictureMs(), repeats, playout.video.end - 1, lastSample, firstFrameLate});
    }

    // What the repeated verticals would have carried, a sample more for each at the 1000/1001 rates.
    int SamplesIn(uint32_t verticals) const {
        return static_cast<int>(std::ceil(verticals * row.frameMs * kSamplesPerMs));
    }

    static constexpr long kPictureBuffers = 8;
    static constexpr uint32_t kNumberBytes = 64;
    static constexpr uint32_t kQueuedFrames = 2;
    static constexpr int kMostVerticals = 100;

    const DryRow row = GetParam();
    ComApartment apartment;
    sim::Card board{sim::kDefaultModel, sim::Pace::kStepped};
    Server server;
    PlayoutGraph playout{server.CreateFilter(0), board};
    const int lastSample = static_cast<int>(kClipSeconds * 1000 * kSamplesPerMs);
};

TEST_P(DryCard, CostsOnlyTheVerticalsThatItRepeated) {
    playout.Cue();
    playout.Run();
    board.ClearOutput();
    PlayOn(FramesIn(1));
    const AudioCorrections clean = playout.Corrections();
    RunDry(row.repeats);
    PlayToTheEnd();
    const AudioCorrections after = playout.Corrections();

    const Judged judged = JudgeOutput(row.repeats);
    const int samplesLost = judged.samplesLost;
    const std::string figures =
        judged.figures + Concat("before the card ran dry: ", Told(clean), "; at the end: ", Told(after));
    RecordProperty("figures", figures);
    SCOPED_TRACE(figures);

    EXPECT_LE(samplesLost, SamplesIn(row.repeats));
    EXPECT_EQ(clean, AudioCorrections{});
    EXPECT_EQ(after.breakMs, 0) << "the input never ran dry";
    EXPECT_EQ(after.addedMs, 0);
    EXPECT_NEAR(after.removedMs, samplesLost / kSamplesPerMs, 1) << "what never went out, and no more";
}

// The worker counts the card's repeats before it gathers its frame, and the card may repeat once more before the frame
// comes: that frame then goes on air a vertical later than its picture and sound, and from the next frame on the
// transfer's answer has put the frames back where the card plays them. At the media's own rate the pictures go on one
// to a frame, as after any repeats.
TEST_P(DryCard, ARepeatAfterTheCountCostsOneFrame) {
    playout.Cue();
    playout.Run();
    board.ClearOutput();
    PlayOn(FramesIn(1));
    RunDryPastTheCount(row.repeats);
    PlayToTheEnd();
    const AudioCorrections after = playout.Corrections();

    const Judged judged = JudgeOutput(row.repeats + 1, /*firstFrameLate*/ 1);
    const std::string figures = judged.figures + Told(after);
    RecordProperty("figures", figures);
    SCOPED_TRACE(figures);
    EXPECT_LE(judged.samplesLost, SamplesIn(row.repeats + 1));
    EXPECT_EQ(after.breakMs, 0);
    EXPECT_EQ(after.addedMs, 0);
    EXPECT_NEAR(after.removedMs, judged.samplesLost / kSamplesPerMs, 1) << "what never went out, and no more";
}

// The control: played to its end without a stall, the clip needs no correction at all.
TEST_P(DryCard, ACleanPlayNeedsNoCorrection) {
    playout.Cue();
    playout.Run();
    board.ClearOutput();
    PlayToTheEnd();
    const AudioCorrections after = playout.Corrections();
    const Judged judged = JudgeOutput(0);
    const std::string figures = judged.figures + Told(after);
    RecordProperty("figures", figures);
    EXPECT_EQ(judged.samplesLost, 0);
    EXPECT_EQ(after, AudioCorrections{}) << figures;
}

INSTANTIATE_TEST_SUITE_P(, DryCard, testing::ValuesIn(kRows), testing::PrintToStringParamName());

struct FileRow {
    const char* name;
    std::optional<int> format;  // the output's video format, when not the clip's own
    double frameMs;             // of the output
    size_t pictureAt;           // where the clip's picture begins in the output's
};

void PrintTo(const FileRow& row, std::ostream* out) { *out << row.name; }

// The clip's 625 lines in the middle of 1080.
constexpr size_t kClipIn1080 = (1080 - 576) / 2 * 1920 * 2 + (1920 - 720) / 2 * 2;

constexpr FileRow kFileRows[] = {
    {"25_On625i50", std::nullopt, 40, 0},
    {"25_On1080p50", 23, 20, kClipIn1080},
};

// Through the platform's file source and AVI splitter, on a card that keeps its own time, as an application plays a
// file: the clip's 25 pictures a second at its own rate and at twice it, with the worker held until the card has
// repeated two frames. The splitter reads on threads of its own as fast as the card takes the frames.
class DryCardFromAFile : public testing::TestWithParam<FileRow> {
protected:
    DryCardFromAFile() {
        board.KeepPictures(static_cast<uint32_t>(row.pictureAt + sizeof(uint32_t)));
        board.SendOutputTo([this](const sim::OutputFrame& frame) { Record(frame); });
        if (row.format) {
            EXPECT_EQ(playout.As<IQORRenderFilter>()->SetDefaultVideoFormat(*row.format), S_OK);
        }
    }
    ~DryCardFromAFile() override { board.SendOutputTo(nullptr); }

    // Keeps each frame with only the bytes of its number.
    void Record(const sim::OutputFrame& frame) {
        sim::OutputFrame kept = frame;
        const auto at = static_cast<std::ptrdiff_t>(std::min(row.pictureAt, kept.picture.size()));
        kept.picture.erase(kept.picture.begin(), kept.picture.begin() + at);
        const std::scoped_lock lock(recordingLock);
        recording.push_back(std::move(kept));
    }
    std::vector<sim::OutputFrame> Output() {
        const std::scoped_lock lock(recordingLock);
        return recording;
    }

    const FileRow row = GetParam();
    ComApartment apartment;
    sim::Card board{sim::kDefaultModel, sim::Pace::kRealTime};
    Server server;
    PlayoutGraph playout{server.CreateFilter(0), board};
    std::mutex recordingLock;
    std::vector<sim::OutputFrame> recording;
};

TEST_P(DryCardFromAFile, CostsOnlyTheVerticalsThatItRepeated) {
    constexpr double kSeconds = 2;
    constexpr uint32_t kRepeats = 2;
    constexpr uint32_t kFramesBefore = 15;
    constexpr int kRate = 25;
    const int pictures = static_cast<int>(kSeconds * kRate);
    const int samples = static_cast<int>(kSeconds * 1000 * kSamplesPerMs);
    const TempFile clip{UyvyClip(pictures, samples)};
    ASSERT_EQ(playout.ConnectFile(clip.Path()), S_OK);

    ASSERT_EQ(playout.control->Pause(), S_OK);
    ASSERT_TRUE(board.WaitForState(sim::kPaused));
    ASSERT_TRUE(board.WaitForLevel(2));
    const uint32_t droppedAtStart = board.Stream().dropped;
    playout.Run();
    ASSERT_TRUE(board.WaitUntil([&] { return board.Stream().processed >= kFramesBefore; }));
    {
        WorkerHold hold(board);
        ASSERT_TRUE(hold.AwaitHeld());
        const uint32_t dropped = board.Stream().dropped;
        ASSERT_TRUE(board.WaitUntil([&] { return board.Stream().dropped - dropped >= kRepeats; }));
    }
    HANDLE completion = nullptr;
    ASSERT_EQ(playout.events->GetEventHandle(reinterpret_cast<OAEVENT*>(&completion)), S_OK);
    ASSERT_TRUE(board.WaitUntil([&] {
        WaitForSingleObject(completion, static_cast<DWORD>(row.frameMs));
        return !playout.Events(EC_COMPLETE).empty();
    })) << "no EC_COMPLETE";
    const AudioCorrections after = playout.Corrections();
    // The host may hold the worker up too, and the card then repeats frames of its own accord.
    const uint32_t repeats = board.Stream().dropped - droppedAtStart;
    ASSERT_EQ(playout.control->Stop(), S_OK);

    const Judged judged = Judge(Output(), {.frameMs = row.frameMs,
                                           .pictureMs = 1000.0 / kRate,
                                           .mostRepeats = repeats,
                                           .lastPicture = pictures - 1,
                                           .lastSample = samples,
                                           .realTime = true});
    const std::string figures = Concat(judged.figures, repeats, " repeats; ", Told(after));
    RecordProperty("figures", figures);
    SCOPED_TRACE(figures);
    EXPECT_LE(judged.samplesLost, static_cast<int>(repeats * row.frameMs * kSamplesPerMs));
    EXPECT_EQ(after.breakMs, 0);
    EXPECT_EQ(after.addedMs, 0);
    EXPECT_NEAR(after.removedMs, judged.samplesLost / kSamplesPerMs, 1) << "what never went out, and no more";
    EXPECT_EQ(playout.Events(EC_ERRORABORT), std::vector<LONG_PTR>{});
}

INSTANTIATE_TEST_SUITE_P(, DryCardFromAFile, testing::ValuesIn(kFileRows), testing::PrintToStringParamName());

}  // namespace
