/*
 * Draws patterns 8 to 12 into a client buffer and compares chosen pixels, words and lines with
 * expected levels. A rig selects the video and pixel format of channel 1, a test may turn on VANC,
 * and Draw returns the frame as a Picture whose Pixel reads packed 10-bit YCbCr. The component
 * mask and the pattern's pixel format stay on the card between draws, so the order of calls within
 * a test matters. SelectFormat sets the pattern's pixel format again but does not touch the mask.
 */
#include "tests/card/patterns/pattern_rig.h"
#include "tests/support/row_trace.h"

namespace {

constexpr YCbCr kBorderPixel{940, 448, 960};

// Column 100 lies clear of the side edges, so the list holds just the horizontal edges. Comparing
// the whole list also proves that no other line has one.
std::vector<uint32_t> EdgeLines(const Picture& picture, uint32_t lines) {
    std::vector<uint32_t> edges;
    for (uint32_t line = 0; line < lines; ++line) {
        if (picture.Pixel(line, 100) == kBorderPixel) edges.push_back(line);
    }
    return edges;
}

TEST(ComputedPatterns, BlackIsPackedForTheCardsFormat) {
    const uint32_t firstWords[][2] = {{0, 0x20010200}, {1, 0x10801080}, {5, 0x80108010}, {8, 0x00080480},
                                      {2, 0},          {7, 0},          {16, 0},         {17, 0}};
    PatternRig rig(k625);
    for (const auto& [pixelFormat, word] : firstWords) {
        rig.SelectFormat(k625, pixelFormat);
        // The same pattern format is set for each row while the expected words differ, so black
        // must follow the channel's format. In format 0 the word 0x20010200 is Cb 512, Y 64 and Cr
        // 512 from the low bits up; format 1 drops two bits of each, giving 0x80 and 0x10 in turn.
        rig.card.SetPatternPixelFormat(ZYL4_FBF_10BIT_YCBCRA);
        const Picture black = rig.Draw(8);
        EXPECT_EQ(black.Word(575, 0), word) << pixelFormat;
        EXPECT_EQ(AllAre(black.bytes, 0), word == 0) << pixelFormat;
    }
}

TEST(ComputedPatterns, TheBorderFramesAnyRaster) {
    PatternRig rig(kUhd);
    const Picture uhd = rig.Draw(9);
    EXPECT_EQ(EdgeLines(uhd, 2160), (std::vector<uint32_t>{0, 2159}));
    EXPECT_EQ(uhd.Pixel(2159, 3839), kBorderPixel);
    // The left edge is one pixel wide, the right edge two.
    for (const uint32_t x : {0, 3838, 3839}) EXPECT_EQ(uhd.Pixel(1, x), kBorderPixel) << x;
    for (const uint32_t x : {2, 3837}) EXPECT_EQ(uhd.Pixel(1, x), kBlackPixel) << x;
    // Two pixels share their chroma, so pixel 1 has its own black luma beside the border chroma of
    // pixel 0.
    EXPECT_EQ(uhd.Pixel(1, 1), (YCbCr{64, 448, 960}));

    rig.SelectFormat(k2K);
    EXPECT_EQ(EdgeLines(rig.Draw(9), 1556), (std::vector<uint32_t>{0, 32, 1555}));
    rig.SelectFormat(k525);
    ASSERT_TRUE(rig.card.EnableVanc(true, false, ZYL4_CHANNEL1));
    // With VANC the 525 frame has 508 lines, 22 above the 486 active ones. An edge is drawn at the
    // top of the frame and again where the active picture starts.
    EXPECT_EQ(EdgeLines(rig.Draw(9), 508), (std::vector<uint32_t>{0, 22, 507}));

    rig.card.SetPatternComponentMask(1);
    const Picture lumaOnly = rig.Draw(9);
    EXPECT_EQ(lumaOnly.Pixel(1, 718), kBlackPixel);
    EXPECT_EQ(lumaOnly.Pixel(1, 719), (YCbCr{940, 512, 512}));
}

TEST(ComputedPatterns, Channel2sBitHalvesATenBitBorder) {
    PatternRig rig(k720p);
    rig.board.Poke(5, 1 << 11);
    const uint32_t halves[][4] = {{k720p, 640, 360, 432}, {k1080p, 960, 540, 640}};
    for (const auto& [videoFormat, pixels, lines, pitchWords] : halves) {
        ROW_TRACE(videoFormat, pixels, lines, pitchWords);
        rig.SelectFormat(videoFormat);
        Picture half = rig.Draw(9);
        // The buffer is still sized for the full raster, so the pitch must be replaced before
        // lines of the half-size picture can be read. 432 words have room for 648 pixels, 8 more
        // than are drawn.
        half.pitch = 4 * pitchWords;
        EXPECT_EQ(EdgeLines(half, lines), (std::vector<uint32_t>{0, lines - 1}));
        EXPECT_EQ(half.Pixel(lines - 2, pixels - 1), kBorderPixel);
        EXPECT_TRUE(AllAre(std::span(half.bytes).subspan(lines * half.pitch), PatternRig::kUndrawn));
    }

    rig.SelectFormat(k525, 1);
    // The 8-bit border keeps its full size despite the bit. Its last word is Cb 448, Y 940, Cr 960
    // and Y 940 without their low two bits: 0x70, 0xEB, 0xF0, 0xEB.
    EXPECT_EQ(rig.Draw(9).Word(485, 359), 0xEBF0EB70u);
    rig.SelectFormat(kUhd);
    EXPECT_TRUE(AllAre(rig.Draw(9).bytes, PatternRig::kUndrawn));
    EXPECT_EQ(rig.TakeWrites(), sim::RegisterWrites{});
}

TEST(ComputedPatterns, ALineIsCutOrPaddedToThePitch) {
    PatternRig rig(k525, 1);
    rig.card.SetPatternPixelFormat(ZYL4_FBF_48BIT_RGB);
    // A 48-bit line of 4320 bytes is cut to the channel's 1440, so word 359 holds two components
    // of pixel 239. The level 8 * 485 + 239 = 4119, shifted by four and cut to 16 bits, is 0x0170
    // in both halves.
    EXPECT_EQ(rig.Draw(10).Word(485, 359), ((8u * 485 + 239) << 4 & 0xFFFF) * 0x10001);

    // The channel now has the pattern's format.
    rig.card.SetPatternPixelFormat(ZYL4_FBF_8BIT_YCBCR);
    const Picture padded = rig.Draw(9);
    ASSERT_EQ(padded.pitch, 6u * 720);
    EXPECT_EQ(padded.Word(485, 359), 0xEBF0EB70u);
    EXPECT_TRUE(AllAre(padded.Line(485).subspan(2 * 720), 0));
}

TEST(ComputedPatterns, TheSlantRampMovesOneStepALine) {
    PatternRig rig(k1080i);
    ASSERT_TRUE(rig.card.EnableVanc(true, false, ZYL4_CHANNEL1));
    const Picture ramp = rig.Draw(10);
    EXPECT_EQ(ramp.Pixel(31, 9), kBlackPixel);
    EXPECT_EQ(ramp.Pixel(32, 0), (YCbCr{64, 64, 65}));
    EXPECT_EQ(ramp.Pixel(33, 0), (YCbCr{65, 65, 66}));
    EXPECT_EQ(ramp.Pixel(32, 876), (YCbCr{940, 940, 64}));
    EXPECT_EQ(ramp.Pixel(32, 877)[0], 64u);
    // Across a line the 877 levels from 64 to 940 repeat, so pixel 877 is back at 64. Down the
    // frame the starting level repeats after 876 lines.
    EXPECT_TRUE(ramp.SameLines(32, 32 + 876));

    rig.SelectFormat(k525);
    rig.card.SetPatternComponentMask(0b010);
    EXPECT_EQ(rig.Draw(10).Pixel(1, 10), (YCbCr{64, 75, 512}));
}

TEST(ComputedPatterns, TheRgbRampRestartsAndEndsInBlack) {
    const auto greyAt = [](const Picture& picture, uint32_t line, uint32_t x) {
        const auto pixel = picture.Line(line).subspan(6 * x, 6);
        // Bytes 0 to 3 equal bytes 2 to 5 exactly when the three 16-bit components are the same.
        EXPECT_TRUE(std::ranges::equal(pixel.first(4), pixel.last(4)));
        return LoadLittleEndian<uint16_t>(pixel.data());
    };
    PatternRig rig(k525, 16);
    ASSERT_TRUE(rig.card.EnableVanc(true, false, ZYL4_CHANNEL1));
    const Picture sd = rig.Draw(10);
    EXPECT_TRUE(AllAre(sd.Line(21), 0));
    EXPECT_EQ(greyAt(sd, 22, 1), 177 << 4);
    EXPECT_EQ(greyAt(sd, 500, 95), 0xFFF0);
    EXPECT_EQ(greyAt(sd, 500, 97), 0x0010);

    rig.SelectFormat(kUhd, 16);
    const Picture uhd = rig.Draw(10);
    EXPECT_EQ(greyAt(uhd, 2000, 533), (16533 - 16384) << 4);
    EXPECT_EQ(greyAt(uhd, 2000, 534), 0);
}

TEST(ComputedPatterns, TheVerticalSweepHasAScaleOfTenths) {
    PatternRig rig(k525);
    ASSERT_TRUE(rig.card.EnableVanc(true, false, ZYL4_CHANNEL1));
    constexpr uint32_t kTop = 22;
    const Picture sweep = rig.Draw(11);
    EXPECT_EQ(sweep.Pixel(kTop - 1, 300), kBlackPixel);
    const YCbCr tick[] = {kBlackPixel,     {260, 620, 620}, {740, 850, 850}, {940, 940, 940},
                          {740, 850, 850}, {260, 620, 620}, kBlackPixel};
    for (uint32_t i = 0; i < 7; ++i) EXPECT_EQ(sweep.Pixel(kTop + 45 + i, 72), tick[i]) << i;
    EXPECT_EQ(sweep.Pixel(kTop, 73), (YCbCr{232, 940, 940}));
    EXPECT_EQ(sweep.Pixel(kTop, 360), kGreyPixel);
    EXPECT_EQ(sweep.Pixel(kTop + 100, 74), (YCbCr{326, 332, 332}));
    EXPECT_EQ(sweep.Pixel(kTop + 485, 718), (YCbCr{501, 511, 511}));

    rig.card.SetPatternComponentMask(0b100);
    const Picture crOnly = rig.Draw(11);
    EXPECT_EQ(crOnly.Pixel(kTop, 0), (YCbCr{502, 512, 940}));
    // Masking leaves Cr at the 332 it had in the full picture, and the masked luma becomes mid
    // grey instead of black.
    EXPECT_EQ(crOnly.Pixel(kTop + 100, 74), (YCbCr{502, 512, 332}));
}

TEST(ComputedPatterns, TheZonePlateIsCoarserInChromaAlone) {
    PatternRig rig(k525);
    ASSERT_TRUE(rig.card.EnableVanc(true, false, ZYL4_CHANNEL1));
    const Picture rings = rig.Draw(12);
    EXPECT_EQ(rings.Pixel(21, 0), kBlackPixel);
    EXPECT_EQ(rings.Pixel(22, 0), (YCbCr{248, 252, 252}));
    EXPECT_EQ(rings.Pixel(22 + 100, 500), (YCbCr{220, 224, 224}));

    rig.card.SetPatternComponentMask(0b010);
    // With luma masked out, Cb at this pixel is 322 instead of 224: the mask changes the rings
    // themselves here.
    EXPECT_EQ(rig.Draw(12).Pixel(22 + 100, 500), (YCbCr{502, 322, 512}));
    EXPECT_EQ(CZYL4Card::PatternSineLevel(1.5707963267949, true), 803);
}

}  // namespace
