// The arithmetic of register fields, on which every field table and accessor rests.
#include "regdb/register_field.h"

#include <gtest/gtest.h>

#include <string_view>

#include "regdb/decoders/decoded_lines.h"

namespace {

// An arbitrary number: the field arithmetic carries it along without looking it up.
constexpr uint32_t kRegister = 0x123;

}  // namespace

TEST(RegisterField, MovesAndSplitsFields) {
    const RegisterField byte = RegisterBits(kRegister, 8, 15);
    const RegisterField nibble = RegisterBits(kRegister, 12, 15);
    // Ends below the top bit, so a result that spilled into bit 31 would show.
    const RegisterField engines = RegisterBits(kRegister, 27, 30);

    struct Case {
        const char* name;
        RegisterField field;
        RegisterField expected;
    };
    // BitAt counts from the field's own lowest bit: bit 2 of bits 27-30 is bit 29 of the register.
    // Above moves the field up by the given number of bits, so 8-15 becomes 16-23. In changes only
    // the register number. A default field covers the full 32 bits.
    const Case cases[] = {
        {"bit of a row", engines.BitAt(2), {kRegister, 0x20000000, 29}},
        {"field above", byte.Above(8), {kRegister, 0x00FF0000, 16}},
        {"same bits elsewhere", byte.In(0x456), {0x456, 0x0000FF00, 8}},
        {"whole register", RegisterField{}.In(0x456), {0x456, 0xFFFFFFFF, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.field.registerNumber, c.expected.registerNumber);
        EXPECT_EQ(c.field.mask, c.expected.mask);
        EXPECT_EQ(c.field.shift, c.expected.shift);
    }

    EXPECT_EQ(byte.Width(), 8u);
    EXPECT_EQ(engines.Width(), 4u);
    // 0xA5 read from bits 8-15 holds 0xA in its upper nibble, bits 12-15 of the register.
    EXPECT_EQ(nibble.ValueInField(byte, 0xA5), 0xAu);
    // A value wider than its field keeps only the bits that fit, in their place.
    EXPECT_EQ(byte.Placed(0x1FF), 0x0000FF00u);
    // Binary 1011 is 11, and 11 << 27 is 0x58000000.
    EXPECT_EQ(engines.Placed(0b1011), 0x58000000u);
}

TEST(RegisterField, OnEachGivesTheFieldInEveryRegister) {
    constexpr std::array<uint32_t, 3> kFamily{10, 20, 35};
    // The number inside the given field does not matter to the result, as each copy takes its own
    // from the list, in list order; mask and shift are the same in each.
    const auto fields = OnEach(kFamily, RegisterBits(kFamily[0], 4, 6));
    for (size_t i = 0; i < kFamily.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fields[i].registerNumber, kFamily[i]);
        EXPECT_EQ(fields[i].mask, 0x70u);
        EXPECT_EQ(fields[i].shift, 4u);
    }
}

TEST(RegisterField, ShownFieldDecodesAsItsRowSays) {
    static constexpr std::string_view kChoices[] = {"zero", "one", "two"};
    // The first word stands for a set bit, the second for a clear one. A field with a table uses
    // its value as the index, and one with neither prints a decimal number.
    const ShownField flag{RegisterBit(kRegister, 3), "Flag: ", {"Set", "Clear"}};
    const ShownField choice{RegisterBits(kRegister, 4, 5), "Choice: ", {}, kChoices};
    const ShownField number{RegisterBits(kRegister, 8, 11), "Number: "};

    struct Case {
        const char* name;
        uint32_t value;
        const char* expected;
    };
    // The choice field can hold 3 but the table ends at 2, so 0x030 leaves the label with nothing
    // after it. In 0x1F27, bits 8-11 hold 15, and the set bit 12 beside them must not leak in.
    const Case cases[] = {
        {"all clear", 0x000, "Flag: Clear\nChoice: zero\nNumber: 0"},
        {"flag set, others clear", 0x008, "Flag: Set\nChoice: zero\nNumber: 0"},
        {"choice in the table", 0x020, "Flag: Clear\nChoice: two\nNumber: 0"},
        {"choice past the table", 0x030, "Flag: Clear\nChoice: \nNumber: 0"},
        {"number, neighbours set", 0x1F27, "Flag: Clear\nChoice: two\nNumber: 15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, because the lines add up in the order of the calls.
        DecodedLines lines(c.value);
        lines.AddField(flag);
        lines.AddField(choice);
        lines.AddField(number);
        EXPECT_EQ(lines.Text(), c.expected);
    }
}
