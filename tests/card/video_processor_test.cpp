#include "tests/card/card_fixture.h"
#include "tests/support/row_trace.h"

namespace {

// The card tells its picture's size only while bit 9 of register 58 is set.
void SelectFormat(CardOnBoard& rig, uint32_t videoFormat) {
    rig.board.Poke(58, 1 << 9);
    ASSERT_TRUE(rig.card.SetVideoFormat(Code{videoFormat}, false, false, ZYL4_CHANNEL1));
    rig.board.ClearLog();
}

TEST(VideoProcessor, EachAccessorKeepsToItsField) {
    struct Field {
        uint32_t reg;
        uint32_t mask;
        uint32_t value;
        uint32_t bits;
        bool (CZYL4Card::*set)(uint32_t);
        uint32_t (CZYL4Card::*get)() const;
        uint32_t unreadable = 0;
    };
    const Field fields[] = {
        {9, 0x3F, 0, 5, &CZYL4Card::SetVidProcMode, &CZYL4Card::GetVidProcMode, 2},
        {9, 0x3F, 1, 9, &CZYL4Card::SetVidProcMode, &CZYL4Card::GetVidProcMode, 2},
        {9, 0x3F, 2, 1, &CZYL4Card::SetVidProcMode, &CZYL4Card::GetVidProcMode, 2},
        {9, 0x300, 2, 0x200, &CZYL4Card::SetVidProcBits8To9, &CZYL4Card::GetVidProcBits8To9},
        {10, 0x000F, 9, 0x0009, &CZYL4Card::SetVidProcXptNibble0, &CZYL4Card::GetVidProcXptNibble0},
        {10, 0x00F0, 9, 0x0090, &CZYL4Card::SetVidProcXptNibble1, &CZYL4Card::GetVidProcXptNibble1},
        {10, 0x0F00, 9, 0x0900, &CZYL4Card::SetVidProcXptNibble2, &CZYL4Card::GetVidProcXptNibble2},
        {10, 0xF000, 9, 0x9000, &CZYL4Card::SetVidProcXptNibble3, &CZYL4Card::GetVidProcXptNibble3},
        {11, 0xFFFFFFFF, 0x87654321, 0x87654321, &CZYL4Card::SetMixCoefficient, &CZYL4Card::GetMixCoefficient},
        {12, 0xC0000000, 2, 0x80000000, &CZYL4Card::SetSplitMode, &CZYL4Card::GetSplitMode},
    };
    CardOnBoard rig;
    for (const Field& field : fields) {
        SCOPED_TRACE(testing::Message() << "register " << field.reg << " bits " << field.bits);
        for (const uint32_t background : {0u, ~0u}) {
            ROW_TRACE(background);
            rig.board.Poke(field.reg, background);
            EXPECT_TRUE((rig.card.*field.set)(field.value));
            EXPECT_EQ(rig.TakeWrites(), (sim::RegisterWrites{{field.reg, (background & ~field.mask) | field.bits}}));
            EXPECT_EQ((rig.card.*field.get)(), field.value);
        }
        rig.board.FailRead(field.reg);
        EXPECT_EQ((rig.card.*field.get)(), field.unreadable);
        rig.board.Heal();
    }
}

TEST(VideoProcessor, ValuesOutOfRangeAreRefusedClearedOrSpilt) {
    CardOnBoard rig;
    rig.ExpectRefused({CARD_CALL(SetVidProcMode(3)), CARD_CALL(SetVidProcBits8To9(3))});

    rig.board.Poke(9, 0xFFFFFFFF);
    EXPECT_EQ(rig.card.GetVidProcMode(), 3u);
    EXPECT_TRUE(rig.card.SetVidProcMode(4) && rig.card.SetVidProcBits8To9(5));
    EXPECT_EQ(rig.board.Peek(9), 0xFFFFFCC0);
    EXPECT_TRUE(rig.card.SetVidProcXptNibble1(0x35));
    EXPECT_EQ(rig.board.Peek(10), 0x350u);
}

TEST(VideoProcessor, PlacesTheEdgeByRasterAndSplitMode) {
    const struct {
        uint32_t videoFormat, mode, position, softness, start, slope;
    } cases[] = {
        {2, 0, 0x8000, 0, 968, 0x1FFF},     {2, 1, 0x8000, 0x10000, 426, 30},  // a quarter of 1081 wide
        {2, 0, 0x1000, 0x10000, 69, 68},                                       // 120 from the left end
        {2, 0, 0xF000, 0x10000, 1749, 68},                                     // and from the right
        {2, 0, 0, 0x10000, 8, 0x1FFF},                                         // no room for softness
        {4, 0, 0x8000, 0, 648, 0x1FFF},                                        // 720p
        {4, 1, 0x10000, 0, 728, 0x1FFF},    {32, 0, 0x8000, 0, 728, 0x1FFF},   // 525
        {32, 1, 0x8000, 0, 130, 0x1FFF},    {33, 1, 0x8000, 0, 153, 0x1FFF},   // 625: 144.5 rounds up
        {13, 0, 0x8000, 0x8000, 0, 0x1FFF},  // 2048 pixels is not a width that it knows
        {2, 2, 0x8000, 0, 968, 0x1FFF},     {2, 2, 0x4000, 0x8000, 488, 8},
        {2, 3, 0x8000, 0x10000, 560, 15},  // 540 wide, not 1081
        {4, 3, 0x8000, 0x10000, 368, 11},   {13, 2, 0x8000, 0x10000, 0, 0},
    };
    CardOnBoard rig;
    for (const auto& [videoFormat, mode, position, softness, start, slope] : cases) {
        SCOPED_TRACE(testing::Message() << "format " << videoFormat << " mode " << mode << " at " << position);
        SelectFormat(rig, videoFormat);
        rig.board.Poke(12, mode << 30 | 0x3FFFFFFF);
        // Only one of the two acts in each mode.
        EXPECT_TRUE(rig.card.SetSplitParameters(position, softness));
        EXPECT_EQ(rig.board.Writes().size(), mode < 2 ? 1u : 0u);
        EXPECT_TRUE(rig.card.SetWipeParameters(position, softness));
        EXPECT_EQ(rig.TakeWrites(), (sim::RegisterWrites{{12, mode << 30 | slope << 16 | start << 2}}));
    }
}

TEST(VideoProcessor, PresetsTryEveryStepAndReportAnyFailure) {
    CardOnBoard rig;
    SelectFormat(rig, 2);
    EXPECT_TRUE(rig.card.LoadVidProcDefaultPreset());
    EXPECT_EQ(rig.TakeWrites(),
              (sim::RegisterWrites{{10, 0}, {10, 0}, {10, 0x10}, {10, 0x1010}, {9, 5}, {11, 0x10000}}));
    EXPECT_TRUE(rig.card.LoadVidProcSplitPreset());
    EXPECT_EQ(rig.PeekBlock(9, {0, 1, 2, 3}), (std::vector<uint32_t>{9, 0x2020, 0x10000, 0x1FFF0F20}));

    rig.board.ClearLog();
    rig.board.FailRead(10);
    EXPECT_FALSE(rig.card.LoadVidProcDefaultPreset());
    EXPECT_EQ(rig.TakeWrites(), (sim::RegisterWrites{{9, 5}, {11, 0x10000}}));
    rig.board.Heal();

    rig.ExpectFailWithEachRequest({CARD_CALL(LoadVidProcDefaultPreset()), CARD_CALL(LoadVidProcSplitPreset())});
    rig.board.Poke(12, 0x80000000);
    rig.ExpectFailWithEachRequest({CARD_CALL(SetWipeParameters(0x8000, 0))});
}

TEST(VideoProcessor, TheMatteHoldsLumaAboveBlack) {
    CardOnBoard rig;
    const uint32_t colours[][2] = {{0x000000, 0x20000200},
                                   {0xFFFFFF, 0x201DA201},
                                   {0x0000FF, 0x3B42E59C},
                                   {0x00FF00, 0x0759C0AF},
                                   {0xFF0000, 0x1D80FFB4}};
    for (const auto& [rgb, word] : colours) {
        ROW_TRACE(rgb, word);
        EXPECT_TRUE(rig.card.SetMatteColorRgb(rgb));
        EXPECT_EQ(rig.TakeWrites(), (sim::RegisterWrites{{13, word}}));
    }
    EXPECT_TRUE(rig.card.SetMatteColorYCbCr({.cb = 0x401, .y = 40, .cr = 2}));
    EXPECT_EQ(rig.board.Peek(13), 0x00200401u);
}

}  // namespace
