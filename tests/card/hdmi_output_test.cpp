/*
 * Checks the HDMI output accessors, and the rasterizer settings beside them, on models that differ
 * in what they offer. OutputFields is the shared table: a card with an output must match it field
 * by field, and a card without one must refuse the same entries. Accessors that refuse some
 * values, translate them or span two registers have tests of their own, which compare the logged
 * writes and then read the value back.
 */
#include "tests/card/card_fixture.h"
#include "tests/support/row_trace.h"

namespace {

using Writes = sim::RegisterWrites;

constexpr uint32_t kNoHdmi = 0x10538200;
constexpr uint32_t kGeneration1 = 0x10266400;
constexpr uint32_t kGeneration2InputOnly = 0x10668200;
constexpr uint32_t kGeneration4 = 0x10710800;

// GetHdmiOutStandard is left out because it still answers on the card without an output, where
// this table must be refused as a whole. SetHdmiOutFrameRate is tested apart since it does not
// accept 0. UpTo(2) is there because the sampling field has two bits but the setter refuses 3.
std::vector<FieldCase> OutputFields() {
    return {
        FIELD(124, 0x8, bool, SetHdmiOut3DFlag(value), GetHdmiOut3DFlag(value)),
        FIELD(124, 0xF0, uint32_t, SetHdmiOut3DMode(value), GetHdmiOut3DMode(value)),
        WRITE_ONLY_FIELD(125, 0xF, ZYL4StandardCode, SetHdmiOutStandard(value)),
        FIELD(125, 0x2, bool, SetHdmiOutControlBit1(value), GetHdmiOutControlBit1(value)),
        WRITE_ONLY_FIELD(125, 0x80, bool, SetHdmiOutControlBit7(value)),
        READ_ONLY_FIELD(125, 0x1E00, ZYL4FrameRateCode, GetHdmiOutFrameRate(value)),
        FIELD(125, 0xC0000, uint32_t, SetHdmiOutSourceSampling(value), GetHdmiOutSourceSampling(value)).UpTo(2),
        FIELD(125, 0x10000000, uint32_t, SetHdmiOutRange(value), GetHdmiOutRange(value)),
        FIELD(125, 0x40000000, uint32_t, SelectHdmiOrDviSignalling(value), GetHdmiOrDviSignalling(value)),
        FIELD(125, 0x40000000, bool, SetHdmiOutDviFlag(value), GetHdmiOutDviFlag(value)),
        READ_ONLY_FIELD(126, 0x400, uint32_t, GetHdmiInStatusBit10(value)),
        READ_ONLY_FIELD(126, 0x800, uint32_t, GetHdmiInStatusBit11(value)),
        FIELD(358, 0x4, bool, SetRasterizerBit2(value), GetRasterizerBit2(value)),
        FIELD(358, 0x10, bool, SetRasterizerBit4(value), GetRasterizerBit4(value)),
        FIELD(358, 0x100, bool, SetRasterizerBit8(value), GetRasterizerBit8(value)),
    };
}

TEST(HdmiOutput, EachAccessorHasItsField) { CardOnBoard(kGeneration4).ExpectFields(OutputFields()); }

TEST(HdmiOutput, ACardWithoutOneHasOnlyTheStandardAndTheRasterizerMode) {
    CardOnBoard rig(kGeneration2InputOnly);
    uint32_t word = 0;
    for (const FieldCase& field : OutputFields()) {
        rig.ExpectRefused({{field.name, [&](CZYL4Card& card) {
                                // Entries with only a setter or only a getter leave the other
                                // function empty, so each is tested before it is called. The value
                                // 1 is in range for these fields, so a refusal comes from the
                                // model and not from the value.
                                return (field.set && field.set(card, 1)) || (field.get && field.get(card, word));
                            }}});
    }
    rig.ExpectRefused({
        CARD_CALL(SetHdmiOutFrameRate(Code{1})),
        CARD_CALL(SetHdmiOutBitDepth(1)),
        CARD_CALL(GetHdmiOutBitDepth(word)),
        CARD_CALL(SetHdmiOutColorSpace(1)),
        CARD_CALL(GetHdmiOutColorSpace(word)),
    });
    rig.ExpectFields({
        READ_ONLY_FIELD(125, 0xF, ZYL4StandardCode, GetHdmiOutStandard(value)),
        FIELD(358, 0x3, uint32_t, SetRasterizerMode(value), GetRasterizerMode(value)),
    });
}

TEST(HdmiOutput, ThreeControlsNeedNoHdmiAtAll) {
    CardOnBoard rig(kNoHdmi);
    rig.ExpectFields({
        FIELD(125, 0x100, uint32_t, SetHdmiOutColorModeBit(value), GetHdmiOutColorModeBit(value)),
        FIELD(127, 0x2, bool, SetHdmiForceOutputParams(value), GetHdmiForceOutputParams(value)),
        FIELD(127, 0x1000000, bool, SetHdmiOutCenterCut(value), GetHdmiOutCenterCut(value)),
    });

    ZYL4StandardCode standard{};
    rig.ExpectRefused({CARD_CALL(GetHdmiOutStandard(standard))});
    // A four-bit field holds at most 15, so 16 cannot be mistaken for a standard that was read.
    EXPECT_EQ(standard, 16u);

    uint32_t colorMode = 1;
    rig.board.FailRead(125);
    EXPECT_FALSE(rig.card.GetHdmiOutColorModeBit(colorMode));
    // The variable started at 1, so a failed read has cleared it.
    EXPECT_EQ(colorMode, 0u);
}

TEST(HdmiOutput, TheFirstGenerationHasThreeBitsOfStandardAndNoRasterizer) {
    CardOnBoard rig(kGeneration1);
    // The mask is 0x7 here and 0xF on the later models, so bit 3 must stay untouched.
    rig.ExpectFields({FIELD(125, 0x7, ZYL4StandardCode, SetHdmiOutStandard(value), GetHdmiOutStandard(value))});
    rig.ExpectRefused({CARD_CALL(SetRasterizerMode(2)), CARD_CALL(SetRasterizerBit2(true))});
}

TEST(HdmiOutput, RefusesValuesThatTheFieldCannotHold) {
    CardOnBoard rig(kGeneration4);
    EXPECT_TRUE(rig.card.SetHdmiOutFrameRate(Code{1}) && rig.card.SetHdmiOutFrameRate(Code{15}));
    // A masked write is logged with its value unshifted, followed by mask and shift: 15 shifted by
    // 9 fills 0x1E00.
    EXPECT_EQ(rig.TakeWrites(), (Writes{{125, 1, 0x1E00, 9}, {125, 15, 0x1E00, 9}}));
    // The range has to be checked before masking: 18 cut to four bits would pass as 2, and 16
    // would become 0.
    rig.ExpectRefused({
        CARD_CALL(SetHdmiOutFrameRate(Code{0})),
        CARD_CALL(SetHdmiOutFrameRate(Code{16})),
        CARD_CALL(SetHdmiOutFrameRate(Code{18})),
        CARD_CALL(SetHdmiOutSourceSampling(3)),
        CARD_CALL(SetHdmiOutRange(2)),
        CARD_CALL(SetHdmiOutBitDepth(3)),
        CARD_CALL(SetHdmiOutColorSpace(0)),
        CARD_CALL(SetHdmiOutColorSpace(3)),
        CARD_CALL(SelectHdmiOrDviSignalling(2)),
    });
}

TEST(HdmiOutput, TheColourSpaceIsTheColourModeBit) {
    CardOnBoard rig(kGeneration4);
    // Colour space 1 sets bit 8 of register 125 and 2 clears it, so the code is not the bit itself
    // and 0 has no meaning.
    for (const auto& [colorSpace, bit] : {std::pair{1u, 1u}, {2u, 0u}}) {
        ROW_TRACE(colorSpace, bit);
        uint32_t found = 0;
        EXPECT_TRUE(rig.card.SetHdmiOutColorSpace(colorSpace));
        EXPECT_EQ(rig.TakeWrites(), (Writes{BitWrite(125, 8, bit)}));
        EXPECT_TRUE(rig.card.GetHdmiOutColorSpace(found));
        EXPECT_EQ(found, colorSpace);
    }
}

TEST(HdmiOutput, TheBitDepthSpansTwoRegisters) {
    CardOnBoard rig(kGeneration4);
    uint32_t found = 0;
    // Bit 14 of register 125 is set for any depth above 0, and bit 26 of register 127 only for
    // depth 2. Both are written each time, so going down from 2 leaves no stale bit.
    for (const auto& [depth, bit14, bit26] : {std::array{0u, 0u, 0u}, {1u, 1u, 0u}, {2u, 1u, 1u}}) {
        ROW_TRACE(depth, bit14, bit26);
        EXPECT_TRUE(rig.card.SetHdmiOutBitDepth(depth));
        EXPECT_EQ(rig.TakeWrites(), (Writes{BitWrite(125, 14, bit14), BitWrite(127, 26, bit26)}));
        EXPECT_TRUE(rig.card.GetHdmiOutBitDepth(found));
        EXPECT_EQ(found, depth);
    }
    // Bit 26 is still set from the last pass. With bit 14 now cleared the depth still reads as 2,
    // so bit 26 takes precedence.
    rig.board.Poke(125, 0);
    EXPECT_TRUE(rig.card.GetHdmiOutBitDepth(found));
    EXPECT_EQ(found, 2u);
    rig.ExpectFailWithEachRequest({CARD_CALL(SetHdmiOutBitDepth(2)), CARD_CALL(GetHdmiOutBitDepth(found))});
}

}  // namespace
