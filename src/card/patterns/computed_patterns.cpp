#include "card/patterns/computed_patterns.h"

#include <algorithm>

#include "foundation/system/bits.h"

namespace {

// Rounded to these digits, on which the exact levels of the sweep and the zone plate depend.
constexpr double kPi = 3.1415926535898;
constexpr double kHalfPi = 1.5707963267949;

constexpr PatternColour kBorderColour{kWhiteLuma10Bit, 448, kHighestChroma10Bit};
constexpr uint32_t k2KBorderLine = 32;
constexpr uint32_t kHalfSize720Pitch = 432;

constexpr uint32_t kRampSteps = kWhiteLuma10Bit - kBlackLuma10Bit;
constexpr uint32_t kRgbRampStepsPerLine = 8;
constexpr uint32_t kRgbRampLastStep = 16533;  // black from there on

constexpr uint32_t kSweepScaleDivisions = 10;
// By the distance in lines from the middle of a tick.
constexpr PatternColour kTickColours[] = {{940, 940, 940}, {740, 850, 850}, {260, 620, 620}, kPatternBlack};

// Black, with a pixel of the border's colour at the left and a pair at the right.
ZYL4PatternLine16 BorderSides(const PatternCanvas& canvas, PatternColour colour) {
    ZYL4PatternLine16 line(canvas.layout.pixels);
    const uint32_t last = line.Pixels() - 1;
    for (const uint32_t pixel : {0u, last - 1, last}) line.SetPixel(pixel, colour);
    // Without chroma to carry, one pixel is enough.
    if (canvas.componentMask == kComponentY) line.Y(last - 1) = kBlackLuma10Bit;
    return line;
}

// Chroma is worked out only for the pixels that carry it.
void SetSinePixel(const PatternCanvas& canvas, ZYL4PatternLine16& line, uint32_t pixel, double phase) {
    const uint16_t chroma = pixel % 2 == 0 ? PatternSineLevel(phase, /*chroma=*/true) : kNeutralChroma10Bit;
    line.SetPixel(pixel, canvas.Masked({PatternSineLevel(phase, /*chroma=*/false), chroma, chroma}, kPatternGrey));
}

PatternColour ScaleColour(uint32_t activeLine, uint32_t linesPerTick) {
    const uint32_t pastTick = activeLine % linesPerTick;
    return kTickColours[std::min<size_t>({pastTick, linesPerTick - pastTick, std::size(kTickColours) - 1})];
}

}  // namespace

bool PaintBlack(const PatternCanvas& canvas) {
    const LinePacking packing{.pixelFormat = canvas.layout.pixelFormat, .lumaAsAlpha = false};
    const std::optional<PackedLine> black = PackLine(ZYL4PatternLine16(canvas.layout.pixels), packing);
    if (black) canvas.WriteLines(0, canvas.layout.lines, *black);
    return black.has_value();
}

bool PaintBorder(const PatternCanvas& canvas) {
    const ZYL4RasterLayout& layout = canvas.layout;
    const PatternColour colour = canvas.Masked(kBorderColour, kPatternBlack);
    canvas.DrawLines(0, layout.lines, BorderSides(canvas, colour));

    const ZYL4PatternLine16 edge(layout.pixels, colour);
    for (const uint32_t line : {0u, layout.firstActiveLine, layout.lines - 1}) canvas.DrawLines(line, 1, edge);
    if (canvas.standard == ZYL4_STANDARD_2K) canvas.DrawLines(k2KBorderLine, 1, edge);
    return true;
}

bool PaintHalfSizeBorder(const PatternCanvas& canvas) {
    if (canvas.standard > ZYL4_STANDARD_2K) return false;

    const ZYL4RasterLayout& full = canvas.layout;
    const uint32_t pitch = canvas.standard == ZYL4_STANDARD_720 ? kHalfSize720Pitch : full.linePitch / 2;
    PatternCanvas half = canvas;
    half.layout = {full.lines / 2, full.pixels / 2, pitch, full.firstActiveLine};
    return PaintBorder(half);
}

