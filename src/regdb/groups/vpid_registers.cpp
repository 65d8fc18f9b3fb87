// The registers that hold the SMPTE ST 352 payload identifier of each SDI link.
#include "regdb/decoders/decoders.h"
#include "regdb/register_expert.h"
#include "regdb/register_families.h"

void RegisterExpert::SetupVPIDRegisters() {
    for (const auto& numbers : {kInputVpidARegisters, kInputVpidBRegisters}) {
        AddChannelRegisters(numbers, kDecoder<DecodeInputVPID>, kAccessReadOnly, {kRegClass_VPID, kRegClass_Input});
    }
    for (const auto& numbers : {kOutputVpidARegisters, kOutputVpidBRegisters}) {
        AddChannelRegisters(numbers, kDecoder<DecodeOutputVPID>, kAccessReadWrite, {kRegClass_VPID, kRegClass_Output});
    }
}
