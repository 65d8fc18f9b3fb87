// The fourteen frame-rate codes that the filter plays, as fractions, durations and families.
#pragma once

#include <cstdint>

#include "filter/format/frame_rate.h"
#include "foundation/codes/video_codes.h"
#include "foundation/codes/video_format_codes.h"

// The row of the code in the table of rates, which runs from the fastest to the slowest; -1 for any other code.
int RateTableRow(ZYL4FrameRateCode rate);

inline bool IsPlayableRate(ZYL4FrameRateCode rate) { return RateTableRow(rate) >= 0; }

// These four give zero for a code without a row.
FrameRate FractionOfRateCode(ZYL4FrameRateCode rate);
double FrameRateOfRateCode(ZYL4FrameRateCode rate);
int64_t DurationOfRateCode(ZYL4FrameRateCode rate);
int64_t FramesToDuration(ZYL4FrameRateCode rate, int64_t frames);

// The rate with the nearest frame duration; of two equally near, the slower.
ZYL4FrameRateCode RateCodeOfDuration(int64_t duration);

// Rates that are halves or doubles of each other form a family; channels can run side by side only within one. A
// family is named by its rate between 23.98 and 30, in hundredths, and `multiplier` counts halves of that rate. A code
// without a row gives -1 and 0.
int RateFamilyOf(ZYL4FrameRateCode rate, uint8_t* multiplier = nullptr);

// The member of `wanted`'s family that is nearest to `current`.
ZYL4FrameRateCode SameFamilyRate(ZYL4FrameRateCode wanted, ZYL4FrameRateCode current);

// From 47.95 frames a second up. `is48` is set for 47.95 and 48.
bool IsHighFrameRateFormat(ZYL4VideoFormatCode format, bool* is48 = nullptr);
