/*
 * Converts a 10-bit YCbCr 4:2:2 work line into the bytes of one pixel format. PackLine picks the
 * route by format: the YCbCr formats regroup the samples as they stand, while the RGB formats
 * first go through ToRgb, which fills in the missing chroma and applies an SD or HD matrix at 8 or
 * 10 bits. A small function then packs each pixel and PackEach strings the results together
 * without gaps. NominalLineWords stands apart and only looks up a pitch.
 */
#include "card/patterns/line_packing.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>

#include "card/fixed_point.h"
#include "foundation/video/packing.h"

namespace {

// Packs each item as the bytes of what `pack` makes of it: an array, or a little-endian integer.
template <typename Item, typename Pack>
PackedLine PackEach(const std::vector<Item>& items, Pack pack) {
    using Packed = std::invoke_result_t<Pack, Item>;
    PackedLine bytes(items.size() * sizeof(Packed));
    for (size_t i = 0; i < items.size(); ++i) {
        const Packed packed = pack(items[i]);
        // Copies the object's own bytes, so an integer comes out little-endian only on a
        // little-endian host, and Packed must be trivially copyable.
        std::memcpy(&bytes[i * sizeof(Packed)], &packed, sizeof(Packed));
    }
    return bytes;
}

template <typename... Values>
constexpr std::array<uint8_t, sizeof...(Values)> Bytes(Values... values) {
    // The cast keeps the low eight bits and drops the rest, which PackRgb12 relies on when it
    // passes whole shifted words.
    return {static_cast<uint8_t>(values)...};
}

// Each argument must fit in ten bits, or it spills into its neighbour. The top two bits stay 0.
constexpr uint32_t Word10(uint32_t low, uint32_t middle, uint32_t high) { return low | middle << 10 | high << 20; }

// A pixel of a 4:2:2 line has one chroma sample: Cb or Cr, by turns.
struct ChromaAndLuma {
    uint32_t c;
    uint32_t y;
};

std::vector<ChromaAndLuma> ToChromaAndLuma(const ZYL4PatternLine16& line) {
    std::vector<ChromaAndLuma> pixels(line.Pixels());
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = {line.Samples()[2 * i], line.Samples()[2 * i + 1]};
    return pixels;
}

PackedLine PackYCbCr10(const ZYL4PatternLine16& line, bool dpxOrder) {
    std::vector<uint32_t> words(PackedWordCount(line.Pixels()));
    PackSamplesIntoWords10(line.Samples(), words, line.Pixels());
    if (dpxOrder) SwapWordsToDpxOrder(words, words.size());
    return PackEach(words, [](uint32_t word) { return word; });
}

auto Uyvy(ChromaAndLuma pixel) { return Bytes(pixel.c >> 2, pixel.y >> 2); }
auto Yuy2(ChromaAndLuma pixel) { return Bytes(pixel.y >> 2, pixel.c >> 2); }
uint32_t OpaqueYCbCrA(ChromaAndLuma pixel) { return Word10(pixel.y, pixel.c, kWhiteLuma10Bit); }
// With white at 940 and black at 64, the negative of a luma is 1004 minus it, so white becomes 64
// and black 940. The alpha in the top field is the luma before it is inverted.
uint32_t LumaKeyedYCbCrA(ChromaAndLuma pixel) {
    return Word10(Bits(kWhiteLuma10Bit + kBlackLuma10Bit - pixel.y, 0, 9), pixel.c, pixel.y);
}

struct Rgb {
    uint32_t r;
    uint32_t g;
    uint32_t b;
};

// From video levels to full-range RGB, in 16.16.
struct RgbMatrix {
    int32_t luma;
    int32_t redOfCr;
    int32_t blueOfCb;
    int32_t greenOfCr;
    int32_t greenOfCb;
    int32_t highestLevel;

