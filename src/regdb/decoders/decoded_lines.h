// The text that a decoder builds, one line for each field of a register's value, and the renderings of fields.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "foundation/system/bits.h"
#include "foundation/system/text.h"
#include "regdb/register_field.h"

// The lines that describe one value, with a line feed between them and none after the last. A label brings its own
// colon and blank. Bit ranges are inclusive and written low bit first.
class DecodedLines {
public:
    explicit DecodedLines(uint32_t value) : value(value) {}

    // A line of the parts, streamed one after another.
    template <typename... Parts>
    void Add(const Parts&... parts) {
        if (hasLine) text << '\n';
        hasLine = true;
        (text << ... << parts);
    }

    // The field under its label, as its row says: a flag's text, the text that the value picks, or the number.
    void AddField(const ShownField& field);
    void AddFields(std::initializer_list<ShownField> fields) {
        for (const ShownField& field : fields) AddField(field);
    }

    // For a row of a table of like fields, whose label the decoder composes.
    void AddFlag(std::string_view label, const RegisterField& field, FlagTexts texts);

    void AddFlag(std::string_view label, unsigned bit, FlagTexts texts);

    std::string Text() const { return text.str(); }

private:
    uint32_t value;
    TextStream text;
    bool hasLine = false;
};

// Byte 0 is the least significant.
constexpr uint32_t ByteOf(uint32_t value, unsigned index) { return Bits(value, 8 * index, 8 * index + 7); }

// Empty past the end of the table.
std::string_view TextAt(std::span<const std::string_view> texts, uint32_t index);

// HexThenDecimal(31, 4) is "0x001F (31)".
std::string HexThenDecimal(uint32_t field, size_t hexDigits);

// A field as a value of an enumeration, given the enumeration's text function: its display text, or its name.
template <typename Code>
std::string DisplayTextOf(std::string (*codeText)(Code, bool), uint32_t field) {
    return codeText(static_cast<Code>(field), /*displayForm=*/true);
}

template <typename Code>
std::string ValueNameOf(std::string (*codeText)(Code, bool), uint32_t field) {
    return codeText(static_cast<Code>(field), /*displayForm=*/false);
}
