// Fills of an unpacked 4:2:2 line: 10-bit values in 16-bit words, ordered Cb, Y, Cr, Y for each pair of pixels. The
// line must hold two words per pixel, rounded up to whole pairs.
#pragma once

#include <cstdint>

constexpr uint16_t kBlackLuma10Bit = 64;
constexpr uint16_t kNeutralChroma10Bit = 512;

// The bits of a component mask.
constexpr uint16_t kComponentY = 0x1;
constexpr uint16_t kComponentCb = 0x2;
constexpr uint16_t kComponentCr = 0x4;
constexpr uint16_t kAllComponents = kComponentY | kComponentCb | kComponentCr;

// Writes exactly two words per pixel.
void FillBlack16BitYCbCr(uint16_t* line, uint16_t pixels);

// Writes whole pairs of pixels.
void FillFlat16BitYCbCr(uint16_t* line, uint16_t y, uint16_t cb, uint16_t cr, uint16_t pixels);

// Keeps the components in the mask and sets the others to black, in whole pairs of pixels. A mask above kAllComponents
// keeps everything.
void BlankMaskedComponents16Bit(uint16_t* line, uint16_t componentMask, uint32_t pixels);
