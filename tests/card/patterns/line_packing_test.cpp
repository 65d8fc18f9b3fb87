// Work lines: their packing into each pixel format, and resampling.
#include "card/patterns/pattern_line.h"
#include "foundation/system/text.h"
#include "foundation/video/raster_layout.h"
#include "tests/card/card_fixture.h"

namespace {

using Samples = std::vector<uint16_t>;

// Samples come two to a pixel, in the order Cb, Y, Cr, Y, so the pixel count is half the sample
// count.
ZYL4PatternLine16 LineOf(const Samples& samples) {
    ZYL4PatternLine16 line(samples.size() / 2);
    std::ranges::copy(samples, line.Samples().begin());
    return line;
}

// Cuts the span to two samples a pixel, so that a comparison covers the line's pixels and nothing
// beyond them.
Samples SamplesOf(const ZYL4PatternLine16& line) {
    const auto samples = line.Samples().first(2 * line.Pixels());
    return {samples.begin(), samples.end()};
}

// What becomes of a buffer that held the byte 0xEE.
std::string PackedHex(CZYL4Card& card, uint32_t pixelFormat, const Samples& samples) {
    // A format that can be packed replaces this byte and resizes the vector; format 12 turns four
    // pixels into 12 bytes. The text "EE" therefore means that the format was left alone.
    std::vector<uint8_t> packed{0xEE};
    card.SetPatternPixelFormat(Code{pixelFormat});
    card.PackPatternLine(LineOf(samples), packed, samples.size() / 2);
    std::string text;
    for (const uint8_t byte : packed) text += Concat(Hex(byte, 2));
    return text;
}

// By the HD matrix, in 10 bits: (885, 576, 384), (369, 253, 275), (372, 450, 684) and (689, 767, 1002).
const Samples kFourPixels{400, 601, 650, 303, 620, 450, 470, 722};

// The 8-bit YCbCr formats drop the low two bits: 303 becomes 75, or 0x4B. The 8-bit RGB formats do
// not simply cut the 10-bit values: blue 275 gives 69, or 0x45, where dropping bits would give 68.
TEST(PatternPacking, EveryPixelFormat) {
    const std::pair<uint32_t, const char*> cases[] = {
        {0, "9065A9282FB1291CD6490B2040000804"},
        {1, "6496A24B9B7075B4"},
        {2, "6090DD00453F5C00AB705D00FAC0AC00"},
        {3, "00DD9060005C3F45005D70AB00ACC0FA"},
        {4, "7503091871F533117409C72AB1FEAB3E"},
        {5, "96644BA2709BB475"},
        {6, "DD9060005C3F45005D70AB00ACC0FA00"},
        {7, "DD6406005C4FD44C5D1C2AB0AC6FFFA8"},
        {8, "A2A5964070A6C4BC802D275810200100"},
        {9, "6496A24B9B7075B4"},
        {11, "6496A24B9B7075B4"},
        {12, "DD90605C3F455D70ABACC0FA"},
        {13, "6090DD453F5CAB705DFAC0AC"},
        {14, "93419625BD2AFA122AB2291C1A59272D"},
        {15, "000664DD4CD44F5CB02A1C5DA8FF6FAC"},
        {16, "40DD00900060405C403FC044005D807000AB40ACC0BF80FA"},
        {17, "DD49006005C43F444C5D0708AB0AC4BFCFA8"},
        {20, "6090DD10443F5C17AB705D08FABFAC1E"},
        {10, "EE"},
        {18, "EE"},
        {19, "EE"},
        {21, "EE"},
        {33, "EE"},
    };
    CardOnBoard rig;
    for (const auto& [pixelFormat, hex] : cases) {
        EXPECT_EQ(PackedHex(rig.card, pixelFormat, kFourPixels), hex) << "format " << pixelFormat;
    }
    // Neutral chroma with luma 4 lies below black and with 1019 above white, so both pixels must
    // stop at the ends of the 8-bit range instead of wrapping.
    EXPECT_EQ(PackedHex(rig.card, 12, {512, 4, 512, 1019}), "000000FFFFFF") << "clamped";
}

TEST(PatternPacking, TheMatrixFollowsChannel1) {
    CardOnBoard rig;
    ASSERT_TRUE(rig.card.SetIndependentChannelMode(true));
    ASSERT_TRUE(rig.card.SetChannelStandard(ZYL4_STANDARD_625, ZYL4_CHANNEL1));
    // The pattern goes to channel 2, yet the 625 standard of channel 1 decides the matrix. In
    // format 12 the first pixel changes from DD9060 to D38B64.
    rig.card.SetPatternChannel(ZYL4_CHANNEL2);
    EXPECT_EQ(PackedHex(rig.card, 4, kFourPixels), "4EB7F81863C123117EE5B629BBDA8B3D");
    EXPECT_EQ(PackedHex(rig.card, 12, kFourPixels), "D38B64593C45606EA7AFBEF6");
}

TEST(PatternPacking, WorkLineSizesAreThePitchOf2048Pixels) {
    const std::set<uint32_t> sized{0, 1, 2, 3, 4, 5, 6, 7, 12, 13, 15, 16, 17, 20};
    CZYL4Card card;
    for (uint32_t format = 0; format <= 33; ++format) {
        // Starting from 9 tells a size that was set to zero from one that was not written. Format
        // 33 must leave both values alone, while the other formats without a work line set them to
        // zero.
        std::pair<uint32_t, uint32_t> size{9, 9};
        auto expected = format == 33 ? size : std::pair{0u, 0u};
        if (sized.contains(format)) expected = {2048, ZYL4RasterLayout(Code{13}, Code{format}).linePitch};
        card.SetPatternPixelFormat(Code{format});
        card.WorkLineWords(size.first, size.second);
        EXPECT_EQ(size, expected) << "format " << format;
    }
}

TEST(PatternLine, ResamplingInterpolatesEachPlaneAndClamps) {
    // Equal lengths need no interpolation, but the samples are still held within 4 to 1019.
    EXPECT_EQ(SamplesOf(ResampleLine422(LineOf({0, 1023, 500, 64}), 2)), (Samples{4, 1019, 500, 64}));

    // Every other output lies halfway, with weights of -1, 9, 9 and -1 sixteenths; the last reaches past the end.
    const ZYL4PatternLine16 line = LineOf({100, 100, 900, 200, 260, 600, 500, 300, 900, 700, 100, 860});
    // Six pixels become four, a step of 1.5. Output luma 1 is (-100 + 9 * 200 + 9 * 600 - 300) /
    // 16 = 425. Cb and Cr are planes of three samples, each filtered on its own. For the last luma
    // the missing neighbour repeats 860: (-300 + 9 * 700 + 9 * 860 - 860) / 16 = 805.
    EXPECT_EQ(SamplesOf(ResampleLine422(line, 4)), (Samples{100, 100, 900, 425, 590, 300, 275, 805}));

    // A quarter of the way: -9, 111, 29 and -3 in 128ths. The first neighbour lies before the start.
    EXPECT_EQ(ResampleLine422(line, 24).Pixel(1).y, (-9 * 100 + 111 * 100 + 29 * 200 - 3 * 600) / 128);
}

}  // namespace
