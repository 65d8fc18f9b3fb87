/*
 * Pins down which video format, geometry and frame-buffer format the negotiation picks for a model
 * and a media format, and how the format table behind it is searched. The negotiation tests are
 * tables of Case rows run through Check, so a new rule usually means a new row. Flags, the rate
 * already in use and a preferred format each change the choice, and rows that differ in just one
 * of them show its effect. The FormatTable tests call the lookup functions directly and fix their
 * order, limits and empty results.
 */
#include "filter/format/negotiation.h"

#include <gtest/gtest.h>

#include <array>

#include "filter/format/format_table.h"
#include "filter/format/rate_codes.h"
#include "foundation/video/video_formats.h"
#include "tests/support/row_trace.h"

namespace {

constexpr uint32_t kEightChannels = 0x10538200;
constexpr uint32_t kSingleLink4K = 0x10798401;  // runs the 4096x2160 formats, not the 4x ones
constexpr uint32_t kWithDv = 0x10518450;        // has no segmented SD
constexpr uint32_t kDvcProOnly = 0x10322950;

constexpr int32_t kProgressive = 0;
constexpr int32_t kInterlaced = 1;
constexpr int32_t kNotGiven = -2;

using Codes = std::array<uint32_t, 3>;  // video format, geometry, frame-buffer format
// What the output holds when nothing was found. Geometry 20 and frame-buffer format 32 are the
// codes without a size or a subtype, so this cannot be mistaken for a real choice.
constexpr Codes kNone{0, 20, 32};

// The last two members default to 0, which stands for no rate in use and no preferred format, so
// rows name them only where they matter.
struct Case {
    uint32_t device;
    QORMediaFormat media;
    uint32_t flags;
    Codes expected;
    uint32_t rateInUse = 0;
    uint32_t preferred = 0;
};

// Aspect ratio and stride stay at their defaults, so the choice in these rows rests on subtype,
// size, duration and scan.
QORMediaFormat V210(uint32_t width, int32_t height, int64_t duration, int32_t interlace = kProgressive) {
    return {DS_FCC_V210, width, height, interlace, duration};
}

QORMediaFormat Uyvy(uint32_t width, int32_t height, int64_t duration, int32_t interlace = kProgressive) {
    return {DS_FCC_UYVY, width, height, interlace, duration};
}

// Runs the negotiation once for each row. The loop variable must stay a reference, because the
// case number in a failure message is computed from its address.
void Check(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        ROW_TRACE_AT(cases, c);
        QOROutputFormat out;
        const bool found =
            NegotiateOutputFormat(c.device, c.media, c.flags, &out, static_cast<ZYL4FrameRateCode>(c.rateInUse),
                                  static_cast<ZYL4VideoFormatCode>(c.preferred));
        EXPECT_EQ((Codes{out.videoFormat, out.geometry, out.frameBufferFormat}), c.expected)
            << "case " << &c - cases.begin();
        // The return value has to agree with the codes: false exactly when they are kNone.
        EXPECT_EQ(found, c.expected != kNone);
    }
}

TEST(Negotiation, ChoosesByScanAndRate) {
    // The same 1080 lines at 333667 give 8 when progressive, 29 with the flag 0x40 for segmented
    // frames and 2 when interlaced or not given. For 720 lines the distance decides: 333667 is
    // 133667 away from 200000 but 166834 away from 166833, so format 17 wins. With rate 8 in use
    // the same progressive media moves to format 10, which runs at 25.
    Check({
        {kEightChannels, V210(1920, 1080, 333667), 0, {8, 0, 0}},
        {kEightChannels, V210(1920, 1080, 333667), 0x40, {29, 0, 0}},
        {kEightChannels, V210(1920, 1080, 333667, kInterlaced), 0, {2, 0, 0}},
        {kEightChannels, V210(1920, 1080, 333667, kNotGiven), 0, {2, 0, 0}},
        {kEightChannels, V210(1280, 720, 400000), 0, {17, 1, 0}},
        // 720 lines have no rate below 50 that plays, and 50 is nearer to 29.97 or 30 than 59.94 or 60 is.
        {kEightChannels, V210(1280, 720, 333667), 0, {17, 1, 0}},
        {kEightChannels, V210(1280, 720, 333333), 0, {17, 1, 0}},
        {kEightChannels, V210(1920, 1080, 400000, kInterlaced), 0x08, {1, 8, 0}},
        {kEightChannels, {DS_FCC_ARGB, 1920, -1080, kProgressive, 200000}, 0, {23, 0, 2}},
        // Another instance's rate restricts the family; without a duration it is the rate to aim for.
        {kEightChannels, V210(1920, 1080, 333667), 0, {10, 0, 0}, 8},
        {kEightChannels, V210(1920, 1080, 0), 0, {23, 0, 0}, 8},
        {kEightChannels, V210(1280, 720, 0), 0, {4, 1, 0}, 4},
        {kEightChannels, V210(1920, 1080, 0), 0, {8, 0, 0}},
        {0x10668200, V210(1920, 1080, 333667), 0, kNone},
    });
}

