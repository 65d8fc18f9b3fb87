/*
 * Turns a field of the stored value into a labelled line: a row's choices come first, then its
 * flag texts, then the bare number. A value past the choices leaves the label alone.
 */
#include "regdb/decoders/decoded_lines.h"

void DecodedLines::AddField(const ShownField& field) {
    const uint32_t fieldValue = field.ValueIn(value);
    if (!field.choices.empty()) {
        Add(field.label, TextAt(field.choices, fieldValue));
    } else if (!field.flag.whenSet.empty()) {
        Add(field.label, fieldValue != 0 ? field.flag.whenSet : field.flag.whenClear);
    } else {
        Add(field.label, fieldValue);
    }
}

void DecodedLines::AddFlag(std::string_view label, const RegisterField& field, FlagTexts texts) {
    // Any nonzero value counts as set.
    Add(label, field.ValueIn(value) != 0 ? texts.whenSet : texts.whenClear);
}

void DecodedLines::AddFlag(std::string_view label, unsigned bit, FlagTexts texts) {
    Add(label, Bit(value, bit) ? texts.whenSet : texts.whenClear);
}

std::string_view TextAt(std::span<const std::string_view> texts, uint32_t index) {
    // Also catches callers' register differences that wrapped below zero.
    return index < texts.size() ? texts[index] : std::string_view();
}

std::string HexThenDecimal(uint32_t field, size_t hexDigits) {
    return Concat(Hex0x(field, hexDigits), " (", field, ")");
}
