/*
 * Checks the lookups that give a video format its text, geometry, frame rate, standard and family,
 * and the steps from one quadrant to the whole picture and back. Expected formats are written as
 * short lists of numbers, which Parse turns into sets. ExpectAnswers and FormatsWhere then walk
 * all values below kValuesTried, so a format that gets an answer without being listed fails as
 * well. The tests at the end do the same for standards, geometries and converter modes with small
 * tables.
 */
#include "foundation/video/video_formats.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include "tests/support/row_trace.h"

namespace {

// Past the last format, so that the walks below also cover values that are none.
constexpr uint32_t kValuesTried = 512;

using Numbers = std::set<uint32_t>;

// Reads a list such as "1-3 6 8-9".
Numbers Parse(const char* list) {
    Numbers numbers;
    std::istringstream stream(list);
    // Extraction skips the spaces between entries and fails at the end of the list, which ends the
    // loop.
    for (uint32_t first = 0; stream >> first;) {
        uint32_t last = first;
        // ignore() drops the dash and returns the stream, so the number behind it is read as the
        // end of the range. Without a dash the range is the single number.
        if (stream.peek() == '-') stream.ignore() >> last;
        while (first <= last) numbers.insert(first++);
    }
    return numbers;
}

// Collects the values for which the predicate holds. Comparing whole sets finds missing and
// surplus formats in one check.
template <typename Predicate>
Numbers FormatsWhere(Predicate predicate) {
    Numbers formats;
    for (uint32_t value = 0; value < kValuesTried; ++value) {
        if (predicate(ZYL4VideoFormatCode{value})) formats.insert(value);
    }
    return formats;
}

// Expects each answer for the formats listed with it, and `otherwise` for every other value.
template <typename Function>
void ExpectAnswers(Function function, uint32_t otherwise, const std::map<uint32_t, const char*>& formatsByAnswer) {
    std::vector<uint32_t> expected(kValuesTried, otherwise);
    // The map is walked in ascending order of the answers. A format listed under two answers ends
    // up with the higher one. The listed numbers index the vector and so must stay below
    // kValuesTried.
    for (const auto& [answer, formats] : formatsByAnswer) {
        for (const uint32_t format : Parse(formats)) expected[format] = answer;
    }
    for (uint32_t value = 0; value < kValuesTried; ++value) {
        EXPECT_EQ(function(ZYL4VideoFormatCode{value}), expected[value]) << "format " << value;
    }
}

TEST(VideoFormats, HaveTexts) {
    // The two texts differ for interlaced formats, where one names the field rate and the other
    // the frame rate. 31 lies in a gap between defined formats and reads like an unknown one.
    const struct {
        uint32_t format;
        const char* byFields;
        const char* byFrames;
    } cases[] = {
        {0, "Unknown", "Unknown"}, {2, "1080i59.94", "1080i29.97"},    {31, "Unknown", "Unknown"},
        {33, "625i50", "625i25"},  {34, "525i23.98", "525i23.98"},     {265, "4Kp119", "4Kp119"},
        {414, "8Kp60b", "8Kp60b"}, {0xFFFFFFFF, "Unknown", "Unknown"},
    };
    for (const auto& [format, byFields, byFrames] : cases) {
        ROW_TRACE(format, byFields, byFrames);
        EXPECT_EQ(VideoFormatCodeText(ZYL4VideoFormatCode{format}, false), byFields);
        EXPECT_EQ(VideoFormatCodeText(ZYL4VideoFormatCode{format}, true), byFrames);
    }
}

TEST(VideoFormats, HaveAGeometry) {
    // 20 is the invalid geometry, which every value without a raster must give.
    ExpectAnswers(GeometryOfVideoFormat, 20,
                  {
                      {0, "1-3 6-12 18-20 23-25 28-30"},
                      {1, "4 5 17 21 22"},
                      {2, "32 34-36"},
                      {3, "33 37"},
                      {10, "13-16 26 27 110-121"},
                      {11, "64-68"},
                      {16, "80-85 92-95 100-102 200-215 300-302"},
                      {17, "86-91 96-99 103-109 250-271 303-307"},
                      {18, "350-360"},
                      {19, "400-414"},
                  });
    EXPECT_EQ(ActiveWidthOfVideoFormat(ZYL4_FORMAT_4x2048x1080p_2400), 4096u);
    EXPECT_EQ(ActiveLinesOfVideoFormat(ZYL4_FORMAT_525i_5994), 486u);
    EXPECT_EQ(ActiveLinesOfVideoFormat(ZYL4_FORMAT_UNKNOWN), 0u);
}

TEST(VideoFormats, HaveAFrameRate) {
    // Rates count whole frames of one link. Format 2, 1080i59.94 by its fields, therefore stands
    // under rate 4. Format 414, 8Kp60b, stands under rate 3 and not with the 60 frame formats such
    // as 102 under rate 1.
    const std::map<uint32_t, const char*> formatsByRate = {
        {1, "5 25 102 105 110 212 264 357 409"},
        {2, "4 24 101 104 111 211 263 356 408"},
        {3, "3 9 20 30 93 95 97 99 113 121 207 209 215 257 259 271 302 305 354 360 404 414"},
        {4, "2 8 19 29 32 36 92 94 96 98 112 120 206 208 214 256 258 270 301 304 353 359 403 413"},
        {5, "1 10 18 22 26-28 33 37 68 82 85 88 91 119 202 205 213 252 255 269 300 303 352 358 402 412"},
        {6, "7 12 14 16 35 67 81 84 87 90 118 201 204 251 254 268 307 351 401 411"},
        {7, "6 11 13 15 21 34 66 80 83 86 89 117 200 203 250 253 267 306 350 400 410"},
        {8, "17 23 100 103 114 210 262 355 407"},
        {9, "107 116 261 406"},
        {10, "106 115 260 405"},
        {11, "109 266"},
        {12, "108 265"},
        {13, "65"},
        {14, "64"},
    };
    ExpectAnswers(FrameRateOfVideoFormat, 0, formatsByRate);
}

TEST(VideoFormats, HaveAStandard) {
    std::map<uint32_t, const char*> formatsByStandard = {
        {0, "1-3 6 7 18-20 28-30 117-121"},
        {1, "4 5 17 21 22"},
        {2, "32 34-36"},
        {3, "33 37"},
        {4, "8-12 23-25"},
        {5, "64-68"},
        {6, "13-16 26 27 110-116"},
        {8, "80-85 92-95 200-209"},
        {9, "86-91 96-99 106 107 250-261"},
        {10, "100-102 210-212"},
        {11, "103-105 108 109 262-266"},
        {12, "350-357"},
        {13, "400-409"},
    };
    ExpectAnswers([](auto format) { return StandardOfVideoFormat(format, false); }, 16, formatsByStandard);

    // These come later in the map than the standards they replace.
    formatsByStandard[7] = "15 16 27";
    // Part of the formats of standard 8 move to 14 and part of those of standard 9 to 15, while
    // for example 83 and 92 stay where they were.
    formatsByStandard[14] = "80-82 94 95 200-202 208 209";
    formatsByStandard[15] = "86-88 98 99 250-252 258 259";
    ExpectAnswers([](auto format) { return StandardOfVideoFormat(format, true); }, 16, formatsByStandard);
}

TEST(VideoFormats, FallIntoFamilies) {
    EXPECT_EQ(FormatsWhere(ZYL4IsDefinedVideoFormat), Parse("1-30 32-37 64-68 80-121 200-307 350-360 400-414"));
    EXPECT_EQ(FormatsWhere(Is4KFormat), Parse("80-109 200-307"));
    EXPECT_EQ(FormatsWhere(Is8KFormat), Parse("350-360 400-414"));
    EXPECT_EQ(FormatsWhere(IsSDFormat), Parse("32-37"));
    EXPECT_EQ(FormatsWhere(IsPsfFormat),
              Parse("6 7 15 16 27-30 36 37 80-82 86-88 94 95 98 99 200-202 208 209 250-252 258 259"));
    EXPECT_EQ(FormatsWhere(IsLevelBFormat), Parse("18-20 117-121 213-215 267-271 300-307 358-360 410-414"));
    // Just these five are stored as two fields. PSF formats such as 6 count as progressive, and so
    // does every undefined value, because the list names the exceptions.
    EXPECT_EQ(FormatsWhere([](auto format) { return !IsProgressiveStorageFormat(format); }), Parse("1-3 32 33"));
}

TEST(VideoFormats, ScaleUpToFourQuadrantsAndBack) {
    for (const bool quadForm : {false, true}) {
        // A format that cannot be scaled comes back unchanged, which is how the scalable ones are
        // recognized. Format 1 is such a case. Both forms scale the same set.
        const Numbers scalable =
            FormatsWhere([=](auto format) { return ScaledUpVideoFormat(format, quadForm) != format; });
        EXPECT_EQ(scalable, Parse("2 3 6-16 18-20 23-28 110-121 203-207 210-215 253-257 260-264 267-271"));
        for (const uint32_t value : scalable) {
            SCOPED_TRACE(value);
            const ZYL4VideoFormatCode quadrant{value};
            const ZYL4VideoFormatCode whole = ScaledUpVideoFormat(quadrant, quadForm);
            // Scaling keeps the frame rate and doubles the width. The geometry lookups must agree
            // with the format lookups, or a format and its raster would drift apart when a format
            // is added to one of them.
            EXPECT_EQ(FrameRateOfVideoFormat(whole), FrameRateOfVideoFormat(quadrant));
            EXPECT_EQ(ActiveWidthOfVideoFormat(whole), 2 * ActiveWidthOfVideoFormat(quadrant));
            EXPECT_EQ(GeometryOfVideoFormat(whole), ScaledUpGeometry(GeometryOfVideoFormat(quadrant)));
            EXPECT_EQ(ScaledDownGeometry(GeometryOfVideoFormat(whole)), GeometryOfVideoFormat(quadrant));
            // Both forms of the whole picture must lead back to the same quadrant, so 94 and 208
            // both give format 2.
            EXPECT_EQ(ScaledDownVideoFormat(whole), quadrant);
        }
    }
    EXPECT_EQ(ScaledUpVideoFormat(ZYL4_FORMAT_1080i_5994, true), 94u);
    EXPECT_EQ(ScaledUpVideoFormat(ZYL4_FORMAT_1080i_5994, false), 208u);
    // More formats scale down than are reached from below in one form, since the 80s and 200s are
    // both included, as are the 8K formats.
    EXPECT_EQ(FormatsWhere([](auto format) { return ScaledDownVideoFormat(format) != format; }),
              Parse("80-97 100-107 200-215 250-257 260-264 267-271 300-307 350-360 400-414"));
    // A geometry with VANC lines has no larger counterpart, and 1920x1080 has no smaller one.
    EXPECT_EQ(ScaledUpGeometry(ZYL4_FG_1920x1112), ZYL4_FG_1920x1112);
    EXPECT_EQ(ScaledDownGeometry(ZYL4_FG_1920x1080), ZYL4_FG_1920x1080);
}

TEST(Standards, ScaleUpAndDown) {
    // The index is the standard. The wide flag matters for standards 0 and 4 alone, which become
    // 14 or 15 and 8 or 9.
    const uint32_t up[] = {14, 1, 2, 3, 8, 5, 6, 7, 12, 13, 12, 13, 12, 13, 14, 15, 16};
    const uint32_t upWide[] = {15, 1, 2, 3, 9, 5, 6, 7, 12, 13, 12, 13, 12, 13, 14, 15, 16};
    // Scaling down does not always undo scaling up. Standard 4 becomes 9 when wide, but 9 goes
    // back to 6, the 2K standard; likewise 15 goes to 7 and not to 0.
    const uint32_t down[] = {0, 1, 2, 3, 4, 5, 6, 7, 4, 6, 4, 6, 8, 9, 0, 7, 16};
    for (uint32_t value = 0; value < std::size(up); ++value) {
        EXPECT_EQ(ScaledUpStandard(ZYL4StandardCode{value}, false), up[value]) << value;
        EXPECT_EQ(ScaledUpStandard(ZYL4StandardCode{value}, true), upWide[value]) << value;
        EXPECT_EQ(ScaledDownStandard(ZYL4StandardCode{value}), down[value]) << value;
    }
}

TEST(Standards, FollowFromTheLowByteOfAScanCode) {
    // The flag makes a difference at codes 4 and 8, which give standard 0 when interlaced and 4
    // when progressive.
    const uint32_t interlaced[] = {16, 2, 3, 1, 0, 16, 16, 16, 0, 5, 16};
    const uint32_t progressive[] = {16, 2, 3, 1, 4, 16, 16, 16, 4, 5, 16};
    for (uint32_t code = 0; code < std::size(interlaced); ++code) {
        EXPECT_EQ(StandardOfScanCode(code, false), interlaced[code]) << code;
        // The added 0x100 lies above the low byte and must not change the answer.
        EXPECT_EQ(StandardOfScanCode(code + 0x100, true), progressive[code]) << code;
    }
}

TEST(Geometries, MeasureWhatTheirTextSays) {
    for (uint32_t value = 0; value < 20; ++value) {
        ROW_TRACE(value);
        const ZYL4GeometryCode geometry{value};
        // The text has the form width x lines, so one comparison ties three lookups together for
        // all valid geometries.
        EXPECT_EQ(std::to_string(WidthOfGeometry(geometry)) + "x" + std::to_string(LinesOfGeometry(geometry)),
                  GeometryCodeText(geometry, true));
    }
    EXPECT_EQ(WidthOfGeometry(ZYL4_FG_INVALID), 0u);
    EXPECT_EQ(LinesOfGeometry(ZYL4GeometryCode{0xFFFFFFFF}), 0u);
}

TEST(Geometries, ChangeVancModeFromAnyOtherMode) {
    // Each row holds the geometry without VANC, with tall and with taller VANC. A repeated value
    // means that the family has one VANC size, or none at all as from 16 on.
    const uint32_t families[][3] = {{0, 8, 4},    {1, 9, 9},    {2, 6, 14},   {3, 7, 15},   {10, 13, 5}, {11, 12, 12},
                                    {16, 16, 16}, {17, 17, 17}, {18, 18, 18}, {19, 19, 19}, {20, 20, 20}};
    for (const auto& family : families) {
        // Every member of a family is a starting point, so a change from tall to taller must not
        // add lines to those already there.
        for (const uint32_t value : family) {
            const ZYL4GeometryCode geometry{value};
            EXPECT_EQ(GeometryWithoutVanc(geometry), family[0]) << value;
            EXPECT_EQ(GeometryWithVanc(geometry, ZYL4_VANCMODE_TALL), family[1]) << value;
            EXPECT_EQ(GeometryWithVanc(geometry, ZYL4_VANCMODE_TALLER), family[2]) << value;
            // An invalid mode gives the invalid geometry instead of keeping the old one.
            EXPECT_EQ(GeometryWithVanc(geometry, ZYL4_VANCMODE_INVALID), 20u) << value;
        }
    }
}

TEST(ConverterModes, JoinTwoFormats) {
    // The columns are mode, input format and output format. Numbers that name no mode, such as 13
    // and 31, give format 0 on both sides.
    const uint32_t cases[][3] = {{0, 32, 2},  {7, 17, 33}, {12, 32, 6}, {13, 0, 0}, {16, 0, 0},
                                 {17, 17, 1}, {30, 5, 9},  {31, 0, 0},  {37, 0, 0}};
    for (const auto& [mode, input, output] : cases) {
        EXPECT_EQ(UpDownModeInputFormat(ZYL4ConverterModeCode{mode}), input) << mode;
        EXPECT_EQ(UpDownModeOutputFormat(ZYL4ConverterModeCode{mode}), output) << mode;
    }
}

}  // namespace