    Rgb Convert(PatternColour colour) const {
        const int32_t y = luma * (colour.y - kBlackLuma10Bit);
        const int32_t cb = colour.cb - kNeutralChroma10Bit;
        const int32_t cr = colour.cr - kNeutralChroma10Bit;
        return {Level(y + redOfCr * cr), Level(y + greenOfCr * cr + greenOfCb * cb), Level(y + blueOfCb * cb)};
    }
    // The clamp is needed even for legal colours: HD white at 8 bits is 19123 * 876 / 65536, about
    // 255.6, which rounds to 256 and would turn into 0 once cut to a byte.
    uint32_t Level(int32_t fixed) const { return std::clamp<int32_t>(RoundFixed(fixed), 0, highestLevel); }
};

constexpr RgbMatrix kHdTo10Bit{76495, 122737, 141958, -35890, -14342, 1023};
constexpr RgbMatrix kHdTo8Bit{19123, 30684, 35489, -8972, -3585, 255};
constexpr RgbMatrix kSdTo10Bit{76309, 104597, 132201, -53279, -25674, 1023};
constexpr RgbMatrix kSdTo8Bit{19078, 26150, 33051, -13320, -6419, 255};

// The second pixel of a pair lies halfway to the next pair's chroma, if there is a next pair.
std::vector<Rgb> ToRgb(const ZYL4PatternLine16& line, const RgbMatrix& matrix) {
    std::vector<Rgb> pixels(line.Pixels());
    for (uint32_t i = 0; i < pixels.size(); ++i) {
        PatternColour colour = line.Pixel(i);
        // With Cb 512 in this pair and 600 in the next, the second pixel gets 556. At the end of
        // the line it keeps its own pair's chroma, so the padding never bleeds in.
        if (i % 2 != 0 && i + 1 < pixels.size()) {
            const PatternColour next = line.Pixel(i + 1);
            colour.cb = static_cast<uint16_t>((colour.cb + next.cb) / 2);
            colour.cr = static_cast<uint16_t>((colour.cr + next.cr) / 2);
        }
        pixels[i] = matrix.Convert(colour);
    }
    return pixels;
}

// The 8-bit packers are named for the order of their bytes in memory.
auto Bgra8(Rgb pixel) { return Bytes(pixel.b, pixel.g, pixel.r, 0); }
auto Argb8(Rgb pixel) { return Bytes(0, pixel.r, pixel.g, pixel.b); }
auto Rgba8(Rgb pixel) { return Bytes(pixel.r, pixel.g, pixel.b, 0); }
auto Rgb8(Rgb pixel) { return Bytes(pixel.r, pixel.g, pixel.b); }
auto Bgr8(Rgb pixel) { return Bytes(pixel.b, pixel.g, pixel.r); }

uint32_t Rgb10(Rgb pixel) { return Word10(pixel.r, pixel.g, pixel.b); }
uint32_t DpxLittleEndian(Rgb pixel) { return Word10(pixel.b, pixel.g, pixel.r) << 2; }
uint32_t DpxBigEndian(Rgb pixel) { return ByteSwap32(DpxLittleEndian(pixel)); }

// An 8-bit pixel whose fourth byte holds the two low bits of each component.
auto Rgb10InBytes(Rgb pixel) {
    // A red of 513 is stored as 128 in the third byte and leaves its low bits, 01, in bits 5 and 4
    // of the fourth, which adds 16 there.
    const uint32_t lowBits = Bits(pixel.r, 0, 1) << 4 | Bits(pixel.g, 0, 1) << 2 | Bits(pixel.b, 0, 1);
    return Bytes(pixel.b >> 2, pixel.g >> 2, pixel.r >> 2, lowBits);
}

std::array<uint16_t, 3> Rgb16(Rgb pixel) {
    const auto widened = [](uint32_t level) { return static_cast<uint16_t>(level << 6); };
    return {widened(pixel.r), widened(pixel.g), widened(pixel.b)};
}

// One big-endian stream of 12-bit components: two pixels to nine bytes.
PackedLine PackRgb12(const std::vector<Rgb>& pixels) {
    // A couple is two components, or three bytes. An odd number of pixels leaves half a couple
    // over, which stays 0 as the vector cleared it: one pixel takes six bytes.
    std::vector<std::array<uint32_t, 2>> couples(DivideRoundingUp(3 * pixels.size(), 2));
    size_t place = 0;
    for (const Rgb& pixel : pixels) {
        for (const uint32_t level : {pixel.r, pixel.g, pixel.b}) {
            couples[place / 2][place % 2] = level << 2;
            ++place;
        }
    }
    return PackEach(couples, [](std::array<uint32_t, 2> couple) {
        // Levels 1023 and 1 widen to 0xFFC and 0x004, join to 0xFFC004 and are stored as FF, C0,
        // 04.
        const uint32_t bits = couple[0] << 12 | couple[1];
        return Bytes(bits >> 16, bits >> 8, bits);
    });
}

}  // namespace

