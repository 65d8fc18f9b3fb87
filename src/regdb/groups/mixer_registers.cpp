// The registers of the video mixers, each of which serves a pair of channels.
#include "regdb/decoders/decoders.h"
#include "regdb/register_expert.h"
#include "regdb/register_families.h"

void RegisterExpert::SetupMixerColorRegisters() {
    for (size_t mixer = 0; mixer < kMixerControlRegisters.size(); ++mixer) {
        const auto classNames = {kRegClass_Mixer, ChannelRegisterClassNames[2 * mixer],
                                 ChannelRegisterClassNames[2 * mixer + 1]};
        AddRegister(kMixerControlRegisters[mixer], {}, kDecoder<DecodeVidProcControl>, kAccessReadWrite, classNames);
        AddRegister(kMixerCoefficientRegisters[mixer], {}, kDecoder<Decoder>, kAccessReadWrite, classNames);
        AddRegister(kFlatMatteRegisters[mixer], {}, kDecoder<DecodeFlatMatteValue>, kAccessReadWrite, classNames);
        AddRegisterToClass(kFlatMatteRegisters[mixer], kRegClass_Color);
    }
    AddRegister(kRegSplitControl, {}, kDecoder<DecodeSplitControl>, kAccessReadWrite,
                {kRegClass_Mixer, kRegClass_Channel1});
}
