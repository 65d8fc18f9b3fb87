#include "foundation/video/field_lines.h"

namespace {

constexpr StandardLineNumbers Row(FieldLinePair off, FieldLinePair tall, FieldLinePair taller, FieldLinePair last) {
    return {{off, tall, taller}, last};
}

// By standard: the first lines without VANC, with tall and with taller VANC, then the last lines.
constexpr std::array<StandardLineNumbers, ZYL4_STANDARD_4096i> ZYL4FieldLineTable{
    Row({21, 584}, {5, 568}, {4, 567}, {560, 1123}),     // 1080
    Row({26, 27}, {6, 7}, {6, 7}, {745, 745}),           // 720
    Row({21, 283}, {10, 272}, {7, 269}, {263, 525}),     // 525
    Row({23, 336}, {12, 325}, {5, 318}, {310, 623}),     // 625
    Row({42, 43}, {10, 11}, {8, 9}, {1121, 1121}),       // 1080p
    Row({211, 1201}, {211, 1201}, {211, 1201}, {0, 0}),  // 2K
    Row({42, 43}, {10, 11}, {8, 9}, {1121, 1121}),       // 2Kx1080p
    Row({21, 584}, {5, 568}, {4, 567}, {0, 0}),          // 2Kx1080i
    Row({42, 43}, {10, 11}, {8, 9}, {2201, 0}),          // 3840x2160p
    Row({42, 43}, {10, 11}, {8, 9}, {2201, 0}),          // 4096x2160p
    Row({42, 43}, {10, 11}, {8, 9}, {2201, 0}),          // 3840HFR
    Row({42, 43}, {10, 11}, {8, 9}, {2201, 0}),          // 4096HFR
    Row({42, 43}, {10, 11}, {8, 9}, {4361, 0}),          // 7680
    Row({42, 43}, {10, 11}, {8, 9}, {4361, 0}),          // 8192
    Row({0, 0}, {0, 0}, {0, 0}, {0, 0}),                 // 3840i
};

}  // namespace

const StandardLineNumbers* LineNumbersOfStandard(ZYL4StandardCode standard) {
    return standard < ZYL4FieldLineTable.size() ? &ZYL4FieldLineTable[standard] : nullptr;
}

ZYL4FieldLines::ZYL4FieldLines(ZYL4StandardCode standard)
    : field1First(standard != ZYL4_STANDARD_525), standard(standard) {
    if (const StandardLineNumbers* numbers = LineNumbersOfStandard(standard)) {
        firstActiveLineF1 = numbers->first[ZYL4_VANCMODE_OFF].field1;
        firstActiveLineF2 = numbers->first[ZYL4_VANCMODE_OFF].field2;
    }
}

uint32_t ZYL4FieldLines::LastLineOfField(uint32_t field) const {
    const StandardLineNumbers* numbers = LineNumbersOfStandard(standard);
    if (!numbers || field > 1) return 0;
    const bool isField1 = (field == 0) == field1First;
    return isField1 ? numbers->last.field1 : numbers->last.field2;
}
