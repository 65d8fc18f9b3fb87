// The lines from which the stored patterns are put together. Each is rendered when it is drawn, at its standard's own
// length: 720 pixels for SD, 1280 for 720 lines and 1920 for the rest.
#pragma once

#include "card/patterns/pattern_line.h"
#include "foundation/codes/video_codes.h"

using StoredLine = ZYL4PatternLine16 (*)(ZYL4StandardCode standard);

// White, yellow, cyan, green, magenta, red, blue and black, by BT.601 for SD and otherwise by BT.709.
ZYL4PatternLine16 FullBarsLine(ZYL4StandardCode standard);
// The colours at 75%; the white stays at 100%.
ZYL4PatternLine16 ReducedBarsLine(ZYL4StandardCode standard);
// Luma and both chroma components, each from its lowest level to its highest.
ZYL4PatternLine16 RampLine(ZYL4StandardCode standard);
// Blocks of the highest and the lowest levels, then six luma bursts of rising frequency.
ZYL4PatternLine16 MultiburstLine(ZYL4StandardCode standard);
// A luma frequency that rises along the line.
ZYL4PatternLine16 SweepLine(ZYL4StandardCode standard);
ZYL4PatternLine16 GreyLine(ZYL4StandardCode standard);
// Half grey, then blocks below black, at black and above it, for setting a monitor's brightness.
ZYL4PatternLine16 PlugeLine(ZYL4StandardCode standard);

// The SDI check field of SMPTE RP 178 stresses a receiver's cable equaliser in its upper half and its phase-locked
// loop in the lower. The polarity line is the equaliser line with one word changed, which turns the signal's bias.
ZYL4PatternLine16 EqualiserLine(ZYL4StandardCode standard);
ZYL4PatternLine16 PolarityLine(ZYL4StandardCode standard);
ZYL4PatternLine16 PhaseLockLine(ZYL4StandardCode standard);
