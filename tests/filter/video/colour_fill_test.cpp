/*
 * Checks the painting of solid colours byte by byte, from one group of pixels through whole rows
 * to a clipped rectangle. The expected rows are built by repeating a short group of bytes. Calls
 * that are refused must leave the buffer as it was.
 */
#include "filter/video/colour_fill.h"

#include <gtest/gtest.h>

#include "filter/com/interfaces.h"
#include "tests/support/guarded_buffer.h"
#include "tests/support/row_trace.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Repeated(const Bytes& group, size_t times) {
    Bytes bytes;
    while (times-- > 0) bytes.insert(bytes.end(), group.begin(), group.end());
    return bytes;
}

TEST(ColourFill, ConvertsEachPixelOfAGroup) {
    // The lowest byte comes first in memory: 0xFFBF5B69 is stored as 69 5B BF FF, in the order U Y
    // V Y. YUY2 holds the same four values swapped in pairs, 5B 69 FF BF.
    EXPECT_EQ(RgbPairToUyvy(0x0000FF, 0xFFFFFF), 0xFFBF5B69u);
    EXPECT_EQ(RgbPairToYuy2(0x0000FF, 0xFFFFFF), 0xBFFF695Bu);
    EXPECT_EQ(RgbToV210Group({0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF, 0x808080, 0x102030}),
              (std::array<uint32_t, 4>{0x1FF5B104, 0x0B0B3E92, 0x1D0FFDBC, 0x0C779A3C}));
}

TEST(ColourFill, PaintsRowsInEveryFormat) {
    const Bytes blackV210{0x00, 0x02, 0x01, 0x20, 0x40, 0x00, 0x08, 0x04};  // 512, 64, 512; 64, 512, 64
    // A row ends with a whole group: 13 V210 pixels take three groups of six, which are 48 bytes.
    // The component 0x33 becomes 0xCC in ten bits and 0x3300 in sixteen.
    const struct {
        uint32_t fourcc;
        uint32_t colour;
        uint32_t width;
        Bytes row;
    } cases[] = {
        {DS_FCC_UYVY, 0, 10, Repeated({0x80, 0x10}, 10)},
        {DS_FCC_YUY2, 0, 10, Repeated({0x10, 0x80}, 10)},
        {DS_FCC_YUY2, 0xF00000, 10, Repeated({0x2A, 0xE1, 0x2A, 0x5F}, 5)},
        {DS_FCC_V210, 0, 13, Repeated(blackV210, 6)},
        {DS_FCC_ARGB, 0x44332211, 5, Repeated({0x33, 0x22, 0x11, 0x44}, 5)},
        {DS_FCC_AB10, 0x44332211, 5, Repeated({0x44, 0x20, 0xC2, 0x0C}, 5)},
        {DS_FCC_BR16, 0x44332211, 7, Repeated({0, 0x11, 0, 0x22, 0, 0x33}, 7)},
    };
    // One cache for all, so that a stale row would show.
    CColourRowCache cache;
    for (const auto& c : cases) {
        ROW_TRACE(c.fourcc, c.colour, c.width, c.row);
        const GuardedBuffer frame(2 * c.row.size());
        ASSERT_EQ(FillColourRows(frame.data(), c.fourcc, c.width, 2, c.colour, 0, cache), S_OK);
        EXPECT_EQ(Bytes(frame.begin(), frame.end()), Repeated(c.row, 2)) << "case " << &c - cases;
    }
}

TEST(ColourFill, RefusesWhatItCannotPaint) {
    CColourRowCache cache;
    Bytes frame(64, 0xEE);
    EXPECT_EQ(FillColourRows(frame.data(), DS_FCC_UYVY, 3, 1, 0, 0, cache), E_INVALIDARG);
    // Four UYVY pixels need 8 bytes, so a second row cannot start after 7.
    EXPECT_EQ(FillColourRows(frame.data(), DS_FCC_UYVY, 4, 2, 0, 7, cache), E_INVALIDARG);
    EXPECT_EQ(FillColourRows(frame.data(), DS_FCC_UYVY, 0, 1, 0, 0, cache), E_INVALIDARG);
    EXPECT_EQ(FillColourRows(frame.data(), 0xE436EB7E, 4, 1, 0, 0, cache), E_INVALIDARG);
    EXPECT_EQ(FillColourRows(nullptr, DS_FCC_UYVY, 4, 1, 0, 0, cache), E_INVALIDARG);
    // At 6 bytes a pixel this row would take 6 GiB, which a 32-bit size cannot hold.
    EXPECT_EQ(FillColourRows(frame.data(), DS_FCC_BR16, 0x40000000, 1, 0, 0, cache), E_OUTOFMEMORY);
    EXPECT_EQ(frame, Bytes(64, 0xEE));
}

TEST(ColourFill, ARectangleIsClippedAndShrunkToWholeGroups) {
    constexpr uint32_t kStride = 80;
    CColourRowCache cache;
    const GuardedBuffer frame(3 * kStride);
    // Pixels 1 to 11 contain no whole V210 group: the left edge moves up to 6 and the right one
    // down to 6.
    EXPECT_EQ(FillColourRect(frame.data(), DS_FCC_V210, 24, 3, 0, kStride, {1, 0, 11, 3}, cache), S_FALSE);
    EXPECT_EQ(FillColourRect(frame.data(), DS_FCC_V210, 31, 3, 0, kStride, {0, 0, 6, 1}, cache), E_INVALIDARG);
    // The left edge moves from 1 to 6 and the right from 23 to 18, which are bytes 16 to 48; the
    // bottom is clipped from 99 to 3.
    ASSERT_EQ(FillColourRect(frame.data(), DS_FCC_V210, 24, 3, 0, kStride, {1, 1, 23, 99}, cache), S_OK);

    // In black V210 the second byte of each eight is 0x02, so one byte in eight tells paint from
    // the zeros around it.
    for (size_t offset = 1; offset < frame.size(); offset += 8) {
        const bool inside = offset >= kStride && offset % kStride >= 16 && offset % kStride < 48;
        EXPECT_EQ(frame.data()[offset], inside ? 0x02 : 0) << offset;
    }
}

}  // namespace
