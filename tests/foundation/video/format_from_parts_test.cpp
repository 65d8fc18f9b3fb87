/*
 * Checks which video format comes out of a frame rate, geometry, standard and three flags. Most
 * tests are tables of Column, which ExpectColumn expands into every pairing of its standards and
 * geometries over twenty rate codes. The last test calls the alternative entry point directly,
 * since that one takes no quadrant flag.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "foundation/video/video_formats.h"

namespace {

// The values are bits, so a column can set several at once; ExpectColumn masks them apart again.
enum Flags { kNone = 0, kLinkB = 1, kPsf = 2, kQuad = 4 };

constexpr uint32_t kRatesTried = 20;

// One combination of standard, geometry and flags, and the format it gives for each rate code from 0 up. The rates left
// out give no format.
struct Column {
    // Every standard is paired with every geometry, and all pairs must give the same formats.
    std::vector<uint32_t> standards;
    std::vector<uint32_t> geometries;
    int flags;
    // Aggregate initialization fills the rates that a table leaves out with zero, which stands for
    // no format. The longest list ends at code 14, so the codes from 15 to 19 are covered as
    // unknown rates.
    uint32_t formats[kRatesTried];
};

void ExpectColumn(const Column& column) {
    for (const uint32_t standard : column.standards) {
        for (const uint32_t geometry : column.geometries) {
            for (uint32_t rate = 0; rate < kRatesTried; ++rate) {
                SCOPED_TRACE(testing::Message() << "standard " << standard << ", geometry " << geometry << ", rate "
                                                << rate << ", flags " << column.flags);
                ZYL4VideoFormatCode format = kLastVideoFormat;
                const bool found = ZYL4VideoFormatFromParts(
                    &format, ZYL4FrameRateCode{rate}, ZYL4GeometryCode{geometry}, ZYL4StandardCode{standard},
                    column.flags & kLinkB, column.flags & kPsf, column.flags & kQuad);
                // A failed lookup must store zero as well as return false; leaving the preset
                // value in place is not enough.
                EXPECT_EQ(format, column.formats[rate]);
                EXPECT_EQ(found, column.formats[rate] != 0);
            }
        }
    }
}

TEST(FormatFromParts, FindsTheTwoFieldFormats) {
    const std::vector<uint32_t> standards = {0, 14, 15};
    // The quadrant flag matters for geometries 16 and 17, where it chooses between formats such as
    // 82 and 202, and is ignored for geometry 0. The PSF flag changes rates 3 to 5, for instance 3
    // to 30, but rates 6 and 7 give the same format either way. With link B, geometry 10 has
    // formats of its own at rates 3 to 5.
    const Column columns[] = {
        {standards, {0, 4, 18, 20}, kNone, {0, 0, 0, 3, 2, 1, 7, 6}},
        {standards, {0, 4, 18, 20}, kPsf | kQuad, {0, 0, 0, 30, 29, 28, 7, 6}},
        {standards, {5, 10, 13}, kNone, {0, 0, 0, 3, 2, 27, 16, 15}},
        {standards, {5, 10, 13}, kPsf, {0, 0, 0, 30, 29, 27, 16, 15}},
        {standards, {16}, kQuad, {0, 0, 0, 95, 94, 82, 81, 80}},
        {standards, {16}, kNone, {0, 0, 0, 209, 208, 202, 201, 200}},
        {standards, {17}, kQuad | kPsf, {0, 0, 0, 99, 98, 88, 87, 86}},
        {standards, {17}, kPsf, {0, 0, 0, 259, 258, 252, 251, 250}},
        {standards, {10}, kLinkB, {0, 0, 0, 121, 120, 119, 118, 117}},
        {standards, {0, 5, 13, 16, 17}, kLinkB | kPsf, {0, 0, 0, 20, 19, 18, 118, 117}},
    };
    for (const Column& column : columns) ExpectColumn(column);
}

// 119.88 and 120 frames exist in one raster only; everywhere else they are a failure.
TEST(FormatFromParts, FindsTheProgressiveFormats) {
    const std::vector<uint32_t> standards = {4, 8, 9, 10, 11, 12, 13};
    // Rates 9 and 10 give 116 and 115 for most geometries, even for 0 and 18. Geometries 17 and 19
    // have their own formats there, such as 107 and 406.
    const Column columns[] = {
        {standards, {0, 1, 8, 20}, kLinkB | kPsf, {0, 25, 24, 9, 8, 10, 12, 11, 23, 116, 115}},
        {standards, {5, 10, 13}, kNone, {0, 110, 111, 113, 112, 26, 14, 13, 114, 116, 115}},
        {standards, {16}, kQuad, {0, 102, 101, 93, 92, 85, 84, 83, 100, 116, 115}},
        {standards, {16}, kNone, {0, 212, 211, 207, 206, 205, 204, 203, 210, 116, 115}},
        {standards, {17}, kQuad, {0, 105, 104, 97, 96, 91, 90, 89, 103, 107, 106, 109, 108}},
        {standards, {17}, kNone, {0, 264, 263, 257, 256, 255, 254, 253, 262, 261, 260, 266, 265}},
        {standards, {18}, kNone, {0, 357, 356, 354, 353, 352, 351, 350, 355, 116, 115}},
        {standards, {19}, kQuad, {0, 409, 408, 404, 403, 402, 401, 400, 407, 406, 405}},
    };
    for (const Column& column : columns) ExpectColumn(column);
}

TEST(FormatFromParts, IgnoresTheGeometryInTheOtherStandards) {
    const std::vector<uint32_t> geometries = {0, 2, 10, 16, 20};
    // In standard 2 the PSF flag changes rate 4 alone, from 32 to 36. Standards 6, 7, 16 and an
    // undefined value give no format at any rate.
    const Column columns[] = {
        {{1}, geometries, kLinkB | kPsf, {0, 5, 4, 0, 0, 22, 0, 21, 17}},
        {{2}, geometries, kNone, {0, 0, 0, 0, 32, 0, 35, 34}},
        {{2}, geometries, kPsf, {0, 0, 0, 0, 36, 0, 35, 34}},
        {{5}, geometries, kNone, {0, 0, 0, 0, 0, 68, 67, 66, 0, 0, 0, 0, 0, 65, 64}},
        {{6, 7, 16, 0xFFFFFFFF}, geometries, kNone, {}},
    };
    for (const Column& column : columns) ExpectColumn(column);
}

TEST(FormatFromParts, Takes625LinesAtAnyRate) {
    // Here even rate 0 and the codes past the known rates succeed, so the whole column is filled
    // instead of listed.
    Column column = {{3}, {3, 20}, kNone, {}};
    std::ranges::fill(column.formats, 33);
    ExpectColumn(column);
    column.flags = kPsf;
    std::ranges::fill(column.formats, 37);
    ExpectColumn(column);
}

TEST(FormatFromParts, AltFormChoosesQuadrantsAndPassesItsFlagsOn) {
    ZYL4VideoFormatCode format{};
    // 102 is the quadrant format; without the quadrant flag the same parts would give 212, so the
    // function has to derive the flag from the geometry.
    EXPECT_TRUE(ZYL4VideoFormatFromPartsAlt(&format, ZYL4_FRAMERATE_6000, ZYL4_FG_4x1920x1080, ZYL4_STANDARD_3840x2160p,
                                            false, false));
    EXPECT_EQ(format, 102u);
    EXPECT_TRUE(
        ZYL4VideoFormatFromPartsAlt(&format, ZYL4_FRAMERATE_2500, ZYL4_FG_1920x1080, ZYL4_STANDARD_1080, false, true));
    EXPECT_EQ(format, 28u);
    EXPECT_FALSE(ZYL4VideoFormatFromPartsAlt(&format, ZYL4_FRAMERATE_12000, ZYL4_FG_1920x1080, ZYL4_STANDARD_1080p,
                                             false, false));
    // A null destination is reported as a failure and not written through.
    EXPECT_FALSE(
        ZYL4VideoFormatFromPartsAlt(nullptr, ZYL4_FRAMERATE_2500, ZYL4_FG_1920x1080, ZYL4_STANDARD_1080, false, false));
}

}  // namespace
