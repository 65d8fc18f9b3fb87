// The basic registers: global and per-channel control, status, and those about the card itself.
#include "regdb/decoders/decoders.h"
#include "regdb/register_expert.h"
#include "regdb/register_families.h"

void RegisterExpert::SetupBasicRegisters() {
    AddRegister(kRegGlobalControl, {}, kDecoder<DecodeGlobalControlReg>, kAccessReadWrite, {kRegClass_Channel1});
    AddRegister(kRegGlobalControl2, {}, kDecoder<DecodeGlobalControl2>, kAccessReadWrite, {kRegClass_Channel1});
    AddRegister(kRegGlobalControl3, {}, kDecoder<DecodeGlobalControl3>, kAccessReadWrite, {kRegClass_Channel1});
    for (uint32_t channel = ZYL4_CHANNEL2; channel < kChannelCount; ++channel) {
        AddRegister(kGlobalControlRegisters[channel], {}, kDecoder<DecodeGlobalControlChanReg>, kAccessReadWrite,
                    {ChannelRegisterClassNames[channel]});
    }

    AddChannelRegisters(kChannelControlRegisters, kDecoder<DecodeChannelControlReg>, kAccessReadWrite, {});
    AddChannelRegisters(kPciAccessFrameRegisters, kDecoder<Decoder>, kAccessReadWrite, {});
    AddChannelRegisters(kInputFrameRegisters, kDecoder<Decoder>, kAccessReadWrite, {});
    AddChannelRegisters(kOutputFrameRegisters, kDecoder<Decoder>, kAccessReadWrite, {});
    AddChannelRegisters(kSdiOutputControlRegisters, kDecoder<DecodeSDIOutputControl>, kAccessReadWrite,
                        {kRegClass_Output});
    AddRegister(kRegCh1ControlExtended, {}, kDecoder<DecodeChannelControlExtReg>, kAccessReadWrite,
                {kRegClass_Channel1});
    AddRegister(kRegCh2ControlExtended, {}, kDecoder<DecodeChannelControlExtReg>, kAccessReadWrite,
                {kRegClass_Channel2});

    AddRegister(kRegBitfileDate, {}, kDecoder<DecodeBitfileDateTime>, kAccessReadOnly, {});
    AddRegister(kRegBitfileTime, {}, kDecoder<DecodeBitfileDateTime>, kAccessReadOnly, {});
    AddRegister(kRegCPLDVersion, {}, kDecoder<DecodeCPLDVersion>, kAccessReadWrite, {});

    AddRegister(kRegStatus, {}, kDecoder<DecodeStatusReg>, kAccessReadWrite,
                {kRegClass_DMA, kRegClass_Channel1, kRegClass_Channel2, kRegClass_Timecode});
    AddRegister(kRegStatus2, {}, kDecoder<DecodeStatus2Reg>, kAccessReadWrite,
                {kRegClass_DMA, kRegClass_Channel3, kRegClass_Channel4, kRegClass_Channel5, kRegClass_Channel6,
                 kRegClass_Channel7, kRegClass_Channel8});
    AddRegister(kRegInputStatus, {}, kDecoder<DecodeInputStatusReg>, kAccessReadOnly,
                {kRegClass_Input, kRegClass_Channel1, kRegClass_Channel2, kRegClass_Audio});
    AddRegister(kRegSDIInput3GStatus, {}, kDecoder<DecodeSDIInputStatusReg>, kAccessReadWrite,
                {kRegClass_Input, kRegClass_Channel1, kRegClass_Channel2});
    AddRegister(kRegSDIInput3GStatus2, {}, kDecoder<DecodeSDIInputStatusReg>, kAccessReadWrite,
                {kRegClass_Input, kRegClass_Channel3, kRegClass_Channel4});
    AddRegister(kRegSDI5678Input3GStatus, {}, kDecoder<DecodeSDIInputStatusReg>, kAccessReadWrite,
                {kRegClass_Input, kRegClass_Channel5, kRegClass_Channel6, kRegClass_Channel7, kRegClass_Channel8});
    AddRegister(kRegInputStatus2, {}, kDecoder<DecodeSDIInputStatus2Reg>, kAccessReadOnly,
                {kRegClass_Input, kRegClass_Channel3, kRegClass_Channel4});
    AddRegister(kRegInput56Status, {}, kDecoder<DecodeSDIInputStatus2Reg>, kAccessReadOnly,
                {kRegClass_Input, kRegClass_Channel5, kRegClass_Channel6});
    AddRegister(kRegInput78Status, {}, kDecoder<DecodeSDIInputStatus2Reg>, kAccessReadOnly,
                {kRegClass_Input, kRegClass_Channel7, kRegClass_Channel8});
    AddRegister(kRegSync1ReferenceSelect, {}, kDecoder<DecodeSync1RefSelectReg>, kAccessReadWrite,
                {kRegClass_Input, kRegClass_Timecode});

    AddRegister(kRegSysmonVccIntDieTemp, {}, kDecoder<DecodeSysmonVccIntDieTemp>, kAccessReadOnly, {});
    AddRegister(kRegSDITransmitControl, {}, kDecoder<DecodeSDITransmitCtrl>, kAccessReadWrite, {});
    for (std::string_view channelClass : ChannelRegisterClassNames)
        AddRegisterToClass(kRegSDITransmitControl, channelClass);

    // A second entry, which shows in the logged sizes only: a class lists each of its registers once.
    AddRegisterToClass(kRegCh1InputFrame, kRegClass_Channel1);

    AddRegister(kRegSDIWatchdogControlStatus, {}, kDecoder<DecodeRelayCtrlStat>, kAccessReadWrite, {});
    AddRegister(kRegSDIWatchdogTimeout, {}, kDecoder<DecodeWatchdogTimeout>, kAccessReadWrite, {});
    AddRegister(kRegSDIWatchdogKick1, {}, kDecoder<DecodeWatchdogKick>, kAccessReadWrite, {});
    AddRegister(kRegSDIWatchdogKick2, {}, kDecoder<DecodeWatchdogKick>, kAccessReadWrite, {});
}