std::optional<PackedLine> PackLine(const ZYL4PatternLine16& line, const LinePacking& packing) {
    const auto rgb8 = [&] { return ToRgb(line, packing.sdMatrix ? kSdTo8Bit : kHdTo8Bit); };
    const auto rgb10 = [&] { return ToRgb(line, packing.sdMatrix ? kSdTo10Bit : kHdTo10Bit); };

    switch (packing.pixelFormat) {
        case ZYL4_FBF_10BIT_YCBCR: return PackYCbCr10(line, /*dpxOrder=*/false);
        case ZYL4_FBF_10BIT_YCBCR_DPX: return PackYCbCr10(line, /*dpxOrder=*/true);
        case ZYL4_FBF_8BIT_YCBCR:
        case ZYL4_FBF_8BIT_DVCPRO:
        case ZYL4_FBF_8BIT_HDV: return PackEach(ToChromaAndLuma(line), Uyvy);
        case ZYL4_FBF_8BIT_YCBCR_YUY2: return PackEach(ToChromaAndLuma(line), Yuy2);
        case ZYL4_FBF_10BIT_YCBCRA:
            return PackEach(ToChromaAndLuma(line), packing.lumaAsAlpha ? LumaKeyedYCbCrA : OpaqueYCbCrA);
        case ZYL4_FBF_ARGB: return PackEach(rgb8(), Bgra8);
        case ZYL4_FBF_RGBA: return PackEach(rgb8(), Argb8);
        case ZYL4_FBF_ABGR: return PackEach(rgb8(), Rgba8);
        case ZYL4_FBF_24BIT_RGB: return PackEach(rgb8(), Rgb8);
        case ZYL4_FBF_24BIT_BGR: return PackEach(rgb8(), Bgr8);
        case ZYL4_FBF_10BIT_RGB: return PackEach(rgb10(), Rgb10);
        case ZYL4_FBF_10BIT_DPX: return PackEach(rgb10(), DpxBigEndian);
        case ZYL4_FBF_10BIT_DPX_LE: return PackEach(rgb10(), DpxLittleEndian);
        case ZYL4_FBF_10BIT_RGB_PACKED: return PackEach(rgb10(), Rgb10InBytes);
        case ZYL4_FBF_48BIT_RGB: return PackEach(rgb10(), Rgb16);
        case ZYL4_FBF_12BIT_RGB_PACKED: return PackRgb12(rgb10());
        default: return std::nullopt;
    }
}

uint32_t NominalLineWords(ZYL4FbfCode pixelFormat) {
    switch (pixelFormat) {
        // Counted in whole blocks of 48 pixels and 32 words: 2048 pixels need 43 blocks, which is
        // 1376 words.
        case ZYL4_FBF_10BIT_YCBCR: return 1376;
        case ZYL4_FBF_8BIT_YCBCR:
        case ZYL4_FBF_8BIT_YCBCR_YUY2: return 1024;
        case ZYL4_FBF_ARGB:
        case ZYL4_FBF_RGBA:
        case ZYL4_FBF_ABGR:
        case ZYL4_FBF_10BIT_RGB:
        case ZYL4_FBF_10BIT_DPX:
        case ZYL4_FBF_10BIT_DPX_LE:
        case ZYL4_FBF_10BIT_RGB_PACKED: return 2048;
        case ZYL4_FBF_24BIT_RGB:
        case ZYL4_FBF_24BIT_BGR: return 1536;
        case ZYL4_FBF_48BIT_RGB: return 3072;
        case ZYL4_FBF_12BIT_RGB_PACKED: return 2304;
        // PackLine does accept some of the formats that land here, such as 10-bit YCbCrA, so 0
        // does not mean that a format cannot be packed.
        default: return 0;
    }
}
