/*
 * Writes constant values into unpacked 4:2:2 lines, over the whole line or over chosen components
 * only. The black fill can step by single pixels because Cb and Cr share one neutral value; the
 * other two step by pairs because they treat Cb and Cr separately.
 */
#include "foundation/video/line_fills.h"

namespace {

constexpr uint32_t kWordsPerPixel = 2;
constexpr uint32_t kWordsPerPair = 4;

// Where each component stands in a pair of pixels.
enum PairWord { kCb, kFirstY, kCr, kSecondY };

// Avoids (pixels + 1) / 2, whose sum would wrap to 0 for the largest uint32_t. 5 pixels give 2 + 1
// = 3 pairs.
constexpr uint32_t PairsOf(uint32_t pixels) { return pixels / 2 + pixels % 2; }

}  // namespace

void FillBlack16BitYCbCr(uint16_t* line, uint16_t pixels) {
    for (uint32_t pixel = 0; pixel < pixels; ++pixel, line += kWordsPerPixel) {
        line[0] = kNeutralChroma10Bit;
        line[1] = kBlackLuma10Bit;
    }
}

void FillFlat16BitYCbCr(uint16_t* line, uint16_t y, uint16_t cb, uint16_t cr, uint16_t pixels) {
    for (uint32_t pair = 0; pair < PairsOf(pixels); ++pair, line += kWordsPerPair) {
        line[kCb] = cb;
        line[kFirstY] = y;
        line[kCr] = cr;
        line[kSecondY] = y;
    }
}

void BlankMaskedComponents16Bit(uint16_t* line, uint16_t componentMask, uint32_t pixels) {
    if (componentMask >= kAllComponents) return;
    for (uint32_t pair = 0; pair < PairsOf(pixels); ++pair, line += kWordsPerPair) {
        if (!(componentMask & kComponentY)) line[kFirstY] = line[kSecondY] = kBlackLuma10Bit;
        if (!(componentMask & kComponentCb)) line[kCb] = kNeutralChroma10Bit;
        if (!(componentMask & kComponentCr)) line[kCr] = kNeutralChroma10Bit;
    }
}
