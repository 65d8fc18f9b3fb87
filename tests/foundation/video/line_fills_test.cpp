/*
 * Checks the fills for lines of 16-bit YCbCr samples, stored as Cb, Y, Cr, Y. Samples behind the
 * filled part hold other values, so writing too far shows.
 */
#include "foundation/video/line_fills.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Line = std::vector<uint16_t>;

TEST(LineFills, BlackStopsAtAnOddPixel) {
    Line line(8, 7);
    // Three pixels are six samples, so the fill ends in the middle of a pair.
    FillBlack16BitYCbCr(line.data(), 3);
    EXPECT_EQ(line, (Line{512, 64, 512, 64, 512, 64, 7, 7}));
}

TEST(LineFills, FlatWritesWholePairs) {
    Line line(9, 7);
    FillFlat16BitYCbCr(line.data(), 100, 200, 300, 0);
    EXPECT_EQ(line, Line(9, 7));
    // Three pixels are rounded up to two pairs, eight samples.
    FillFlat16BitYCbCr(line.data(), 100, 200, 300, 3);
    EXPECT_EQ(line, (Line{200, 100, 300, 100, 200, 100, 300, 100, 7}));
}

TEST(LineFills, BlankingKeepsTheMaskedComponents) {
    const Line source = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Bit 0 keeps Y, bit 1 Cb and bit 2 Cr. Mask 8 leaves the line unchanged instead of counting
    // as 0.
    const std::pair<uint16_t, Line> cases[] = {
        {0, {512, 64, 512, 64, 512, 64, 512, 64, 9}},
        {1, {512, 2, 512, 4, 512, 6, 512, 8, 9}},
        {2, {1, 64, 512, 64, 5, 64, 512, 64, 9}},
        {5, {512, 2, 3, 4, 512, 6, 7, 8, 9}},
        {7, source},
        {8, source},
    };
    for (const auto& [mask, expected] : cases) {
        Line line = source;
        BlankMaskedComponents16Bit(line.data(), mask, 3);
        EXPECT_EQ(line, expected) << mask;
    }
}

}  // namespace
