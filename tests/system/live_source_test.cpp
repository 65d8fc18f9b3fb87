// A live source, as a capture card's driver delivers: it cannot seek or wait for a buffer; each picture is stamped at
// its capture from the graph's clock and delivered then, each packet of sound stamped at its start and delivered at its
// end. Judged from what the stepped card put out: every frame's picture and sound, and the filter's own figures.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "foundation/system/text.h"
#include "tests/system/frame_judge.h"
#include "tests/system/playout_graph.h"

namespace {

constexpr double kMostLeadMs = 1;
constexpr double kSamplesPerMs = 48;
constexpr double kTimeUnitsPerMs = 10'000;
// Within this a time is that of a frame; it only absorbs the arithmetic.
constexpr double kSameTimeMs = 0.001;
// The sound is placed once the source is known; what goes out from then on is judged.
constexpr double kSettlingSeconds = 2;
constexpr double kSecondsJudged = 13;
constexpr int kMostPpmAtVerticals = 5;

// How the play begins.
enum class Start {
    kRunning,                 // the source delivers only while the graph runs
    kFirstPacketWhilePaused,  // its first packet comes while the graph is paused, so that it is taken for a file
    kTakenForFile,            // no live source in the graph: its first picture and packet come while paused
};

struct LiveRow {
    const char* name;
    int width;
    int height;
    int mediaRate;  // pictures in `mediaPer` seconds
    int mediaPer;
    DWORD interlacing;
    int format;      // the output's video format; 0 for the one that the media choose
    double frameMs;  // of the output, as the card plays it
    int packetSamples;
    bool atVerticals;  // each packet is handed over at the first vertical after its end, as a driver's interrupt would
    double jitterMs;   // every stamp lies off its capture by up to this, either way
    Start start = Start::kRunning;
};

void PrintTo(const LiveRow& row, std::ostream* out) { *out << row.name; }

// 1080p29.97 is format 8 and 720p59.94 format 4; 25 interlaced pictures choose 1080i50.
constexpr LiveRow kLiveRows[] = {
    {"Live25_On1080i50_Packets40ms", 1920, 1080, 25, 1, kInterlacedUpperFirst, 0, 40, 1920, false, 0},
    {"Live25_On1080i50_Packets10ms", 1920, 1080, 25, 1, kInterlacedUpperFirst, 0, 40, 480, false, 0},
    {"Live5994_On1080p2997", 1920, 1080, 60000, 1001, kProgressive, 8, 1001 / 30.0, 1920, false, 0},
    {"Live2997_On720p5994_AtVerticals", 1280, 720, 30000, 1001, kProgressive, 4, 1001 / 60.0, 1920, true, 0},
    {"Live25_On1080i50_Jitter", 1920, 1080, 25, 1, kInterlacedUpperFirst, 0, 40, 1920, false, 4},
    {"Live2997_On720p5994_AtVerticalsWithJitter", 1280, 720, 30000, 1001, kProgressive, 4, 1001 / 60.0, 1920, true, 4},
    {"Live25_On1080i50_FirstPacketWhilePaused", 1920, 1080, 25, 1, kInterlacedUpperFirst, 0, 40, 1920, false, 0,
     Start::kFirstPacketWhilePaused},
    {"FileWhoseSoundComesLate_25_On1080i50", 1920, 1080, 25, 1, kInterlacedUpperFirst, 0, 40, 1920, false, 0,
     Start::kTakenForFile},
};

class LiveSource : public testing::TestWithParam<LiveRow> {
protected:
    LiveSource() {
        playout.source->live = Row().start != Start::kTakenForFile;
        // A live source cannot wait for a buffer; these hold what it sends while the pictures wait for their sound.
        playout.video.pin.bufferCount = kPictureBuffers;
        playout.audio.packetSamples = Row().packetSamples;
        board.TruncatePictures(kNumberBytes);
        if (Row().format != 0) {
            EXPECT_EQ(playout.As<IQORRenderFilter>()->SetDefaultVideoFormat(Row().format), S_OK);
        }
        const auto duration = std::llround(1e4 * PictureMs());
        EXPECT_EQ(playout.ConnectVideo(VideoType(Row().width, Row().height, duration, Row().interlacing)), S_OK);
        EXPECT_EQ(playout.ConnectAudio(), S_OK);
    }
    ~LiveSource() override { EXPECT_TRUE(playout.Events(EC_ERRORABORT).empty()); }

