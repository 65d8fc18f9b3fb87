/*
 * Builds the work line and two tools for patterns, a resampler and a sine level. The constructor
 * fills the padded length with black before it lays the colour over the real pixels.
 * ResampleLine422 walks Cb, Y and Cr as separate planes with one step, and SampleAt weighs four
 * neighbours for each output sample.
 */
#include "card/patterns/pattern_line.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "card/fixed_point.h"
#include "foundation/video/packing.h"

namespace {

constexpr int32_t kLowestSdiLevel = 4;
constexpr int32_t kHighestSdiLevel = 1019;

// The weights of four neighbours, in 16.16, for a point `phase` 32nds of the way from the second to the third.
constexpr std::array<int32_t, 4> CatmullRomWeights(int32_t phase) {
    // Halfway, at phase 16, the weights are -4096, 36864, 36864 and -4096. They add up to 65536 at
    // every phase, so a flat line keeps its level.
    const int32_t linear = 1024 * phase;
    const int32_t square = 32 * phase * phase;
    const int32_t cube = phase * phase * phase;
    return {-cube + 2 * square - linear, 3 * cube - 5 * square + int32_t{kFixedOne}, -3 * cube + 4 * square + linear,
            cube - square};
}

// Where one component's samples stand in a line.
struct Plane {
    uint32_t first;
    uint32_t pixelsPerSample;

    uint32_t Count(const ZYL4PatternLine16& line) const { return line.Pixels() / pixelsPerSample; }
    uint32_t PlaceOf(uint32_t sample) const { return first + 2 * pixelsPerSample * sample; }
};

constexpr Plane kPlanes[] = {{0, 2}, {1, 1}, {2, 2}};  // Cb, Y, Cr

// The position is in 16.16. Beyond its ends the plane repeats its first or last sample.
uint16_t SampleAt(const ZYL4PatternLine16& line, const Plane& plane, uint32_t position) {
    const auto last = static_cast<int32_t>(plane.Count(line)) - 1;
    auto neighbour = static_cast<int32_t>(position / kFixedOne) - 1;
    int32_t sum = 0;
    for (const int32_t weight : CatmullRomWeights(static_cast<int32_t>(Bits(position, 11, 15)))) {
        sum += weight * line.Samples()[plane.PlaceOf(std::clamp(neighbour++, 0, last))];
    }
    // The negative weights overshoot at sharp edges, so the sum may leave the range and must be
    // clamped before the cast.
    return static_cast<uint16_t>(std::clamp(sum >> 16, kLowestSdiLevel, kHighestSdiLevel));
}

}  // namespace

ZYL4PatternLine16::ZYL4PatternLine16(uint32_t pixelCount, PatternColour colour)
    : pixels(pixelCount), samples(PackedSampleCount(pixelCount)) {
    FillBlack16BitYCbCr(samples.data(), static_cast<uint16_t>(samples.size() / 2));
    FillFlat16BitYCbCr(samples.data(), colour.y, colour.cb, colour.cr, static_cast<uint16_t>(pixels));
}

ZYL4PatternLine16 ZYL4PatternLine16::WithPixels(uint32_t pixelCount) const {
    ZYL4PatternLine16 line(pixelCount);
    for (uint32_t pixel = 0; pixel < std::min(pixels, pixelCount); ++pixel) line.SetPixel(pixel, Pixel(pixel));
    return line;
}

ZYL4PatternLine16 ResampleLine422(const ZYL4PatternLine16& line, uint32_t outputPixels) {
    ZYL4PatternLine16 output(outputPixels);
    // A single pixel has no chroma sample by Count, which would leave SampleAt without a valid
    // last place, and an output of 0 would divide by zero.
    if (line.Pixels() < 2 || outputPixels == 0) return output;

    // Chroma has half the samples on both sides, so the same step fits it. From 1280 to 1920
    // pixels it is 43690.
    const uint32_t step = line.Pixels() * kFixedOne / outputPixels;
    for (const Plane& plane : kPlanes) {
        for (uint32_t i = 0; i < plane.Count(output); ++i) {
            output.Samples()[plane.PlaceOf(i)] = SampleAt(line, plane, i * step);
        }
    }
    return output;
}

uint16_t PatternSineLevel(double phase, bool chroma) {
    constexpr double kDepth = 0.65;
    const double centre = chroma ? kNeutralChroma10Bit : kGreyLuma10Bit;
    const double halfRange = (chroma ? kHighestChroma10Bit : kWhiteLuma10Bit) - centre;
    // Luma swings from 217 to 787 and chroma from 221 to 803.
    return static_cast<uint16_t>(std::sin(phase) * halfRange * kDepth + centre + 0.5);
}
