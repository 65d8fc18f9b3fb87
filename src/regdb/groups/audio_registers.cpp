// The registers of the audio systems and of the audio mixer.
#include "regdb/decoders/decoders.h"
#include "regdb/register_blocks.h"
#include "regdb/register_expert.h"

void RegisterExpert::SetupAudioRegisters() {
    AddChannelRegisters(kAudioControlRegisters, kDecoder<DecodeAudControlReg>, kAccessReadWrite, {kRegClass_Audio});
    AddChannelRegisters(kAudioSourceRegisters, kDecoder<DecodeAudSourceSelectReg>, kAccessReadWrite, {kRegClass_Audio});
    AddChannelRegisters(kAudioDelayRegisters, kDecoder<Decoder>, kAccessReadWrite, {kRegClass_Audio});
    AddChannelRegisters(kAudioLastOutRegisters, kDecoder<Decoder>, kAccessReadWrite,
                        {kRegClass_Audio, kRegClass_Output});
    AddChannelRegisters(kAudioLastInRegisters, kDecoder<Decoder>, kAccessReadWrite, {kRegClass_Audio, kRegClass_Input});

    AddRegister(kRegAud1Detect, {}, kDecoder<DecodeAudDetectReg>, kAccessReadWrite,
                {kRegClass_Audio, kRegClass_Channel1, kRegClass_Channel2});
    AddRegister(kRegAudDetect2, {}, kDecoder<DecodeAudDetectReg>, kAccessReadWrite,
                {kRegClass_Audio, kRegClass_Channel3, kRegClass_Channel4});
    AddRegister(kRegAudioDetect5678, {}, kDecoder<DecodeAudDetectReg>, kAccessReadWrite,
                {kRegClass_Audio, kRegClass_Channel8});
    AddRegister(kRegPCMControl4321, {}, kDecoder<DecodePCMControlReg>, kAccessReadWrite,
                {kRegClass_Audio, kRegClass_Channel1, kRegClass_Channel2, kRegClass_Channel3, kRegClass_Channel4});
    AddRegister(kRegPCMControl8765, {}, kDecoder<DecodePCMControlReg>, kAccessReadWrite,
                {kRegClass_Audio, kRegClass_Channel5, kRegClass_Channel6, kRegClass_Channel7, kRegClass_Channel8});
    AddRegister(kRegAud1Counter, {}, kDecoder<Decoder>, kAccessReadOnly, {kRegClass_Audio});
    AddRegister(kRegAudioOutputSourceMap, {}, kDecoder<DecodeAudOutputSrcMap>, kAccessReadWrite,
                {kRegClass_Audio, kRegClass_Output, kRegClass_AES, kRegClass_HDMI});

#define TARVEX_ADD_NAME(name, number) AddRegisterName(number, #name);
    TARVEX_AUDIO_MIXER_REGISTERS(TARVEX_ADD_NAME)
#undef TARVEX_ADD_NAME
    AddRegister(kRegAudioMixerInputSelects, {}, kDecoder<DecodeAudioMixerInputSelectReg>, kAccessReadWrite,
                {kRegClass_Audio});
    AddRegister(kRegAudioMixerChannelSelect, {}, kDecoder<DecodeAudioMixerChannelSelectReg>, kAccessReadWrite,
                {kRegClass_Audio});
    AddRegister(kRegAudioMixerMutes, {}, kDecoder<DecodeAudioMixerMutesReg>, kAccessReadWrite, {kRegClass_Audio});
    for (uint32_t number : {kRegAudioMixerMainGain, kRegAudioMixerAux1GainCh1, kRegAudioMixerAux2GainCh1,
                            kRegAudioMixerAux1GainCh2, kRegAudioMixerAux2GainCh2}) {
        AddRegister(number, {}, kDecoder<DecodeAudioMixerGainRegs>, kAccessReadWrite, {kRegClass_Audio});
    }
    for (uint32_t number = kRegAudioMixerAux1InputLevels; number <= kRegAudioMixerMixedChannelOutputLevels; ++number) {
        AddRegister(number, {}, kDecoder<DecodeAudioMixerLevelsReg>, kAccessReadOnly, {kRegClass_Audio});
    }
}
