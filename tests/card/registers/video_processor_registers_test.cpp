/*
 * Ties the accessors of four video processors to their registers, a full 32-bit word for each
 * value, and checks that a null result pointer is refused. The getters here return through a
 * pointer, not a reference.
 */
#include "tests/card/card_fixture.h"

namespace {

TEST(VideoProcessorRegisters, EachAccessorHasItsRegister) {
    // The register blocks are not evenly spaced: the first processor starts at 9, the second at
    // 247, the third at 485 and the fourth at 488. The crosspoint and split controls have entries
    // for the first one only.
    CardOnBoard().ExpectFields({
        FIELD(9, 0xFFFFFFFF, uint32_t, WriteVidProc1Control(value), ReadVidProc1Control(&value)),
        FIELD(10, 0xFFFFFFFF, uint32_t, WriteVidProcXptControl(value), ReadVidProcXptControl(&value)),
        FIELD(11, 0xFFFFFFFF, uint32_t, WriteMixer1Coefficient(value), ReadMixer1Coefficient(&value)),
        FIELD(12, 0xFFFFFFFF, uint32_t, WriteSplitControl(value), ReadSplitControl(&value)),
        FIELD(13, 0xFFFFFFFF, uint32_t, WriteFlatMatteValue(value), ReadFlatMatteValue(&value)),
        FIELD(247, 0xFFFFFFFF, uint32_t, WriteVidProc2Control(value), ReadVidProc2Control(&value)),
        FIELD(248, 0xFFFFFFFF, uint32_t, WriteMixer2Coefficient(value), ReadMixer2Coefficient(&value)),
        FIELD(249, 0xFFFFFFFF, uint32_t, WriteFlatMatte2Value(value), ReadFlatMatte2Value(&value)),
        FIELD(485, 0xFFFFFFFF, uint32_t, WriteVidProc3Control(value), ReadVidProc3Control(&value)),
        FIELD(486, 0xFFFFFFFF, uint32_t, WriteMixer3Coefficient(value), ReadMixer3Coefficient(&value)),
        FIELD(487, 0xFFFFFFFF, uint32_t, WriteFlatMatte3Value(value), ReadFlatMatte3Value(&value)),
        FIELD(488, 0xFFFFFFFF, uint32_t, WriteVidProc4Control(value), ReadVidProc4Control(&value)),
        FIELD(489, 0xFFFFFFFF, uint32_t, WriteMixer4Coefficient(value), ReadMixer4Coefficient(&value)),
        FIELD(490, 0xFFFFFFFF, uint32_t, WriteFlatMatte4Value(value), ReadFlatMatte4Value(&value)),
    });
}

TEST(VideoProcessorRegisters, RefusesNull) { CardOnBoard().ExpectRefused({CARD_CALL(ReadFlatMatte2Value(nullptr))}); }

}  // namespace
