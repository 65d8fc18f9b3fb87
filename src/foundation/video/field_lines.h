// Where the fields of each standard begin and end, in SMPTE line numbers.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/codes/video_codes.h"

// Whether a frame's lines follow one another. The 1556-line standard and the segmented ones have two fields.
constexpr bool IsProgressiveStandard(ZYL4StandardCode standard) {
    return standard == ZYL4_STANDARD_720 || standard == ZYL4_STANDARD_1080p || standard == ZYL4_STANDARD_2Kx1080p ||
           (standard >= ZYL4_STANDARD_3840x2160p && standard <= ZYL4_STANDARD_8192);
}

struct FieldLinePair {
    uint32_t field1 = 0;
    uint32_t field2 = 0;
};

struct StandardLineNumbers {
    std::array<FieldLinePair, 3> first{};  // of each field's first buffer line, by VANC mode
    FieldLinePair last;                    // 0 sets no limit
};

// Null for ZYL4_STANDARD_4096i, which has no line numbering, and for an invalid standard.
const StandardLineNumbers* LineNumbersOfStandard(ZYL4StandardCode standard);

// Every line number is 0 for a standard without line numbering.
struct ZYL4FieldLines {
    explicit ZYL4FieldLines(ZYL4StandardCode standard);

    // Counts fields in buffer order, so for 525 lines field 0 is the signal's second field and ends on line 525.
    // 0 for a field above 1.
    uint32_t LastLineOfField(uint32_t field) const;

    uint32_t firstActiveLineF1 = 0;
    uint32_t firstActiveLineF2 = 0;
    bool field1First = true;  // whether the buffer's top line belongs to field 1
    ZYL4StandardCode standard;
};