// A VIDEOINFOHEADER gives no scan, so the first format of the raster and rate in the table is taken.
TEST(Negotiation, TheScanFollowsTheMediaElseTheFirstFormatOfItsRate) {
    // At 400000 the scan picks 1, 10 or, with 0x40, 28. A scan that the raster lacks at the rate
    // does not fail the call: interlaced 1080 lines at 200000 still give 23, as does media without
    // a scan.
    Check({
        {kEightChannels, V210(1920, 1080, 400000, kNotGiven), 0, {1, 0, 0}},
        {kEightChannels, V210(1920, 1080, 400000), 0, {10, 0, 0}},
        {kEightChannels, V210(1920, 1080, 400000, kInterlaced), 0, {1, 0, 0}},
        {kEightChannels, V210(1920, 1080, 400000, kInterlaced), 0x40, {28, 0, 0}},
        {kEightChannels, V210(1920, 1080, 417083, kNotGiven), 0, {6, 0, 0}},
        {kEightChannels, V210(1920, 1080, 417083), 0, {11, 0, 0}},
        {kEightChannels, V210(1920, 1080, 417083, kInterlaced), 0, {6, 0, 0}},
        {kEightChannels, V210(1920, 1080, 417083), 0x40, {6, 0, 0}},
        {kEightChannels, V210(1920, 1080, 200000, kNotGiven), 0, {23, 0, 0}},
        {kEightChannels, V210(1920, 1080, 200000, kInterlaced), 0, {23, 0, 0}},
        {kEightChannels, V210(1280, 720, 200000, kNotGiven), 0, {17, 1, 0}},
        {kEightChannels, V210(1280, 720, 200000, kInterlaced), 0, {17, 1, 0}},
        {kEightChannels, V210(720, 486, 333667, kNotGiven), 0, {32, 2, 0}},
        {kEightChannels, V210(720, 576, 400000, kNotGiven), 0, {33, 3, 0}},
        {kEightChannels, V210(720, 576, 400000), 0, {37, 3, 0}},
        {kEightChannels, V210(720, 486, 333667, kNotGiven), 0x40, {36, 2, 0}},
        {kEightChannels, V210(1280, 720, 200000, kNotGiven), 0x40, {17, 1, 0}},
    });
}

TEST(Negotiation, ChoosesBySize) {
    // Pictures slightly larger than a raster move up to the next one: 761 by 480 goes to 720
    // lines, and 1961 by 1080 to geometry 10 instead of 0. The flag 0x01 opens the 4K rasters;
    // without it 3840 by 2160 falls back to format 111. The rate in use outranks the raster, so
    // 576 lines at 25 with rate 4 in use end up in the 720-line format 4. Missing segmented SD
    // makes kWithDv answer 32 where the other model gives 36.
    Check({
        {kEightChannels, V210(16, 480, 333667), 0, kNone},
        {kEightChannels, V210(640, 480, 333667), 0, {36, 2, 0}},
        {kWithDv, V210(640, 480, 333667), 0, {32, 2, 0}},
        {kEightChannels, V210(640, 480, 400000, kInterlaced), 0, {33, 3, 0}},
        {kEightChannels, V210(720, 526, 333667, kInterlaced), 0, {33, 3, 0}},
        {kEightChannels, V210(720, 576, 400000, kInterlaced), 0, {4, 1, 0}, 4},
        {kEightChannels, V210(761, 480, 166833), 0, {4, 1, 0}},
        {kEightChannels, V210(1320, 746, 166833), 0, {24, 0, 0}},
        {kEightChannels, V210(1961, 1080, 166833), 0, {111, 10, 0}},
        {kEightChannels, V210(2048, 1556, 166833), 0x01, {111, 10, 0}},
        {kEightChannels, V210(3840, 2160, 166833), 0x01, {101, 16, 0}},
        {kEightChannels, V210(3921, 2160, 166833), 0x01, {104, 17, 0}},
        {kEightChannels, V210(3840, 2160, 166833), 0, {111, 10, 0}},
        {kSingleLink4K, V210(3840, 2160, 166833), 0x01, {263, 17, 0}},
        // Its 59.94 row is not filed under the family of 29.97.
        {kSingleLink4K, V210(4096, 2160, 166833), 0x01, {256, 17, 0}, 2},
    });
}

