/*
 * Checks the analog output fields of register 128, first each by its own accessor, then as the
 * pair of coding and line standard that makes up a format. The tables run in step, with one column
 * for each of the 15 formats. Formats that share a pair cannot be told apart when read back.
 */
#include "tests/card/card_fixture.h"
#include "tests/support/row_trace.h"

namespace {

TEST(AnalogOutput, EachAccessorHasItsField) {
    CardOnBoard().ExpectFields({
        FIELD(128, 0xE000, ZYL4StandardCode, WriteAnalogOutLineStandard(value), ReadAnalogOutLineStandard(value)),
        FIELD(128, 0x1E00000, uint32_t, WriteAnalogOutSignalCoding(value), ReadAnalogOutSignalCoding(value)),
        FIELD(128, 0xFF000000, uint32_t, SetAnalogOutControlHighByte(value), GetAnalogOutControlHighByte(value)),
    });
}

TEST(AnalogOutput, AFormatIsACodingAndALineStandard) {
    const uint32_t standards[] = {2, 2, 2, 2, 2, 2, 3, 3, 3, 0, 0, 1, 0, 0, 1};
    const uint32_t codings[] = {12, 8, 9, 10, 1, 2, 12, 8, 0, 12, 12, 12, 8, 8, 8};
    // Formats 9 and 10 share coding 12 and standard 0, so 10 reads back as 9; likewise 13 reads as
    // 12.
    const uint32_t readBack[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 11, 12, 12, 14};
    CardOnBoard rig;
    AnalogFormat found{};
    for (uint32_t format = 0; format < 15; ++format) {
        ROW_TRACE(format);
        EXPECT_TRUE(rig.card.SetAnalogOutFormat(Code{format}));
        EXPECT_EQ(rig.TakeWrites(),
                  (sim::RegisterWrites{{128, codings[format], 0x1E00000, 21}, {128, standards[format], 0xE000, 13}}));
        EXPECT_TRUE(rig.card.GetAnalogOutFormat(found));
        EXPECT_EQ(found, readBack[format]);
    }
    rig.ExpectFailWithEachRequest({CARD_CALL(SetAnalogOutFormat(Code{0})), CARD_CALL(GetAnalogOutFormat(found))});
    rig.ExpectRefused({CARD_CALL(SetAnalogOutFormat(Code{15}))});

    // Coding 1 with line standard 0 matches no column of the tables, so the read fails.
    rig.board.Poke(128, 1 << 21);
    EXPECT_FALSE(rig.card.GetAnalogOutFormat(found)) << "there is no composite 1080i";
}

}  // namespace
