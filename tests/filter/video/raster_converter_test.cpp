/*
 * Checks where each part of a source picture ends up in the output frame: centred, cropped,
 * aligned at the bottom, turned over or shifted by a line. The fixture writes into each word of
 * the picture its own position, converts it, and reads the positions back from the frame. Convert
 * has to run before the readers, since it sets the frame and the row length they use. The frame
 * can lie inside the picture's own buffer, so both stay members of the fixture.
 */
#include "filter/video/raster_converter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "tests/support/guarded_buffer.h"
#include "tests/support/row_trace.h"

namespace {

using Rows = std::vector<int>;

// Negative, so that it cannot be mistaken for a source row.
constexpr int kBlack = -1;

// A stride of 0 means rows without extra padding. The sign of the height gives the row order for
// RGB.
QORMediaFormat Media(uint32_t fourcc, uint32_t width, int32_t height, uint32_t stride = 0) {
    return {.fourcc = fourcc, .width = width, .height = height, .rowStride = stride};
}

class RasterConverterTest : public testing::Test {
protected:
    // Each 32-bit word of the picture holds its own row and word number, and a mark that black does not have.
    void Convert(const QORMediaFormat& in, const OutputRaster& out) {
        ASSERT_TRUE(RasterConverter::Accepts(in, out));
        ASSERT_EQ(converter.Configure(in, out, false), S_OK);
        picture = std::make_unique<GuardedBuffer>(converter.ImageBytes());
        // Taken from the image size, so the padding of a wide stride is numbered too: a stride of
        // 3456 bytes gives 864 words.
        const uint32_t wordsPerRow = picture->size() / in.Lines() / 4;
        auto* words = reinterpret_cast<uint32_t*>(picture->data());
        // The mark takes the top two bits, the row the bits from 16 up and the word the low 16.
        // Row 719, word 639 is kMark | 719 << 16 | 639.
        for (uint32_t i = 0; i < picture->size() / 4; ++i) words[i] = kMark | i / wordsPerRow << 16 | i % wordsPerRow;

        frame = converter.Convert(picture->data());
        frameRowBytes = RowBytesOfFourcc(in.fourcc, out.width);
        ASSERT_EQ(frame.size(), frameRowBytes * out.height);
    }

    // The column is given in bytes, while the marks count words: byte 12 of an uncropped row holds
    // word 3.
    uint32_t WordAt(uint32_t row, uint32_t byte) const {
        return *reinterpret_cast<const uint32_t*>(&frame[row * frameRowBytes + byte]);
    }

    // The source rows that some rows of the frame show in the middle.
    Rows SourceRows(uint32_t first, uint32_t count) const {
        Rows rows;
        for (uint32_t row = first; row < first + count; ++row) {
            // Half the row, rounded down to a whole word. The middle is used because a narrower
            // picture has black at its sides.
            const uint32_t word = WordAt(row, frameRowBytes / 8 * 4);
            rows.push_back((word & kMark) == kMark ? static_cast<int>((word & ~kMark) >> 16) : kBlack);
        }
        return rows;
    }

    static constexpr uint32_t kMark = 0xC0000000;
    static constexpr uint32_t kBlackUyvy = 0x10801080;