TEST(Negotiation, PlaysThePreferredFormatWhateverTheSize) {
    // A preferred format still yields to the rate in use: format 8 with rate 8 becomes 10, its
    // progressive counterpart at 25, and format 4 with rate 5 becomes 17.
    Check({
        {kEightChannels, V210(720, 576, 400000), 0, {4, 1, 0}, 0, 4},
        {kEightChannels, V210(1920, 1080, 333667), 0, {10, 0, 0}, 8, 8},
        {kEightChannels, V210(1920, 1080, 333667), 0, {17, 1, 0}, 5, 4},
        {kEightChannels, V210(1920, 1080, 333667), 0x01, {101, 16, 0}, 0, 101},
        // Ignored: 4K without the flag, a format that is not listed, no 720p at 24 or 48.
        {kEightChannels, V210(1920, 1080, 333667), 0, {8, 0, 0}, 0, 101},
        {kEightChannels, V210(1920, 1080, 333667), 0, {8, 0, 0}, 0, 19},
        {kEightChannels, V210(1920, 1080, 333667), 0, {12, 0, 0}, 6, 4},
    });
}

TEST(Negotiation, RecognisesVancLinesInTheMedia) {
    // The heights carry the VANC lines: 1112 is 1080 + 32 and selects geometry 8. A duration may
    // be off by 10 units, so 400010 matches and 400011 does not, unless a rate in use or a
    // preferred format already settles the rate. Media that is not recognised still plays, but
    // with the plain raster. The flag 0x08 selects VANC by itself, yet the taller geometry 4 found
    // in the media wins over it.
    Check({
        {kEightChannels, V210(1920, 1112, 400010, kInterlaced), 0x06, {1, 8, 0}},
        {kEightChannels, V210(1920, 1113, 400000), 0x06, {10, 4, 0}},
        {kEightChannels, V210(1920, 1113, 400000), 0x0E, {10, 4, 0}},
        {kEightChannels, V210(1296, 740, 200000), 0x06, {17, 9, 0}},
        {kEightChannels, Uyvy(720, 514, 0, kInterlaced), 0x06, {32, 14, 1}},
        {kWithDv, Uyvy(720, 598, 400000), 0x06, {33, 7, 1}},
        {kEightChannels, V210(1920, 1112, 333667), 0x06, {10, 8, 0}, 5},
        {kEightChannels, V210(1920, 1112, 333667), 0x06, {10, 8, 0}, 0, 10},
        // Not recognised: no flag, the rate off, padding that only v210 has, RGB, a preferred format of another scan.
        {kEightChannels, V210(1920, 1112, 400000), 0, {10, 0, 0}},
        {kEightChannels, V210(1920, 1112, 400011), 0x06, {10, 0, 0}},
        {kEightChannels, Uyvy(1296, 740, 200000), 0x06, {17, 1, 1}},
        {kEightChannels, {DS_FCC_BR16, 1920, 1112, kProgressive, 400000}, 0x06, {10, 0, 16}},
        {kEightChannels, V210(1920, 1112, 400000), 0x06, {1, 0, 0}, 0, 1},
    });
}

