// 10-bit 4:2:2 lines, between one sample to a 16-bit value and the card's three samples to a 32-bit word.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "foundation/system/bits.h"
#include "foundation/system/host_buffer.h"
#include "foundation/video/raster_layout.h"

// Lines are packed in groups of six pixels. These are the sizes that suffice for packing and for unpacking a line.
constexpr uint32_t PackedWordCount(uint32_t pixels) { return 4 * DivideRoundingUp(pixels, 6); }
constexpr uint32_t PackedSampleCount(uint32_t pixels) { return 3 * PackedWordCount(pixels); }

// Reads PackedSampleCount samples, each below 1024, and writes PackedWordCount words, the first sample lowest.
void PackSamplesIntoWords10(std::span<const uint16_t> samples, std::span<uint32_t> words, uint32_t pixels);

// Unpacks whole words, so it writes up to two samples more than the two of each pixel.
void UnpackWords10IntoSamples(std::span<const uint32_t> words, std::span<uint16_t> samples, uint32_t pixels);

// Turns the first `count` packed words into DPX words: samples in bits 2 to 31, most significant byte first.
void SwapWordsToDpxOrder(std::span<uint32_t> words, uint32_t count);

// The samples of one line of a ZYL4_FBF_10BIT_YCBCR frame, its padding included. False, with the list empty, for any
// other pixel format and for a line that the layout or the buffer does not hold.
bool ReadFrameLine16Bit(std::vector<uint16_t>& samples, const ZYL4HostBuffer& frame, const ZYL4RasterLayout& layout,
                        uint32_t line);
