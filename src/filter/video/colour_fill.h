// Paints solid colour into frames of the six pixel formats. A colour is 0x00BBGGRR; ARGB takes the top byte as alpha.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

constexpr uint32_t kColourBlack = 0;

// One group of pixels, as it lies in memory.
uint32_t RgbPairToUyvy(uint32_t first, uint32_t second);
uint32_t RgbPairToYuy2(uint32_t first, uint32_t second);
std::array<uint32_t, 4> RgbToV210Group(const std::array<uint32_t, 6>& colours);

// Repeats the buffer's first `patternBytes` to its end.
void FillByDoubling(std::span<uint8_t> buffer, size_t patternBytes);

// False for a null buffer.
bool CopyPatternRows(std::span<const uint8_t> pattern, uint8_t* buffer, uint32_t stride, uint32_t lines);

// One ready-made row of a colour, so that filling with it again only copies.
class CColourRowCache {
public:
    // A v210 row is made of whole groups of six pixels. An odd UYVY or YUY2 width gives E_INVALIDARG.
    HRESULT Prepare(uint32_t fourcc, uint32_t width, uint32_t colour);

    std::span<const uint8_t> Row() const { return row; }

private:
    uint32_t rowFourcc = 0;
    uint32_t rowColour = 0;
    std::vector<uint8_t> row;
};

// A stride of 0 packs the rows.
HRESULT FillColourRows(uint8_t* buffer, uint32_t fourcc, uint32_t width, uint32_t lines, uint32_t colour,
                       uint32_t stride, CColourRowCache& cache);

// Paints the whole pixel groups inside both the rectangle and the frame; S_FALSE when there are none.
HRESULT FillColourRect(uint8_t* frame, uint32_t fourcc, int32_t width, int32_t height, uint32_t colour, uint32_t stride,
                       const RECT& area, CColourRowCache& cache);
