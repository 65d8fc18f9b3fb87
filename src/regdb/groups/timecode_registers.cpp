// The RP-188 and LTC registers.
#include "regdb/decoders/decoders.h"
#include "regdb/register_expert.h"
#include "regdb/register_families.h"

void RegisterExpert::SetupTimecodeRegisters() {
    AddChannelRegisters(kRp188DbbRegisters, kDecoder<DecodeRP188InOutDBB>, kAccessReadWrite, {kRegClass_Timecode});
    for (const auto& words : {kRp188LowRegisters, kRp188HighRegisters, kSecondRp188LowRegisters,
                              kSecondRp188HighRegisters, kEmbeddedLtcLowRegisters, kEmbeddedLtcHighRegisters}) {
        AddChannelRegisters(words, kDecoder<Decoder>, kAccessReadWrite, {kRegClass_Timecode});
    }
    for (uint32_t number : {kRegLTCEmbeddedBits0_31, kRegLTCEmbeddedBits32_63})
        AddRegisterToClass(number, kRegClass_Output);

    AddRegister(kRegLTCStatusControl, {}, kDecoder<DecodeLTCStatusControlReg>, kAccessReadWrite, {kRegClass_Timecode});
    for (uint32_t number : {kRegLTCAnalogBits0_31, kRegLTCAnalogBits32_63}) {
        AddRegister(number, {}, kDecoder<Decoder>, kAccessReadWrite,
                    {kRegClass_Timecode, kRegClass_Channel1, kRegClass_Input});
    }
    // Read-only by label alone: writing these two sets the second LTC output.
    for (uint32_t number : {kRegLTC2AnalogBits0_31, kRegLTC2AnalogBits32_63}) {
        AddRegister(number, {}, kDecoder<Decoder>, kAccessReadOnly, {kRegClass_Timecode});
    }
}
