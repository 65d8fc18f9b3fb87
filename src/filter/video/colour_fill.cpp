/*
 * Paints a colour in two stages: it first builds one group of pixels in the layout of the format,
 * then repeats that group along a row and the row down the buffer. The YCbCr formats pass through
 * ToYCbCr, which joins the shares of two neighbouring pixels, while the RGB formats are packed
 * directly. CColourRowCache keeps the finished row between calls, so the conversion runs again
 * only when format, row size or colour changes. FillColourRect trims a rectangle to whole groups
 * and hands the rest to FillColourRows, which prepares the cache and copies.
 */
#include "filter/video/colour_fill.h"

#include <algorithm>
#include <cstring>

#include "filter/com/errors.h"
#include "filter/format/pixel_format.h"
#include "foundation/system/bits.h"

namespace {

// ITU-R BT.601 in 15-bit fixed point.
constexpr int kFractionBits = 15;
// The three weights add up to 32769, a hair over 1.0, so that the shift does not round a grey
// down: 128 weighs in at 128, not 127.
constexpr int kRedWeight = 9798;
constexpr int kGreenWeight = 19235;
constexpr int kBlueWeight = 3736;
constexpr int kBlueGain = 16122;
constexpr int kRedGain = 25203;
constexpr int kLumaOffset = 15;
constexpr int kBlackLuma = 16;

uint32_t Red(uint32_t colour) { return Bits(colour, 0, 7); }
uint32_t Green(uint32_t colour) { return Bits(colour, 8, 15); }
uint32_t Blue(uint32_t colour) { return Bits(colour, 16, 23); }

// Each pixel of a pair has its own luma and gives half of the colour differences, here with one bit more than eight.
struct PixelShare {
    uint32_t luma;
    int blue;
    int red;
};

// `extraBits` is 0 for 8-bit luma and 2 for 10-bit luma, whose colour differences have one bit more again.
PixelShare ShareOf(uint32_t colour, int extraBits) {
    // The differences below are taken against a luma that has its offset, which would tint black green.
    if (colour == kColourBlack) return {static_cast<uint32_t>(kBlackLuma << extraBits), 0, 0};

    const int red = static_cast<int>(Red(colour));
    const int blue = static_cast<int>(Blue(colour));
    const int weighted = kRedWeight * red + kGreenWeight * static_cast<int>(Green(colour)) + kBlueWeight * blue;
    const int luma =
        std::min((weighted >> (kFractionBits - extraBits)) + (kLumaOffset << extraBits), (256 << extraBits) - 1);
    // The colour components have 8 bits, so the luma must return to 8 bits before it is subtracted
    // from them.
    const int luma8 = luma >> extraBits;
    const int shift = kFractionBits - extraBits / 2;
    return {static_cast<uint32_t>(luma), (blue - luma8) * kBlueGain >> shift, (red - luma8) * kRedGain >> shift};
}

struct PixelPair {
    uint32_t y0;
    uint32_t y1;
    uint32_t cb;
    uint32_t cr;
};

// Adding the two shares averages the chroma of the pair. The 8-bit sum has one bit too many and is
// halved after centring on 256; the 10-bit sum is already to scale and is centred on 512. Two pure
// red pixels give Cb (-90 + 256) / 2 = 83 and Cr (252 + 256) / 2 = 254.
PixelPair ToYCbCr(uint32_t first, uint32_t second, int extraBits) {
    const PixelShare a = ShareOf(first, extraBits);
    const PixelShare b = ShareOf(second, extraBits);
    const auto chroma = [extraBits](int sum) {
        return static_cast<uint32_t>(extraBits == 0 ? std::clamp(sum + 256, 0, 511) / 2
                                                    : std::clamp(sum + 512, 0, 1023));
    };
    return {a.luma, b.luma, chroma(a.blue + b.blue), chroma(a.red + b.red)};
}

// The first argument lands in the lowest bits, which come first in memory on a little-endian
// machine. Nothing is masked, so a value too wide for its field would spill into the next one.
uint32_t Pack8(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { return a | b << 8 | c << 16 | d << 24; }
uint32_t Pack10(uint32_t a, uint32_t b, uint32_t c) { return a | b << 10 | c << 20; }

// The group's bytes come first; what follows them has no meaning.
std::array<uint32_t, 4> GroupOf(uint32_t fourcc, uint32_t colour) {
    switch (fourcc) {
        case DS_FCC_V210: return RgbToV210Group({colour, colour, colour, colour, colour, colour});
        case DS_FCC_UYVY: return {RgbPairToUyvy(colour, colour)};
        case DS_FCC_YUY2: return {RgbPairToYuy2(colour, colour)};
        // Each component is a 16-bit little-endian word with the 8-bit value in its high byte, so
        // 255 becomes 0xFF00.
        case DS_FCC_BR16: return {Pack8(0, Red(colour), 0, Green(colour)), Pack8(0, Blue(colour), 0, 0)};
        // Shifting by two widens 8 bits to 10, so 255 becomes 1020.
        case DS_FCC_AB10: return {Pack10(Red(colour) << 2, Green(colour) << 2, Blue(colour) << 2)};
        default: return {Pack8(Blue(colour), Green(colour), Red(colour), Bits(colour, 24, 31))};
    }
}

uint64_t BytesOfPixels(const PixelFormat& pixels, uint32_t width) {
    // A group begun counts in full: seven v210 pixels take two groups, 32 bytes. The product is 64
    // bits wide so that a huge width cannot wrap.
    return uint64_t{DivideRoundingUp(width, pixels.groupPixels)} * pixels.groupBytes;
}

}  // namespace

uint32_t RgbPairToUyvy(uint32_t first, uint32_t second) {
    const PixelPair pair = ToYCbCr(first, second, 0);
    return Pack8(pair.cb, pair.y0, pair.cr, pair.y1);
}

uint32_t RgbPairToYuy2(uint32_t first, uint32_t second) {
    const PixelPair pair = ToYCbCr(first, second, 0);
    return Pack8(pair.y0, pair.cb, pair.y1, pair.cr);
}

std::array<uint32_t, 4> RgbToV210Group(const std::array<uint32_t, 6>& colours) {
    const PixelPair a = ToYCbCr(colours[0], colours[1], 2);
    const PixelPair b = ToYCbCr(colours[2], colours[3], 2);
    const PixelPair c = ToYCbCr(colours[4], colours[5], 2);
    // Six pixels fill twelve 10-bit fields, three to a word: six lumas and a Cb and Cr for each
    // pair. The top two bits of each word stay zero.
    return {Pack10(a.cb, a.y0, a.cr), Pack10(a.y1, b.cb, b.y0), Pack10(b.cr, b.y1, c.cb), Pack10(c.y0, c.cr, c.y1)};
}

void FillByDoubling(std::span<uint8_t> buffer, size_t patternBytes) {
    // Source and target never overlap, because each pass copies at most what is already filled.
    // With 16 pattern bytes in a buffer of 100, the passes copy 16, 32 and then the last 36.
    // Without the test for zero, an empty pattern would loop forever.
    for (size_t filled = patternBytes; filled != 0 && filled < buffer.size(); filled *= 2) {
        std::memcpy(&buffer[filled], buffer.data(), std::min(filled, buffer.size() - filled));
    }
}

// Bytes between the end of the pattern and the next stride are left untouched. The caller must
// provide room for all the lines.
bool CopyPatternRows(std::span<const uint8_t> pattern, uint8_t* buffer, uint32_t stride, uint32_t lines) {
    if (!buffer) return false;
    // memcpy, since a copy from a span's iterator to a pointer is compiled into a loop over bytes.
    for (uint32_t line = 0; line < lines; ++line)
        std::memcpy(buffer + size_t{line} * stride, pattern.data(), pattern.size());
    return true;
}

HRESULT CColourRowCache::Prepare(uint32_t fourcc, uint32_t width, uint32_t colour) {
    const PixelFormat* pixels = FindPixelFormat(fourcc);
    if (!pixels || width == 0 || (fourcc != DS_FCC_V210 && width % pixels->groupPixels != 0)) return E_INVALIDARG;

    const uint64_t rowBytes = BytesOfPixels(*pixels, width);
    // The key is the row's size, not its width, so v210 widths of 7 and 12 share a row. A width of
    // at least 1 never matches the empty row of a new cache.
    if (rowBytes == row.size() && fourcc == rowFourcc && colour == rowColour) return S_OK;
    if (rowBytes > row.max_size()) return E_OUTOFMEMORY;

    return ExceptionBarrier([&] {
        row.resize(static_cast<size_t>(rowBytes));
        std::memcpy(row.data(), GroupOf(fourcc, colour).data(), pixels->groupBytes);
        FillByDoubling(row, pixels->groupBytes);
        // The keys change only after the resize, which can throw; until then they still describe
        // the old row.
        rowFourcc = fourcc;
        rowColour = colour;
        return S_OK;
    });
}

HRESULT FillColourRows(uint8_t* buffer, uint32_t fourcc, uint32_t width, uint32_t lines, uint32_t colour,
                       uint32_t stride, CColourRowCache& cache) {
    if (!buffer || lines == 0) return E_INVALIDARG;
    if (const HRESULT result = cache.Prepare(fourcc, width, colour); FAILED(result)) return result;

    const auto rowBytes = static_cast<uint32_t>(cache.Row().size());
    if (stride == 0) stride = rowBytes;
    // A shorter stride would make each row overwrite the end of the one before.
    if (stride < rowBytes) return E_INVALIDARG;
    CopyPatternRows(cache.Row(), buffer, stride, lines);
    return S_OK;
}

HRESULT FillColourRect(uint8_t* frame, uint32_t fourcc, int32_t width, int32_t height, uint32_t colour, uint32_t stride,
                       const RECT& area, CColourRowCache& cache) {
    const PixelFormat* pixels = FindPixelFormat(fourcc);
    // The width must be known to be positive before BytesOfPixels takes it as unsigned. Unlike in
    // FillColourRows, a stride of 0 is refused here.
    if (!pixels || !frame || width <= 0 || height <= 0 || stride < BytesOfPixels(*pixels, width)) return E_INVALIDARG;

    const auto clip = [](LONG edge, LONG size) { return static_cast<uint32_t>(std::clamp<LONG>(edge, 0, size)); };
    // The left edge rounds up to a group and the right edge down, so that no pixel outside the
    // rectangle is touched. In v210, edges 4 and 20 give groups 1 and 2, which are pixels 6 to 17.
    const uint32_t firstGroup = DivideRoundingUp(clip(area.left, width), pixels->groupPixels);
    const uint32_t endGroup = clip(area.right, width) / pixels->groupPixels;
    const uint32_t top = clip(area.top, height);
    const uint32_t bottom = clip(area.bottom, height);
    // Also catches rectangles that are inverted or lie wholly outside the frame, as clipping
    // brings their edges together.
    if (firstGroup >= endGroup || top >= bottom) return S_FALSE;

    uint8_t* corner = frame + size_t{top} * stride + size_t{firstGroup} * pixels->groupBytes;
    return FillColourRows(corner, fourcc, (endGroup - firstGroup) * pixels->groupPixels, bottom - top, colour, stride,
                          cache);
}
