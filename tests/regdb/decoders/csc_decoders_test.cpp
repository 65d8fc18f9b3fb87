/*
 * Checks the color space converter decoders and the fixed-point texts. The first test pins the
 * number formats alone; the later ones decode whole registers, with their mode names, offsets,
 * gains and coefficients.
 */
#include <gtest/gtest.h>

#include "regdb/decoders/fixed_point_text.h"
#include "tests/regdb/decoders/decoding.h"

TEST(FixedPointText, IsSignAndMagnitude) {
    // The top bit of an S format is the sign and the rest the magnitude, not two's complement:
    // S11_4 reads 0x8000 as -0.0000 and 0x7FFF as 32767 / 16 = 2047.9375. Bits above the field
    // must be ignored, so several rows set them.
    const std::tuple<std::string (*)(uint32_t), uint32_t, const char*> cases[] = {
        {FixedPointText_S11_4, 0x8000, "-0.0000"},          {FixedPointText_S11_4, 0xFFFF7FFF, "2047.9375"},
        {FixedPointText_S12_12, 0x1001000, "-1.000000"},    {FixedPointText_S12_12, 0xFEFFFFFF, "4095.999756"},
        {FixedPointText_S13_2, 0xFFFFFFFF, "-8191.75"},     {FixedPointText_S2_15, 0x28000, "-1.0000000000"},
        {FixedPointText_S2_15, 0xFFFDFFFF, "3.9999694824"}, {FixedPointText_U10_6, 0xFFFFFFFE, "1023.96875"},
        {FixedPointText_U12_4, 0xFFFFFFFF, "4095.9375"},
    };
    for (const auto& [textOf, field, text] : cases) EXPECT_EQ(textOf(field), text);
}

TEST(CscDecoders, EnhancedModes) {
    EXPECT_EQ(Layout(5568, 0x3120), (Lines{
                                        "[12-13] Filter select: ?",
                                        "[8] Filter edge control: Filter to extended pixels",
                                        "[4-5] Output pixel format: YCbCr 4:2:2",
                                        "[0-1] Input pixel format: RGB 4:4:4",
                                    }));
    EXPECT_EQ(Layout(5582, 1), (Lines{"[0] Key Source Select: Video Y Input", "[4] Key Output Range: Full Range"}));
}

TEST(CscDecoders, EnhancedOffsetsHaveAReadingForEachDepth) {
    // Low and high halves hold one offset each. 0x8010 is 32784: over 16 it is 2049 for 12-bit,
    // over 64 it is 512.25 for 10-bit. The key input offset is signed, so the same half reads as
    // -16 / 4 and -16 / 16.
    const std::string low = " offset: 2049.0000 (12-bit), 512.25000 (10-bit)";
    const std::string high = " offset: 4.0000 (12-bit), 1.00000 (10-bit)";
    const std::pair<uint32_t, Lines> cases[] = {
        {1, {"Component 0 input" + low, "Component 1 input" + high}},
        {2, {"Component 2 input" + low}},
        {12, {"Component A output" + low, "Component B output" + high}},
        {13, {"Component C output" + low}},
        {15, {"Key input offset: -4.00 (12-bit), -1.0000 (10-bit)", "Key output" + high}},
    };
    for (const auto& [offset, lines] : cases) EXPECT_EQ(Decode(5184 + offset, 0x00408010), lines);
}

TEST(CscDecoders, EnhancedCoefficients) {
    // Bit 24 is bit 15 of a field that starts at bit 9, so the raw number is 0x8000 and, with 15
    // fraction bits, 1.0.
    EXPECT_EQ(Layout(5123, 1 << 24), Lines{"[9-26] A0 coefficient: 1.0000000000 (0x00008000)"});
    EXPECT_EQ(Decode(5131, 0x04800000), Lines{"C2 coefficient: -0.5000000000 (0x00024000)"});
    EXPECT_EQ(Layout(5136, 1 << 16), Lines{"[4-28] Key gain: 1.000000 (00001000)"});
}

TEST(CscDecoders, FirstClassicCoefficientKeepsItsLowBitsOnTop) {
    // Bits 11-12 hold the two lowest bits of the first coefficient and bits 0-10 the rest: 0x401
    // << 2 | 2 is 0x1006. The second, bits 14-26, is read as it stands.
    constexpr uint32_t kValue = 0xC0000000 | 0x1ABC << 14 | 2 << 11 | 0x401;
    EXPECT_EQ(Layout(470, kValue), (Lines{
                                       "[28] Video Key Sync Status: OK",
                                       "[29] Make Alpha From Key Input: Disabled",
                                       "[30] Matrix Select: Rec601",
                                       "[31] Use Custom Coeffs: Y",
                                       "[0-12] Coefficient1: 0x1006",
                                       "[14-26] Coefficient2: 0x1ABC",
                                   }));
    EXPECT_EQ(Layout(148, kValue), (Lines{"[31] RGB Range: SMPTE (0x040-0x3C0)", "[0-12] Coefficient3: 0x1006",
                                          "[14-26] Coefficient4: 0x1ABC"}));
    EXPECT_EQ(Decode(293, kValue), (Lines{"Coefficient5: 0x1006", "Coefficient6: 0x1ABC"}));
    EXPECT_EQ(Decode(350, kValue).at(0), "Coefficient7: 0x1006");
    EXPECT_EQ(Decode(464, kValue).at(1), "Coefficient10: 0x1ABC");
}
