/*
 * Writes one packed line into a run of frame rows, fitting it to the pitch; DrawLines packs a work
 * line first, and DrawBlackVanc does so for the rows above the picture.
 */
#include "card/patterns/pattern_canvas.h"

#include <algorithm>

void PatternCanvas::WriteLines(uint32_t first, uint32_t count, std::span<const uint8_t> packed) const {
    const size_t pitch = layout.RowBytes(0);
    const auto kept = packed.first(std::min(packed.size(), pitch));
    // Comparing line - first avoids the overflow that first + count could have.
    for (uint32_t line = first; line < layout.lines && line - first < count; ++line) {
        const std::span<uint8_t> row = frame.subspan(line * pitch, pitch);
        std::fill(std::copy(kept.begin(), kept.end(), row.begin()), row.end(), uint8_t{0});
    }
}

void PatternCanvas::DrawLines(uint32_t first, uint32_t count, const ZYL4PatternLine16& line) const {
    WriteLines(first, count, PackLine(line, packing).value_or(PackedLine{}));
}

void PatternCanvas::DrawBlackVanc() const { DrawLines(0, layout.firstActiveLine, ZYL4PatternLine16(layout.pixels)); }
