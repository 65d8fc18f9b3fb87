/*
 * Checks the conversion between frame counts and hours, minutes, seconds and frames labels, with
 * and without dropped labels, and the time bases it rests on. TextOf and CountOf each run one
 * direction on a fresh QORTimeCode, and the day-long test chains both: a count is split into a
 * label, and loading that label must give the count back.
 */
#include "foundation/time/timecode.h"

#include <gtest/gtest.h>

#include "foundation/system/clock.h"
#include "tests/support/row_trace.h"

namespace {

QORTimeBase Base(uint32_t key) { return QORTimeBase(QORTimeBaseRate{key}); }

// The text starts out non-empty, so FormatText has to replace it and not append to it.
std::string TextOf(uint32_t count, const QORTimeBase& base, bool dropFrame) {
    QORTimeCode timecode;
    timecode.SetFrameCount(count);
    std::string text = "replaced";
    timecode.FormatText(text, base, dropFrame);
    return text;
}

uint32_t CountOf(const TimecodeLabel& label, const QORTimeBase& base, bool dropFrame) {
    QORTimeCode timecode;
    // 77 matches none of the expected counts, so a load that leaves the old count in place fails.
    timecode.SetFrameCount(77);
    timecode.LoadHmsf(label.hours, label.minutes, label.seconds, label.frames, base, dropFrame);
    return timecode.FrameCount();
}

TEST(TimeBase, KeysAndRatesFindEachOther) {
    const double rates[] = {14.985, 15,     17.982, 18, 18.981, 19, 23.976, 24,     25, 29.97,
                            30,     47.952, 48,     50, 59.94,  60, 100,    119.88, 120};
    for (uint32_t key = 1; key <= 19; ++key) {
        ROW_TRACE(key);
        EXPECT_NEAR(1000 / Base(key).SecondsOfFrames(1000), rates[key - 1], 0.0005);
        EXPECT_EQ(Base(key).RateKey(), key);
    }
    EXPECT_EQ(QORTimeBase(29970, 1000).RateKey(), 10u);
    // 29.965 is just 0.005 below 29.97 and still finds no key, whereas 29970/1000 passes for
    // 30000/1001.
    EXPECT_EQ(QORTimeBase(29965, 1000).RateKey(), 0u);
    EXPECT_EQ(QORTimeBase(0, 0).RateKey(), 0u);
}

TEST(TimeBase, UnknownKeyGivesTheDefaults) {
    QORTimeBase base = Base(9);
    // Key 9 is 25 frames per second, so the 30000/1001 read below comes from the unknown key and
    // not from the earlier state.
    base.SetRateKey(QORTimeBaseRate{50});
    int64_t scale = 0;
    int64_t duration = 0;
    base.ReadRate(scale, duration);
    EXPECT_EQ(scale, 30000);
    EXPECT_EQ(duration, 1001);
    EXPECT_EQ(base.AudioRate(), 48000);
    EXPECT_EQ(base.TickRate(), QORPerfCounterFrequency());
}

TEST(TimeCode, LabelsACount) {
    // At 29.97, drop-frame skips labels 00 and 01 in nine minutes out of ten, so ten minutes hold
    // 18000 - 18 = 17982 frames. At 47.952, 59.94 and 119.88 two frames share a label, as 3600 and
    // 3601 do. A full day, 2589408 frames, wraps to zero.
    const struct {
        uint32_t key, count;
        std::string text;
    } cases[] = {
        {10, 1799, "00:00:59;29"},   {10, 1800, "00:01:00;02"},    {10, 17982, "00:10:00;00"},
        {10, 107892, "01:00:00;00"}, {10, 2589408, "00:00:00;00"}, {10, 17982, "00:09:59:12"},
        {9, 90003, "01:00:00:03"},   {9, 2160000, "00:00:00:00"},  {11, 59, "00:00:01:29"},
        {12, 47, "00:00:00:23"},     {15, 3600, "00:01:00;02"},    {15, 3601, "00:01:00;02"},
        {18, 7200, "00:01:00;04"},
    };
    for (const auto& c : cases) EXPECT_EQ(TextOf(c.count, Base(c.key), c.text[8] == ';'), c.text);
}

TEST(TimeCode, LoadsADroppedLabelAsTheFirstThatExists) {
    EXPECT_EQ(CountOf({0, 1, 0, 0}, Base(10), true), 1800u);
    EXPECT_EQ(CountOf({0, 1, 0, 1}, Base(15), true), 3600u);
    EXPECT_EQ(CountOf({0, 1, 0, 0}, Base(18), true), 7200u);
    // At 119.88 the labels 00 to 03 are dropped, so 03 still leads to the frame labelled 04.
    EXPECT_EQ(CountOf({0, 1, 0, 3}, Base(18), true), 7200u);
    EXPECT_EQ(CountOf({0, 1, 0, 1}, Base(1), true), 900u);
    EXPECT_EQ(CountOf({0, 1, 0, 1}, Base(10), false), 1801u);
}

TEST(TimeCode, EveryFrameOfADropFrameDaySurvivesItsLabel) {
    const QORTimeBase base = Base(10);
    // A drop-frame day has 24 * 107892 = 2589408 frames.
    for (uint32_t count = 0; count < 2'589'408; ++count) {
        QORTimeCode timecode;
        timecode.SetFrameCount(count);
        TimecodeLabel label;
        timecode.SplitHmsf(label.hours, label.minutes, label.seconds, label.frames, base, true);
        const bool dropped = label.seconds == 0 && label.frames < 2 && label.minutes % 10 != 0;
        // FAIL returns from the test, so the first bad count ends the loop.
        if (dropped || CountOf(label, base, true) != count) FAIL() << count << " is " << label.ToText(true);
    }
}

TEST(TimeCode, SurvivesTimeBasesThatAreNoFrameRate) {
    for (const auto& [scale, duration] : {std::pair<int64_t, int64_t>{0, 1}, {1, 0}, {-30, 1}}) {
        ROW_TRACE(scale, duration);
        const QORTimeBase base(scale, duration);
        EXPECT_EQ(TextOf(1234, base, true), "00:00:00;00");
        EXPECT_EQ(CountOf({1, 2, 3, 4}, base, true), 0u);
    }
    EXPECT_EQ(TextOf(1234, QORTimeBase(9, 10), false), "00:00:00:00");
    EXPECT_EQ(TextOf(1234, QORTimeBase(int64_t{1} << 40, 1), false), "00:00:00:1234");
}

TEST(TimeCode, LoadsOnlyDigitsAndDropFlagFromRP188Words) {
    // The digits sit in every other nibble, and a tens digit shares its nibble with flags: 0xA
    // holds the 2 of 27 in its low two bits. In the second load the field bit does not move the
    // count on to 3601.
    QORTimeCode timecode;
    // 23:59:58:27 with every other bit set but the drop-frame flag.
    timecode.LoadRP188Words({0xFFFFFFFF, 0xFDF8FAF7, 0xFEF3FDF9}, Base(11));
    EXPECT_EQ(timecode.FrameCount(), 86398u * 30 + 27);
    // 00:01:00;02 with the field bit.
    timecode.LoadRP188Words({0, 0x08000402, 0x00000001}, Base(15));
    EXPECT_EQ(timecode.FrameCount(), 3600u);
}

}  // namespace