    RasterConverter converter;
    std::unique_ptr<GuardedBuffer> picture;
    std::span<uint8_t> frame;
    uint32_t frameRowBytes = 0;
};

TEST_F(RasterConverterTest, AFittingPictureIsNotCopied) {
    // The stride of 3456 bytes already equals a frame row of 1296 pixels, 216 groups of 16 bytes,
    // so the narrower picture can be used in place.
    Convert(Media(DS_FCC_V210, 1280, 720, 3456), {1296, 720});
    EXPECT_EQ(frame.data(), picture->data());
    Convert(Media(DS_FCC_ARGB, 8, -4), {8, 4});
    EXPECT_EQ(frame.data(), picture->data());
    // Aligned at the bottom, the picture loses its top 514 - 508 = 6 rows. The frame then simply
    // starts 6 rows of 1440 bytes further on.
    Convert(Media(DS_FCC_UYVY, 720, 514), {720, 508, true});
    EXPECT_EQ(frame.data(), picture->data() + 6 * 1440);
}

TEST_F(RasterConverterTest, CentresASmallPictureOnBlack) {
    Convert(Media(DS_FCC_UYVY, 1280, 720), {1920, 1080});
    // The picture starts at row (1080 - 720) / 2 = 180 and at pixel 320, which is byte 640. Its
    // last word is at row 899, byte 640 + 2560 - 4 = 3196.
    EXPECT_EQ(WordAt(179, 640), kBlackUyvy);
    EXPECT_EQ(WordAt(180, 636), kBlackUyvy);
    EXPECT_EQ(WordAt(180, 640), kMark);
    EXPECT_EQ(WordAt(899, 3196), kMark | 719 << 16 | 639);
    EXPECT_EQ(WordAt(899, 3200), kBlackUyvy);
    EXPECT_EQ(WordAt(900, 640), kBlackUyvy);

    // By whole pixel groups and whole pairs of rows.
    Convert(Media(DS_FCC_V210, 48, 2), {96, 9});
    // On the left go 24 pixels, four groups of 16 bytes. Half of the 7 spare rows is 3, which is
    // cut to 2 to keep the fields in place.
    EXPECT_EQ(WordAt(2, 64), kMark);
    Convert(Media(DS_FCC_BR16, 2, 2), {6, 2});
    EXPECT_EQ(WordAt(0, 12), kMark);
}

TEST_F(RasterConverterTest, CropsALargePictureAroundItsCentre) {
    Convert(Media(DS_FCC_UYVY, 18, 11), {8, 4});
    // Five pixels and three rows would go from the left and the top; whole groups and pairs make
    // that four pixels, which are two words, and two rows.
    EXPECT_EQ(WordAt(0, 0), kMark | 2 << 16 | 2);
    EXPECT_EQ(WordAt(3, 12), kMark | 5 << 16 | 5);
    // The padding of the frame's rows would reach beyond the picture's.
    Convert(Media(DS_FCC_V210, 1296, 2), {1280, 2});
    // Of the 16 surplus pixels 8 would go on the left; one group of six, which is four words,
    // does.
    EXPECT_EQ(WordAt(1, 0), kMark | 1 << 16 | 4);
}

TEST_F(RasterConverterTest, Puts480LinesAtTheBottomOf486) {
    Convert(Media(DS_FCC_UYVY, 720, 480), {720, 486});
    // All six spare rows go above the picture, where centring would put only some of them.
    EXPECT_EQ(SourceRows(5, 2), (Rows{kBlack, 0}));
    Convert(Media(DS_FCC_UYVY, 720, 476), {720, 486});
    // The first row is at 8: the same six rows and two more, which is half of what 476 lacks of
    // 480.
    EXPECT_EQ(SourceRows(7, 2), (Rows{kBlack, 0}));
}

TEST_F(RasterConverterTest, AlignsAtTheBottomUnderVancLines) {
    Convert(Media(DS_FCC_V210, 1280, 720), {1296, 740, true});
    // The 740 - 720 = 20 spare rows are all above, so row 20 shows source row 0.
    EXPECT_EQ(SourceRows(19, 2), (Rows{kBlack, 0}));
    EXPECT_EQ(WordAt(739, 0), kMark | 719 << 16);
    Convert(Media(DS_FCC_ARGB, 4, 5), {4, 3, true});
    // The ARGB rows are stored from the bottom up. Upright they read 4, 3, 2, 1, 0, and the lowest
    // three are kept.
    EXPECT_EQ(SourceRows(0, 3), (Rows{2, 1, 0}));
}

TEST_F(RasterConverterTest, TurnsBottomUpArgbUpright) {
    Convert(Media(DS_FCC_ARGB, 4, 4), {4, 4});
    EXPECT_EQ(SourceRows(0, 4), (Rows{3, 2, 1, 0}));
    Convert(Media(DS_FCC_AB10, 4, 4), {4, 4});
    // AB10 with a positive height is not turned over, unlike ARGB.
    EXPECT_EQ(SourceRows(0, 4), (Rows{0, 1, 2, 3}));
}

TEST_F(RasterConverterTest, TheLineShiftSwapsTheFields) {
    // Set once before the first Configure; it has to hold through the three that follow.
    converter.SetLineShift(true);
    Convert(Media(DS_FCC_UYVY, 4, 4), {4, 4});
    // The rows move down by one within the picture's place and the last drops out. The gap at the
    // top is filled with row 1, which is of the other field, as the shift requires.
    EXPECT_EQ(SourceRows(0, 4), (Rows{1, 0, 1, 2}));
    Convert(Media(DS_FCC_ARGB, 4, 3), {4, 4, true});
    // Upright the picture is 2, 1, 0 under one black row. Shifted, it is 1, 2, 1, and the black
    // row stays where it was.
    EXPECT_EQ(SourceRows(0, 4), (Rows{kBlack, 1, 2, 1}));
    Convert(Media(DS_FCC_UYVY, 4, 1), {4, 2});
    // A single row has no neighbour to fill the gap with, so it stays.
    EXPECT_EQ(SourceRows(0, 2), (Rows{0, kBlack}));
}

TEST_F(RasterConverterTest, EveryByteOfARowIsCopiedAndNoMore) {
    struct Case {
        uint32_t fourcc;
        uint32_t width;
        int32_t outWidth;
        uint32_t firstByte;  // of the picture in a frame's row, which has black on both sides
    };
    // Rows that start off and on a 16-byte boundary, that end in part of one, and that are too short for a whole one.
    for (const Case& test : {Case{DS_FCC_UYVY, 100, 106, 4}, Case{DS_FCC_ARGB, 37, 45, 16}, Case{DS_FCC_UYVY, 2, 8, 4},
                             Case{DS_FCC_ARGB, 64, 70, 12}}) {
        SCOPED_TRACE(test.width);
        // The black on the left is half the spare width in whole groups: 37 ARGB pixels in 45
        // leave four, or 16 bytes; 100 UYVY pixels in 106 leave three, cut to one pair, or 4
        // bytes.
        Convert(Media(test.fourcc, test.width, -3), {test.outWidth, 3});
        const uint32_t rowBytes = RowBytesOfFourcc(test.fourcc, test.width);
        for (uint32_t row = 0; row < 3; ++row) {
            ROW_TRACE(row);
            const uint8_t* shown = &frame[row * frameRowBytes];
            EXPECT_TRUE(std::equal(shown + test.firstByte, shown + test.firstByte + rowBytes,
                                   picture->data() + row * rowBytes));
            const auto isBlack = [&](uint32_t byte) { return (WordAt(row, byte) & kMark) != kMark; };
            // The words that touch the picture on either side would carry the mark if the copy ran
            // too far.
            EXPECT_TRUE(isBlack(test.firstByte - 4));
            EXPECT_TRUE(isBlack(test.firstByte + rowBytes));
        }
    }
}

TEST_F(RasterConverterTest, AWideStrideDoesNotShearThePicture) {
    Convert(Media(DS_FCC_UYVY, 8, 3, 32), {8, 3});
    // Eight UYVY pixels fill 16 of the 32 bytes. Read as packed, row 1 would begin with word 4 of
    // row 0.
    EXPECT_EQ(WordAt(1, 0), kMark | 1 << 16);
    EXPECT_EQ(WordAt(2, 12), kMark | 2 << 16 | 3);
}

TEST_F(RasterConverterTest, WhatWasWrittenOutsideThePictureIsGoneFromTheNextFrame) {
    const auto check = [this](const auto& write) {
        const std::vector<uint8_t> clean(frame.begin(), frame.end());
        write();
        // Proves that the write changed the frame, without which the next check would say nothing.
        EXPECT_FALSE(std::ranges::equal(frame, clean));
        EXPECT_TRUE(std::ranges::equal(converter.Convert(picture->data()), clean));
    };
    Convert(Media(DS_FCC_UYVY, 720, 486), {720, 508, true});
    // The 508 - 486 = 22 black rows above the picture, at 1440 bytes each.
    check([this] { std::fill_n(frame.begin(), 22 * 1440, 0x7E); });
    Convert(Media(DS_FCC_UYVY, 32, 32), {720, 576});
    check([this] { converter.MarkAsRepeated(frame); });
}

}  // namespace
