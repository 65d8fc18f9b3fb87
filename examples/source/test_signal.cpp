#include "source/test_signal.h"

#include <dvdmedia.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <string_view>

namespace {

struct Colour {
    uint8_t y, cb, cr;
};

constexpr Colour kBlack{16, 128, 128};
constexpr Colour kWhite{235, 128, 128};
// At 75%, in BT.709: grey, yellow, cyan, green, magenta, red, blue.
constexpr Colour kBars[] = {{180, 128, 128}, {168, 44, 136}, {145, 147, 44}, {133, 63, 52},
                            {63, 193, 204},  {51, 109, 212}, {28, 212, 120}};

// Pictures are laid out on a grid, whatever their size.
constexpr int kGridColumns = 112;
constexpr int kGridRows = 63;

struct Cells {
    int column, row, columns, rows;
};

struct Canvas {
    void Fill(const Cells& cells, Colour colour) const {
        const std::array pixelPair{colour.cb, colour.y, colour.cr, colour.y};
        const int pairsInRow = raster.width / 2;
        const int left = cells.column * pairsInRow / kGridColumns;
        const int right = (cells.column + cells.columns) * pairsInRow / kGridColumns;
        const int top = cells.row * raster.height / kGridRows;
        const int bottom = (cells.row + cells.rows) * raster.height / kGridRows;
        for (int line = top; line < bottom; ++line) {
            for (int pair = left; pair < right; ++pair) {
                std::memcpy(&bytes[(line * pairsInRow + pair) * pixelPair.size()], &pixelPair, pixelPair.size());
            }
        }
    }

    Raster raster;
    std::span<uint8_t> bytes;
};

void DrawBackground(const Canvas& canvas) {
    constexpr int kBarColumns = kGridColumns / std::size(kBars);
    constexpr int kGreySteps = 14;
    constexpr int kStepColumns = kGridColumns / kGreySteps;
    canvas.Fill({0, 0, kGridColumns, kGridRows}, kBlack);
    for (int bar = 0; bar < std::ssize(kBars); ++bar) canvas.Fill({bar * kBarColumns, 0, kBarColumns, 38}, kBars[bar]);
    for (int step = 0; step < kGreySteps; ++step) {
        const auto level = static_cast<uint8_t>(std::lerp(kBlack.y, kWhite.y, step / (kGreySteps - 1.0)));
        canvas.Fill({step * kStepColumns, 38, kStepColumns, 6}, {level, kBlack.cb, kBlack.cr});
    }
}

void DrawDigit(const Canvas& canvas, uint32_t digit, int column, int row) {
    // The segments a to g of a seven-segment display.
    constexpr Cells kSegments[] = {{0, 0, 6, 1}, {5, 0, 1, 6}, {5, 5, 1, 6}, {0, 10, 6, 1},
                                   {0, 5, 1, 6}, {0, 0, 1, 6}, {0, 5, 6, 1}};
    constexpr std::string_view kLit[] = {"abcdef", "bc",     "abdeg", "abcdg",   "bcfg",
                                         "acdfg",  "acdefg", "abc",   "abcdefg", "abcdfg"};
    for (const char name : kLit[digit]) {
        const Cells& segment = kSegments[name - 'a'];
        canvas.Fill({column + segment.column, row + segment.row, segment.columns, segment.rows}, kWhite);
    }
}

void DrawMotion(const Canvas& canvas, uint32_t frame) {
    constexpr int kMarkerColumns = 4;
    const double ofSecond = std::fmod(frame / canvas.raster.framesPerSecond, 1);
    canvas.Fill({static_cast<int>(ofSecond * (kGridColumns - kMarkerColumns)), 45, kMarkerColumns, 2}, kWhite);
    for (const int column : {65, 57, 49, 41}) {
        DrawDigit(canvas, frame % 10, column, 49);
        frame /= 10;
    }
}

template <class Header>
std::vector<uint8_t> BytesOf(const Header& header) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&header);
    return {bytes, bytes + sizeof header};
}

uint32_t FramesIn(uint32_t seconds, double framesPerSecond) { return std::lround(seconds * framesPerSecond); }

}  // namespace

