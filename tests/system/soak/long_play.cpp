// An hour of 1080i59.94 with sound on stepped time: from a file, and from a live source whose crystal is off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "tests/system/playout_graph.h"
#include "tests/system/process_usage.h"
#include "tests/system/soak/soak.h"

namespace {

// One frame lasts about 33.3667 ms, or 1601.6 samples at 48 per ms. Since no frame boundary needs
// to fall on a whole sample, picture and sound positions are compared in milliseconds.
constexpr double kFrameMs = 1001.0 / 30;
constexpr double kSamplesPerMs = 48;
constexpr double kTimeUnitsPerMs = 10'000;
// Binds in both directions: the larger of the sound's greatest lead and greatest lag is held to
// it, so a range of -0.4 to 0.7 counts as 0.7.
constexpr double kMostLeadMs = 1;
// Serves twice: as the bound on steps that show no counted picture, and as the step at which
// memory and handles are first read. A run must therefore be longer than this; the brief one has
// 3597 frames.
constexpr int kWarmUpFrames = 300;
constexpr int64_t kMostGrowthBytes = 1 << 20;

// Rounded up so that the run covers the full time: an hour is 107892.1 frames, which gives 107893.
int FramesToPlay() { return static_cast<int>(std::ceil((Options().brief ? 2 : 60) * 60'000 / kFrameMs)); }

struct Range {
    void Add(double value) {
        least = std::min(least, value);
        greatest = std::max(greatest, value);
        last = value;
    }
    std::string Text() const {
        return Concat(std::lround(least), " to ", std::lround(greatest), ", ", std::lround(last), " at the end");
    }

    // The infinities make the first value added both least and greatest. Text needs at least one
    // value, as an infinity cannot be rounded to an integer.
    double least = std::numeric_limits<double>::infinity();
    double greatest = -std::numeric_limits<double>::infinity();
    double last = 0;
};

// Tallies how a stream of numbers departs from counting up by one.
struct Sequence {
    // The first number only sets the reference. After that 5, 5, 8, 7 gives one repeat, two
    // skipped (6 and 7) and one reversal. The reference follows a reversal down, so counting
    // resumes from the lower number.
    void Add(int number) {
        if (previous && number == *previous) ++repeated;
        if (previous && number > *previous) skipped += number - *previous - 1;
        if (previous && number < *previous) ++reversals;
        previous = number;
    }
    std::string Text() const { return Concat(repeated, ", ", skipped, ", ", reversals); }

    std::optional<int> previous;
    int repeated = 0;
    int skipped = 0;
    int reversals = 0;
};

// Looks at every frame that leaves the card, from the second picture on: the first may stand until the start time.
struct Monitor {
    void Add(const sim::OutputFrame& frame) {
        const int picture = PictureNumber(frame);
        if (picture < 1) return;
        ++frames;
        pictures.Add(picture);
        // A frame without any caption counts as wrong too, because an empty optional never equals
        // a value.
        if (CaptionOf(frame) != CaptionPair(picture)) ++wrongCaptions;

        const std::vector<int> numbers = SampleNumbers(frame);
        for (const int number : numbers) {
            // Number 0 is silence. It is kept out of the sequence, where it would look like a
            // reversal, and is counted only once a real sample has been heard. So 0, 0, 1, 2, 0,
            // 0, 3 gives two silent samples in one gap and nothing skipped. The flag outlives the
            // call, so a gap that spans frames is still one gap.
            const bool wasSilent = std::exchange(silent, number == 0);
            if (!silent) samples.Add(number);
            if (!silent || !samples.previous) continue;
            ++silentSamples;
            if (!wasSilent) ++silences;
        }
        if (numbers.empty() || numbers[0] == 0) return;
        // Samples count from 1, pictures from 0. Sample 48049 lies at 1001 ms, as does picture 30,
        // so the two together give 0; a positive result means that the sound is ahead.
        soundTimeMs = (numbers[0] - 1) / kSamplesPerMs;
        soundAheadMs.Add(*soundTimeMs - picture * kFrameMs);
    }

    int frames = 0;
    Sequence pictures;
    Sequence samples;
    bool silent = false;
    int silentSamples = 0;
    int silences = 0;
    int wrongCaptions = 0;
    std::optional<double> soundTimeMs;  // where in the source's sound a frame began, until it is taken
    Range soundAheadMs;
};

// The order of the members matters, as they are destroyed in reverse: the clock and the graph go
// before the server and the card, the monitor outlives the card that calls it, and the COM
// apartment goes last.
class LongPlay : public testing::Test {
protected:
    LongPlay() {
        board.SetLogging(false);
        board.TruncatePictures(64);
        board.SendOutputTo([this](const sim::OutputFrame& frame) { monitor.Add(frame); });
        const auto halfTheSamples = static_cast<uint32_t>(FramesToPlay() / 2 * kFrameMs * kSamplesPerMs);
        // Starts the 32-bit counter half a run below zero, so that it wraps midway. For the hour
        // that is 86,399,913 samples before the wrap. It is set before the filter is created.
        board.Poke(kSampleCounterRegister, firstCounter = -halfTheSamples);
        playout.emplace(server.CreateFilter(0), board);
        clock = playout->As<IReferenceClock>();
    }

    REFERENCE_TIME ClockTime() const {
        REFERENCE_TIME time = 0;
        clock->GetTime(&time);
        return time;
    }

    // `playFrame` feeds the pins and moves the card on by one vertical.
    void PlayAndMeasure(const std::function<void()>& playFrame) {
        // The fixed distance between the card's time and the filter's clock. Each step is checked
        // against this one value, so a slow drift adds up and shows, where a comparison of
        // neighbouring steps would miss it.
        const REFERENCE_TIME clockOrigin = board.Now().count() - ClockTime();
        ProcessUsage warm;
        REFERENCE_TIME previousTime = 0;
        for (int frame = 0; monitor.frames < FramesToPlay(); ++frame) {
            // Also keeps the loop finite: if no counted picture ever comes out, it stops after 300
            // steps.
            ASSERT_LT(frame - monitor.frames, kWarmUpFrames) << "the programme does not start";
            // An ASSERT inside the callback returns only from the callback; this wrapper is what
            // ends the loop.
            ASSERT_NO_FATAL_FAILURE(playFrame());
            const REFERENCE_TIME time = ClockTime();
            ASSERT_GT(time, std::exchange(previousTime, time));
            // Allows one sample period, about 208 units of 100 ns, plus 2 units for rounding.
            ASSERT_NEAR(clockOrigin + time, board.Now().count(), kTimeUnitsPerMs / kSamplesPerMs + 2);
            if (frame == kWarmUpFrames) warm = ProcessUsage::Now();
            ReportProgress("playing a frame");
        }
        const ProcessUsage end = ProcessUsage::Now();

        PrintFigure("frames played; dropped by the card", monitor.frames, "; ", board.Stream().dropped);
        PrintFigure("pictures repeated, skipped, out of order", monitor.pictures.Text());
        PrintFigure("samples repeated, skipped, out of order", monitor.samples.Text());
        PrintFigure("samples of silence; in how many gaps", monitor.silentSamples, "; ", monitor.silences);
        PrintFigure("sound ahead of picture, ms", monitor.soundAheadMs.Text());
        PrintFigure("private memory after warm-up, bytes more", end.privateBytes - warm.privateBytes);
        PrintFigure("handles after warm-up; at the end", warm.handles, "; ", end.handles);

        // Having started just below the wrap, the counter can only read lower than its start if it
        // has passed zero.
        EXPECT_LT(board.Peek(kSampleCounterRegister), firstCounter) << "the counter has wrapped";
        EXPECT_EQ(board.Stream().dropped, 0u);
        // Skipped samples, silence, and repeated or skipped pictures are left to the individual
        // tests, since a live source at another rate must cause some of them.
        EXPECT_EQ(monitor.pictures.reversals + monitor.samples.reversals + monitor.samples.repeated, 0);
        EXPECT_LT(end.privateBytes - warm.privateBytes, kMostGrowthBytes);
        EXPECT_EQ(end.handles, warm.handles);
        EXPECT_TRUE(playout->Events(EC_ERRORABORT).empty());
    }

    ComApartment apartment;
    Monitor monitor;
    sim::Card board;
    Server server;
    uint32_t firstCounter = 0;
    std::optional<PlayoutGraph> playout;
    ComPtr<IReferenceClock> clock;
};

TEST_F(LongPlay, FromAFile) {
    playout->Connect(Video1080i5994());
    playout->Cue();
    playout->Run();
    PlayAndMeasure([&] {
        playout->TopUp();
        ASSERT_TRUE(board.StepInLockstep());
    });
    PrintFigure("frames without their caption", monitor.wrongCaptions);

    EXPECT_EQ(monitor.pictures.repeated + monitor.pictures.skipped, 0);
    EXPECT_EQ(monitor.samples.skipped + monitor.silentSamples, 0);
    EXPECT_EQ(monitor.wrongCaptions, 0);
    // What a broadcaster would measure at the output, on every frame of the hour.
    EXPECT_LE(std::max(-monitor.soundAheadMs.least, monitor.soundAheadMs.greatest), kMostLeadMs);
}

// Delivers each picture and packet when its capture ends, stamped with the stream time at which that began.
class LiveSource {
public:
    // `speed` is that of its crystal against the card's.
    LiveSource(PlayoutGraph& graph, double speed) : playout(graph), origin(graph.board.Now()), rate(speed) {}

    double StreamTimeMs() const { return (playout.board.Now() - origin).count() / kTimeUnitsPerMs; }
    // Converts the source's own time to stream time: at a rate of 1.0001, what the source calls
    // 10,000 ms is reached after about 9,999 ms.
    double CaptureTimeMs(double sourceTimeMs) const { return sourceTimeMs / rate; }

    void RunUntil(double streamTimeMs) {
        // Delivers in order of arrival whatever finishes its capture before the given time;
        // something that ends exactly then waits for the next call. The card is moved only as far
        // as the last arrival, not to the given time.
        while (std::min(PictureTimeMs(1), PacketTimeMs(1)) < streamTimeMs) {
            const bool picture = PictureTimeMs(1) < PacketTimeMs(1);
            const sim::Duration arrival(TimeOf(picture ? PictureTimeMs(1) : PacketTimeMs(1)));
            // The card may already have been stepped past this arrival, so the wait is never
            // negative.
            playout.board.Advance(std::max(origin + arrival - playout.board.Now(), sim::Duration::zero()));
            playout.video.nextTime = TimeOf(PictureTimeMs(0));
            playout.audio.nextTime = TimeOf(PacketTimeMs(0));
            ASSERT_TRUE(picture ? playout.video.DeliverNext() : playout.audio.DeliverNext())
                << "a live source cannot wait for a buffer";
        }
    }

private:
    static REFERENCE_TIME TimeOf(double ms) { return std::llround(ms * kTimeUnitsPerMs); }
    // Worked out from the count of pictures sent rather than by adding up durations, so that
    // rounding does not accumulate over the hour.
    double PictureTimeMs(int ahead) const { return CaptureTimeMs((playout.video.next + ahead) * kFrameMs); }
    double PacketTimeMs(int ahead) const {
        return CaptureTimeMs((playout.audio.samplesSent + ahead * AudioFeed::kPacketSamples) / kSamplesPerMs);
    }

    PlayoutGraph& playout;
    sim::Duration origin;
    double rate;
};

class LivePlay : public LongPlay, public testing::WithParamInterface<int> {
protected:
    // The short run gathers as much error in its two minutes.
    static double Error() { return GetParam() * (Options().brief ? 3000e-6 : 100e-6); }
};

TEST_P(LivePlay, FromASourceThatIs) {
    constexpr double kPacketMs = AudioFeed::kPacketSamples / kSamplesPerMs;
    constexpr double kQueuedMs = 2 * kFrameMs;
    constexpr double kJustBeforeVerticalMs = kFrameMs - 0.001;
    constexpr long kLivePictureBuffers = 12;

    playout->source->live = true;
    // Its pictures wait for its sound, in buffers of its own (the latency that a live source costs).
    playout->video.pin.bufferCount = kLivePictureBuffers;
    ASSERT_EQ(playout->ConnectVideo(Video1080i5994()), S_OK);
    ASSERT_EQ(playout->ConnectAudio(), S_OK);
    // Pause may answer S_FALSE here, as nothing is delivered until the graph runs, so any success
    // code is accepted.
    ASSERT_HRESULT_SUCCEEDED(playout->control->Pause());
    ClockTime();
    board.Step();
    ASSERT_HRESULT_SUCCEEDED(QueryAs<IMediaFilter>(playout->graph.Get())->Run(ClockTime()));

    // Created right after Run with no step between, so that its time zero is the start time given
    // to the graph.
    LiveSource source(*playout, 1 + Error());
    // Enough for the picture whose capture ends at about 33 ms, but not for the next, at about 67
    // ms.
    source.RunUntil(1.5 * kFrameMs);
    ASSERT_TRUE(board.WaitForLevel(2));
    ASSERT_TRUE(board.StepInLockstep());
    Range soundLateMs;
    PlayAndMeasure([&] {
        // Stops 1 µs short of a frame period, so that all that arrives during the vertical is
        // delivered before the card steps.
        source.RunUntil(source.StreamTimeMs() + kJustBeforeVerticalMs);
        ASSERT_TRUE(board.StepInLockstep());
        // Taking the value empties it, so a frame that begins in silence is not measured with the
        // position of an earlier one.
        if (const auto sound = std::exchange(monitor.soundTimeMs, std::nullopt)) {
            soundLateMs.Add(source.StreamTimeMs() - source.CaptureTimeMs(*sound) - kPacketMs - kQueuedMs);
        }
    });
    PrintFigure("the source's error, ppm", std::lround(Error() * 1e6));
    PrintFigure("sound later than its arrival allows, ms", soundLateMs.Text());

    // Only the pictures that the two rates differ by are lost or repeated.
    const Sequence& pictures = monitor.pictures;
    // Both lengths of run come to about 10.8 pictures: 107893 at 100 ppm or 3597 at 3000 ppm. A
    // fast source has that many skipped, a slow one that many repeated.
    EXPECT_NEAR(pictures.skipped - pictures.repeated, monitor.frames * Error(), 2);
    // Only one kind of correction should occur in a run; many of both would mean that pictures are
    // dropped and repeated in turn.
    EXPECT_LE(std::min(pictures.skipped, pictures.repeated), 2);
    // The audio store lets sound be one frame early or two late, both on reception and on output.
    EXPECT_GE(soundLateMs.least, -2 * kFrameMs);
    // In numbers, from 66.7 ms early to 133.5 ms late.
    EXPECT_LE(soundLateMs.greatest, 4 * kFrameMs);
}

INSTANTIATE_TEST_SUITE_P(, LivePlay, testing::Values(1, -1),
                         [](const auto& test) { return test.param > 0 ? "Fast" : "Slow"; });

}  // namespace
