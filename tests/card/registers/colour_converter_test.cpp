/*
 * Exercises the eight colour converters through the card's calls and checks the raw registers
 * behind them. A converter owns five consecutive registers with ten coefficients, two in each, and
 * control bits at the top of the first two. The method sits in a separate register for each
 * channel, and one of its settings applies to a group of four.
 */
#include "tests/card/card_fixture.h"
#include "tests/support/row_trace.h"

namespace {

// First of five consecutive registers, by channel; the numbers do not follow a fixed step, hence
// the table.
constexpr uint32_t kFirstRegisters[] = {142, 147, 291, 296, 347, 460, 465, 470};

std::vector<uint32_t> CoefficientRegisters(const sim::Board& board, uint32_t channel) {
    std::vector<uint32_t> values;
    for (uint32_t i = 0; i < 5; ++i) values.push_back(board.Peek(kFirstRegisters[channel] + i));
    return values;
}

TEST(ColourConverter, EachAccessorHasItsField) {
    CardOnBoard rig;
    for (uint32_t n = 0; n < 8; ++n) {
        const ZYL4ChannelCode channel = Code{n};
        const uint32_t reg = kFirstRegisters[n];
        rig.ExpectFields({
            READ_ONLY_FIELD(reg, 0x10000000, bool, GetCscKeySyncFail(value, channel)),
            FIELD(reg, 0x20000000, bool, SetCscMakeAlphaFromKey(value, channel),
                  GetCscMakeAlphaFromKey(value, channel)),
            FIELD(reg, 0x40000000, uint32_t, SetCscMatrixSelect(value, channel), GetCscMatrixSelect(value, channel)),
            FIELD(reg, 0x80000000, uint32_t, SetCscUseCustomCoefficients(value, channel),
                  GetCscUseCustomCoefficients(value, channel)),
            FIELD(reg + 1, 0x80000000, uint32_t, SetCscRgbRange(value, channel), GetCscRgbRange(value, channel)),
        });
    }
}

TEST(ColourConverter, ElevenBitCoefficientsLeaveTheControlsAlone) {
    CardOnBoard rig;
    rig.board.Poke(460, 0xF0000000);
    EXPECT_TRUE(rig.card.SetCscCoefficients({0xFFF, 0xFFE, 3, 4, 5, 6, 7, 8, 9, 10}, Code{5}));
    // Coefficients are cut to 11 bits, 0xFFF to 0x7FF and 0xFFE to 0x7FE, with the second in the
    // upper half. The 0xF0000000 poked before stays, giving 0xF7FE07FF.
    EXPECT_EQ(CoefficientRegisters(rig.board, 5),
              (std::vector<uint32_t>{0xF7FE07FF, 0x40003, 0x60005, 0x80007, 0xA0009}));

    ZYL4CscCoefficients found;
    EXPECT_TRUE(rig.card.GetCscCoefficients(found, Code{5}));
    EXPECT_EQ(found, (ZYL4CscCoefficients{0x7FF, 0x7FE, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST(ColourConverter, ThirteenBitCoefficientsSplitTheLowField) {
    CardOnBoard rig;
    EXPECT_TRUE(rig.card.SetCscCoefficients13Bit({1, 1, 2, 0x1000, 4, 0, 0x1000, 0, 0xFFFC, 0xFFFF}, Code{2}));
    // The upper 11 of the 13 bits go where an 11-bit coefficient would, and the lowest two go to
    // bits 11 and 12 or 14 and 15. So 1 and 1 give 0x800 plus 0x4000, and 0xFFFC, cut to 0x1FFC,
    // gives 0x7FF with no low bits.
    EXPECT_EQ(CoefficientRegisters(rig.board, 2), (std::vector<uint32_t>{0x4800, 0x4001000, 0x1, 0x400, 0x7FFC7FF}));

    ZYL4CscCoefficients found;
    EXPECT_TRUE(rig.card.GetCscCoefficients13Bit(found, Code{2}));
    EXPECT_EQ(found, (ZYL4CscCoefficients{1, 1, 2, 0x1000, 4, 0, 0x1000, 0, 0x1FFC, 0x1FFF}));
}

TEST(ColourConverter, TheGroupMethodOverridesTheOthersOfItsFour) {
    CardOnBoard rig;
    EXPECT_TRUE(rig.card.SetCscMethod(CscMethod::kBasic, Code{0}));
    EXPECT_TRUE(rig.card.SetCscMethod(CscMethod::kEnhanced, Code{6}));
    EXPECT_EQ(rig.card.GetCscMethod(Code{6}), CscMethod::kEnhanced);
    EXPECT_EQ(rig.card.GetCscMethod(Code{5}), CscMethod::kBasic);

    EXPECT_TRUE(rig.card.SetCscMethod(CscMethod::kEnhancedGroup, Code{4}));
    // Channel 6 still holds its own enhanced setting, but the group method on channel 4 wins.
    // Channel 3 belongs to the other four and is not affected.
    EXPECT_EQ(rig.card.GetCscMethod(Code{6}), CscMethod::kEnhancedGroup);
    EXPECT_EQ(rig.card.GetCscMethod(Code{3}), CscMethod::kBasic);
    EXPECT_EQ(rig.card.GetCscMethod(Code{8}), CscMethod::kUnknown);
    EXPECT_EQ(
        rig.TakeWrites(),
        (sim::RegisterWrites{{5120, 0, 0x30000000}, {5504, 0x20000000, 0x30000000}, {5376, 0x30000000, 0x30000000}}));
}

TEST(ColourConverter, OlderCardsHaveTheBasicMethodOrNone) {
    for (const auto& [model, method] : {std::pair{0x10402100u, CscMethod::kBasic}, {0x10244800, CscMethod::kUnknown}}) {
        ROW_TRACE(model, method);
        CardOnBoard rig(model);
        // On a newer card these bits mean the group method. Here they have no effect, and
        // accepting the basic method writes nothing.
        rig.board.Poke(5120, 0x30000000);
        EXPECT_EQ(rig.card.SetCscMethod(CscMethod::kBasic, Code{0}), method == CscMethod::kBasic);
        EXPECT_FALSE(rig.card.SetCscMethod(CscMethod::kEnhanced, Code{0}));
        EXPECT_EQ(rig.card.GetCscMethod(Code{0}), method);
        EXPECT_TRUE(rig.TakeWrites().empty());
    }
}

TEST(ColourConverter, ReportsBadArgumentsAndFailedAccesses) {
    CardOnBoard rig;
    ZYL4CscCoefficients coefficients;
    CscMethod method{};
    rig.ExpectRefused({
        CARD_CALL(SetCscMethod(CscMethod::kEnhancedGroup, Code{1})),
        CARD_CALL(SetCscMethod(CscMethod::kUnknown, Code{0})),
        CARD_CALL(SetCscMethod(CscMethod::kBasic, Code{8})),
        CARD_CALL(SetCscRgbRange(2, Code{0})),
        CARD_CALL(SetCscCoefficients(coefficients, Code{8})),
        CARD_CALL(GetCscCoefficients(coefficients, Code{8})),
    });
    rig.ExpectFailWithEachRequest({
        CARD_CALL(SetCscMethod(CscMethod::kEnhanced, Code{1})),
        CARD_CALL(GetCscMethod(method, Code{1})),
        CARD_CALL(SetCscCoefficients(coefficients, Code{1})),
        CARD_CALL(GetCscCoefficients13Bit(coefficients, Code{1})),
    });

    uint32_t range = 0;
    // Register 143 holds the range bit of channel 0. After a failed read the range is 2, a value
    // the setter refuses, so it cannot pass for a real 0 or 1.
    rig.board.FailRead(143);
    EXPECT_FALSE(rig.card.GetCscRgbRange(range, Code{0}));
    EXPECT_EQ(range, 2u);
}

}  // namespace
