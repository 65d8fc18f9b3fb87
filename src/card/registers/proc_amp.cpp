// The input selections and the processing amplifier. The driver and the firmware give the values their meaning.

#include "card/card.h"
#include "regdb/fields/proc_amp_fields.h"
#include "regdb/register_numbers.h"

// Passes values unchanged between the caller and the registers for input selection and picture
// adjustment. The two methods of a pair use the same register or field, so a read asks for what
// the matching write set. Nothing here scales a value, checks its range or combines it with
// another, and the result tells only whether the register access worked. A caller must therefore
// know the units, and should use a read value only after true.
bool CZYL4Card::SetInputSelect(uint32_t value) { return WriteField({kVRegInputSelect}, value); }
bool CZYL4Card::GetInputSelect(uint32_t& value) const { return ReadField({kVRegInputSelect}, value); }

// The number is not compared with any list of formats, so an unknown one is passed on as well.
bool CZYL4Card::SetSecondaryFormatSelect(uint32_t value) { return WriteField({kVRegSecondaryFormatSelect}, value); }
bool CZYL4Card::GetSecondaryFormatSelect(uint32_t& value) const {
    return ReadField({kVRegSecondaryFormatSelect}, value);
}

// This one goes through a named field instead of a bare register number, so its place is set where
// that constant is defined.
bool CZYL4Card::SetAnalogInputControl(uint32_t value) { return WriteField(kAnalogInputControlField, value); }
bool CZYL4Card::GetAnalogInputControl(uint32_t& value) const { return ReadField(kAnalogInputControlField, value); }

// The setters below do not touch this register. A caller who fills in the standard definition
// values has to write it separately.
bool CZYL4Card::WriteProcAmpSdInitialized(uint32_t value) { return WriteField({kVRegProcAmpSDRegsInitialized}, value); }
bool CZYL4Card::ReadProcAmpSdInitialized(uint32_t& value) const {
    return ReadField({kVRegProcAmpSDRegsInitialized}, value);
}

bool CZYL4Card::WriteProcAmpSdBrightness(uint32_t value) {
    return WriteField({kVRegProcAmpStandardDefBrightness}, value);
}
bool CZYL4Card::ReadProcAmpSdBrightness(uint32_t& value) const {
    return ReadField({kVRegProcAmpStandardDefBrightness}, value);
}

bool CZYL4Card::WriteProcAmpSdContrast(uint32_t value) { return WriteField({kVRegProcAmpStandardDefContrast}, value); }
bool CZYL4Card::ReadProcAmpSdContrast(uint32_t& value) const {
    return ReadField({kVRegProcAmpStandardDefContrast}, value);
}

// Standard definition has one saturation value, where high definition has one each for Cb and Cr.
bool CZYL4Card::WriteProcAmpSdSaturation(uint32_t value) {
    return WriteField({kVRegProcAmpStandardDefSaturation}, value);
}
bool CZYL4Card::ReadProcAmpSdSaturation(uint32_t& value) const {
    return ReadField({kVRegProcAmpStandardDefSaturation}, value);
}

bool CZYL4Card::WriteProcAmpSdHue(uint32_t value) { return WriteField({kVRegProcAmpStandardDefHue}, value); }
bool CZYL4Card::ReadProcAmpSdHue(uint32_t& value) const { return ReadField({kVRegProcAmpStandardDefHue}, value); }

// The parameter is unsigned: an int of -1 arrives as 0xFFFFFFFF, and a caller who wants the sign
// back must convert what is read.
bool CZYL4Card::WriteProcAmpSdCbOffset(uint32_t value) { return WriteField({kVRegProcAmpStandardDefCbOffset}, value); }
bool CZYL4Card::ReadProcAmpSdCbOffset(uint32_t& value) const {
    return ReadField({kVRegProcAmpStandardDefCbOffset}, value);
}

bool CZYL4Card::WriteProcAmpSdCrOffset(uint32_t value) { return WriteField({kVRegProcAmpStandardDefCrOffset}, value); }
bool CZYL4Card::ReadProcAmpSdCrOffset(uint32_t& value) const {
    return ReadField({kVRegProcAmpStandardDefCrOffset}, value);
}

