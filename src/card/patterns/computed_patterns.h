// The test patterns that are computed for the raster in hand. Each answers whether it left a frame to show.
#pragma once

#include "card/patterns/pattern_canvas.h"

// In the layout's own pixel format, whatever packing the canvas asks for.
bool PaintBlack(const PatternCanvas& canvas);
// A coloured line round the frame, and another above the picture.
bool PaintBorder(const PatternCanvas& canvas);
// The same at half the width, height and pitch. Not for standards above 2K.
bool PaintHalfSizeBorder(const PatternCanvas& canvas);
// Ramps from black to white that move one step from line to line.
bool PaintSlantRampYCbCr(const PatternCanvas& canvas);
// The same in 12-bit greys, eight steps a line. It ignores the packing and the component mask.
bool PaintSlantRamp48BitRgb(const PatternCanvas& canvas);
// A vertical frequency that rises down the picture, with a scale of tenths at the left.
bool PaintVerticalSweep(const PatternCanvas& canvas);
// Rings whose frequency rises with the distance from the centre.
bool PaintZonePlate(const PatternCanvas& canvas);
