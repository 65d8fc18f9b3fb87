/*
 * Checks the lookups that describe an output once its codes are known: subtype and frame-buffer
 * format, row and frame sizes, scan and transport standard, VANC geometry, analog format, and the
 * buffer row of a video line. The tests feed raw numeric codes through small casts and compare
 * with literal tables, so a changed code value or table entry shows up as a failing row. Invalid
 * combinations are part of the tables and have fixed answers such as 0 or -1.
 */
#include "filter/format/output_format.h"

#include <gtest/gtest.h>

#include "filter/format/line_map.h"
#include "filter/format/rate_codes.h"
#include "foundation/video/video_formats.h"
#include "tests/support/row_trace.h"

namespace {

// These casts let the tables hold plain numbers, including codes that have no size or meaning to
// the functions under test.
ZYL4VideoFormatCode Format(uint32_t code) { return static_cast<ZYL4VideoFormatCode>(code); }
ZYL4GeometryCode Geometry(uint32_t code) { return static_cast<ZYL4GeometryCode>(code); }
ZYL4FbfCode Pixels(uint32_t code) { return static_cast<ZYL4FbfCode>(code); }

TEST(PixelFormat, MapsSubtypesToFrameBufferFormats) {
    const struct {
        uint32_t fourcc;
        uint32_t format;
        const char* text;
        bool rgb;
    } cases[] = {{0x30313276, 0, "v210", false}, {0x59565955, 1, "UYVY", false}, {0x773C9AC0, 2, "ARGB", true},
                 {0x576F7893, 4, "AB10", true},  {0x32595559, 5, "YUY2", false}, {0x36315242, 16, "BR16", true},
                 {0, 32, "UNK", false}};
    // Each row is checked in both directions, from subtype to frame-buffer format and back.
    for (const auto& c : cases) {
        ROW_TRACE(c.fourcc, c.format, c.text, c.rgb);
        EXPECT_EQ(FrameBufferFormatOfFourcc(c.fourcc), c.format);
        EXPECT_EQ(FourccOfFrameBufferFormat(Pixels(c.format)), c.fourcc);
        EXPECT_STREQ(GetFCCModeText(c.fourcc), c.text);
        EXPECT_EQ(IsRgbFourcc(c.fourcc), c.rgb);
    }
    // The way back is not unique: 11 also maps to UYVY, while UYVY itself maps to 1.
    EXPECT_EQ(FourccOfFrameBufferFormat(Pixels(11)), 0x59565955u);
    EXPECT_STREQ(GetFCCModeText(0xE436EB7E), "FCC?");

    uint64_t rgbFormats = 0;
    // Collects the answers as one bit per code. The 64-bit type is needed because code 32 would
    // shift past a 32-bit value. Bits 2, 4 and 16 of the expected mask agree with the RGB rows
    // above.
    for (uint32_t code = 0; code <= 32; ++code) rgbFormats |= uint64_t{IsRgbFrameBufferFormat(Pixels(code))} << code;
    EXPECT_EQ(rgbFormats, 0x0173B0DCu);
}

TEST(PixelFormat, SizesCardFrames) {
    // Geometry, pixel format, aligned width, row bytes, 8 MB units.
    const uint32_t cases[][5] = {
        {0, 0, 1920, 5120, 1},    {1, 0, 1296, 3456, 1},    {10, 0, 2064, 5504, 2},    {0, 16, 1920, 11520, 2},
        {0, 9, 1280, 2560, 1},    {0, 11, 1440, 2880, 1},   {1, 11, 960, 1920, 1},     {8, 9, 0, 0, 2},
        {12, 16, 2048, 12288, 4}, {16, 2, 3840, 15360, 4},  {17, 1, 4096, 8192, 8},    {18, 16, 7680, 46080, 24},
        {19, 5, 8192, 16384, 16}, {19, 0, 8208, 21888, 17}, {19, 16, 8192, 49152, 26}, {0, 3, 0, 0, 0},
        {20, 1, 0, 0, 0},
    };
    // For geometry 0 in v210 a row is 1920 * 8 / 3 = 5120 bytes, and 1080 of them fit in one unit;
    // at 11520 bytes a row the frame needs two. Larger rasters can take more than the quotient:
    // 8192 bytes by 2160 lines would fill three units, but geometry 17 takes 8. A pair without a
    // row size, such as 8 with 9, can still have units.
    for (const auto& [geometry, pixels, width, rowBytes, units] : cases) {
        SCOPED_TRACE(testing::Message() << geometry << ' ' << pixels);
        EXPECT_EQ(AlignedWidthFor(Geometry(geometry), Pixels(pixels)), width);
        EXPECT_EQ(RowBytesFor(Geometry(geometry), Pixels(pixels)), rowBytes);
        EXPECT_EQ(FrameUnitsFor(Geometry(geometry), Pixels(pixels)), units);
    }
    // Geometry 8 counts its 32 VANC lines, so the frame has 1112 rows rather than 1080.
    EXPECT_EQ(FrameBytesFor(Geometry(8), Pixels(0)), 5120u * 1112);
}

TEST(OutputFormat, DescribesEachKindOfVideoFormat) {
    const struct {
        uint32_t format;
        int dominance;
        uint32_t hdmiStandard;
        uint32_t sdiStandard;
        bool highRate;
        bool fourLinks;
    } cases[] = {{2, 1, 0, 0, false, false},    {32, 2, 2, 2, false, false},  {33, 1, 3, 3, false, false},
                 {29, -1, 4, 0, false, false},  {15, -1, 6, 4, false, false}, {17, 0, 1, 1, true, false},
                 {18, 0, 0, 0, false, false},   {66, 0, 5, 16, false, false}, {92, 0, 8, 4, false, false},
                 {106, 0, 9, 4, true, true},    {260, 0, 9, 4, true, false},  {263, 0, 11, 4, true, true},
                 {213, 0, 16, 16, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        // 0 means progressive, 1 or 2 names the field that comes first, and -1 marks segmented
        // frames, which therefore do not count as progressive below.
        EXPECT_EQ(FieldDominanceOfVideoFormat(Format(c.format)), c.dominance);
        EXPECT_EQ(IsProgressiveFormat(Format(c.format)), c.dominance == 0);
        EXPECT_EQ(HdmiStandardOfVideoFormat(Format(c.format)), c.hdmiStandard);
        EXPECT_EQ(SdiStandardOfVideoFormat(Format(c.format)), c.sdiStandard);
        EXPECT_EQ(IsHighFrameRateFormat(Format(c.format)), c.highRate);
        // A high frame rate alone is not enough here: 260 is a high-rate format and still gives
        // false, while 263 gives true.
        EXPECT_EQ(IsHighRate4KFormat(Format(c.format)), c.fourLinks);
    }
    // Formats 1 and 28 carry the same raster and rate and differ only in being segmented.
    EXPECT_TRUE(IsSameFormatIgnoringPsf(Format(1), Format(28)));
    EXPECT_FALSE(IsSameFormatIgnoringPsf(Format(1), Format(2)));
    EXPECT_FALSE(IsSameFormatIgnoringPsf(Format(8), Format(9)));
}

TEST(OutputFormat, KnowsTheVancModeOfEachGeometry) {
    const uint32_t modes[] = {0, 0, 0, 0, 2, 2, 1, 1, 1, 1, 0, 0, 1, 1, 2, 2, 0, 0, 0, 0, 3};
    for (uint32_t code = 0; code <= 20; ++code) EXPECT_EQ(VancModeOfGeometry(Geometry(code)), modes[code]) << code;
    EXPECT_EQ(GeometryWithVancMode(Format(32), ZYL4_VANCMODE_TALLER), 14u);
    // An invalid mode falls back to the plain raster: 2 has VANC mode 0, whereas 14 above has mode
    // 2.
    EXPECT_EQ(GeometryWithVancMode(Format(32), ZYL4_VANCMODE_INVALID), 2u);
}

TEST(OutputFormat, AdaptsTheAnalogFormat) {
    // Current analog format, video format, RGB, result.
    const uint32_t cases[][4] = {{3, 2, 0, 12}, {3, 101, 1, 9}, {3, 4, 0, 14},  {3, 4, 1, 11},
                                 {3, 32, 1, 3}, {8, 32, 0, 4},  {12, 32, 1, 0}, {0, 32, 0, 1},
                                 {5, 33, 1, 8}, {2, 33, 1, 6},  {6, 33, 0, 7},  {8, 66, 0, 1}};
    // The result depends on the current setting too: format 32 with RGB keeps 3 but turns 12 into
    // 0. For the same current 3 and format 4, RGB decides between 11 and 14.
    for (const auto& [current, format, rgb, result] : cases) {
        EXPECT_EQ(AnalogFormatForVideoFormat(static_cast<AnalogFormat>(current), Format(format), rgb), result)
            << current << ' ' << format;
    }
}

TEST(LineMap, FindsTheRowOfALine) {
    // Standard, line, VANC mode, VANC only, row.
    const int cases[][5] = {
        {2, 21, 0, 1, 1},       {2, 284, 0, 1, 2},   {2, 23, 0, 1, -1},     {2, 12, 2, 1, 11},   {2, 525, 0, 0, 484},
        {3, 13, 1, 1, 2},       {3, 326, 1, 1, 3},   {3, 23, 0, 1, -1},     {3, 623, 0, 0, 575}, {1, 11, 1, 1, 5},
        {1, 746, 0, 0, -1},     {0, 584, 0, 0, 1},   {0, 574, 1, 1, 13},    {0, 11, 0, 0, -1},   {4, 11, 2, 1, 3},
        {4, 1167, 0, 0, -1},    {8, 1126, 0, 0, -1}, {8, 1167, 0, 0, 1080}, {8, 2292, 0, 0, -1}, {12, 3417, 0, 0, 3240},
        {14, 1709, 0, 0, 1081}, {5, 100, 0, 0, -1},  {0, 100, 3, 0, -1},    {0, -5, 0, 0, -1},
    };
    for (const auto& [standard, line, mode, vancOnly, row] : cases) {
        EXPECT_EQ(BufferLineOfSmpteLine(static_cast<ZYL4StandardCode>(standard), line,
                                        static_cast<ZYL4VancModeCode>(mode), vancOnly),
                  row)
            << standard << ' ' << line;
    }
    EXPECT_EQ(ByteOffsetOfSmpteLine(11, Format(2), ZYL4_VANCMODE_TALL, Pixels(0), true), 12 * 5120);
    // Without VANC rows the line has no place in the buffer, and the -1 is returned as it is, not
    // multiplied by the row size.
    EXPECT_EQ(ByteOffsetOfSmpteLine(11, Format(2), ZYL4_VANCMODE_OFF, Pixels(0), true), -1);
}

}  // namespace
