/*
 * Checks which queued picture goes out at each output frame, and when its sample goes back to the
 * allocator. The tests queue samples from a small pool, whose first byte is the picture's number,
 * and then pick frames by time. The number in the picked data tells which picture was shown, and
 * the pool's count of lent samples tells how many the queue or a picked frame still holds. The
 * queue has to be configured before it takes samples, and flushing it gives them back.
 */
#include "filter/video/video_container.h"

#include <gtest/gtest.h>

#include <array>

#include "filter/dshow/media_type.h"
#include "tests/filter/support/media_types.h"
#include "tests/filter/support/samples.h"
#include "tests/support/row_trace.h"

namespace {

using Numbers = std::vector<int>;

constexpr int32_t kSide = 16;
constexpr long kImageBytes = kSide * kSide * 2;
// In units of 100 ns: 40 ms, one frame at 25 a second.
constexpr int64_t kFrame = 400000;

QORMediaFormat Media(int64_t duration = kFrame) { return {DS_FCC_UYVY, kSide, kSide, 0, duration}; }

class VideoContainerTest : public testing::Test {
protected:
    // The queue takes five samples and the pool has eight, so the queue is full before the pool
    // runs out.
    void Configure(FrameRate in = {25, 1}, FrameRate out = {25, 1}) {
        inRate = in;
        outRate = out;
        ASSERT_EQ(queue.Configure(5, Media(in.ToTime(1)), kSide, kSide, out, false), S_OK);
    }

    // A picture's first byte is its number.
    HRESULT Queue(int number, std::optional<REFERENCE_TIME> start) {
        const std::array bytes{static_cast<uint8_t>(number)};
        // The temporary pointer is gone after this statement. From then on the sample counts as
        // lent only if the queue kept a reference.
        return queue.QueueSample(pool.Take(bytes, start).Get());
    }

    // The local frame releases its hold on return, so a pick made here keeps no sample out by
    // itself. A pick that does not return S_OK gives -1.
    int Pick(int64_t frameTime) {
        PickedFrame frame;
        return queue.PickFrame(frameTime, frame) == S_OK ? frame.data[0] : -1;
    }

    // Plays a source that keeps three samples queued, from time `start` on. It stamps its pictures exactly, or in steps
    // of `stampStep` as a source that knows only a rounded duration does.
    Numbers Play(int frames, int64_t start = 0, int64_t stampStep = 0) {
        Numbers shown;
        for (int next = 0; std::ssize(shown) < frames;) {
            // Fills up by what the pool has lent, not by what was queued. When the queue drops
            // pictures early, more are sent before the next pick, so a test that plays must hold
            // no samples of its own.
            for (; pool.Lent() < 3; ++next) {
                EXPECT_EQ(Queue(next, start + (stampStep != 0 ? next * stampStep : inRate.ToTime(next))), S_OK);
            }
            // Frame k is asked for at the exact time of the output rate, even when the pictures
            // carry rounded stamps.
            shown.push_back(Pick(start + outRate.ToTime(std::ssize(shown))));
        }
        return shown;
    }

