#include "simulation/media_files.h"

#include <windows.h>

#include <mmreg.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "foundation/system/bits.h"
#include "simulation/riff.h"

namespace {

// The shares of red and blue in luma.
struct LumaWeights {
    double red, blue;
};

constexpr LumaWeights kBt601{0.299, 0.114};
constexpr LumaWeights kBt709{0.2126, 0.0722};
constexpr uint32_t kSDWidth = 720;

// From 8-bit studio levels.
RGBTRIPLE RgbOf(double y, double cb, double cr, LumaWeights weights) {
    const double luma = (y - 16) / 219;
    const double red = luma + (cr - 128) / 112 * (1 - weights.red);
    const double blue = luma + (cb - 128) / 112 * (1 - weights.blue);
    const double green = (luma - weights.red * red - weights.blue * blue) / (1 - weights.red - weights.blue);
    const auto byte = [](double level) { return static_cast<BYTE>(255 * std::clamp(level, 0.0, 1.0) + 0.5); };
    return {byte(blue), byte(green), byte(red)};
}

// A row's samples run Cb Y Cr Y.
std::optional<double> SampleAt(const uint8_t* row, size_t index, ZYL4FbfCode format) {
    switch (format) {
        case ZYL4_FBF_8BIT_YCBCR: return row[index];
        case ZYL4_FBF_8BIT_YCBCR_YUY2: return row[index ^ 1];
        case ZYL4_FBF_10BIT_YCBCR: {
            const uint32_t lowestBit = index % 3 * 10;
            return Bits(LoadLittleEndian<uint32_t>(row + index / 3 * 4), lowestBit, lowestBit + 9) / 4.0;
        }
        default: return std::nullopt;
    }
}

std::optional<RGBTRIPLE> PixelAt(const uint8_t* row, size_t x, const ZYL4RasterLayout& layout) {
    if (layout.pixelFormat == ZYL4_FBF_ARGB) return RGBTRIPLE{row[4 * x], row[4 * x + 1], row[4 * x + 2]};
    const auto sample = [&](size_t index) { return SampleAt(row, index, layout.pixelFormat); };
    const auto y = sample(2 * x + 1);
    if (!y) return std::nullopt;
    return RgbOf(*y, *sample(x / 2 * 4), *sample(x / 2 * 4 + 2), layout.pixels > kSDWidth ? kBt709 : kBt601);
}

}  // namespace

void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary);
    if (!file.write(bytes.data(), bytes.size()).flush()) throw std::runtime_error("cannot write " + path.string());
}

bool WriteBitmap(const std::filesystem::path& path, const ZYL4RasterLayout& layout, std::span<const uint8_t> frame) {
    if (!layout.IsValid() || frame.size() < layout.PlaneBytes(0)) return false;

    // The bottom row comes first. Every raster's width makes rows of whole 32-bit words.
    std::string pixels;
    for (uint32_t line = layout.lines; line-- > 0;) {
        const uint8_t* row = layout.LineStart(frame.data(), line);
        for (uint32_t x = 0; x < layout.pixels; ++x) {
            const auto pixel = PixelAt(row, x, layout);
            if (!pixel) return false;
            pixels += BytesOf(*pixel);
        }
    }

    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = layout.pixels;
    info.biHeight = layout.lines;
    info.biPlanes = 1;
    info.biBitCount = 8 * sizeof(RGBTRIPLE);
    BITMAPFILEHEADER header{};
    header.bfType = MAKEWORD('B', 'M');
    header.bfOffBits = sizeof header + sizeof info;
    header.bfSize = header.bfOffBits + pixels.size();
    WriteFileBytes(path, BytesOf(header) + BytesOf(info) + pixels);
    return true;
}

void WriteWave(const std::filesystem::path& path, std::span<const int16_t> stereo) {
    constexpr DWORD kSampleRate = 48'000;
    constexpr WORD kPairBytes = 2 * sizeof(int16_t);
    constexpr PCMWAVEFORMAT kFormat{{WAVE_FORMAT_PCM, 2, kSampleRate, kSampleRate * kPairBytes, kPairBytes}, 16};
    const std::string_view samples(reinterpret_cast<const char*>(stereo.data()), stereo.size_bytes());
    WriteFileBytes(path, RiffChunk("RIFF", "WAVE" + RiffChunk("fmt ", BytesOf(kFormat)) + RiffChunk("data", samples)));
}
