// Frame steps as an application makes them under this platform's graph, whose IVideoFrameStep answers E_NOTIMPL: it
// sets the step on the renderer, runs the graph, waits for EC_STEP_COMPLETE and pauses. Each step is judged by the
// picture on air when the event comes, and the Run after the steps by the frames that the card puts out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/system/text.h"
#include "tests/support/temp_file.h"
#include "tests/system/avi_clip.h"
#include "tests/system/playout_graph.h"
#include "tests/system/tally.h"

namespace {

constexpr double kPictureMs = 40;  // the media's, 25 a second
constexpr double kMostLeadMs = 1;
constexpr double kSecondsPlayed = 2;

enum class Source { kFeeds, kFile };

struct StepRow {
    const char* name;
    sim::Pace pace;
    Source source;
    int format;      // the output's: 1080i50 (1) or 1080p50 (23)
    double frameMs;  // of the output
    std::vector<int> steps;
    int rounds;  // of the steps, one after the other
};

void PrintTo(const StepRow& row, std::ostream* out) { *out << row.name; }

const StepRow kStepRows[] = {
    {"1080i50_StepsOf1And3", sim::Pace::kStepped, Source::kFeeds, 1, 40, {1, 1, 1, 1, 3}, 4},
    {"1080p50_StepsOf1And3", sim::Pace::kStepped, Source::kFeeds, 23, 20, {1, 1, 1, 1, 3}, 4},
    {"1080i50_AStepOf1", sim::Pace::kStepped, Source::kFeeds, 1, 40, {1}, 1},
    {"1080p50_AStepOf1", sim::Pace::kStepped, Source::kFeeds, 23, 20, {1}, 1},
    {"1080p50_AStepOf3", sim::Pace::kStepped, Source::kFeeds, 23, 20, {3}, 1},
    {"FromAFile_1080i50_StepsOf1And3", sim::Pace::kRealTime, Source::kFile, 1, 40, {1, 1, 1, 1, 3}, 2},
};

class FrameSteps : public testing::TestWithParam<StepRow> {
protected:
    static constexpr int kPausedAfter = 10;  // pictures played before the steps

    FrameSteps() {
        if (row.source == Source::kFile) {
            board.KeepPictures(kClipCorner + sizeof(uint32_t));
        } else {
            board.TruncatePictures(kNumberBytes);
        }
        board.SendOutputTo([this](const sim::OutputFrame& frame) { Record(frame); });
        EXPECT_EQ(playout.As<IQORRenderFilter>()->SetDefaultVideoFormat(row.format), S_OK);
        row.source == Source::kFile ? ConnectFile() : ConnectFeeds();
    }

    void ConnectFeeds() {
        playout.video.pin.bufferCount = 8;
        ASSERT_EQ(playout.ConnectVideo(VideoType(1920, 1080, 400000, kInterlacedUpperFirst)), S_OK);
        ASSERT_EQ(playout.ConnectAudio(), S_OK);
    }

    // The platform's file source and AVI splitter, on their own threads: the card plays in real time.
    void ConnectFile() {
        int pictures = kPausedAfter + static_cast<int>(std::ceil(kSecondsPlayed * 1000 / kPictureMs)) + 10;
        for (int steps : row.steps) pictures += steps * row.rounds;
        clip.emplace(UyvyClip(pictures, pictures * AudioFeed::kPacketSamples));
        ASSERT_EQ(playout.ConnectFile(clip->Path()), S_OK);
    }

    bool RealTime() const { return row.pace == sim::Pace::kRealTime; }
    size_t PictureAt() const { return row.source == Source::kFile ? kClipCorner : 0; }

    // Keeps each frame with only the bytes of its number.
    void Record(const sim::OutputFrame& frame) {
        sim::OutputFrame kept = frame;
        const auto at = static_cast<std::ptrdiff_t>(std::min(PictureAt(), kept.picture.size()));
        kept.picture.erase(kept.picture.begin(), kept.picture.begin() + at);
        const std::scoped_lock lock(recordingLock);
        recording.push_back(std::move(kept));
    }
    std::vector<sim::OutputFrame> Output(bool freshOnly) {
        const std::scoped_lock lock(recordingLock);
        std::vector<sim::OutputFrame> frames;
        std::ranges::copy_if(recording, std::back_inserter(frames), [&](const sim::OutputFrame& frame) {
            return !freshOnly || frame.kind == sim::OutputFrame::Kind::kFresh;
        });
        return frames;
    }
    std::vector<sim::OutputFrame> Played() { return Output(true); }
    void TopUp() {
        if (row.source == Source::kFeeds) playout.TopUp();
    }

    // The number that the frame buffer on air starts with.
    int PictureOnAir() {
        const std::vector<uint8_t> bytes =
            board.ReadMemory(board.FrameAddress(board.Peek(3)) + PictureAt(), sizeof(uint32_t));
        return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24;
    }

    // Plays from a cue until picture kPausedAfter is on air, and pauses.
    void PlayAndPause() {
        if (RealTime()) {
            ASSERT_EQ(playout.control->Pause(), S_OK);
            ASSERT_TRUE(board.WaitForState(sim::kPaused));
            ASSERT_TRUE(board.WaitForLevel(2));
            ASSERT_HRESULT_SUCCEEDED(playout.control->Run());
            ASSERT_TRUE(board.WaitUntil([&] {
                const std::vector<sim::OutputFrame> played = Played();
                return !played.empty() && PictureNumber(played.back()) >= kPausedAfter;
            }));
        } else {
            playout.Cue();
            playout.Run();
            for (int vertical = 0; vertical < 100 && PictureNumber(Output(false).back()) < kPausedAfter; ++vertical) {
                TopUp();
                ASSERT_TRUE(board.StepInLockstep());
            }
        }
        ASSERT_EQ(playout.control->Pause(), S_OK);
        ASSERT_TRUE(board.WaitForState(sim::kPaused));
        TopUp();
    }

