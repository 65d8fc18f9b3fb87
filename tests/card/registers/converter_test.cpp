/*
 * Checks the converter control registers: 131 for the first converter, 168 for the second and 354
 * for the 4K one. Single fields come first; then a conversion mode is set as a whole, which fills
 * the input and output standards and two single bits, and is read back by its standards. Modes
 * that share their standards therefore read back as one of them or as 37. One model also takes
 * frame rates in the same register.
 */
#include "tests/card/card_fixture.h"
#include "tests/support/row_trace.h"

namespace {

TEST(Converter, EachAccessorHasItsField) {
    CardOnBoard().ExpectFields({
        FIELD(131, 0x7, ZYL4StandardCode, SetConverterOutputStandard(value), GetConverterOutputStandard(value)),
        FIELD(131, 0x30, uint32_t, SetConverterBits4To5(value), GetConverterBits4To5(value)),
        FIELD(131, 0x40, uint32_t, SetConverterBit6(value), GetConverterBit6(value)),
        FIELD(131, 0x700, uint32_t, SetConverterBits8To10(value), GetConverterBits8To10(value)),
        FIELD(131, 0x7000, ZYL4StandardCode, SetConverterInputStandard(value), GetConverterInputStandard(value)),
        FIELD(131, 0x8000, uint32_t, SetConverterBit15(value), GetConverterBit15(value)),
        FIELD(131, 0x30000, uint32_t, SetConverterBits16To17(value), GetConverterBits16To17(value)),
        FIELD(131, 0x700000, uint32_t, SetConverterBits20To22(value), GetConverterBits20To22(value)),
        FIELD(131, 0x7800000, ZYL4FrameRateCode, SetConverterOutputFrameRate(value),
              GetConverterOutputFrameRate(value)),
        FIELD(131, 0x78000000, ZYL4FrameRateCode, SetConverterInputFrameRate(value), GetConverterInputFrameRate(value)),
        FIELD(131, 0x80000000, uint32_t, SetConverterBit31(value), GetConverterBit31(value)),
        READ_ONLY_FIELD(131, 0x20000, uint32_t, GetConverterBit17(value)),
        FIELD(168, 0x7, ZYL4StandardCode, SetConverter2OutputStandard(value), GetConverter2OutputStandard(value)),
        FIELD(168, 0x30, uint32_t, SetConverter2Bits4To5(value), GetConverter2Bits4To5(value)),
        FIELD(168, 0x40, uint32_t, SetConverter2Bit6(value), GetConverter2Bit6(value)),
        FIELD(168, 0x7000, ZYL4StandardCode, SetConverter2InputStandard(value), GetConverter2InputStandard(value)),
        FIELD(168, 0x700000, uint32_t, SetConverter2Bits20To22(value), GetConverter2Bits20To22(value)),
        FIELD(354, 0x1, bool, Set4KDownConverterOn(value), Get4KDownConverterOn(value)),
        FIELD(354, 0x2, bool, Set4KDownConverterBit1(value), Get4KDownConverterBit1(value)),
        FIELD(354, 0x4, bool, Set4KDownConverterBit2(value), Get4KDownConverterBit2(value)),
        FIELD(354, 0x8, bool, Set4KDownConverterBit3(value), Get4KDownConverterBit3(value)),
    });
}

// Bit 17 has a plain getter, but its setter has a side effect, so it gets a test apart from the
// field table. From 0x50000, bits 16 and 18, the result is bits 17 and 18.
TEST(Converter, WritingBit17ClearsBit16) {
    CardOnBoard rig;
    rig.board.Poke(131, 0x50000);
    EXPECT_TRUE(rig.card.SetConverterBit17(1));
    EXPECT_EQ(rig.board.Peek(131), 0x60000u);
}

TEST(Converter, AModeSetsItsFieldsAndReadsBackByItsStandards) {
    const struct {
        std::vector<uint32_t> modes;
        uint32_t bits;
        uint32_t readBack;
    } cases[] = {
        {{0, 11, 13, 14, 16}, 0x2000, 0},
        {{1}, 0x3000, 1},
        {{2}, 0x2001, 2},
        {{3}, 0x3001, 3},
        {{4, 22}, 0x0002, 4},
        {{5}, 0x1002, 5},
        {{6}, 0x0003, 6},
        {{7}, 0x1003, 7},
        {{8, 9, 10, 21}, 0x0001, 37},
        {{12, 15}, 0x2040, 0},
        {{17, 18, 19, 20}, 0x1000, 37},
        {{23}, 0x2002, 23},
        {{24}, 0x3003, 24},
        {{25}, 0xA002, 23},
        {{26}, 0xB003, 24},
        {{27, 28, 29}, 0x8000, 37},
        {{30}, 0x1004, 30},
    };
    CardOnBoard rig;
    for (const auto& [modes, bits, readBack] : cases) {
        ROW_TRACE(modes, bits, readBack);
        for (const uint32_t mode : modes) {
            ROW_TRACE(mode);
            rig.board.Poke(131, 0xFFFFFFFF);
            EXPECT_TRUE(rig.card.SetConverterMode(Code{mode}));
            // The register starts with all bits set, so the constant shows what a mode leaves
            // alone. What it replaces is the output standard, bit 6, the input standard and bit
            // 15; mode 25 puts 0xA002 there, both standards 2 and bit 15.
            EXPECT_EQ(rig.board.Peek(131), 0xFFFF0FB8 | bits) << mode;
            ZYL4ConverterModeCode found{};
            EXPECT_TRUE(rig.card.GetConverterMode(found));
            // Bits 6 and 15 play no part in reading, so mode 25 comes back as 23, which has the
            // same standards. Pairs such as input 1 and output 0 give 37, and the call still
            // succeeds.
            EXPECT_EQ(found, readBack) << mode;
        }
    }
    rig.ExpectRefused({CARD_CALL(SetConverterMode(Code{31}))});
}

TEST(Converter, SomeConvertersAlsoTakeTheFrameRates) {
    CardOnBoard rig(0x10478350);
    rig.board.FailRead(50);  // the model is known from the opening
    EXPECT_TRUE(rig.card.SetConverterMode(ZYL4_CONVERT_625i_5000_TO_720p_5000));
    // The input rate code 5 goes in from bit 27 and the output rate code 8 from bit 23, above the
    // standards.
    EXPECT_EQ(rig.board.Peek(131), 5u << 27 | 8u << 23 | 0x3001);

    ZYL4ConverterModeCode mode{};
    rig.ExpectFailWithEachRequest({CARD_CALL(SetConverterMode(Code{3})), CARD_CALL(GetConverterMode(mode))});
}

TEST(Converter, AFailedReadGivesNoModeAndOff) {
    CardOnBoard rig;
    ZYL4ConverterModeCode mode{};
    rig.board.Poke(131, 5);
    EXPECT_FALSE(rig.card.GetConverterMode(mode)) << "no mode has that output standard";

    // Both results start at values the failed calls must replace, so 37 and false cannot be left
    // over from before.
    mode = {};
    bool on = true;
    rig.board.Pull();
    EXPECT_FALSE(rig.card.GetConverterMode(mode) || rig.card.Get4KDownConverterOn(on));
    EXPECT_EQ(mode, 37u);
    EXPECT_FALSE(on);
}

}  // namespace
