// The status and the counters of the SDI receivers.
#include "foundation/system/text.h"
#include "regdb/decoders/decoders.h"
#include "regdb/register_blocks.h"
#include "regdb/register_expert.h"

void RegisterExpert::SetupSDIErrorRegisters() {
    struct Row {
        uint32_t offset;
        std::string_view suffix;
        const Decoder* decoder;
        RegisterAccess access;
    };
    static constexpr Row kRows[] = {
        {kReceiverStatus, "Status", &kDecoder<DecodeSDIErrorStatus>, kAccessReadWrite},
        {kReceiverCrcErrorCount, "CRCErrorCount", &kDecoder<DecodeSDIErrorCount>, kAccessReadWrite},
        {kReceiverFrameCountLow, "FrameCountLow", &kDecoder<Decoder>, kAccessReadWrite},
        {kReceiverFrameCountHigh, "FrameCountHigh", &kDecoder<Decoder>, kAccessReadWrite},
        {kReceiverReferenceCountLow, "FrameRefCountLow", &kDecoder<Decoder>, kAccessReadOnly},
        {kReceiverReferenceCountHigh, "FrameRefCountHigh", &kDecoder<Decoder>, kAccessReadOnly},
    };

    for (uint32_t channel = 0; channel < kChannelCount; ++channel) {
        for (const auto& [offset, suffix, decoder, access] : kRows) {
            AddRegister(SdiReceiverBaseRegisters[channel] + offset, Concat("kRegRXSDI", channel + 1, suffix), *decoder,
                        access, {kRegClass_SDIError, ChannelRegisterClassNames[channel], kRegClass_Input});
        }
    }
    AddRegister(kRegRXSDIFreeRunningClockLow, "kRegRXSDIFreeRunningClockLow", kDecoder<Decoder>, kAccessReadOnly,
                {kRegClass_SDIError});
    AddRegister(kRegRXSDIFreeRunningClockHigh, "kRegRXSDIFreeRunningClockHigh", kDecoder<Decoder>, kAccessReadOnly,
                {kRegClass_SDIError});
}
