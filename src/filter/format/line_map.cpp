/*
 * Turns a line number of the signal into a row of the frame buffer, and that row into a byte
 * offset. A table for each standard gives the stored line range of its fields, and the row follows
 * from interleaving those fields. Standards made of several links are first brought down to one
 * link; each link above adds a whole block of rows.
 */
#include "filter/format/line_map.h"

#include <array>
#include <span>

#include "filter/format/output_format.h"
#include "foundation/video/video_formats.h"

namespace {

// Both ends of a range are inclusive. Except in the 525-line table, `lastVanc` lies one before the
// first line without VANC, so `vancOnly` then matches nothing when the VANC mode is off.
struct FieldLines {
    std::array<int, ZYL4_VANCMODE_INVALID> first;  // by VANC mode
    int lastVanc;
    int last;
};

// The fields of a frame, in the order in which their rows alternate.
constexpr FieldLines k525Fields[] = {{{283, 272, 269}, 285, 525}, {{21, 10, 7}, 22, 263}};
constexpr FieldLines k625Fields[] = {{{23, 12, 5}, 22, 310}, {{336, 325, 318}, 335, 623}};
constexpr FieldLines k720Fields[] = {{{26, 6, 6}, 25, 745}};
constexpr FieldLines k1080iFields[] = {{{21, 5, 4}, 20, 560}, {{584, 568, 567}, 583, 1123}};
constexpr FieldLines k1080pFields[] = {{{42, 10, 8}, 41, 1121}};

constexpr int kLinesPerLink = 1125;

std::span<const FieldLines> FieldsOf(ZYL4StandardCode standard) {
    switch (SdiStandardOf(standard)) {
        case ZYL4_STANDARD_525: return k525Fields;
        case ZYL4_STANDARD_625: return k625Fields;
        case ZYL4_STANDARD_720: return k720Fields;
        case ZYL4_STANDARD_1080: return k1080iFields;
        case ZYL4_STANDARD_1080p: return k1080pFields;
        default: return {};
    }
}

// How many links lie one above the other in the picture.
int LinkRowsOf(ZYL4StandardCode standard) {
    if (standard == ZYL4_STANDARD_7680 || standard == ZYL4_STANDARD_8192) return 4;
    return standard >= ZYL4_STANDARD_3840x2160p ? 2 : 1;
}

}  // namespace

int BufferLineOfSmpteLine(ZYL4StandardCode standard, int line, ZYL4VancModeCode vancMode, bool vancOnly) {
    if (!IsValidVancMode(vancMode) || line < 1 || line > LinkRowsOf(standard) * kLinesPerLink) return kNoSuchLine;

    const std::span<const FieldLines> fields = FieldsOf(standard);
    const int fieldCount = static_cast<int>(fields.size());
    const int link = (line - 1) / kLinesPerLink;
    const int linkLine = line - link * kLinesPerLink;

    // For 1080p without VANC this gives 1121 - 42 + 1 = 1080 rows.
    int rowsPerLink = 0;
    for (const FieldLines& field : fields) rowsPerLink += field.last - field.first[vancMode] + 1;

    for (int index = 0; index < fieldCount; ++index) {
        const FieldLines& field = fields[index];
        if (linkLine >= field.first[vancMode] && linkLine <= (vancOnly ? field.lastVanc : field.last)) {
            return link * rowsPerLink + (linkLine - field.first[vancMode]) * fieldCount + index;
        }
    }
    return kNoSuchLine;
}

int ByteOffsetOfSmpteLine(int line, ZYL4VideoFormatCode format, ZYL4VancModeCode vancMode,
                          ZYL4FbfCode frameBufferFormat, bool vancOnly) {
    const ZYL4StandardCode standard = StandardOfVideoFormat(format, /*psfAsInterlaced*/ false);
    const int row = BufferLineOfSmpteLine(standard, line, vancMode, vancOnly);
    // Without this test, -1 would be multiplied into a negative offset of one row.
    if (row == kNoSuchLine) return kNoSuchLine;
    return row * static_cast<int>(RowBytesFor(GeometryOfVideoFormat(format), frameBufferFormat));
}
