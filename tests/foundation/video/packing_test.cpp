/*
 * Checks the packing of 10-bit samples, three to a 32-bit word, the way back, the DPX byte order
 * and the reading of one line from a frame buffer. Spare elements at the end of the outputs show
 * whether more than the counted part is written.
 */
#include "foundation/video/packing.h"

#include <gtest/gtest.h>

#include <numeric>

#include "tests/support/guarded_buffer.h"

namespace {

using Samples = std::vector<uint16_t>;
using Words = std::vector<uint32_t>;

TEST(Packing, PacksWholeGroupsWithTheFirstSampleLowest) {
    Samples samples(12);
    std::iota(samples.begin(), samples.end(), 0x3F4);
    Words words(5, 7);
    PackSamplesIntoWords10(samples, words, 0);
    EXPECT_EQ(words, Words(5, 7));
    PackSamplesIntoWords10(samples, words, 1);
    // One group is twelve samples in four words. The first word is 0x3F4 | 0x3F5 << 10 | 0x3F6 <<
    // 20.
    EXPECT_EQ(words, (Words{0x3F6FD7F4, 0x3F9FE3F7, 0x3FCFEFFA, 0x3FFFFBFD, 7}));

    EXPECT_EQ(PackedSampleCount(1920), 3840u);
    // 4096 samples do not fill whole groups of twelve, so the count goes up to 342 * 12 = 4104.
    EXPECT_EQ(PackedSampleCount(2048), 4104u);
}

TEST(Packing, UnpacksWholeWordsAndIgnoresTheirTopBits) {
    Samples samples(7, 9);
    UnpackWords10IntoSamples(Words{0xFFFFFFFF, 0xC0300801}, samples, 2);
    EXPECT_EQ(samples, (Samples{1023, 1023, 1023, 1, 2, 3, 9}));
}

TEST(Packing, SwapsOnlyTheCountedWordsToDpxOrder) {
    Words words{0x00000001, 0x3FF00000, 0x00000001};
    SwapWordsToDpxOrder(words, 2);
    // Each word is shifted left by two bits and its bytes are reversed: 1 becomes 4 and then
    // 0x04000000.
    EXPECT_EQ(words, (Words{0x04000000, 0x0000C0FF, 0x00000001}));
}

TEST(Packing, ReadsOnlyLinesThatTheFrameHolds) {
    constexpr uint32_t kRowBytes = 3456;
    const ZYL4RasterLayout layout(ZYL4_FORMAT_720p_5994, ZYL4_FBF_10BIT_YCBCR);
    const GuardedBuffer memory(2 * kRowBytes);
    const ZYL4HostBuffer twoLines(memory.data(), 2 * kRowBytes);
    StoreLittleEndian<uint32_t>(memory.data() + kRowBytes, 0x00300801);
    StoreLittleEndian<uint32_t>(memory.end() - 4, 0x3FF00000);

    Samples expected(2592);
    std::iota(expected.begin(), expected.begin() + 3, 1);
    expected.back() = 1023;
    Samples samples{5};
    EXPECT_TRUE(ReadFrameLine16Bit(samples, twoLines, layout, 1));
    EXPECT_EQ(samples, expected);

    EXPECT_FALSE(ReadFrameLine16Bit(samples, ZYL4HostBuffer(memory.data(), 2 * kRowBytes - 1), layout, 1));
    EXPECT_TRUE(samples.empty());
    EXPECT_FALSE(ReadFrameLine16Bit(samples, ZYL4HostBuffer(), layout, 0));
    EXPECT_FALSE(ReadFrameLine16Bit(samples, ZYL4HostBuffer(721 * kRowBytes), layout, 720));
    EXPECT_FALSE(ReadFrameLine16Bit(samples, twoLines, {ZYL4_FORMAT_720p_5994, ZYL4_FBF_8BIT_YCBCR}, 0));
}

}  // namespace
