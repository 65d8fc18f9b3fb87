/*
 * Checks the input selection and proc amp accessors as a table, where a row ties a setter and
 * getter pair to one register and the mask of bits it may use. The SD and HD controls take a whole
 * register per value, while registers 82 and 84 to 86 hold narrower fields.
 */
#include "tests/card/card_fixture.h"

namespace {

TEST(ProcAmp, EachAccessorHasItsField) {
    // Registers 84 to 86 each pack two 12-bit values, one from bit 0 and one from bit 16. The C1
    // group therefore spans two registers: Y and Cb share 84, while Cr sits in the low half of 85
    // beside the Cb of C2. A wrong mask in one setter would overwrite its neighbour.
    CardOnBoard().ExpectFields({
        FIELD(10020, 0xFFFFFFFF, uint32_t, SetInputSelect(value), GetInputSelect(value)),
        FIELD(10021, 0xFFFFFFFF, uint32_t, SetSecondaryFormatSelect(value), GetSecondaryFormatSelect(value)),
        FIELD(82, 0x1F, uint32_t, SetAnalogInputControl(value), GetAnalogInputControl(value)),
        FIELD(10200, 0xFFFFFFFF, uint32_t, WriteProcAmpSdInitialized(value), ReadProcAmpSdInitialized(value)),
        FIELD(10201, 0xFFFFFFFF, uint32_t, WriteProcAmpSdBrightness(value), ReadProcAmpSdBrightness(value)),
        FIELD(10202, 0xFFFFFFFF, uint32_t, WriteProcAmpSdContrast(value), ReadProcAmpSdContrast(value)),
        FIELD(10203, 0xFFFFFFFF, uint32_t, WriteProcAmpSdSaturation(value), ReadProcAmpSdSaturation(value)),
        FIELD(10204, 0xFFFFFFFF, uint32_t, WriteProcAmpSdHue(value), ReadProcAmpSdHue(value)),
        FIELD(10205, 0xFFFFFFFF, uint32_t, WriteProcAmpSdCbOffset(value), ReadProcAmpSdCbOffset(value)),
        FIELD(10206, 0xFFFFFFFF, uint32_t, WriteProcAmpSdCrOffset(value), ReadProcAmpSdCrOffset(value)),
        FIELD(10220, 0xFFFFFFFF, uint32_t, WriteProcAmpHdInitialized(value), ReadProcAmpHdInitialized(value)),
        FIELD(10221, 0xFFFFFFFF, uint32_t, WriteProcAmpHdBrightness(value), ReadProcAmpHdBrightness(value)),
        FIELD(10222, 0xFFFFFFFF, uint32_t, WriteProcAmpHdContrast(value), ReadProcAmpHdContrast(value)),
        FIELD(10223, 0xFFFFFFFF, uint32_t, WriteProcAmpHdSaturationCb(value), ReadProcAmpHdSaturationCb(value)),
        FIELD(10224, 0xFFFFFFFF, uint32_t, WriteProcAmpHdSaturationCr(value), ReadProcAmpHdSaturationCr(value)),
        FIELD(10226, 0xFFFFFFFF, uint32_t, WriteProcAmpHdCbOffset(value), ReadProcAmpHdCbOffset(value)),
        FIELD(10227, 0xFFFFFFFF, uint32_t, WriteProcAmpHdCrOffset(value), ReadProcAmpHdCrOffset(value)),
        FIELD(84, 0xFFF, uint32_t, WriteProcAmpC1Y(value), ReadProcAmpC1Y(value)),
        FIELD(84, 0xFFF0000, uint32_t, WriteProcAmpC1Cb(value), ReadProcAmpC1Cb(value)),
        FIELD(85, 0xFFF, uint32_t, WriteProcAmpC1Cr(value), ReadProcAmpC1Cr(value)),
        FIELD(85, 0xFFF0000, uint32_t, WriteProcAmpC2Cb(value), ReadProcAmpC2Cb(value)),
        FIELD(86, 0xFFF, uint32_t, WriteProcAmpC2Cr(value), ReadProcAmpC2Cr(value)),
        FIELD(86, 0xFFF0000, uint32_t, WriteProcAmpOffsetY(value), ReadProcAmpOffsetY(value)),
    });
}

}  // namespace
