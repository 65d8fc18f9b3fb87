#include "filter/audio/audio_store.h"

#include <gtest/gtest.h>
#include <mmreg.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <numeric>

#include "tests/filter/support/media_types.h"
#include "tests/filter/support/samples.h"
#include "tests/support/mutator.h"
#include "tests/support/row_trace.h"

namespace {

// At 25 frames a second.
constexpr int64_t kFrame = 400'000;
constexpr uint32_t kFrameSamples = 1920;

using Words = std::vector<uint32_t>;
using Stat = std::pair<int, int>;

constexpr size_t kSubFormatAt = offsetof(WAVEFORMATEXTENSIBLE, SubFormat);

TestMediaType PcmType(WORD channels, WORD bits, WORD validBits = 0) {
    WAVEFORMATEXTENSIBLE wave{};
    wave.Format = {WORD(validBits ? 0xFFFE : 1), channels, 48000, 0, WORD(channels * ((bits + 7) / 8)), bits, 0};
    wave.Samples.wValidBitsPerSample = validBits;
    wave.SubFormat = MEDIASUBTYPE_PCM;
    TestMediaType type = AudioType();
    type.format.resize(validBits ? 40 : 18);
    std::memcpy(type.format.data(), &wave, type.format.size());
    return type;
}

class AudioStore : public testing::Test {
protected:
    void Connect(const std::vector<TestMediaType>& types, uint32_t boardChannels) {
        for (uint32_t input = 0; input < types.size(); ++input) {
            ROW_TRACE(input);
            ASSERT_TRUE(store.AddInput(input));
            ASSERT_EQ(store.ConnectInput(input, types[input]), S_OK);
            ASSERT_EQ(store.PrepareInput(input, 2 * kFrameSamples), S_OK);
        }
        ASSERT_EQ(store.SetOutputChannels(boardChannels), S_OK);
        store.SetFrameRate(25);
    }

    HRESULT Send(uint32_t input, const std::vector<uint8_t>& bytes) {
        return store.Receive(input, pool.Take(bytes).Get(), false, 0);
    }

    // One mono packet whose samples go on counting from 1. Without a stream time the filter is paused.
    HRESULT SendRamp(std::optional<int64_t> start, std::optional<int64_t> streamTime = {},
                     uint32_t count = kFrameSamples) {
        std::vector<uint16_t> ramp(count);
        std::iota(ramp.begin(), ramp.end(), nextValue);
        nextValue += count;
        const auto sample = pool.Take({reinterpret_cast<const uint8_t*>(ramp.data()), 2 * count}, start);
        return store.Receive(0, sample.Get(), streamTime.has_value(), streamTime.value_or(0));
    }

    // A file's first packets, from time 0. The sixth ties the time line to their stamps.
    void Preroll(int packets) {
        Connect({PcmType(1, 16)}, 1);
        for (int i = 0; i < packets; ++i) ASSERT_EQ(SendRamp(i * kFrame), S_OK);
    }

    Words Gather(int64_t time, uint32_t count = kFrameSamples, const ShownPicture& picture = {}) {
        EXPECT_TRUE(store.GatherFrame(time, count, picture));
        const auto bytes = store.MixedAudio(count);
        Words words(bytes.size() / 4);
        std::memcpy(words.data(), bytes.data(), bytes.size());
        return words;
    }

    uint32_t FirstValueAt(int64_t time) { return Gather(time)[0] >> 16; }

    Stat StatOf(QORRenStat_Audio kind) {
        Stat stat{-1, -1};
        EXPECT_EQ(store.GetStat(kind, 0, &stat.first, &stat.second), S_OK);
        return stat;
    }

