/*
 * Checks the raster layout that follows from a video format, a pixel format and a VANC mode: its
 * dimensions, pitch and planes, its validity, its printed text, and the mapping between buffer
 * lines and SMPTE line numbers. Layouts are built from raw numbers through Layout, so values that
 * name no format can be tried too. The mapping is tested in both directions, with single lines
 * first and then with every line of several formats. The field line numbers of the standards are
 * checked at the end.
 */
#include "foundation/video/raster_layout.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/system/text.h"
#include "foundation/video/field_lines.h"
#include "tests/support/row_trace.h"

namespace {

ZYL4RasterLayout Layout(uint32_t format, uint32_t pixelFormat, uint32_t vancMode = 0) {
    return {ZYL4VideoFormatCode{format}, ZYL4FbfCode{pixelFormat}, ZYL4VancModeCode{vancMode}};
}

std::string TextOf(const ZYL4RasterLayout& layout, bool detailed) {
    TextStream stream;
    // The stream is set to hexadecimal first, yet the expected texts have decimal counts, so
    // WriteTo must choose the base itself.
    layout.WriteTo(stream << std::hex, detailed);
    return stream.str();
}

TEST(RasterLayout, HasTheRasterOfItsFormat) {
    // The pitch counts 32-bit words. Rows of 10-bit YCbCr are padded to a multiple of 48 pixels:
    // 2048 pixels become 2064, which take 2064 * 2 / 3 = 1376 words. VANC lines come on top of the
    // active ones, as in 1080 + 32 = 1112, and the first active line moves down by the same
    // number. Format 89 gets no such lines, even when the mode asks for them.
    const struct {
        uint32_t format, pixelFormat, vancMode;
        uint32_t lines, pixels, pitch, firstActive, geometry;
    } cases[] = {
        {1, 0, 0, 1080, 1920, 1280, 0, 0},    {1, 0, 1, 1112, 1920, 1280, 32, 8},   {2, 0, 2, 1114, 1920, 1280, 34, 4},
        {4, 0, 1, 740, 1280, 864, 20, 9},     {32, 0, 1, 508, 720, 480, 22, 6},     {32, 1, 2, 514, 720, 360, 28, 14},
        {33, 1, 2, 612, 720, 360, 36, 15},    {64, 24, 1, 1588, 2048, 640, 32, 12}, {13, 0, 0, 1080, 2048, 1376, 0, 10},
        {117, 0, 0, 1080, 2048, 1376, 0, 10}, {121, 4, 2, 1114, 2048, 2048, 34, 5}, {89, 0, 1, 2160, 4096, 2752, 0, 17},
        {400, 0, 0, 4320, 8192, 5472, 0, 19}, {1, 9, 0, 1080, 1280, 640, 0, 0},     {1, 11, 0, 1080, 1440, 720, 0, 0},
        {4, 11, 0, 720, 960, 480, 0, 1},      {4, 21, 0, 720, 1280, 1706, 0, 1},    {32, 17, 0, 486, 720, 810, 0, 2},
        {33, 17, 0, 576, 720, 864, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Concat(c.format, ' ', c.pixelFormat, ' ', c.vancMode));
        const ZYL4RasterLayout layout = Layout(c.format, c.pixelFormat, c.vancMode);
        EXPECT_TRUE(layout.IsValid());
        EXPECT_EQ(layout.lines, c.lines);
        EXPECT_EQ(layout.pixels, c.pixels);
        EXPECT_EQ(layout.linePitch, c.pitch);
        // The other three entries must be zero, because these pixel formats have a single plane.
        EXPECT_EQ(layout.bytesPerRow, (std::array<uint32_t, 4>{4 * c.pitch}));
        EXPECT_EQ(layout.firstActiveLine, c.firstActive);
        EXPECT_EQ(layout.geometry, c.geometry);
    }
    EXPECT_EQ(Layout(119, 0).standard, 0u);
}

TEST(RasterLayout, HasThePitchOfEachPixelFormat) {
    // The index is the pixel format. For the planar ones the pitch is that of the first plane,
    // such as 480 words for 1920 bytes, and zero means that there is no such buffer.
    const uint32_t pitches1080p[32] = {1280, 960,  1920, 1920, 1920, 960,  1920, 1920, 1280, 640,  480,
                                       720,  1440, 1440, 1920, 1920, 2880, 2160, 0,    0,    1920, 2560,
                                       3840, 480,  600,  600,  960,  960,  0,    0,    480,  0};
    for (uint32_t pixelFormat = 0; pixelFormat < 32; ++pixelFormat) {
        EXPECT_EQ(Layout(8, pixelFormat).linePitch, pitches1080p[pixelFormat]) << pixelFormat;
    }
}

TEST(RasterLayout, PlanesFollowOneAnother) {
    const struct {
        uint32_t format, pixelFormat, lines;
        std::vector<uint32_t> rowBytes;
    } cases[] = {
        {32, 10, 480, {720, 180, 180}},  {33, 23, 576, {720, 360, 360}}, {4, 26, 720, {2560, 640, 640}},
        {32, 27, 480, {1440, 720, 720}}, {32, 30, 486, {720, 360}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pixelFormat);
        const ZYL4RasterLayout layout = Layout(c.format, c.pixelFormat);
        ASSERT_EQ(layout.planeCount, c.rowBytes.size());
        std::vector<uint8_t> frame(4 << 20);
        const uint8_t* planeStart = frame.data();
        for (uint16_t plane = 0; plane < layout.planeCount; ++plane) {
            ROW_TRACE(plane);
            EXPECT_EQ(layout.LineStart(frame.data(), 3, plane) - planeStart, 3 * static_cast<int>(c.rowBytes[plane]));
            EXPECT_FALSE(ZYL4PlaneLabelTable[c.pixelFormat][plane].empty());
            planeStart += c.lines * c.rowBytes[plane];
        }
        // The table has a label for each plane and an empty one right after the last.
        EXPECT_TRUE(ZYL4PlaneLabelTable[c.pixelFormat][layout.planeCount].empty());
        // Both the line and the plane index must be below their counts, otherwise the result is
        // null.
        EXPECT_EQ(layout.LineStart(frame.data(), c.lines, 0), nullptr);
        EXPECT_EQ(layout.LineStart(frame.data(), 0, layout.planeCount), nullptr);
    }
}

TEST(RasterLayout, IsInvalidWhereTheCardHasNoSuchBuffer) {
    // 0 and 999 are no video formats, while 213 is one but has no layout. Pixel format 32 and VANC
    // mode 3 lie past the last value, and planar format 10 cannot be combined with VANC lines.
    // Such a layout is reset, down to its video format.
    for (const ZYL4RasterLayout& layout :
         {Layout(0, 0), Layout(999, 0), Layout(213, 0), Layout(1, 32), Layout(1, 0, 3), Layout(1, 10, 1)}) {
        ROW_TRACE(layout);
        EXPECT_FALSE(layout.IsValid());
        EXPECT_EQ(layout.videoFormat, 0u);
    }

    // A pixel format that the standard lacks still records what was asked for.
    for (const ZYL4RasterLayout& layout : {Layout(32, 9), Layout(32, 9, 1), Layout(32, 24), Layout(32, 28)}) {
        ROW_TRACE(layout);
        EXPECT_FALSE(layout.IsValid());
        EXPECT_EQ(layout.standard, 2u);
        uint32_t line = 0;
        bool isField2 = false;
        // The line conversions have to look at the validity, since the recorded standard alone
        // would be enough to find line numbers.
        EXPECT_FALSE(layout.LineOffsetOfSmpteLine(21, line));
        EXPECT_FALSE(layout.SmpteLineOfLineOffset(0, line, isField2));
    }
}

TEST(RasterLayout, FindsSmpteLines) {
    // This value has two uses: it is the offset stored when a SMPTE line is not in the buffer, and
    // then the input with which the way back must fail too.
    constexpr uint32_t kNone = 0xFFFFFFFF;
    const struct {
        uint32_t format, vancMode, smpteLine, offset;
        bool isField2 = false;
    } cases[] = {
        {1, 0, 21, 0},
        {1, 0, 584, 1, true},
        {1, 0, 20, kNone},
        {1, 0, 570, kNone},
        {1, 0, 1124, kNone},
        {2, 2, 9, 10},
        {2, 2, 572, 11, true},
        {32, 0, 283, 0, true},
        {32, 1, 21, 23},
        {32, 1, 284, 24, true},
        {33, 2, 318, 1, true},
        {4, 1, 9, 3},
        {4, 0, 745, 719},
        {4, 0, 746, kNone},
        {15, 1, 11, 1},
        {64, 0, 1201, 1, true},
        {64, 0, 0x80000000 + 1201, kNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Concat(c.format, " line ", c.smpteLine));
        const ZYL4RasterLayout layout = Layout(c.format, 0, c.vancMode);
        uint32_t offset = 7;
        EXPECT_EQ(layout.LineOffsetOfSmpteLine(c.smpteLine, offset), c.offset != kNone);
        EXPECT_EQ(offset, c.offset);

        uint32_t smpteLine = 7;
        bool isField2 = true;
        EXPECT_EQ(layout.SmpteLineOfLineOffset(c.offset, smpteLine, isField2), c.offset != kNone);
        // A failure also resets both outputs, so neither the 7 nor the true from above may remain.
        EXPECT_EQ(smpteLine, c.offset != kNone ? c.smpteLine : 0);
        EXPECT_EQ(isField2, c.isField2);
    }
}

TEST(RasterLayout, EveryBufferLineSurvivesTheTripThroughItsSmpteLine) {
    for (uint32_t format : {2, 4, 8, 32, 33}) {
        ROW_TRACE(format);
        for (uint32_t vancMode : {0, 1, 2}) {
            ROW_TRACE(vancMode);
            const ZYL4RasterLayout layout = Layout(format, 0, vancMode);
            ASSERT_TRUE(layout.IsValid());
            // The count includes the VANC lines, so lines above the active picture are covered as
            // well.
            for (uint32_t line = 0; line < layout.lines; ++line) {
                uint32_t smpteLine = 0;
                uint32_t offset = 0;
                bool isField2 = false;
                ASSERT_TRUE(layout.SmpteLineOfLineOffset(line, smpteLine, isField2) &&
                            layout.LineOffsetOfSmpteLine(smpteLine, offset) && offset == line)
                    << layout << ", line " << line;
            }
        }
    }
}

TEST(RasterLayout, Is2KWideByFormatOrElseByStandard) {
    for (uint32_t format = 1; format <= 414; ++format) {
        const bool wide =
            (format >= 13 && format <= 16) || format == 26 || format == 27 || (format >= 110 && format <= 121);
        EXPECT_EQ(Layout(format, 0).IsWide2KRaster(), wide) << format;
    }
    // A layout built from bare dimensions has no video format, so here the standard decides.
    ZYL4RasterLayout bare(1080, 2048, 1376, 0);
    bare.standard = ZYL4_STANDARD_2Kx1080i;
    EXPECT_EQ(TextOf(bare, true),
              "1080 lines, 2048 px/line,5504 bytes/line, 1stAct=0, bytes=0x005AB400, ZYL4_STANDARD_2Kx1080i 2K");
}

TEST(RasterLayout, Prints) {
    EXPECT_EQ(TextOf({}, false), "INVALID: 0 lines, 0 px/line,0 bytes/line, 1stAct=0");
    EXPECT_EQ(TextOf(Layout(1, 0, 2), true),
              "1114 lines, 1920 px/line,5120 bytes/line, 1stAct=34, bytes=0x00570800 '1080i50' TallerVANC, YUV-10");
    // The planes have separate sizes: 1080 * 1920 = 0x1FA400 and 1080 * 960 = 0xFD200 bytes.
    EXPECT_EQ(TextOf(Layout(1, 30), true),
              "1080 lines, 1920 px/line, PL0=1920 bytes/line PL1=960 bytes/line, 1stAct=0, PL0 bytes=0x001FA400, "
              "PL1 bytes=0x000FD200 '1080i50', YUV-P420-8");
}

// The argument of LastLineOfField is the position in the buffer, not the field number. In standard
// 2 field 2 comes first, so position 0 gives 283 + 243 - 1 = 525 and position 1 gives 21 + 243 - 1
// = 263. Standard 13 has one run of lines, 42 + 4320 - 1 = 4361, and nothing at position 1.
TEST(FieldLines, CountsFieldsInBufferOrder) {
    const struct {
        uint32_t standard, firstF1, firstF2, last0, last1;
    } cases[] = {{0, 21, 584, 560, 1123}, {2, 21, 283, 525, 263}, {3, 23, 336, 310, 623},
                 {13, 42, 43, 4361, 0},   {15, 0, 0, 0, 0},       {999, 0, 0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.standard);
        const ZYL4FieldLines lines(ZYL4StandardCode{c.standard});
        EXPECT_EQ(lines.firstActiveLineF1, c.firstF1);
        EXPECT_EQ(lines.firstActiveLineF2, c.firstF2);
        EXPECT_EQ(lines.LastLineOfField(0), c.last0);
        EXPECT_EQ(lines.LastLineOfField(1), c.last1);
        EXPECT_EQ(lines.LastLineOfField(2), 0u);
    }
}

}  // namespace