bool PaintSlantRampYCbCr(const PatternCanvas& canvas) {
    canvas.DrawBlackVanc();
    ZYL4PatternLine16 line(canvas.layout.pixels);
    for (uint32_t row = 0; row < canvas.ActiveLines(); ++row) {
        for (uint32_t pixel = 0; pixel < line.Pixels(); ++pixel) {
            const auto level = static_cast<uint16_t>(kBlackLuma10Bit + (row % kRampSteps + pixel) % (kRampSteps + 1));
            const PatternColour colour = canvas.Masked({level, level, level}, kPatternBlack);
            // Each sample has the level of the pixel that carries it, so Cr is one step ahead of Cb.
            line.Y(pixel) = colour.y;
            if (pixel % 2 == 0) {
                line.Cb(pixel) = colour.cb;
            } else {
                line.Cr(pixel) = colour.cr;
            }
        }
        canvas.DrawLines(canvas.layout.firstActiveLine + row, 1, line);
    }
    return true;
}

bool PaintSlantRamp48BitRgb(const PatternCanvas& canvas) {
    constexpr size_t kComponents = 3;
    const ZYL4RasterLayout& layout = canvas.layout;
    canvas.WriteLines(0, layout.firstActiveLine, {});

    PackedLine packed(layout.pixels * kComponents * sizeof(uint16_t));
    for (uint32_t line = layout.firstActiveLine; line < layout.lines; ++line) {
        for (size_t component = 0; component < layout.pixels * kComponents; ++component) {
            const auto step = static_cast<uint16_t>(kRgbRampStepsPerLine * line + component / kComponents);
            // Twelve bits of the step are kept, so the ramp starts afresh every 4096.
            const auto level = static_cast<uint16_t>(step <= kRgbRampLastStep ? step << 4 : 0);
            StoreLittleEndian<uint16_t>(&packed[component * sizeof(uint16_t)], level);
        }
        canvas.WriteLines(line, 1, packed);
    }
    return true;
}

bool PaintVerticalSweep(const PatternCanvas& canvas) {
    canvas.DrawBlackVanc();
    ZYL4PatternLine16 line(canvas.layout.pixels);
    const uint32_t rows = canvas.ActiveLines();
    const uint32_t scalePixels = line.Pixels() / kSweepScaleDivisions + 1;

    double rowPhase = -kHalfPi;
    for (uint32_t row = 0; row < rows; ++row) {
        const PatternColour scale = canvas.Masked(ScaleColour(row, rows / kSweepScaleDivisions), kPatternGrey);
        for (uint32_t pixel = 0; pixel < scalePixels; ++pixel) line.SetPixel(pixel, scale);
        for (uint32_t pixel = scalePixels; pixel < line.Pixels(); ++pixel) {
            SetSinePixel(canvas, line, pixel, pixel * kPi / line.Pixels() + rowPhase);
        }
        canvas.DrawLines(canvas.layout.firstActiveLine + row, 1, line);
        rowPhase += static_cast<double>(row) / rows * kPi;
    }
    return true;
}

bool PaintZonePlate(const PatternCanvas& canvas) {
    canvas.DrawBlackVanc();
    ZYL4PatternLine16 line(canvas.layout.pixels);
    const uint32_t rows = canvas.ActiveLines();
    // Chroma has half the samples, so on its own it gets half the frequency.
    const bool chromaOnly = canvas.componentMask != 0 && !(canvas.componentMask & kComponentY);
    const double phasePerSquare = kPi / (line.Pixels() + 1) * (chromaOnly ? 0.5 : 1);

    for (uint32_t row = 0; row < rows; ++row) {
        const double y = row - rows * 0.5;
        for (uint32_t pixel = 0; pixel < line.Pixels(); ++pixel) {
            const double x = pixel - line.Pixels() * 0.5;
            SetSinePixel(canvas, line, pixel, (x * x + y * y) * phasePerSquare);
        }
        canvas.DrawLines(canvas.layout.firstActiveLine + row, 1, line);
    }
    return true;
}
