/*
 * Renders each stored line from nothing but the standard, which sets its length through PixelsOf
 * and, for the bars, the colour table. Bars, multiburst and pluge go through BlocksLine, which
 * softens the edges between blocks; multiburst then writes its sines over the grey blocks. Ramp
 * and sweep compute a level for each pixel, and the check-field lines are flat words that skip the
 * softening.
 */
#include "card/patterns/stored_lines.h"

#include <algorithm>
#include <array>
#include <numbers>

namespace {

using Bars = std::array<PatternColour, 8>;

constexpr PatternColour kWhite{kWhiteLuma10Bit};

// clang-format off
constexpr Bars kFullBars709{{
    kWhite, {877, 64, 553}, {754, 615, 64}, {690, 167, 105},
    {314, 857, 919}, {250, 409, 960}, {127, 960, 471}, kPatternBlack}};
// Yellow shows the scaling: 64 + 0.75 * (877 - 64) rounds to 674, and its Cb goes from 448 below
// neutral to 336 below.
constexpr Bars kReducedBars709{{
    kWhite, {674, 176, 543}, {581, 589, 176}, {534, 253, 207},
    {251, 771, 817}, {204, 435, 848}, {111, 848, 481}, kPatternBlack}};
constexpr Bars kFullBars601{{
    kWhite, {840, 64, 585}, {678, 663, 64}, {578, 215, 137},
    {426, 809, 887}, {326, 361, 960}, {164, 960, 439}, kPatternBlack}};
constexpr Bars kReducedBars601{{
    kWhite, {646, 176, 567}, {525, 625, 176}, {450, 289, 231},
    {335, 735, 793}, {260, 399, 848}, {139, 848, 457}, kPatternBlack}};
// clang-format on

constexpr PatternColour kPlugeBlocks[] = {kPatternGrey, kPatternGrey, kPatternGrey, {4}, kPatternBlack, {124}};

constexpr PatternColour kHighestLevels{kWhiteLuma10Bit, kHighestChroma10Bit, kHighestChroma10Bit};
constexpr PatternColour kLowestLevels{kBlackLuma10Bit, kLowestChroma10Bit, kLowestChroma10Bit};
constexpr uint32_t kBurstPeriods[] = {32, 16, 10, 6, 4, 3};  // in pixels

// In cycles per pixel: about 30 MHz in HD and 5.5 MHz in SD, the edge of either's luma band.
constexpr double kSweepEndFrequency = 0.4;

constexpr PatternColour kEqualiserWords{0x198, 0x300, 0x300};
constexpr PatternColour kPhaseLockWords{0x110, 0x200, 0x200};
constexpr uint16_t kPolarityWord = 0x190;

constexpr double kCycle = 2 * std::numbers::pi;

uint32_t PixelsOf(ZYL4StandardCode standard) {
    if (IsSDStandard(standard)) return 720;
    return standard == ZYL4_STANDARD_720 ? 1280 : 1920;
}

// Blocks of equal width. Each edge is spread over four pixels, since a step would ring in a monitor's filters.
ZYL4PatternLine16 BlocksLine(ZYL4StandardCode standard, std::span<const PatternColour> blocks) {
    constexpr std::array<uint32_t, 5> kWeights{1, 4, 6, 4, 1};
    constexpr uint32_t kWeightSum = 16;
    constexpr uint32_t kReach = kWeights.size() / 2;

    ZYL4PatternLine16 line(PixelsOf(standard));
    for (uint32_t pixel = 0; pixel < line.Pixels(); ++pixel) {
        const auto softened = [&](uint16_t PatternColour::*component) {
            uint32_t sum = kWeightSum / 2;
            for (uint32_t tap = 0; tap < kWeights.size(); ++tap) {
                // The reach is taken off after the clamp, so the unsigned index cannot fall below
                // 0: pixel 0 reads pixels 0, 0, 0, 1 and 2. Across an edge the next block's share
                // grows as 1, 5, 11 and 15 sixteenths.
                const uint32_t neighbour = std::clamp(pixel + tap, kReach, line.Pixels() - 1 + kReach) - kReach;
                sum += kWeights[tap] * (blocks[neighbour * blocks.size() / line.Pixels()].*component);
            }
            return static_cast<uint16_t>(sum / kWeightSum);
        };
        line.SetPixel(pixel, {softened(&PatternColour::y), softened(&PatternColour::cb), softened(&PatternColour::cr)});
    }
    return line;
}

uint16_t RampLevel(uint16_t lowest, uint16_t highest, uint32_t step, uint32_t lastStep) {
    // The multiplication is unsigned, so highest must not be below lowest, and lastStep must not
    // be 0. Step 960 of 1919 gives luma 64 + 438 = 502, the mid grey.
    return static_cast<uint16_t>(lowest + ((highest - lowest) * step + lastStep / 2) / lastStep);
}

}  // namespace