// High definition has its own register for this, so writing it says nothing about the standard
// definition values.
bool CZYL4Card::WriteProcAmpHdInitialized(uint32_t value) { return WriteField({kVRegProcAmpHDRegsInitialized}, value); }
bool CZYL4Card::ReadProcAmpHdInitialized(uint32_t& value) const {
    return ReadField({kVRegProcAmpHDRegsInitialized}, value);
}

// A separate register from the standard definition brightness: a caller who wants the same setting
// in both must write both.
bool CZYL4Card::WriteProcAmpHdBrightness(uint32_t value) { return WriteField({kVRegProcAmpHighDefBrightness}, value); }
bool CZYL4Card::ReadProcAmpHdBrightness(uint32_t& value) const {
    return ReadField({kVRegProcAmpHighDefBrightness}, value);
}

bool CZYL4Card::WriteProcAmpHdContrast(uint32_t value) { return WriteField({kVRegProcAmpHighDefContrast}, value); }
bool CZYL4Card::ReadProcAmpHdContrast(uint32_t& value) const { return ReadField({kVRegProcAmpHighDefContrast}, value); }

// An even change of saturation takes this write and the one for Cr. Either can fail alone, so
// check both results.
bool CZYL4Card::WriteProcAmpHdSaturationCb(uint32_t value) {
    return WriteField({kVRegProcAmpHighDefSaturationCb}, value);
}
bool CZYL4Card::ReadProcAmpHdSaturationCb(uint32_t& value) const {
    return ReadField({kVRegProcAmpHighDefSaturationCb}, value);
}

bool CZYL4Card::WriteProcAmpHdSaturationCr(uint32_t value) {
    return WriteField({kVRegProcAmpHighDefSaturationCr}, value);
}
bool CZYL4Card::ReadProcAmpHdSaturationCr(uint32_t& value) const {
    return ReadField({kVRegProcAmpHighDefSaturationCr}, value);
}

bool CZYL4Card::WriteProcAmpHdCbOffset(uint32_t value) { return WriteField({kVRegProcAmpHighDefCbOffset}, value); }
bool CZYL4Card::ReadProcAmpHdCbOffset(uint32_t& value) const { return ReadField({kVRegProcAmpHighDefCbOffset}, value); }

bool CZYL4Card::WriteProcAmpHdCrOffset(uint32_t value) { return WriteField({kVRegProcAmpHighDefCrOffset}, value); }
bool CZYL4Card::ReadProcAmpHdCrOffset(uint32_t& value) const { return ReadField({kVRegProcAmpHighDefCrOffset}, value); }

// From here on the values go to named fields. Nothing here works them out from the brightness,
// contrast or saturation above.
bool CZYL4Card::WriteProcAmpC1Y(uint32_t value) { return WriteField(kProcAmpC1Y, value); }
bool CZYL4Card::ReadProcAmpC1Y(uint32_t& value) const { return ReadField(kProcAmpC1Y, value); }

bool CZYL4Card::WriteProcAmpC1Cb(uint32_t value) { return WriteField(kProcAmpC1Cb, value); }
bool CZYL4Card::ReadProcAmpC1Cb(uint32_t& value) const { return ReadField(kProcAmpC1Cb, value); }

bool CZYL4Card::WriteProcAmpC1Cr(uint32_t value) { return WriteField(kProcAmpC1Cr, value); }
bool CZYL4Card::ReadProcAmpC1Cr(uint32_t& value) const { return ReadField(kProcAmpC1Cr, value); }

// C2 has methods for Cb and Cr but none for Y, so the two sets cannot be handled by one loop over
// three components.
bool CZYL4Card::WriteProcAmpC2Cb(uint32_t value) { return WriteField(kProcAmpC2Cb, value); }
bool CZYL4Card::ReadProcAmpC2Cb(uint32_t& value) const { return ReadField(kProcAmpC2Cb, value); }

bool CZYL4Card::WriteProcAmpC2Cr(uint32_t value) { return WriteField(kProcAmpC2Cr, value); }
bool CZYL4Card::ReadProcAmpC2Cr(uint32_t& value) const { return ReadField(kProcAmpC2Cr, value); }

// Offsets for Cb and Cr are not among these fields; they are reached through the standard and high
// definition methods above.
bool CZYL4Card::WriteProcAmpOffsetY(uint32_t value) { return WriteField(kProcAmpOffsetY, value); }
bool CZYL4Card::ReadProcAmpOffsetY(uint32_t& value) const { return ReadField(kProcAmpOffsetY, value); }
