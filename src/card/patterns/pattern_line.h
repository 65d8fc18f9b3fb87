// The work line in which every test pattern is built: 10-bit YCbCr 4:2:2, one sample to a 16-bit value.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "foundation/video/line_fills.h"

inline constexpr uint16_t kGreyLuma10Bit = 502;
inline constexpr uint16_t kWhiteLuma10Bit = 940;
inline constexpr uint16_t kLowestChroma10Bit = 64;
inline constexpr uint16_t kHighestChroma10Bit = 960;

struct PatternColour {
    uint16_t y = kBlackLuma10Bit;
    uint16_t cb = kNeutralChroma10Bit;
    uint16_t cr = kNeutralChroma10Bit;
};

inline constexpr PatternColour kPatternBlack{};
inline constexpr PatternColour kPatternGrey{kGreyLuma10Bit};

// The samples run Cb, Y, Cr, Y for each pair of pixels. Black pixels pad the line to whole groups for packing.
class ZYL4PatternLine16 {
public:
    explicit ZYL4PatternLine16(uint32_t pixelCount, PatternColour colour = kPatternBlack);

    uint32_t Pixels() const { return pixels; }
    // The same line, cut or continued in black.
    ZYL4PatternLine16 WithPixels(uint32_t pixelCount) const;

    // The padding included.
    std::span<uint16_t> Samples() { return samples; }
    std::span<const uint16_t> Samples() const { return samples; }

    // The two pixels of a pair have the same Cb and Cr.
    uint16_t& Y(uint32_t pixel) { return samples[2 * pixel + 1]; }
    uint16_t& Cb(uint32_t pixel) { return samples[PairStart(pixel)]; }
    uint16_t& Cr(uint32_t pixel) { return samples[PairStart(pixel) + 2]; }
    PatternColour Pixel(uint32_t pixel) const {
        return {samples[2 * pixel + 1], samples[PairStart(pixel)], samples[PairStart(pixel) + 2]};
    }
    // The first pixel of a pair decides its chroma.
    void SetPixel(uint32_t pixel, PatternColour colour) {
        Y(pixel) = colour.y;
        if (pixel % 2 != 0) return;
        Cb(pixel) = colour.cb;
        Cr(pixel) = colour.cr;
    }

private:
    static constexpr uint32_t PairStart(uint32_t pixel) { return 4 * (pixel / 2); }

    uint32_t pixels;
    std::vector<uint16_t> samples;
};

// Stretches or squeezes a line with a Catmull-Rom filter. Even at the same length, the result is kept clear of the
// codes that SDI reserves.
ZYL4PatternLine16 ResampleLine422(const ZYL4PatternLine16& line, uint32_t outputPixels);

// A sine around mid grey or neutral chroma, over 65% of the range.
uint16_t PatternSineLevel(double phase, bool chroma);