ZYL4PatternLine16 FullBarsLine(ZYL4StandardCode standard) {
    return BlocksLine(standard, IsSDStandard(standard) ? kFullBars601 : kFullBars709);
}

ZYL4PatternLine16 ReducedBarsLine(ZYL4StandardCode standard) {
    return BlocksLine(standard, IsSDStandard(standard) ? kReducedBars601 : kReducedBars709);
}

ZYL4PatternLine16 RampLine(ZYL4StandardCode standard) {
    ZYL4PatternLine16 line(PixelsOf(standard));
    const uint32_t last = line.Pixels() - 1;
    for (uint32_t pixel = 0; pixel <= last; ++pixel) {
        // Counted in pairs, since two pixels share a chroma sample; the last pair then lands
        // exactly on the highest level.
        const uint16_t chroma = RampLevel(kLowestChroma10Bit, kHighestChroma10Bit, pixel / 2, last / 2);
        line.SetPixel(pixel, {RampLevel(kBlackLuma10Bit, kWhiteLuma10Bit, pixel, last), chroma, chroma});
    }
    return line;
}

ZYL4PatternLine16 MultiburstLine(ZYL4StandardCode standard) {
    std::array<PatternColour, 2 + std::size(kBurstPeriods)> blocks;
    blocks.fill(kPatternGrey);
    blocks[0] = kHighestLevels;
    blocks[1] = kLowestLevels;
    ZYL4PatternLine16 line = BlocksLine(standard, blocks);

    // A burst is as many whole cycles as leave some grey on either side, in the middle of its block.
    const uint32_t blockPixels = line.Pixels() / blocks.size();
    uint32_t blockStart = 2 * blockPixels;
    for (const uint32_t period : kBurstPeriods) {
        // A 1920-pixel line has blocks of 240 pixels, of which 210 are allowed; at period 32 that
        // holds six cycles, 192 pixels, with 24 of grey on each side. Whole cycles let the sine
        // start and end at the grey.
        const uint32_t burstPixels = blockPixels * 7 / 8 / period * period;
        const uint32_t burstStart = blockStart + (blockPixels - burstPixels) / 2;
        for (uint32_t i = 0; i < burstPixels; ++i) {
            line.Y(burstStart + i) = PatternSineLevel(kCycle * i / period, /*chroma=*/false);
        }
        blockStart += blockPixels;
    }
    return line;
}

ZYL4PatternLine16 SweepLine(ZYL4StandardCode standard) {
    ZYL4PatternLine16 line(PixelsOf(standard));
    for (uint32_t pixel = 0; pixel < line.Pixels(); ++pixel) {
        // The phase is the frequency summed from the start of the line, so it takes the mean up to
        // this pixel, half the local value. Without the halving the sweep would end at 0.8 cycles
        // per pixel, past the 0.5 that sampling can carry.
        const double meanFrequency = kSweepEndFrequency * pixel / line.Pixels() / 2;
        line.Y(pixel) = PatternSineLevel(kCycle * meanFrequency * pixel, /*chroma=*/false);
    }
    return line;
}

ZYL4PatternLine16 GreyLine(ZYL4StandardCode standard) { return ZYL4PatternLine16(PixelsOf(standard), kPatternGrey); }

// The three equal greys merge into the left half; the other blocks have luma 4, 64 and 124, which
// is 60 below black, black and 60 above.
ZYL4PatternLine16 PlugeLine(ZYL4StandardCode standard) { return BlocksLine(standard, kPlugeBlocks); }

ZYL4PatternLine16 EqualiserLine(ZYL4StandardCode standard) {
    return ZYL4PatternLine16(PixelsOf(standard), kEqualiserWords);
}

ZYL4PatternLine16 PolarityLine(ZYL4StandardCode standard) {
    ZYL4PatternLine16 line = EqualiserLine(standard);
    // Only the first pixel's luma changes, the second sample of the line.
    line.Y(0) = kPolarityWord;
    return line;
}

ZYL4PatternLine16 PhaseLockLine(ZYL4StandardCode standard) {
    return ZYL4PatternLine16(PixelsOf(standard), kPhaseLockWords);
}
