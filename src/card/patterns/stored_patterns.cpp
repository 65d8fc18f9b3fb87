/*
 * Holds the band patterns as a constant table and paints one of them into a frame. Each table row
 * carries a segment list per line standard, and painting picks the list that fits the canvas. For
 * each used segment the line is generated once, cut or continued to the canvas width, masked and
 * packed, and that packed copy is then written to all rows of the band. The bands share nothing
 * but the canvas, so a failure part way leaves the earlier bands in the frame.
 */
#include "card/patterns/stored_patterns.h"

namespace {

// One segment spans the active height of each standard, so its last line is the height less one:
// 1079 for 1080 lines, 485 for 486. The other seven slots keep their null line and are passed over
// when painting.
constexpr ZYL4StoredPattern OneLinePattern(const char* name, StoredLine line) {
    return {name, {{{0, 1079, line}}}, {{{0, 719, line}}}, {{{0, 485, line}}}, {{{0, 575, line}}}, {{{0, 1555, line}}}};
}

// Takes the last line of each of the five bands.
constexpr ZYL4PatternSegments MultiPatternBands(const std::array<uint16_t, 5>& lastLines) {
    // From top to bottom; the band at index i ends at lastLines[i], so this order and the numbers
    // in the table belong together.
    constexpr std::array<StoredLine, 5> kLines{FullBarsLine, ReducedBarsLine, RampLine, MultiburstLine, PlugeLine};
    ZYL4PatternSegments segments;
    for (size_t i = 0; i < kLines.size(); ++i) {
        // Each band starts one line after the previous one ends, so there is no gap or overlap:
        // 215 and 431 give 0 to 215 and 216 to 431. The sum is an int, and without the cast the
        // braces would reject it as narrowing.
        segments[i] = {static_cast<uint16_t>(i == 0 ? 0 : lastLines[i - 1] + 1), lastLines[i], kLines[i]};
    }
    return segments;
}

// The span points into the pattern, which must outlive it. An unlisted standard gives an empty
// span, so painting draws no band and still succeeds.
std::span<const ZYL4PatternSegment> SegmentsOf(const ZYL4StoredPattern& pattern, ZYL4StandardCode standard) {
    switch (standard) {
        case ZYL4_STANDARD_1080:
        case ZYL4_STANDARD_1080p: return pattern.of1080;
        case ZYL4_STANDARD_720: return pattern.of720;
        case ZYL4_STANDARD_525: return pattern.of525;
        case ZYL4_STANDARD_625: return pattern.of625;
        case ZYL4_STANDARD_2K: return pattern.of2K;
        default: return {};
    }
}

// Width and component mask are settled on the 16-bit samples, before packing turns them into the
// frame buffer's format. An empty result makes PaintStoredPattern fail.
std::optional<PackedLine> PackStoredLine(const PatternCanvas& canvas, StoredLine stored) {
    ZYL4PatternLine16 line = stored(canvas.standard).WithPixels(canvas.layout.pixels);
    BlankMaskedComponents16Bit(line.Samples().data(), canvas.componentMask, line.Pixels());

    LinePacking packing = canvas.packing;
    // Cleared in a copy, so the canvas keeps its own packing settings.
    packing.lumaAsAlpha = false;
    // For these two formats the line is resampled after masking, so the resampler already sees the
    // blanked components.
    if (packing.pixelFormat == ZYL4_FBF_8BIT_DVCPRO || packing.pixelFormat == ZYL4_FBF_8BIT_HDV) {
        line = ResampleLine422(line, canvas.layout.pixels);
    }
    return PackLine(line, packing);
}

}  // namespace

// clang-format off
constexpr std::array<ZYL4StoredPattern, kStoredPatternCount> ZYL4PatternSegmentTable{{
    OneLinePattern("100% ColorBars", FullBarsLine),
    OneLinePattern("75% ColorBars", ReducedBarsLine),
    OneLinePattern("Ramp", RampLine),
    OneLinePattern("Multiburst", MultiburstLine),
    {
        .name = "Linesweep",
        .of1080 = {{{0, 181, GreyLine}, {182, 901, SweepLine}, {902, 1079, GreyLine}}},
        .of720 = {{{0, 120, GreyLine}, {121, 600, SweepLine}, {601, 719, GreyLine}}},
        .of525 = {{{0, 340, SweepLine}, {341, 485, GreyLine}}},
        .of625 = {{{0, 403, SweepLine}, {404, 575, GreyLine}}},
        .of2K = {{{0, 261, GreyLine}, {262, 1298, SweepLine}, {1299, 1555, GreyLine}}},
    },
    {
        .name = "Check Field",
        .of1080 = {{{0, 0, PolarityLine}, {1, 1, EqualiserLine}, {2, 2, PolarityLine},
                    {3, 542, EqualiserLine}, {543, 1079, PhaseLockLine}}},
        .of720 = {{{0, 1, PolarityLine}, {2, 360, EqualiserLine}, {361, 719, PhaseLockLine}}},
        .of525 = {{{0, 242, EqualiserLine}, {243, 485, PhaseLockLine}}},
        .of625 = {{{0, 287, EqualiserLine}, {288, 575, PhaseLockLine}}},
        .of2K = {{{0, 0, PolarityLine}, {1, 1, EqualiserLine}, {2, 2, PolarityLine},
                  {3, 781, EqualiserLine}, {782, 1555, PhaseLockLine}}},
    },
    OneLinePattern("Flat Field", GreyLine),
    {
        .name = "Multi Pattern",
        .of1080 = MultiPatternBands({215, 431, 647, 863, 1079}),
        .of720 = MultiPatternBands({143, 287, 431, 575, 719}),
        .of525 = MultiPatternBands({97, 195, 293, 389, 485}),
        .of625 = MultiPatternBands({115, 231, 347, 463, 575}),
        .of2K = MultiPatternBands({310, 621, 932, 1243, 1555}),
    },
}};
// clang-format on

bool PaintStoredPattern(const PatternCanvas& canvas, const ZYL4StoredPattern& pattern) {
    canvas.DrawBlackVanc();
    for (const ZYL4PatternSegment& segment : SegmentsOf(pattern, canvas.standard)) {
        // Most slots of the eight are unused and hold a null function pointer, which must not be
        // called. The second test keeps the line count below from dropping to zero or less.
        if (!segment.line || segment.lastLine < segment.firstLine) continue;
        const std::optional<PackedLine> packed = PackStoredLine(canvas, segment.line);
        if (!packed) return false;
        // Segment lines are relative to the first active line, and both ends belong to the band,
        // hence the 1: 121 to 600 makes 480 lines.
        canvas.WriteLines(canvas.layout.firstActiveLine + segment.firstLine, segment.lastLine - segment.firstLine + 1,
                          *packed);
    }
    return true;
}
