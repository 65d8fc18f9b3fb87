// Turns a work line into the bytes of a frame buffer's pixel format.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "card/patterns/pattern_line.h"
#include "foundation/codes/video_codes.h"

struct LinePacking {
    ZYL4FbfCode pixelFormat = ZYL4_FBF_10BIT_YCBCR;
    bool sdMatrix = false;  // for the RGB formats
    // For ZYL4_FBF_10BIT_YCBCRA: the luma becomes the alpha of a picture in negative. Otherwise the alpha is opaque.
    bool lumaAsAlpha = true;
};

using PackedLine = std::vector<uint8_t>;

// As many bytes as the pixels take, which need not be a frame's pitch. Nothing for the planar, compressed and raw
// formats and for those with a deep alpha. The alpha of the 8-bit formats is 0.
std::optional<PackedLine> PackLine(const ZYL4PatternLine16& line, const LinePacking& packing);

// The pitch in 32-bit words of a line of kNominalLinePixels, for the plain YCbCr and RGB formats; 0 for the others.
inline constexpr uint32_t kNominalLinePixels = 2048;
uint32_t NominalLineWords(ZYL4FbfCode pixelFormat);
