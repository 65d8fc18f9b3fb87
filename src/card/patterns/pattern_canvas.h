// The frame that a test pattern is drawn into, with all that a pattern needs to know about it.
#pragma once

#include <cstdint>
#include <span>

#include "card/patterns/line_packing.h"
#include "card/patterns/pattern_line.h"
#include "foundation/video/raster_layout.h"

// The layout follows the pixel format that the card has now and the packing the one that is asked for, so a packed
// line may be longer or shorter than the pitch. Lines count from the top of the frame, VANC included.
struct PatternCanvas {
    // Each line gets exactly its pitch: the bytes are cut, or padded with zeros. Lines below the frame are left out.
    void WriteLines(uint32_t first, uint32_t count, std::span<const uint8_t> packed) const;
    // Packs the line once. A pixel format that cannot be packed leaves zeros.
    void DrawLines(uint32_t first, uint32_t count, const ZYL4PatternLine16& line) const;
    void DrawBlackVanc() const;

    uint32_t ActiveLines() const { return layout.lines - layout.firstActiveLine; }
    // The colour's components that are in the mask, and the others from `rest`.
    PatternColour Masked(PatternColour colour, PatternColour rest) const {
        return {componentMask & kComponentY ? colour.y : rest.y, componentMask & kComponentCb ? colour.cb : rest.cb,
                componentMask & kComponentCr ? colour.cr : rest.cr};
    }

    std::span<uint8_t> frame;  // holds the layout's first plane
    ZYL4RasterLayout layout;
    ZYL4StandardCode standard = ZYL4_STANDARD_INVALID;  // as the channel reports it: 2048 x 1080 counts as 1080
    LinePacking packing;
    uint16_t componentMask = kAllComponents;
};