    SamplePool pool{8, kImageBytes};
    CVideoContainer queue;
    FrameRate inRate;
    FrameRate outRate;
};

// Each picture first goes out on the frame nearest its time; a tie goes to the later frame, and at each frame the
// newest picture due goes out.
TEST_F(VideoContainerTest, ConvertsBetweenFrameRates) {
    // At 24 on 60, picture 1 is due at 416667, midway between frame 2 at 333333 and frame 3 at
    // 500000. It goes to frame 3, so picture 0 is shown three times. Picture 2, at 833333, falls
    // on frame 5.
    const struct {
        const char* name;
        FrameRate in, out;
        int64_t stampStep;
        Numbers shown;
    } cases[] = {
        {"25 on 50: a frame between two pictures keeps the earlier", {25, 1}, {50, 1}, 0, {0, 0, 1, 1, 2, 2, 3, 3}},
        {"24 on 60: every other picture a tie", {24, 1}, {60, 1}, 0, {0, 0, 0, 1, 1, 2, 2, 2, 3, 3, 4, 4}},
        {"29.97 on 59.94, stamped as sources round", {30'000, 1001}, {60'000, 1001}, 333'667, {0, 0, 1, 1, 2, 2, 3, 3}},
        {"59.94 on 29.97: every other picture a tie that the rounding of the stamps would decide",
         {60'000, 1001},
         {30'000, 1001},
         166'833,
         {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22}},
        {"29.97 on 50", {30'000, 1001}, {50, 1}, 333'667, {0, 0, 1, 2, 2, 3, 3, 4, 5, 5, 6, 6, 7}},
        {"50 on 25: from the first frame on", {50, 1}, {25, 1}, 0, {0, 2, 4, 6, 8, 10, 12}},
        {"59.94 on 50", {60'000, 1001}, {50, 1}, 166'833, {0, 1, 2, 4, 5, 6, 7, 8, 10, 11}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Configure(c.in, c.out);
        // Nothing is flushed between the cases, so Configure alone must make each start at picture
        // 0.
        EXPECT_EQ(Play(std::ssize(c.shown), 0, c.stampStep), c.shown);
    }
}

// Of the pictures that belong to one frame, those before the newest go back as soon as it comes, or at the latest at
// that frame, unshown. Pictures late for frames of their own still go out one to a frame.
TEST_F(VideoContainerTest, OnlyTheNewestPictureOfAFrameGoesOut) {
    Configure({50, 1}, {25, 1});
    Queue(0, 0);
    EXPECT_EQ(Pick(0), 0);
    // Picture n is due at n * 200000. Picture 1 lies midway between frames 0 and 1 and belongs to
    // the later, so 1 and 2 share frame 1, 3 and 4 share frame 2, and 5 and 6 share frame 3.
    for (int number = 1; number < 7; ++number) Queue(number, number * kFrame / 2);
    EXPECT_EQ(pool.Lent(), 4);  // 1, which the next frame releases unshown, 2, 4 and 6
    EXPECT_EQ(Pick(kFrame), 2);
    // Pictures 4 and 6 are left; 1 went back unshown and 2 after it was shown.
    EXPECT_EQ(pool.Lent(), 2);
    EXPECT_EQ(Pick(2 * kFrame), 4);

    // The output was held up for two frames.
    for (int number = 7; number < 13; ++number) Queue(number, number * kFrame / 2);
    EXPECT_EQ(pool.Lent(), 4);  // 6, 8, 10 and 12
    Numbers shown;
    // At frame 5, time 2000000, picture 10 is already due. Still 6 goes out first, since each of
    // these four is the newest of a frame of its own.
    for (int frame = 5; frame < 9; ++frame) shown.push_back(Pick(frame * kFrame));
    EXPECT_EQ(shown, (Numbers{6, 8, 10, 12}));
}

// The worker picks under the filter's lock, and a sample given back wakes the upstream thread that waits for it.
TEST_F(VideoContainerTest, APicturePassedOverGoesBackOnlyWhenThePickerLetsGo) {
    Configure({50, 1}, {25, 1});
    for (int number = 0; number < 3; ++number) Queue(number, number * kFrame / 2);
    EXPECT_EQ(Pick(0), 0);
    ASSERT_EQ(pool.Lent(), 2);

    SpentSamples passedOver;
    PickedFrame frame;
    // With the third argument the samples passed over are handed to the caller and not released
    // inside the call, so the caller can drop its lock first.
    ASSERT_EQ(queue.PickFrame(kFrame, frame, &passedOver), S_OK);
    EXPECT_EQ(frame.data[0], 2);
    ASSERT_EQ(passedOver.size(), 1u);
    EXPECT_EQ(pool.Lent(), 2);  // 1, passed over, and 2
    // Clearing the list is what gives picture 1 back; 2 stays out.
    passedOver.clear();
    EXPECT_EQ(pool.Lent(), 1);
}

// After the card ran dry the frames' times have moved on by its repeats. At another rate than the pictures' the next
// pick catches up with the frame's time, passing over the pictures between; at the pictures' own rate they go on one
// to a frame, each with its own sound.
TEST_F(VideoContainerTest, AfterTheCardRanDryPicturesCatchUpWithTheirFramesOnlyAtAnotherRate) {
    const struct {
        const char* name;
        FrameRate in, out;
        Numbers shown;  // at frames 0, then 3, 4 and 5, after two repeats
    } cases[] = {
        {"50 on 25: the newest there is, until the source has brought the one due", {50, 1}, {25, 1}, {0, 4, 8, 10}},
        {"25 on 50", {25, 1}, {50, 1}, {0, 1, 2, 2}},
        {"at the pictures' own rate", {25, 1}, {25, 1}, {0, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Configure(c.in, c.out);
        int next = 0;
        const auto topUp = [&] {
            // Keeps five samples out, as a source does that sends whenever a buffer comes free.
            for (; pool.Lent() < 5; ++next) EXPECT_EQ(Queue(next, c.in.ToTime(next)), S_OK);
        };
        topUp();
        Numbers shown{Pick(0)};
        // Stands for the repeats at frames 1 and 2, for which nothing is picked.
        queue.CatchUp();
        // At 50 on 25, frame 3 is at 1200000, where picture 6 is due. Only 0 to 4 have been queued
        // by then, so 4 goes out. After the next top-up frame 4 gets picture 8, which is the one
        // due.
        for (int frame = 3; frame < 6; ++frame) {
            shown.push_back(Pick(c.out.ToTime(frame)));
            topUp();
        }
        EXPECT_EQ(shown, c.shown);
        queue.Flush();
    }
}

TEST_F(VideoContainerTest, PlaysEverySampleOnceAfterASeek) {
    Configure();
    Play(20, 100'000'000);
    // Play ran from 10 s on, and the next pictures start at 0 again. The flush has to forget the
    // old times as well as the samples, or the step back would upset the choice of pictures.
    queue.Flush();
    EXPECT_EQ(pool.Lent(), 0);

    const Numbers shown = Play(40);
    for (int frame = 0; frame < 40; ++frame) EXPECT_EQ(shown[frame], frame);
}

TEST_F(VideoContainerTest, RepeatsTheHeadUntilALateSampleArrives) {
    Configure();
    EXPECT_EQ(Pick(kNoTime), -1);
    Queue(0, 0);
    EXPECT_EQ(Pick(0), 0);
    // Nothing newer has come, so the picture already shown stays at the head and goes out again.
    EXPECT_EQ(Pick(kFrame), 0);

    Queue(1, kFrame);
    // Picture 0 has been shown, so the arrival of its successor releases it without waiting for a
    // pick.
    EXPECT_EQ(pool.Lent(), 1);
    // Picture 1 was due a frame earlier; it is shown late rather than dropped.
    EXPECT_EQ(Pick(2 * kFrame), 1);
}

TEST_F(VideoContainerTest, ALookConsumesNothing) {
    Configure();
    Queue(0, 0);
    queue.SetEndOfStream();
    // Neither kNoTime nor kEndOfTime is the time of a real frame. Such a pick returns the head but
    // does not count as showing it, so the queue is not drained until the pick at time 0.
    EXPECT_EQ(Pick(kNoTime), 0);
    EXPECT_EQ(Pick(kEndOfTime), 0);
    EXPECT_FALSE(queue.IsDrained());
    EXPECT_EQ(Pick(0), 0);
    EXPECT_TRUE(queue.IsDrained());
}

TEST_F(VideoContainerTest, APickedFrameKeepsItsBufferFromTheAllocator) {
    Configure();
    Queue(0, 0);
    Queue(1, kFrame);
    PickedFrame frame;
    ASSERT_EQ(queue.PickFrame(0, frame), S_OK);
    // The flush takes both samples from the queue. The one that is still lent is held by the
    // picked frame, whose data lie in its buffer.
    queue.Flush();
    EXPECT_EQ(pool.Lent(), 1);
    // The size comes from the format and not from the sample, whose own length is a single byte.
    EXPECT_EQ(frame.data.size(), size_t{kImageBytes});
    frame = {};
    EXPECT_EQ(pool.Lent(), 0);
}

TEST_F(VideoContainerTest, UntimedSamplesFollowOneAnother) {
    Configure();
    for (int number = 0; number < 3; ++number) Queue(number, std::nullopt);
    for (int number = 0; number < 3; ++number) {
        ROW_TRACE(number);
        // A picture without a stamp gets the time of its predecessor plus the frame duration of
        // the media type, starting at 0.
        EXPECT_EQ(queue.HeadTime(), number * kFrame);
        PickedFrame frame;
        ASSERT_EQ(queue.PickFrame(number * kFrame, frame), S_OK);
        EXPECT_EQ(frame.sampleTime, number * kFrame);
    }
}

// The sound of a frame follows its picture's time on the grid, but only where each picture stands for one frame.
TEST_F(VideoContainerTest, APictureHasAGridTimeOnlyAtTheOutputsRate) {
    const struct {
        const char* name;
        FrameRate in, out;
        int64_t gridTime;
    } cases[] = {
        {"25 on 25", {25, 1}, {25, 1}, 2 * kFrame},
        {"25 on 50", {25, 1}, {50, 1}, kNoTime},
        {"29.97 on 29.97, stamped to 100 ns", {30'000, 1001}, {30'000, 1001}, 667'333},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Configure(c.in, c.out);
        // Stamped a little off the grid, as a source that rounds its times does.
        for (int number = 0; number < 3; ++number) Queue(number, number * (c.in.ToTime(1) + 1));
        PickedFrame frame;
        for (int number = 0; number < 3; ++number) ASSERT_EQ(queue.PickFrame(number * c.in.ToTime(1), frame), S_OK);
        // The sample time stays as stamped, 2 * 400001 = 800002 at 25 a second, while the grid
        // time beside it is 800000.
        EXPECT_EQ(frame.sampleTime, 2 * (c.in.ToTime(1) + 1));
        EXPECT_EQ(frame.gridTime, c.gridTime);
        frame = {};
        queue.Flush();
    }
}

TEST_F(VideoContainerTest, RefusesSamples) {
    EXPECT_EQ(Queue(0, 0), E_FAIL);
    Configure();
    EXPECT_EQ(queue.QueueSample(nullptr), E_INVALIDARG);
    // The buffer is one byte too small for an image. A short length alone is accepted, as the
    // one-byte samples of the other tests show.
    EXPECT_EQ(queue.QueueSample(SamplePool(1, kImageBytes - 1).Take({}, 7 * kFrame).Get()), VFW_E_BUFFER_OVERFLOW);

    queue.SetFlushing(true);
    queue.SetEndOfStream();
    // While flushing, the answer is S_FALSE even though the end of the stream is set too.
    EXPECT_EQ(Queue(0, 0), S_FALSE);
    queue.EndFlush();
    // EndFlush leaves the end of the stream in force, so samples are still turned away, now for
    // that reason. SetFlushing(false) below lifts it.
    EXPECT_EQ(Queue(0, 0), VFW_E_SAMPLE_REJECTED_EOS);
    EXPECT_TRUE(queue.IsEmpty());

    queue.SetFlushing(false);
    for (int number = 0; number < 5; ++number) {
        ROW_TRACE(number);
        EXPECT_EQ(Queue(number, number * kFrame), S_OK);
    }
    // The sixth sample exceeds the configured five. The head keeps its place and the refused
    // sample goes straight back to the pool.
    EXPECT_EQ(Queue(5, 5 * kFrame), E_FAIL);
    EXPECT_EQ(queue.HeadTime(), 0);
    EXPECT_EQ(pool.Lent(), 5);
}

TEST_F(VideoContainerTest, ARefusedConfigurationChangesNothing) {
    Configure();
    // Picture 7 is the witness: it has to be there still after all the refusals.
    Queue(7, 0);
    const auto configure = [this](const QORMediaFormat& in, int32_t width, int32_t height, bool bottomAlign = false) {
        return queue.Configure(5, in, width, height, {25, 1}, bottomAlign);
    };
    EXPECT_EQ(configure({0xE436EB7E, 16, 16, 0, kFrame}, 16, 16), E_INVALIDARG);
    // At two bytes a pixel this row is longer than 32 bits can count.
    EXPECT_EQ(configure({DS_FCC_UYVY, 0xFFFFFFF0, 1, 0, kFrame}, 16, 16), E_INVALIDARG);
    // Two bytes for each of 0x8000 by 0x8000 pixels make 2^31, one more than the largest signed
    // 32-bit number.
    EXPECT_EQ(configure({DS_FCC_UYVY, 0x8000, 0x8000, 0, kFrame}, 16, 16), E_INVALIDARG);
    // INT32_MIN has no positive counterpart, so it cannot be turned into a number of lines.
    EXPECT_EQ(configure({DS_FCC_UYVY, 16, INT32_MIN, 0, kFrame}, 16, 16), E_INVALIDARG);
    EXPECT_EQ(configure({DS_FCC_UYVY, 16, -16, 0, kFrame}, 16, 20, true), E_INVALIDARG);
    EXPECT_EQ(configure(Media(0), 16, 16), E_INVALIDARG);
    EXPECT_EQ(configure(Media(), -16, 16), E_INVALIDARG);
    EXPECT_EQ(configure(Media(), 0x8000, 0x8000), E_INVALIDARG);
    EXPECT_EQ(configure(Media(), 18, 20, true), E_INVALIDARG);
    EXPECT_EQ(queue.Configure(5, Media(), 16, 16, {25, 0}, false), E_INVALIDARG);
    EXPECT_EQ(Pick(0), 7);
}

TEST_F(VideoContainerTest, AnotherOutputGetsThePicturesThatAreQueued) {
    Configure();
    for (int number = 0; number < 4; ++number) Queue(number, number * kFrame);
    queue.SetEndOfStream();
    EXPECT_EQ(Pick(0), 0);
    // The refused change must not disturb the queue either: the pictures below are still all
    // there.
    EXPECT_EQ(queue.ChangeOutput(kSide + 2, kSide, {50, 1}, true), E_INVALIDARG);

    ASSERT_EQ(queue.ChangeOutput(kSide, kSide + 2, {50, 1}, false), S_OK);
    PickedFrame frame;
    // Only a look, so picture 1 is still to be shown at the first real frame below.
    queue.PickFrame(kNoTime, frame);
    // The new height is 18 rows, and the queued pictures of 16 rows are fitted to it: 16 * 18 * 2
    // = 576 bytes.
    EXPECT_EQ(frame.data.size(), size_t{kSide * (kSide + 2) * 2});
    // The limit of nine ends the loop should the queue never drain. At 50 a second each picture
    // fills two frames, except the last: the queue is drained as soon as 3 has been shown.
    Numbers shown;
    while (!queue.IsDrained() && shown.size() < 9) shown.push_back(Pick(kFrame + std::ssize(shown) * kFrame / 2));
    EXPECT_EQ(shown, (Numbers{1, 1, 2, 2, 3}));
}

TEST_F(VideoContainerTest, WithoutAVideoPinEveryFrameIsBlack) {
    // A queue of 0 samples stands for no video input. Picks then succeed without a picture, and
    // the queue counts as drained though no end of stream was set.
    ASSERT_EQ(queue.Configure(0, Media(), kSide, kSide, {25, 1}, false), S_OK);
    PickedFrame frame;
    ASSERT_EQ(queue.PickFrame(kFrame, frame), S_OK);
    ASSERT_EQ(frame.data.size(), size_t{kImageBytes});
    // Black UYVY starts with a chroma byte, 0x80, and ends with a luma byte, 0x10.
    EXPECT_EQ(frame.data.front(), 0x80);
    EXPECT_EQ(frame.data.back(), 0x10);
    EXPECT_EQ(frame.sampleTime, 0);
    EXPECT_TRUE(queue.IsDrained());
}

TEST_F(VideoContainerTest, TheLineShiftNeedsAQueueAndOutlivesIt) {
    // Only the first byte of the picture is written as 9, so the output row that begins with 9
    // shows where the first source row went.
    const auto firstByteOfRow = [this](int row) {
        Queue(9, 0);
        PickedFrame frame;
        queue.PickFrame(kNoTime, frame);
        return frame.data[row * kSide * 2];
    };
    queue.SetLineShift(true);
    Configure();
    // Set before there was a queue, the shift had no effect.
    EXPECT_EQ(firstByteOfRow(0), 9);
    queue.SetLineShift(true);
    EXPECT_EQ(firstByteOfRow(1), 9);
    Configure();
    // Once it is set on a configured queue, a new Configure keeps it.
    EXPECT_EQ(firstByteOfRow(1), 9);
}

TEST_F(VideoContainerTest, SteppingLetsGoOfTheHead) {
    Configure();
    EXPECT_EQ(queue.HeadStartTime(), kNoTime);
    // Dropping the head of an empty queue does nothing; the samples queued next are unharmed.
    queue.DropHead();
    Queue(0, 1000);
    Queue(1, 1000 + kFrame);
    EXPECT_EQ(queue.HeadStartTime(), 1000);
    queue.DropHead();
    EXPECT_EQ(queue.HeadStartTime(), 1000 + kFrame);
    // A look finds picture 1 at the head, as 0 was dropped without being shown.
    EXPECT_EQ(Pick(kNoTime), 1);
    queue.DropHead();
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(pool.Lent(), 0);
}

TEST_F(VideoContainerTest, ReportsAFormatChangeOnTheHead) {
    Configure();
    // The test keeps its own reference, so that it can set a media type on the sample while it is
    // queued.
    const ComPtr<IMediaSample> sample = pool.Take();
    queue.QueueSample(sample.Get());
    AM_MEDIA_TYPE* type = nullptr;
    EXPECT_FALSE(queue.HeadMediaType(&type));

    sample->SetMediaType(Video720p50());
    ASSERT_TRUE(queue.HeadMediaType(&type));
    // The caller owns the type it was given, so MediaTypePtr takes it over.
    EXPECT_TRUE(SameMediaType(MediaTypePtr(type).get(), Video720p50()));
}

// From the picture that brings it on, as for a stream of that rate from its start: here each picture then stands for
// a frame of its own.
TEST_F(VideoContainerTest, TakesTheFrameDurationOfANewMediaType) {
    Configure({25, 1}, {50, 1});
    const TestMediaType faster = VideoType(kSide, kSide, kFrame / 2);
    Numbers shown;
    for (int number = 0, frame = 0; frame < 14; ++frame) {
        for (; pool.Lent() < 3; ++number) {
            // Pictures up to 4 are 400000 apart, and the later ones 200000: picture 6 starts at
            // 1600000 + 2 * 200000 = 2000000.
            const int64_t start = number <= 4 ? number * kFrame : 4 * kFrame + (number - 4) * kFrame / 2;
            const std::array bytes{static_cast<uint8_t>(number)};
            const ComPtr<IMediaSample> sample = pool.Take(bytes, start);
            // Only picture 4 carries the new type. The pictures after it must keep to the new
            // duration without one.
            if (number == 4) sample->SetMediaType(faster);
            ASSERT_EQ(queue.QueueSample(sample.Get()), S_OK);
        }
        PickedFrame picked;
        ASSERT_EQ(queue.PickFrame(frame * kFrame / 2, picked), S_OK);
        shown.push_back(picked.data[0]);
        // Frame 8 is at 1600000, the time of picture 4. From there on the pictures come at the
        // output's rate, so each has a grid time.
        if (frame >= 8) {
            EXPECT_EQ(picked.gridTime, frame * kFrame / 2) << frame;
        }
    }
    EXPECT_EQ(shown, (Numbers{0, 0, 1, 1, 2, 2, 3, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(VideoContainerTest, MarksRepeatedPicturesWhenTheUserAsks) {
    const wchar_t* path = L"Software\\QOR\\CheckFilters";
    const DWORD on = 1;
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, path, L"CheckDuplicates", REG_DWORD, &on, sizeof on), ERROR_SUCCESS);
    CVideoContainer marking;
    // The key is deleted before the queue is used, so the setting has to be read when the object
    // is made. The fixture's own queue was made earlier and does not see it.
    RegDeleteKeyW(HKEY_CURRENT_USER, path);

    ASSERT_EQ(marking.Configure(2, Media(), kSide, kSide, {25, 1}, false), S_OK);
    marking.QueueSample(pool.Take({}, 0).Get());
    const auto markedWords = [&](int64_t frameTime) {
        PickedFrame frame;
        marking.PickFrame(frameTime, frame);
        Numbers marked;
        for (int word = 0; word < kImageBytes / 4; ++word) {
            if (reinterpret_cast<uint32_t*>(frame.data.data())[word] == 0x2A5F2AE1) marked.push_back(word);
        }
        return marked;
    };
    EXPECT_EQ(markedWords(0), Numbers{});
    // A look is not a frame that repeats the picture, so it brings no mark.
    EXPECT_EQ(markedWords(kNoTime), Numbers{});
    // A row has eight words, so these are words 1 and 2 of rows 2 to 5, a square of four by four
    // pixels. Word 17, for instance, is 2 * 8 + 1.
    EXPECT_EQ(markedWords(kFrame), (Numbers{17, 18, 25, 26, 33, 34, 41, 42}));
}

}  // namespace