TEST(Negotiation, RecognisesDvRasters) {
    // The flag 0x10 turns narrow UYVY rasters into DV frame-buffer formats: 1280 or 960 pixels
    // give 9, and 1440 give 11. Without the flag, with v210, or with a preferred format of another
    // raster, the pixel format follows the subtype alone.
    Check({
        {kWithDv, Uyvy(1280, 1080, 333667, kInterlaced), 0x10, {2, 0, 9}},
        {kWithDv, Uyvy(1280, 1080, 333667, kInterlaced), 0, {2, 0, 1}},
        {kWithDv, Uyvy(1440, 1080, 400000, kInterlaced), 0x10, {1, 0, 11}},
        {kDvcProOnly, Uyvy(960, 720, 166833), 0x10, {4, 1, 9}},
        {kWithDv, Uyvy(960, 720, 166833), 0x10, {17, 1, 9}, 0, 17},
        {kWithDv, Uyvy(960, 720, 166833), 0x10, {1, 0, 1}, 0, 1},
        {kWithDv, V210(1440, 1080, 400000, kInterlaced), 0x10, {1, 0, 0}},
    });
}

TEST(FormatTable, ListsEachFormatOnceWithTheFamilyOfItsRate) {
    size_t listed = 0;
    // The sum counts accepted codes, so adding or removing a listed format means changing the 108
    // below.
    for (uint32_t code = 0; code <= 500; ++code) listed += IsListedVideoFormat(static_cast<ZYL4VideoFormatCode>(code));
    EXPECT_EQ(listed, 108u);

    for (const QORFormatRow& row : VideoFormatTable()) {
        const ZYL4FrameRateCode rate = FrameRateOfVideoFormat(row.format);
        // A family is a rate in hundredths. Codes from 200 with a high frame rate are filed under
        // their own rate, so 59.94 becomes int(5994.006 + 0.5) = 5994. That is why a search for
        // the 29.97 family passes them by.
        const bool filedUnderItsRate = row.format >= 200 && IsHighFrameRateFormat(row.format);
        EXPECT_EQ(row.family, filedUnderItsRate ? int(FrameRateOfRateCode(rate) * 100 + 0.5) : RateFamilyOf(rate))
            << row.format;
    }
}

TEST(FormatTable, FindStopsAtTheFirstMatchingRow) {
    // A result of 0 means not found. The search ends at the first row for the raster and rate even
    // if the model cannot run it, so it does not look on for an alternative.
    EXPECT_EQ(FindVideoFormat(kEightChannels, ZYL4_FG_4x2048x1080, ZYL4_FRAMERATE_5994, 1), 104u);
    // This model runs 263, a later row of the same raster and rate.
    EXPECT_EQ(FindVideoFormat(kSingleLink4K, ZYL4_FG_4x2048x1080, ZYL4_FRAMERATE_5994, 1), 0u);
    EXPECT_EQ(FindVideoFormat(kEightChannels, ZYL4_FG_1920x1080, ZYL4_FRAMERATE_2500, 8), 0u);
}

TEST(FormatTable, PicksTheNearestRow) {
    // The unknown rate places no limit on the collection, so this holds all eight rows of the
    // raster for that scan argument.
    const FormatRowSet rows = CollectVideoFormats(kEightChannels, ZYL4_FG_1920x1080, ZYL4_FRAMERATE_UNKNOWN, 1);
    EXPECT_EQ(rows.count(), 8u);
    // The pick need not match exactly: 119.88 gives format 24, the 1080-line choice for a duration
    // of 166833.
    EXPECT_EQ(PickByRateCode(rows, ZYL4_FRAMERATE_11988)->format, 24u);
    EXPECT_EQ(PickByRateCode(rows, ZYL4_FRAMERATE_1500)->format, 9u);
    // With an unknown rate there is nothing to aim for and the result is null, so callers must
    // test the pointer before using it.
    EXPECT_EQ(PickByRateCode(rows, ZYL4_FRAMERATE_UNKNOWN), nullptr);
    // The limit is inclusive: 400100 lies 100 units from 400000, which passes with 100 and fails
    // with 99.
    EXPECT_EQ(PickByDuration(rows, 400100, 100)->format, 10u);
    EXPECT_EQ(PickByDuration(rows, 400100, 99), nullptr);
    // An empty set gives null even when the distance is unlimited.
    EXPECT_EQ(PickByDuration({}, 400000, INT64_MAX), nullptr);
}

}  // namespace