    static const LiveRow& Row() { return GetParam(); }
    static double PictureMs() { return 1000.0 * Row().mediaPer / Row().mediaRate; }
    static double PacketMs() { return Row().packetSamples / kSamplesPerMs; }
    static REFERENCE_TIME TimeOf(double ms) { return std::llround(ms * kTimeUnitsPerMs); }

    REFERENCE_TIME ClockTime() const {
        REFERENCE_TIME now = 0;
        EXPECT_HRESULT_SUCCEEDED(playout.As<IReferenceClock>()->GetTime(&now));
        return now;
    }
    double StreamMs() const { return (board.Now() - origin).count() / kTimeUnitsPerMs; }

    double Jitter() {
        return Row().jitterMs == 0 ? 0 : std::uniform_real_distribution(-1.0, 1.0)(random) * Row().jitterMs;
    }

    double NextPictureMs() const { return playout.video.next * PictureMs(); }
    double NextPacketMs() const { return playout.audio.samplesSent / kSamplesPerMs; }
    // When the next packet reaches the filter; the vertical's own time counts as after the frame gathered then.
    double NextPacketArrivalMs() const {
        const double endMs = NextPacketMs() + PacketMs();
        if (!Row().atVerticals) return endMs;
        const double vertical = std::ceil((endMs - kSameTimeMs) / Row().frameMs) * Row().frameMs;
        return vertical + kSameTimeMs;
    }

    void DeliverPicture() {
        playout.video.nextTime = TimeOf(NextPictureMs() + Jitter());
        ASSERT_TRUE(playout.video.DeliverNext()) << "no buffer for picture " << playout.video.next;
    }
    void DeliverPacket() {
        playout.audio.nextTime = TimeOf(NextPacketMs() + Jitter());
        ASSERT_TRUE(playout.audio.DeliverNext()) << "no buffer for sound at " << NextPacketMs() << " ms";
    }

    // Everything that the source captures before that stream time, each at its moment.
    void DeliverUntil(double streamMs) {
        for (;;) {
            const double pictureMs = NextPictureMs();
            const double packetMs = NextPacketArrivalMs();
            const double nextMs = std::min(pictureMs, packetMs);
            if (nextMs >= streamMs) return;
            board.Advance(std::max(sim::Duration(TimeOf(nextMs)) + origin - board.Now(), sim::Duration::zero()));
            if (pictureMs <= packetMs) {
                ASSERT_NO_FATAL_FAILURE(DeliverPicture());
            } else {
                ASSERT_NO_FATAL_FAILURE(DeliverPacket());
            }
        }
    }

    void Begin() {
        ASSERT_HRESULT_SUCCEEDED(playout.control->Pause());
        ClockTime();
        board.Step();
        if (Row().start == Start::kTakenForFile) {
            ASSERT_NO_FATAL_FAILURE(DeliverPicture());
            ASSERT_TRUE(board.WaitForLevel(1));
            board.Step();
            ASSERT_TRUE(board.WaitForState(sim::kPaused));
        }
        if (Row().start != Start::kRunning) {
            ASSERT_NO_FATAL_FAILURE(DeliverPacket());
        }
        // The source's stream time 0 is now.
        origin = board.Now();
        ASSERT_HRESULT_SUCCEEDED(QueryAs<IMediaFilter>(playout.graph.Get())->Run(ClockTime()));
        ASSERT_NO_FATAL_FAILURE(DeliverUntil(1.5 * Row().frameMs));
        ASSERT_TRUE(board.WaitForLevel(1));
    }

    // Each vertical with what the source captured before it, and at it what its driver hands over then.
    std::vector<sim::OutputFrame> Play(double seconds) {
        board.ClearOutput();
        const int verticals = static_cast<int>(std::ceil(seconds * 1000 / Row().frameMs));
        for (int vertical = 0; vertical < verticals && !HasFatalFailure(); ++vertical) {
            DeliverUntil(StreamMs() + Row().frameMs - kSameTimeMs);
            EXPECT_TRUE(board.StepInLockstep()) << "the worker does not come back for a frame";
        }
        return board.Played();
    }

