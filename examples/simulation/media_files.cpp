#include "simulation/media_files.h"

#include <windows.h>

#include <mmreg.h>
#include <vfw.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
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
// More than the headers of any clip would take: ffmpeg leaves some 54 KiB of room in them for each stream.
constexpr uint32_t kMostAviHeaderBytes = 16 << 20;

// The chunks of a RIFF list's content, each as its name and content, until one does not fit.
template <class Visit>
void ForEachChunk(std::string_view content, Visit&& visit) {
    constexpr size_t kChunkHeaderBytes = 8;
    while (content.size() >= kChunkHeaderBytes) {
        const auto size = LoadLittleEndian<uint32_t>(reinterpret_cast<const uint8_t*>(content.data()) + 4);
        if (size > content.size() - kChunkHeaderBytes) return;
        visit(content.substr(0, 4), content.substr(kChunkHeaderBytes, size));
        content.remove_prefix(std::min<size_t>(content.size(), kChunkHeaderBytes + size + size % 2));
    }
}

// A LIST chunk's content of that kind, without the kind.
std::optional<std::string_view> ListOf(std::string_view name, std::string_view content, std::string_view kind) {
    if (name != "LIST" || !content.starts_with(kind)) return std::nullopt;
    return content.substr(kind.size());
}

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

uint32_t PicturesInAviHeader(const std::filesystem::path& path) {
    // The headers are a list that comes first in the RIFF chunk: "RIFF" size "AVI " "LIST" size "hdrl".
    constexpr size_t kStartBytes = 24;
    std::ifstream file(path, std::ios::binary);
    std::string headers(kStartBytes, '\0');
    if (!file.read(headers.data(), kStartBytes) || !headers.starts_with("RIFF") || headers.compare(8, 4, "AVI ") != 0 ||
        headers.compare(12, 4, "LIST") != 0 || headers.compare(20, 4, "hdrl") != 0) {
        return 0;
    }
    const auto listBytes = LoadLittleEndian<uint32_t>(reinterpret_cast<const uint8_t*>(headers.data()) + 16);
    if (listBytes < 4 || listBytes > kMostAviHeaderBytes) return 0;
    headers.resize(listBytes - 4);
    if (!file.read(headers.data(), static_cast<std::streamsize>(headers.size()))) return 0;

    uint32_t pictures = 0;
    const auto inStreamList = [&](std::string_view name, std::string_view content) {
        // Writers differ in the size of the frame rectangle at its end: of 16-bit or of 32-bit values.
        constexpr size_t kCommonBytes = offsetof(AVIStreamHeader, rcFrame);
        AVIStreamHeader header{};
        if (pictures != 0 || name != "strh" || content.size() < kCommonBytes) return;
        std::memcpy(&header, content.data(), kCommonBytes);
        if (header.fccType == streamtypeVIDEO) pictures = header.dwLength;
    };
    ForEachChunk(headers, [&](std::string_view name, std::string_view content) {
        if (const auto streams = ListOf(name, content, "strl")) ForEachChunk(*streams, inStreamList);
    });
    return pictures;
}
