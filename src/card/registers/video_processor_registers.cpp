// Whole-register access to the video processors.

#include "card/card.h"
#include "regdb/register_numbers.h"

bool CZYL4Card::WriteVidProc1Control(uint32_t value) { return WriteRegister(kRegVidProc1Control, value); }
bool CZYL4Card::ReadVidProc1Control(uint32_t* value) const {
    return ReadRegisterViaPointer(kRegVidProc1Control, value);
}

bool CZYL4Card::WriteVidProc2Control(uint32_t value) { return WriteRegister(kRegVidProc2Control, value); }
bool CZYL4Card::ReadVidProc2Control(uint32_t* value) const {
    return ReadRegisterViaPointer(kRegVidProc2Control, value);
}

bool CZYL4Card::WriteVidProc3Control(uint32_t value) { return WriteRegister(kRegVidProc3Control, value); }
bool CZYL4Card::ReadVidProc3Control(uint32_t* value) const {
    return ReadRegisterViaPointer(kRegVidProc3Control, value);
}

bool CZYL4Card::WriteVidProc4Control(uint32_t value) { return WriteRegister(kRegVidProc4Control, value); }
bool CZYL4Card::ReadVidProc4Control(uint32_t* value) const {
    return ReadRegisterViaPointer(kRegVidProc4Control, value);
}

bool CZYL4Card::WriteVidProcXptControl(uint32_t value) { return WriteRegister(kRegVidProcXptControl, value); }
bool CZYL4Card::ReadVidProcXptControl(uint32_t* value) const {
    return ReadRegisterViaPointer(kRegVidProcXptControl, value);
}

bool CZYL4Card::WriteSplitControl(uint32_t value) { return WriteRegister(kRegSplitControl, value); }
bool CZYL4Card::ReadSplitControl(uint32_t* value) const { return ReadRegisterViaPointer(kRegSplitControl, value); }

bool CZYL4Card::WriteMixer1Coefficient(uint32_t value) { return WriteRegister(kRegMixer1Coefficient, value); }
bool CZYL4Card::ReadMixer1Coefficient(uint32_t* value) const {
    return ReadRegisterViaPointer(kRegMixer1Coefficient, value);
}

bool CZYL4Card::WriteMixer2Coefficient(uint32_t value) { return WriteRegister(kRegMixer2Coefficient, value); }
bool CZYL4Card::ReadMixer2Coefficient(uint32_t* value) const {
    return ReadRegisterViaPointer(kRegMixer2Coefficient, value);
}

bool CZYL4Card::WriteMixer3Coefficient(uint32_t value) { return WriteRegister(kRegMixer3Coefficient, value); }
bool CZYL4Card::ReadMixer3Coefficient(uint32_t* value) const {
    return ReadRegisterViaPointer(kRegMixer3Coefficient, value);
}

bool CZYL4Card::WriteMixer4Coefficient(uint32_t value) { return WriteRegister(kRegMixer4Coefficient, value); }
bool CZYL4Card::ReadMixer4Coefficient(uint32_t* value) const {
    return ReadRegisterViaPointer(kRegMixer4Coefficient, value);
}

bool CZYL4Card::WriteFlatMatteValue(uint32_t value) { return WriteRegister(kRegFlatMatteValue, value); }
bool CZYL4Card::ReadFlatMatteValue(uint32_t* value) const { return ReadRegisterViaPointer(kRegFlatMatteValue, value); }

bool CZYL4Card::WriteFlatMatte2Value(uint32_t value) { return WriteRegister(kRegFlatMatte2Value, value); }
bool CZYL4Card::ReadFlatMatte2Value(uint32_t* value) const {
    return ReadRegisterViaPointer(kRegFlatMatte2Value, value);
}

bool CZYL4Card::WriteFlatMatte3Value(uint32_t value) { return WriteRegister(kRegFlatMatte3Value, value); }
bool CZYL4Card::ReadFlatMatte3Value(uint32_t* value) const {
    return ReadRegisterViaPointer(kRegFlatMatte3Value, value);
}

bool CZYL4Card::WriteFlatMatte4Value(uint32_t value) { return WriteRegister(kRegFlatMatte4Value, value); }
bool CZYL4Card::ReadFlatMatte4Value(uint32_t* value) const {
    return ReadRegisterViaPointer(kRegFlatMatte4Value, value);
}
