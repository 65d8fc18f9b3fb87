/*
 * Draws patterns 0 to 7 and checks them by colour, by the lines where their bands change and by
 * the number of luma cycles in a section. Draw returns a whole frame, and the helpers reduce it to
 * a short list or a count that can be compared. The rig is reused within a test: SelectFormat
 * moves it to another raster, while a component mask stays until it is set again. Later tests
 * cover the fitting of a line to rasters of another width or pitch, and the key of a format that
 * carries one.
 */
#include "tests/card/patterns/pattern_rig.h"
#include "tests/support/row_trace.h"

namespace {

using Lines = std::vector<uint32_t>;

// The lines that differ from the one above.
Lines BandStarts(const Picture& picture) {
    Lines starts;
    for (uint32_t line = 1; line < picture.bytes.size() / picture.pitch; ++line) {
        if (!picture.SameLines(line - 1, line)) starts.push_back(line);
    }
    return starts;
}

// How often the luma passes upwards through mid grey.
uint32_t CyclesIn(const Picture& picture, uint32_t line, uint32_t firstPixel, uint32_t pixels) {
    uint32_t cycles = 0;
    for (uint32_t x = firstPixel + 1; x < firstPixel + pixels; ++x) {
        // A pixel of exactly 502 counts as low, so a wave that touches mid grey on its way up is
        // counted once. The first pixel serves just as the predecessor of the second.
        if (picture.Pixel(line, x - 1)[0] <= 502 && picture.Pixel(line, x)[0] > 502) ++cycles;
    }
    return cycles;
}

TEST(StoredPatterns, ColourBarsHaveEightPlateausAndSoftEdges) {
    // clang-format off
    const YCbCr full[] = {{940, 512, 512}, {877, 64, 553}, {754, 615, 64}, {690, 167, 105},
                          {314, 857, 919}, {250, 409, 960}, {127, 960, 471}, kBlackPixel};
    const YCbCr reduced[] = {{940, 512, 512}, {674, 176, 543}, {581, 589, 176}, {534, 253, 207},
                             {251, 771, 817}, {204, 435, 848}, {111, 848, 481}, kBlackPixel};
    // clang-format on
    PatternRig rig(k1080i);
    const Picture bars = rig.Draw(0);
    const Picture bars75 = rig.Draw(1);
    for (uint32_t bar = 0; bar < 8; ++bar) {
        // A bar is 1920 / 8 = 240 pixels wide. Offsets 2 and 237 are the outer ends of its
        // plateau; the soft edges take the pixels beyond them.
        for (const uint32_t x : {240 * bar + 2, 240 * bar + 237}) {
            EXPECT_EQ(bars.Pixel(0, x), full[bar]) << x;
            EXPECT_EQ(bars75.Pixel(1079, x), reduced[bar]) << x;
        }
    }
    // Pixels 959 and 960 lie on either side of the edge between bars 3 and 4. Their lumas mirror
    // each other about the middle of 690 and 314, so the sum holds while neither has to be on a
    // plateau.
    EXPECT_NEAR(bars.Pixel(0, 959)[0] + bars.Pixel(0, 960)[0], 690 + 314, 1);
    EXPECT_LT(bars.Pixel(0, 959)[0], 650u);

    rig.card.SetPatternComponentMask(0b101);
    // Pixel 300 lies in bar 1, whose Cb of 64 is masked to 512 while luma and Cr stay.
    EXPECT_EQ(rig.Draw(0).Pixel(0, 300), (YCbCr{877, 512, 553}));
}

TEST(StoredPatterns, SdBarsFollowBt601) {
    PatternRig rig(k625);
    for (const auto& [index, level] : {std::pair<uint16_t, double>{0, 1}, {1, 0.75}}) {
        const Picture bars = rig.Draw(index);
        // Bar 0 is skipped because the formula would not fit it at 75%: it gives a luma of 721,
        // while the HD table for that pattern keeps white at 940.
        for (uint32_t bar = 1; bar < 8; ++bar) {
            // The bits of the bar number switch colours off: 1 blue, 2 red, 4 green. Bar 6 is thus
            // pure blue, and bar 1 has red and green, with a luma of 0.886 and, at full level, a
            // Cb of 512 - 448 = 64.
            const double red = bar & 2 ? 0 : level, green = bar & 4 ? 0 : level, blue = bar & 1 ? 0 : level;
            const double luma = 0.299 * red + 0.587 * green + 0.114 * blue;
            const YCbCr pixel = bars.Pixel(575, 90 * bar + 45);
            EXPECT_NEAR(pixel[0], 64 + 876 * luma, 0.5) << bar;
            EXPECT_NEAR(pixel[1], 512 + 448 * (blue - luma) / 0.886, 0.5) << bar;
            EXPECT_NEAR(pixel[2], 512 + 448 * (red - luma) / 0.701, 0.5) << bar;
        }
    }
}

TEST(StoredPatterns, BandsCoverEveryRaster) {
    const struct {
        uint32_t videoFormat;
        // The lists hold the first line of each band after the top one. In 525 the five bands of
        // the multi-pattern have 98, 98, 98, 96 and 96 lines.
        Lines sweep, checkField, multiPattern;
    } cases[] = {
        {k1080i, {182, 902}, {1, 2, 3, 543}, {216, 432, 648, 864}},
        {k1080p, {182, 902}, {1, 2, 3, 543}, {216, 432, 648, 864}},
        {k720p, {121, 601}, {2, 361}, {144, 288, 432, 576}},
        {k525, {341}, {243}, {98, 196, 294, 390}},
        {k625, {404}, {288}, {116, 232, 348, 464}},
        {k2K, {262, 1299}, {1, 2, 3, 782}, {311, 622, 933, 1244}},
    };
    PatternRig rig(k1080i);
    for (const auto& [videoFormat, sweep, checkField, multiPattern] : cases) {
        SCOPED_TRACE(videoFormat);
        rig.SelectFormat(videoFormat);
        const Picture flat = rig.Draw(6);
        EXPECT_EQ(flat.Pixel(0, 719), kGreyPixel);
        // The flat field must have no band at all, which also shows that its first line stands for
        // the whole frame.
        EXPECT_EQ(BandStarts(flat), Lines{});
        EXPECT_EQ(BandStarts(rig.Draw(4)), sweep);
        EXPECT_EQ(BandStarts(rig.Draw(5)), checkField);
        EXPECT_EQ(BandStarts(rig.Draw(7)), multiPattern);
    }
}

TEST(StoredPatterns, EachLineHasItsCharacter) {
    PatternRig rig(k1080i);
    const Picture ramp = rig.Draw(2);
    EXPECT_EQ(ramp.Pixel(0, 0), (YCbCr{64, 64, 64}));
    EXPECT_EQ(ramp.Pixel(0, 960), kGreyPixel);
    EXPECT_EQ(ramp.Pixel(0, 1919), (YCbCr{940, 960, 960}));

    const Picture bursts = rig.Draw(3);
    const Picture sweep = rig.Draw(4);
    EXPECT_EQ(bursts.Pixel(0, 120), (YCbCr{940, 960, 960}));
    EXPECT_EQ(bursts.Pixel(0, 360), (YCbCr{64, 64, 64}));
    EXPECT_EQ(sweep.Pixel(0, 900), kGreyPixel);
    for (uint32_t x = 720; x < 1920; x += 240) {
        EXPECT_EQ(bursts.Pixel(0, x), kGreyPixel);
        // Sections are 240 pixels wide and meet at mid grey. From pixel 480 on, each must hold
        // more cycles than the one to its left.
        EXPECT_GT(CyclesIn(bursts, 0, x, 240), CyclesIn(bursts, 0, x - 240, 240)) << x;
        EXPECT_GT(CyclesIn(sweep, 500, x, 240), CyclesIn(sweep, 500, x - 240, 240)) << x;
    }

    const Picture check = rig.Draw(5);
    EXPECT_EQ(check.Pixel(0, 0), (YCbCr{0x190, 0x300, 0x300}));
    EXPECT_EQ(check.Pixel(0, 1), (YCbCr{0x198, 0x300, 0x300}));
    EXPECT_EQ(check.Pixel(542, 0), (YCbCr{0x198, 0x300, 0x300}));
    EXPECT_EQ(check.Pixel(543, 1919), (YCbCr{0x110, 0x200, 0x200}));

    const Picture multi = rig.Draw(7);
    for (uint16_t band = 0; band < 4; ++band) {
        // The upper four bands, 216 lines apart, repeat the first lines of patterns 0 to 3.
        EXPECT_TRUE(std::ranges::equal(multi.Line(216 * band), rig.Draw(band).Line(0))) << band;
    }
    for (const auto& [x, luma] : {std::pair{950u, 502u}, {1120, 4}, {1440, 64}, {1760, 124}}) {
        ROW_TRACE(x, luma);
        // In the bottom band the lumas 4 and 124 lie 60 below and 60 above the black of 64.
        EXPECT_EQ(multi.Pixel(1079, x), (YCbCr{luma, 512, 512}));
    }
}

TEST(StoredPatterns, ALineKeepsItsOwnLengthBelowBlackVanc) {
    PatternRig rig(k2Kx1080);
    ASSERT_TRUE(rig.card.EnableVanc(true, true, ZYL4_CHANNEL1));
    const Picture wide = rig.Draw(6);
    EXPECT_EQ(BandStarts(wide), Lines{34});
    EXPECT_EQ(wide.Pixel(33, 0), kBlackPixel);
    EXPECT_EQ(wide.Pixel(34, 1919), kGreyPixel);
    // The stored line has 1920 pixels and is not stretched to 2048; the remainder is filled with
    // black.
    EXPECT_EQ(wide.Pixel(34, 1920), kBlackPixel);
    EXPECT_EQ(wide.Pixel(34, 2047), kBlackPixel);
    // 2048 pixels need 1366 words, so word 1375 lies past the last pixel and must be zero, not
    // black.
    EXPECT_EQ(wide.Word(34, 1375), 0u) << "the padding";

    // An 8-bit pitch is shorter than the 10-bit line, and a squeezed raster has room for only part of it.
    rig.SelectFormat(k1080i, 1);
    // The 10-bit line takes 5120 bytes and the 8-bit pitch 3840. The last word still shows the
    // right end of the ramp, 940 and 960 without their low two bits, so the line is repacked and
    // not cut.
    EXPECT_EQ(rig.Draw(2).Word(1079, 959), 0xEBF0EBF0u);
    rig.SelectFormat(k1080i, 9);
    // Word 639 holds pixels 1278 and 1279. They fall in bar 5, from 1200 to 1439, so the line is
    // cut there and not squeezed: {250, 409, 960} becomes 0x3E, 0x66 and 0xF0.
    EXPECT_EQ(rig.Draw(0).Word(1079, 639), 0x3EF03E66u) << "red";

    rig.SelectFormat(kUhd);
    // No stored pattern is drawn for UHD, yet the call reports success.
    EXPECT_TRUE(AllAre(rig.Draw(0).bytes, PatternRig::kUndrawn));
}

TEST(StoredPatterns, AreOpaqueWhereComputedOnesKeyByLuma) {
    PatternRig rig(k525, 14);
    EXPECT_EQ(rig.Draw(6).Word(9, 9), 940u << 20 | 512 << 10 | 502);
    EXPECT_EQ(rig.Draw(8).Word(9, 9), 940u << 20 | 512 << 10 | 64);
    EXPECT_EQ(rig.Draw(9).Word(9, 9), 64u << 20 | 512 << 10 | 940);
}

}  // namespace