    SamplePool pool{32, 2 * kFrameSamples};
    CAudioStore store;
    uint16_t nextValue = 1;
};

TEST_F(AudioStore, AcceptsOnly48kPcmOf16To32Bits) {
    const std::initializer_list<TestMediaType> accepted = {PcmType(2, 16), PcmType(16, 20), PcmType(1, 32),
                                                           PcmType(6, 32, 24)};
    for (const auto& type : accepted) {
        ROW_TRACE_AT(accepted, type);
        EXPECT_TRUE(CAudioStore::AcceptsMediaType(type));
    }
    TestMediaType cut = PcmType(2, 24, 24), misaligned = PcmType(2, 16), floats = PcmType(2, 32);
    TestMediaType extensibleFloats = PcmType(2, 32, 32), extensibleUnnamed = PcmType(2, 16, 16);
    cut.format.resize(38);
    misaligned.format[12] = 6;
    floats.format[0] = 3;
    extensibleFloats.format[kSubFormatAt] = 3;  // the floating-point kind differs from PCM's in its first byte
    std::fill_n(extensibleUnnamed.format.begin() + kSubFormatAt, sizeof(GUID), 0);
    const std::initializer_list<TestMediaType> refused = {AudioType(2, 44100),
                                                          PcmType(0, 16),
                                                          PcmType(2, 8),
                                                          PcmType(2, 40),
                                                          PcmType(2, 24, 32),
                                                          PcmType(2, 16, 12),
                                                          cut,
                                                          misaligned,
                                                          floats,
                                                          extensibleFloats,
                                                          extensibleUnnamed,
                                                          CaptionType()};
    for (const auto& type : refused) {
        ROW_TRACE_AT(refused, type);
        EXPECT_FALSE(CAudioStore::AcceptsMediaType(type));
    }
}

TEST_F(AudioStore, MixesInputsOfEveryWidthIntoTheTopBits) {
    Connect({PcmType(2, 16), PcmType(1, 24, 20), PcmType(1, 32, 24)}, 5);
    Send(0, {0x34, 0x12, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x80});
    Send(1, {0x50, 0x34, 0x12, 0x10, 0x00, 0x80});
    Send(2, {0x00, 0x56, 0x34, 0x12});
    EXPECT_EQ(store.MinQueuedSamples(), 1u);
    EXPECT_EQ(Gather(0, 2), (Words{0x12340000, 0xFFFF0000, 0x12345000, 0x12345600, 0,  //
                                   0x00010000, 0x80000000, 0x80001000, 0, 0}));
}

TEST_F(AudioStore, AUsersMapOutlivesPreparationButNotTheLastDisconnection) {
    Connect({PcmType(2, 16)}, 4);
    store.SetChannelMap(0, -7, 1);
    store.SetChannelMap(1, 0, 2);  // The input has no such channel.
    store.SetChannelMap(2, 0, 1);
    store.SetChannelMap(3, 9, 0);
    store.SetChannelMap(2, 64, 0);
    store.SetChannelMap(2, 0, 32);
    store.SetOutputChannels(4);
    Send(0, {1, 0, 2, 0});
    EXPECT_EQ(Gather(0, 1), (Words{0, 0, 0x20000, 0}));

    store.DisconnectInput(0);
    EXPECT_FALSE(store.GatherFrame(0, 1));
    Connect({PcmType(2, 16)}, 4);
    Send(0, {1, 0, 2, 0});
    EXPECT_EQ(Gather(0, 1), (Words{0x10000, 0x20000, 0, 0}));
}

TEST_F(AudioStore, LoadingChecksEveryMapEntry) {
    using Image = std::array<int32_t, 33>;
    const auto reload = [&](Image image) {
        ComPtr<IStream> stream;
        CreateStreamOnHGlobal(nullptr, TRUE, stream.Put());
        stream->Write(&image, sizeof image, nullptr);
        stream->Seek({}, STREAM_SEEK_SET, nullptr);
        EXPECT_EQ(store.LoadMap(stream.Get()), S_OK);
        EXPECT_EQ(store.LoadMap(stream.Get()), E_FAIL);
        stream->Seek({}, STREAM_SEEK_SET, nullptr);
        EXPECT_EQ(store.SaveMap(stream.Get()), S_OK);
        stream->Seek({}, STREAM_SEEK_SET, nullptr);
        stream->Read(&image, sizeof image, nullptr);
        return image;
    };
    Image none{};
    std::fill_n(&none[1], 16, -1);

    Image stored = none, expected = none;
    stored[0] = 7;
    stored[1] = 70, stored[17] = 3;
    stored[2] = -5;
    EXPECT_EQ(reload(stored), none);

    stored[3] = 63, stored[19] = 31;
    stored[4] = 2, stored[20] = 32;
    expected[0] = 1, expected[3] = 63, expected[19] = 31, expected[4] = 2;
    EXPECT_EQ(reload(stored), expected);

    stored[0] = 0;
    EXPECT_EQ(reload(stored), none);
}

// Giving a sample back wakes the thread that waits for it, which the caller may hold up with its locks.
TEST_F(AudioStore, AGatherHandsTheSamplesThatItUsesUpToItsCaller) {
    Preroll(20);
    SpentSamples spent;
    ASSERT_TRUE(store.GatherFrame(0, kFrameSamples, {}, &spent));
    EXPECT_EQ(spent.size(), 1u);
    EXPECT_EQ(pool.Lent(), 16) << "the sample moved into the ring is the caller's to give back";
    spent.clear();
    EXPECT_EQ(pool.Lent(), 15);

    EXPECT_TRUE(store.GatherFrame(kFrame, kFrameSamples));
    EXPECT_EQ(pool.Lent(), 14) << "without a place for them, they go back at once";
}

TEST_F(AudioStore, AFullRingHoldsSamplesBackAndLosesNothing) {
    Preroll(20);
    EXPECT_EQ(pool.Lent(), 16);
    EXPECT_EQ(StatOf(QORRS_Aud_In_Buf), Stat(160, 160));
    EXPECT_EQ(Gather(INT64_MIN), Words(kFrameSamples, 0));

    // Frames of another length than the packets, so that reads and writes wrap at every offset.
    for (uint32_t played = 0; played < 20 * kFrameSamples; played += 1600) {
        Words expected(1600);
        for (uint32_t i = 0; i < 1600; ++i) expected[i] = (played + i + 1) << 16;
        ASSERT_EQ(Gather(played * 625 / 3, 1600), expected) << played;
    }
    EXPECT_EQ(pool.Lent(), 0);
    EXPECT_EQ(StatOf(QORRS_Aud_In_Smp), Stat(800, 20));
    EXPECT_EQ(StatOf(QORRS_Aud_Out_Smp), Stat(800, 24));
    EXPECT_EQ(StatOf(QORRS_Aud_Out_Fill), Stat(0, 0));
}

// Frames and pictures are timed exactly, so any error beyond a millisecond is put right, and all of it. The statistic
// tells of the sound that went out, after the correction. Silence before the first sound has gone out is no correction:
// the sound waits for its time, and Out adds does not count it.
TEST_F(AudioStore, OutputIsCorrectedBeyondOneMillisecond) {
    constexpr int64_t kMs = 10'000;
    const struct {
        const char* name;
        int64_t lag;
        uint32_t silence, first;
        Stat dropped, added;
        int lagMs;
    } cases[] = {
        {"within a millisecond late", 9'999, 0, 1, {}, {}, 0},
        {"within a millisecond early", -9'999, 0, 1, {}, {}, 0},
        {"two milliseconds late", 2 * kMs, 0, 97, {2, 1}, {}, 0},
        {"two milliseconds early", -2 * kMs, 96, 1, {}, {}, 0},
        {"two frames late", 2 * kFrame, 0, 3841, {80, 1}, {}, 0},
        {"one frame early", -kFrame, 1920, 1, {}, {}, 0},
        {"fifty frames late: all that is queued goes, leaving no sound to measure",
         50 * kFrame,
         3840,
         0,
         {240, 1},
         {},
         0},
        {"a frame and a quarter early", -kFrame * 5 / 4, 2400, 1, {}, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        nextValue = 1;
        Preroll(6);
        const Words mix = Gather(c.lag, 2 * kFrameSamples);
        Words expected(mix.size());
        for (size_t i = c.silence; i < expected.size(); ++i) expected[i] = (c.first + i - c.silence) << 16;
        EXPECT_EQ(mix, expected);
        EXPECT_EQ(StatOf(QORRS_Aud_Out_Del), c.dropped);
        EXPECT_EQ(StatOf(QORRS_Aud_Out_Add), c.added);
        EXPECT_EQ(StatOf(QORRS_Aud_Out_Diff), Stat(c.lagMs, 0));
    }
}

// When the pictures come one to a frame, each frame has the sound of its picture: none while the picture waits for its
// time, and none when it goes out again; a picture that stands behind the grid has the sound it would have had on time.
TEST_F(AudioStore, EachFrameHasTheSoundOfItsPicture) {
    Preroll(6);
    const struct {
        int64_t frameTime, pictureTime;
        uint32_t first;
        int lagMs;
    } frames[] = {
        {0, 2 * kFrame, 0, 0},              // the picture waits for its time, in silence that tells nothing
        {kFrame, 2 * kFrame, 0, 0},         //
        {2 * kFrame, 2 * kFrame, 3841, 0},  // its time has come
        {3 * kFrame, 2 * kFrame, 0, 0},     // it goes out again
        {4 * kFrame, 3 * kFrame, 5761, 0},  // the next one stands a frame behind the grid
        {5 * kFrame, 4 * kFrame, 7681, 0},  //
    };
    for (const auto& frame : frames) {
        SCOPED_TRACE(frame.frameTime / kFrame);
        const ShownPicture picture{.sampleTime = frame.pictureTime, .gridTime = frame.pictureTime};
        EXPECT_EQ(Gather(frame.frameTime, kFrameSamples, picture)[0] >> 16, frame.first);
        EXPECT_EQ(StatOf(QORRS_Aud_Out_Diff), Stat(frame.lagMs, 0));
    }
    EXPECT_EQ(StatOf(QORRS_Aud_Out_Del), Stat(80, 1));
    EXPECT_EQ(StatOf(QORRS_Aud_Out_Add), Stat(40, 1)) << "the repeat; the wait before the sound began is no correction";
}

// Desynch reads how far the sound on air is behind where its frame places it: at the time of the frame's picture, and a
// frame later for each frame that has shown the picture since, the card's own repeats among them. A frame in silence
// has no sound to tell of, and while the picture waits for its time it places nothing.
TEST_F(AudioStore, DesynchReadsTheSoundOnAirAgainstWhereItsFramePlacesIt) {
    constexpr int64_t kHalf = kFrame / 2;  // a frame at 50 a second
    constexpr int64_t k2997 = 333'667;     // a picture at 29.97 a second
    struct Frame {
        int64_t time, pictureTime;
        uint32_t shownBefore;
    };
    const struct {
        const char* name;
        double outputRate;
        bool onGrid;  // the pictures come at the output's rate, each on its own frame
        std::vector<Frame> frames;
        int lastMs;
        Stat rangeMs;
    } cases[] = {
        {"a start whose picture waits, at the output's rate",
         25,
         true,
         {{-2 * kFrame, 0, 0}, {-kFrame, 0, 1}, {0, 0, 2}, {kFrame, kFrame, 0}, {2 * kFrame, 2 * kFrame, 0}},
         0,
         {0, 0}},
        {"a picture repeated at the output's rate, in silence",
         25,
         true,
         {{0, 0, 0}, {kFrame, 0, 1}, {2 * kFrame, kFrame, 0}},
         0,
         {0, 0}},
        {"a start whose picture waits, at 25 on 50",
         50,
         false,
         {{-2 * kHalf, 0, 0}, {-kHalf, 0, 1}, {0, 0, 2}, {kHalf, 0, 3}, {2 * kHalf, kFrame, 0}, {3 * kHalf, kFrame, 1}},
         0,
         {0, 0}},
        {"pictures held at 25 on 50",
         50,
         false,
         {{0, 0, 0}, {kHalf, 0, 1}, {2 * kHalf, kFrame, 0}, {3 * kHalf, kFrame, 1}},
         0,
         {0, 0}},
        {"a picture held across a frame that the card put out again on its own",
         50,
         false,
         {{0, 0, 0}, {2 * kHalf, 0, 1}},
         0,
         {0, 0}},
        {"pictures a frame early at 25 on 50: the sound is behind",
         50,
         false,
         {{kHalf, kFrame, 0}, {2 * kHalf, kFrame, 1}, {3 * kHalf, 2 * kFrame, 0}, {4 * kHalf, 2 * kFrame, 1}},
         20,
         {20, 20}},
        {"pictures a frame late at 25 on 50: the sound is ahead",
         50,
         false,
         {{kHalf, 0, 0}, {2 * kHalf, 0, 1}, {3 * kHalf, kFrame, 0}, {4 * kHalf, kFrame, 1}},
         -20,
         {-20, -20}},
        {"a picture half a frame after a frame in silence, which it ties with the next: the later places it",
         25,
         false,
         {{-kFrame, -kHalf, 0}, {0, -kHalf, 1}},
         -20,
         {-20, -20}},
        {"29.97 on 50: each picture as far from its frame as the rates make it",
         50,
         false,
         {{0, 0, 0}, {kHalf, 0, 1}, {2 * kHalf, k2997, 0}, {3 * kHalf, 2 * k2997, 0}, {4 * kHalf, 2 * k2997, 1}},
         6,
         {-6, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        nextValue = 1;
        Preroll(6);
        store.SetFrameRate(c.outputRate);
        for (const Frame& frame : c.frames) {
            const ShownPicture picture{frame.pictureTime, c.onGrid ? frame.pictureTime : kNoTime, frame.shownBefore};
            Gather(frame.time, static_cast<uint32_t>(48'000 / c.outputRate), picture);
        }
        EXPECT_EQ(StatOf(QORRS_Aud_Out_Diff), Stat(c.lastMs, 0));
        EXPECT_EQ(StatOf(QORRS_Aud_Out_Range), c.rangeMs);
    }
}

// No picture follows the last one, which stays up, so the sound left after it plays on to its end: the sound of a
// timed source, and that of a source known from before a flush that has sent too few packets since to be timed.
TEST_F(AudioStore, TheSoundLeftAfterTheLastPicturePlaysToItsEnd) {
    const struct {
        const char* name;
        bool timed;
        Words firsts;  // the first sample of each frame, until the sound is drained
    } cases[] = {
        {"timed", true, {1, 1921, 3841, 5761, 7681, 9601}},
        {"too few packets since a flush", false, {0, 1, 1921}},  // waits for its timing while a picture may follow
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        nextValue = 1;
        Preroll(6);
        if (!c.timed) {
            store.BeginFlush(0);
            store.EndFlush(0);
            nextValue = 1;
            for (int packet = 0; packet < 2; ++packet) ASSERT_EQ(SendRamp(packet * kFrame), S_OK);
        }
        ASSERT_TRUE(store.SetEndOfStream(0));
        Words firsts;
        for (uint32_t shownBefore = 0; !store.IsDrained() && shownBefore < 10; ++shownBefore) {
            const ShownPicture picture{
                .sampleTime = 0, .gridTime = 0, .shownBefore = shownBefore, .last = shownBefore > 0};
            firsts.push_back(Gather(shownBefore * kFrame, kFrameSamples, picture)[0] >> 16);
        }
        EXPECT_EQ(firsts, c.firsts);
    }
}

// A splitter whose picture buffers are all taken delivers no more sound than this.
TEST_F(AudioStore, TooFewPacketsToBeTimedStillWaitForTheStartTime) {
    Preroll(2);
    EXPECT_EQ(Gather(-5 * kFrame), Words(kFrameSamples));
    EXPECT_EQ(Gather(-kFrame), Words(kFrameSamples));
    EXPECT_EQ(FirstValueAt(-kFrame / 4), 1u);
    EXPECT_EQ(FirstValueAt(3 * kFrame / 4), 1921u);
}

TEST_F(AudioStore, HalfOfAGapInTheStampsBecomesSilence) {
    Preroll(6);
    SendRamp(10 * kFrame);
    EXPECT_EQ(StatOf(QORRS_Aud_In_Add), Stat(80, 1));
    Words firsts;
    for (int frame = 0; frame < 9; ++frame) firsts.push_back(FirstValueAt(frame * kFrame));
    EXPECT_EQ(firsts, (Words{1, 1921, 3841, 5761, 7681, 9601, 0, 0, 11521}));
}

TEST_F(AudioStore, AGapThatHasAlreadyPlayedAddsNoSilence) {
    Preroll(6);
    for (int frame = 0; frame < 10; ++frame) Gather(frame * kFrame);
    EXPECT_EQ(StatOf(QORRS_Aud_Out_Fill), Stat(160, 4));
    SendRamp(10 * kFrame, 10 * kFrame);
    EXPECT_EQ(StatOf(QORRS_Aud_In_Add), Stat(160, 1));
    EXPECT_EQ(FirstValueAt(10 * kFrame), 11521u) << "the packet plays at its own time";
    EXPECT_EQ(StatOf(QORRS_Aud_Out_Diff), Stat(0, 0));
}

TEST_F(AudioStore, AnOverlapRemovesSilenceBeforeSound) {
    Preroll(6);
    SendRamp(8 * kFrame);  // One frame of silence; the next packet is expected at 8.
    SendRamp(4 * kFrame);
    EXPECT_EQ(StatOf(QORRS_Aud_In_Del), Stat(80, 1));
    EXPECT_EQ(store.MinQueuedSamples(), 7 * kFrameSamples);
    EXPECT_EQ(FirstValueAt(0), 1921u);
}

TEST_F(AudioStore, ALiveSourceWithItsOwnClockStaysInStep) {
    for (const int ppm : {1000, -1000}) {
        SCOPED_TRACE(ppm);
        Connect({PcmType(1, 16)}, 1);
        const int64_t packetPeriod = kFrame - kFrame * ppm / 1'000'000;
        int64_t packet = 0;
        for (int64_t now = 0; now < 10'000 * kFrame; now += kFrame) {  // 400 ms of drift.
            for (; (packet + 1) * packetPeriod <= now; ++packet) SendRamp(packet * kFrame, (packet + 1) * packetPeriod);
            ASSERT_TRUE(store.GatherFrame(now, kFrameSamples));
            ASSERT_LE(store.MinQueuedSamples(), 3 * kFrameSamples);
        }
        EXPECT_NEAR(StatOf(QORRS_Aud_Clock).first, ppm, 2);
        EXPECT_NEAR(StatOf(QORRS_Aud_Clock).second, ppm * 0.4, 2);
        EXPECT_GE(StatOf(QORRS_Aud_Out_Range).first, -120);
        EXPECT_LE(StatOf(QORRS_Aud_Out_Range).second, 120);
    }
}

// A source whose packets once came at their ends while running seemed live. Played again from the start as a file
// plays, four frames ahead, it is learnt afresh, and each frame begins with its own sample.
TEST_F(AudioStore, ASourceThatSeemedLiveIsLearntAfreshByANewPlayOrADeliveryWhilePaused) {
    const struct {
        const char* name;
        bool fromStopped;  // or by a seek within the same play, with the first packets delivered while paused
    } cases[] = {{"played again from Stopped", true}, {"sought back while paused", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Connect({PcmType(1, 16)}, 1);
        for (int packet = 0; packet < 8; ++packet) {
            SendRamp(packet * kFrame, (packet + 2) * kFrame);
            Gather((packet + 1) * kFrame);
        }

        if (c.fromStopped) {
            store.StopAll();
            ASSERT_EQ(store.PrepareInput(0, 2 * kFrameSamples), S_OK);
        } else {
            store.BeginFlush(0);
            store.EndFlush(0);
        }
        nextValue = 1;
        int sent = 0;
        const auto sendUpTo = [&](int last, bool paused) {
            for (; sent <= last; ++sent) {
                ASSERT_EQ(SendRamp(sent * kFrame, paused ? std::nullopt : std::optional(sent * kFrame - 4 * kFrame)),
                          S_OK);
            }
        };
        if (!c.fromStopped) sendUpTo(1, true);
        for (int frame = 0; frame < 12; ++frame) {
            sendUpTo(frame + 4, false);
            EXPECT_EQ(FirstValueAt(frame * kFrame), frame * kFrameSamples + 1) << "frame " << frame;
        }
        EXPECT_EQ(StatOf(QORRS_Aud_In_Del), Stat(0, 0));
        EXPECT_EQ(StatOf(QORRS_Aud_Out_Del), Stat(0, 0));
    }
}

TEST_F(AudioStore, FlushAndEndOfStream) {
    Preroll(6);
    store.BeginFlush(0);
    EXPECT_EQ(pool.Lent(), 0);
    EXPECT_EQ(SendRamp(0), S_FALSE);
    store.EndFlush(0);
    Gather(0);
    EXPECT_EQ(StatOf(QORRS_Aud_Out_Empty), Stat(40, 1));

    // The source is known by now, so the third packet starts the new time line. Until then the sound waits.
    SendRamp(100 * kFrame);
    EXPECT_EQ(FirstValueAt(99 * kFrame), 0u);
    for (int i = 1; i < 3; ++i) SendRamp((100 + i) * kFrame);
    Gather(100 * kFrame);
    EXPECT_EQ(StatOf(QORRS_Aud_Out_Diff), Stat(0, 0));

    EXPECT_TRUE(store.SetEndOfStream(0));
    EXPECT_EQ(SendRamp(0), VFW_E_SAMPLE_REJECTED_EOS);
    Gather(101 * kFrame);
    EXPECT_FALSE(store.IsDrained());
    Gather(102 * kFrame);
    EXPECT_TRUE(store.IsDrained());
    store.StopAll();
    EXPECT_EQ(SendRamp(0), S_OK);
}

TEST_F(AudioStore, RefusesWhatItCannotUse) {
    store.AddInput(0);
    int value = 0;
    EXPECT_EQ(store.PrepareInput(0, 100), S_FALSE);
    EXPECT_EQ(store.GetStat(QORRS_Aud_In_Props, 0, &value, &value), VFW_E_NOT_CONNECTED);
    EXPECT_EQ(Send(0, {1, 2}), E_FAIL);
    EXPECT_EQ(Send(1, {1, 2}), E_INVALIDARG);
    EXPECT_EQ(store.SetOutputChannels(17), E_INVALIDARG);

    Connect({PcmType(1, 16)}, 1);
    EXPECT_EQ(SendRamp(0, INT64_MIN), E_INVALIDARG);
    EXPECT_FALSE(store.GatherFrame(0, 800'001));
    EXPECT_EQ(store.GetStat(static_cast<QORRenStat_Audio>(14), 0, &value, &value), E_FAIL);
    EXPECT_EQ(store.PrepareInput(0, UINT32_MAX), E_OUTOFMEMORY);
    EXPECT_EQ(Send(0, {1, 2}), E_FAIL);
}

TEST_F(AudioStore, RecoversFromAnyTimeStamps) {
    const int64_t times[] = {INT64_MIN + 1, INT64_MAX - 1, 0, -kFrame, 3 * kFrame, int64_t{1} << 45};
    Mutator random(1);
    const auto anyTime = [&] { return times[random.Below(std::size(times))]; };
    Preroll(6);
    for (int i = 0; i < 3000; ++i) {
        if (pool.Lent() > 20) store.ResetInputs();
        ASSERT_EQ(SendRamp(anyTime(), anyTime(), random.Below(4) * 600), S_OK);
        ASSERT_TRUE(store.GatherFrame(anyTime(), random.Below(kFrameSamples)));
    }
    store.BeginFlush(0);
    store.EndFlush(0);
    nextValue = 1;
    for (int i = 0; i < 3; ++i) SendRamp(i * kFrame);
    EXPECT_EQ(FirstValueAt(0), 1u);
}

}  // namespace
