/*
 * Writes labelled values to a stream, putting the line break before each pair but the first, so
 * that none follows the last.
 */
#include "regdb/decoders/label_value_pairs.h"

#include <string_view>

namespace {

// "Rate" gets ": ", "Rate:" gets " " and "Rate: " gets nothing.
std::string_view SeparatorAfter(std::string_view label) {
    if (label.ends_with(' ')) return "";
    return label.ends_with(':') ? " " : ": ";
}

}  // namespace

std::ostream& PrintLabelValuePairs(std::ostream& stream, const LabelValuePairs& pairs) {
    std::string_view lineBreak;
    for (const auto& [label, value] : pairs) {
        stream << lineBreak;
        lineBreak = "\n";
        if (!label.empty()) stream << label << SeparatorAfter(label) << value;
    }
    return stream;
}