    int Stat(QORRenStat_Audio kind, int* second = nullptr) const {
        int first = INT32_MIN;
        int other = INT32_MIN;
        EXPECT_EQ(playout.As<IQORRenderStat>()->GetAudioStat(kind, 0, &first, &other), S_OK);
        if (second) *second = other;
        return first;
    }

    static constexpr long kPictureBuffers = 12;
    static constexpr uint32_t kNumberBytes = 64;

    ComApartment apartment;
    sim::Card board;
    Server server;
    PlayoutGraph playout{server.CreateFilter(0), board};
    sim::Duration origin{};
    std::mt19937 random{50};
};

// Each frame once the source is known and its sound placed: the newest picture due at its time, with the sound of
// that time, and that sound goes on from the last frame's with none cut and none silenced. The figures agree.
TEST_P(LiveSource, PutsEachPictureOutWithItsOwnSound) {
    ASSERT_NO_FATAL_FAILURE(Begin());
    Play(kSettlingSeconds);
    const AudioCorrections settled = playout.Corrections();
    const std::vector<sim::OutputFrame> played = Play(kSecondsJudged);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(board.Stream().dropped, 0u) << "the card ran dry";

    // Jittered stamps place the sound by one of its stamps, and the pictures by one of theirs.
    const double jitterMs = 2 * Row().jitterMs;
    const double mostLeadMs = kMostLeadMs + jitterMs;
    // More than go out: each frame is judged by the pictures due at its time.
    const auto sent = static_cast<int>((kSettlingSeconds + kSecondsJudged + 1) * 1000 / PictureMs());
    const FrameJudge judge{.frameMs = Row().frameMs,
                           .mostSoundLeadMs = FrameJudge::MostSoundLeadMs(PictureMs(), Row().frameMs) + jitterMs,
                           .sent = EvenPictures(PictureMs(), sent),
                           .mostSoundOffMs = mostLeadMs,
                           .mostSilenceBeforeMs = Row().frameMs};
    const JudgedPlay judged = judge.JudgeFrames(played);

    int desynchMost = 0;
    const int desynchLast = Stat(QORRS_Aud_Out_Diff);
    const int desynchLeast = Stat(QORRS_Aud_Out_Range, &desynchMost);
    int ppmMs = 0;
    const int ppm = Stat(QORRS_Aud_Clock, &ppmMs);
    const AudioCorrections whole = playout.Corrections();
    RecordProperty("figures", Concat(judged.figures, "; Desynch ", desynchLast, ", ", desynchLeast, " -:- ",
                                     desynchMost, " ms; settling: ", Told(settled), "; whole play: ", Told(whole),
                                     "; Clock deviation ", ppm, " ppm, ", ppmMs, " ms"));

    EXPECT_EQ(whole, settled) << "sound corrected once placed: " << Told(whole) << ", before " << Told(settled);
    // A source with no drift. Its packets are timed by their arrival, which the vertical they are handed over at puts
    // off by up to a frame, in a pattern that a line through 15 s of them does not quite even out.
    EXPECT_LE(std::abs(ppm), Row().atVerticals ? kMostPpmAtVerticals : 0) << "Clock deviation for a source with none";
    // The last figure tells of a frame gathered and not yet on air, in play as steady as the last on air. The range
    // tells of the settling too, so it holds what went out since, and may hold more.
    if (judged.framesWithSound != 0) {
        EXPECT_NEAR(desynchLast, std::trunc(judged.lastBehindMs), mostLeadMs) << "last on air " << judged.lastBehindMs;
        EXPECT_LE(desynchLeast, std::trunc(judged.leastBehindMs) + mostLeadMs)
            << "least on air " << judged.leastBehindMs;
        EXPECT_GE(desynchMost, std::trunc(judged.mostBehindMs) - mostLeadMs) << "most on air " << judged.mostBehindMs;
    }
}

INSTANTIATE_TEST_SUITE_P(, LiveSource, testing::ValuesIn(kLiveRows), testing::PrintToStringParamName());

}  // namespace