SourceStream TestPictures(const Raster& raster, uint32_t seconds) {
    std::vector<uint8_t> background(2 * raster.width * raster.height);
    DrawBackground({raster, background});

    VIDEOINFOHEADER2 header{};
    header.AvgTimePerFrame = std::llround(1e7 / raster.framesPerSecond);
    header.dwInterlaceFlags = AMINTERLACE_IsInterlaced | AMINTERLACE_Field1First;
    header.bmiHeader.biSize = sizeof header.bmiHeader;
    header.bmiHeader.biWidth = raster.width;
    header.bmiHeader.biHeight = raster.height;
    header.bmiHeader.biPlanes = 1;
    header.bmiHeader.biBitCount = 16;
    header.bmiHeader.biCompression = MEDIASUBTYPE_UYVY.Data1;
    header.bmiHeader.biSizeImage = background.size();

    return {.majorType = MEDIATYPE_Video,
            .subtype = MEDIASUBTYPE_UYVY,
            .formatType = FORMAT_VideoInfo2,
            .format = BytesOf(header),
            .sampleBytes = background.size(),
            .sampleCount = FramesIn(seconds, raster.framesPerSecond),
            .samplesPerSecond = raster.framesPerSecond,
            .fill = [raster, background](uint32_t frame, std::span<uint8_t> picture) {
                std::ranges::copy(background, picture.begin());
                DrawMotion({raster, picture}, frame);
            }};
}

SourceStream TestTone(uint32_t seconds) {
    constexpr uint32_t kSampleRate = 48'000;
    constexpr uint32_t kPacketsPerSecond = 25;
    constexpr double kAmplitude = 0.125 * INT16_MAX;
    constexpr WORD kPairBytes = 2 * sizeof(int16_t);

    // A packet holds whole periods of both tones, so all packets are alike.
    std::vector<int16_t> packet;
    for (uint32_t i = 0; i < kSampleRate / kPacketsPerSecond; ++i) {
        for (const double hertz : {1000, 500}) {
            packet.push_back(std::lround(kAmplitude * std::sin(2 * std::numbers::pi * hertz * i / kSampleRate)));
        }
    }
    return {
        .majorType = MEDIATYPE_Audio,
        .subtype = MEDIASUBTYPE_PCM,
        .formatType = FORMAT_WaveFormatEx,
        .format = BytesOf(WAVEFORMATEX{WAVE_FORMAT_PCM, 2, kSampleRate, kSampleRate * kPairBytes, kPairBytes, 16, 0}),
        .sampleBytes = packet.size() * sizeof(int16_t),
        .sampleCount = seconds * kPacketsPerSecond,
        .samplesPerSecond = kPacketsPerSecond,
        .fill = [packet](uint32_t, std::span<uint8_t> out) { std::memcpy(out.data(), packet.data(), out.size()); }};
}

SourceStream TestCaptions(double framesPerSecond, uint32_t seconds) {
    constexpr std::string_view kLines[] = {"This is Tarvex, on air.", "These words went in as line 21",
                                           "byte pairs, one to a frame,", "and came out of the card",
                                           "as ancillary packets."};
    constexpr std::string_view kRollUpTwoRows = "\x14\x25";
    constexpr std::string_view kCarriageReturn = "\x14\x2D";
    constexpr char kNull = '\x80';

    // The renderer adds the parity bits.
    std::string pairs;
    for (uint32_t second = 0; second < seconds; ++second) {
        pairs.append(kRollUpTwoRows).append(kCarriageReturn).append(kLines[second % std::size(kLines)]);
        pairs.resize(2 * FramesIn(second + 1, framesPerSecond), kNull);
    }
    return {
        .majorType = MEDIATYPE_AUXLine21Data,
        .subtype = MEDIASUBTYPE_Line21_BytePair,
        .format = {},
        .sampleBytes = 2,
        .sampleCount = pairs.size() / 2,
        .samplesPerSecond = framesPerSecond,
        .fill = [pairs](uint32_t frame, std::span<uint8_t> pair) { std::memcpy(pair.data(), &pairs[2 * frame], 2); }};
}