    // Steps as the application does. In stepped time the card moves on a vertical whenever the worker waits for one,
    // as a running graph's would, until the step is complete.
    void Step(int pictures) {
        const size_t before = playout.Events(EC_STEP_COMPLETE).size();
        const auto done = [&] { return playout.Events(EC_STEP_COMPLETE).size() > before; };
        DWORD frames = pictures;
        ASSERT_EQ(playout.As<IKsPropertySet>()->Set(AM_KSPROPSETID_FrameStep, AM_PROPERTY_FRAMESTEP_STEP, nullptr, 0,
                                                    &frames, sizeof frames),
                  S_OK);
        ASSERT_HRESULT_SUCCEEDED(playout.control->Run());
        if (RealTime()) {
            ASSERT_TRUE(board.WaitUntil(done));
        } else {
            for (int vertical = 0; vertical < kMostVerticals && !done(); ++vertical) {
                ASSERT_TRUE(board.WaitUntil([&] { return done() || board.IsBlocked(); }));
                if (!done()) board.Step();
            }
            ASSERT_TRUE(done());
        }
    }

    // Plays on, and returns the fresh frames from the Run on.
    std::vector<sim::OutputFrame> RunOn() {
        const size_t before = Played().size();
        const auto frames = static_cast<size_t>(kSecondsPlayed * 1000 / row.frameMs);
        EXPECT_HRESULT_SUCCEEDED(playout.control->Run());
        if (RealTime()) {
            EXPECT_TRUE(board.WaitUntil([&] { return Played().size() >= before + frames; }));
        } else {
            EXPECT_TRUE(board.WaitForState(sim::kRunning));
            for (size_t vertical = 0; vertical < frames + kMostVerticals && Played().size() < before + frames;
                 ++vertical) {
                TopUp();
                EXPECT_TRUE(board.StepInLockstep());
            }
        }
        std::vector<sim::OutputFrame> played = Played();
        played.erase(played.begin(), played.begin() + static_cast<std::ptrdiff_t>(std::min(before, played.size())));
        return played;
    }

    static constexpr uint32_t kNumberBytes = 64;
    // The renderer puts the clip's 720 x 576 in the middle of the 1920 x 1080, and its lines start with the number.
    static constexpr size_t kClipCorner = (1080 - 576) / 2 * 1920 * 2 + (1920 - 720) / 2 * 2;
    static constexpr int kMostVerticals = 200;

    const StepRow row = GetParam();
    ComApartment apartment;
    sim::Card board{sim::kDefaultModel, row.pace};
    Server server;
    PlayoutGraph playout{server.CreateFilter(0), board};
    std::optional<TempFile> clip;
    std::mutex recordingLock;
    std::vector<sim::OutputFrame> recording;
};

TEST_P(FrameSteps, EachStepPutsTheNthNextPictureOnAirAndRunPlaysOnWithItsSound) {
    PlayAndPause();
    const size_t freshBefore = Played().size();
    int onAir = PictureOnAir();
    {
        Tally offPicture("a step that put another picture on air than the one due");
        for (int round = 0; round < row.rounds; ++round) {
            for (int pictures : row.steps) {
                Step(pictures);
                const int due = onAir + pictures;
                onAir = PictureOnAir();
                if (onAir != due) offPicture.Add(Concat("step of ", pictures, " to ", onAir, " instead of ", due));
                ASSERT_EQ(playout.control->Pause(), S_OK);
                TopUp();
            }
        }
    }
    EXPECT_EQ(Played().size(), freshBefore) << "frames played while stepping";
    EXPECT_EQ(playout.Events(EC_STEP_COMPLETE), std::vector<LONG_PTR>(row.steps.size() * row.rounds, FALSE));

    // Play goes on from there: the picture stepped to goes out again with its sound if the card still holds it for
    // the Run, and the pictures after it with theirs.
    const std::vector<sim::OutputFrame> played = RunOn();
    ASSERT_FALSE(played.empty());
    const int first = PictureNumber(played.front());
    EXPECT_TRUE(first == onAir || first == onAir + 1) << "the first picture after the Run is " << first;
    const int framesPerPicture = static_cast<int>(std::lround(kPictureMs / row.frameMs));
    Tally offPictures("a frame with another picture than the one after the last");
    Tally offSound("a frame whose sound is not its own");
    int picture = PictureNumber(played.front());
    int held = 0;
    for (const sim::OutputFrame& frame : played) {
        if (PictureNumber(frame) != picture) {
            if (held < framesPerPicture) offPictures.Add(Concat("picture ", picture, " held ", held, " frames"));
            picture = PictureNumber(frame);
            held = 0;
        }
        const std::optional<double> lead = SoundLeadMs(frame, kPictureMs);
        if (!lead || std::abs(*lead - held * row.frameMs) > kMostLeadMs) {
            offSound.Add(Concat("picture ", picture, " frame ", held, lead ? Concat(" lead ", *lead) : " silent"));
        }
        if (++held > framesPerPicture) offPictures.Add(Concat("picture ", picture, " held ", held, " frames"));
    }
    EXPECT_EQ(playout.Events(EC_ERRORABORT), std::vector<LONG_PTR>{});
}

INSTANTIATE_TEST_SUITE_P(, FrameSteps, testing::ValuesIn(kStepRows),
                         [](const testing::TestParamInfo<StepRow>& info) { return std::string(info.param.name); });

}  // namespace
