// The registers of each channel's ancillary extractor and inserter.
#include <span>

#include "foundation/system/text.h"
#include "regdb/decoders/decoders.h"
#include "regdb/register_blocks.h"
#include "regdb/register_expert.h"

void RegisterExpert::SetupAncRegisters() {
    struct Row {
        uint32_t offset;
        std::string_view fieldName;  // empty for a register that is only defined
        const Decoder* decoder;      // null for one that is only named
    };
    static constexpr Row kExtractorRows[] = {
        {kExtractorControl, "Control", &kDecoder<DecodeAncExtControlReg>},
        {kExtractorField1Start, "F1 Start Address", &kDecoder<Decoder>},
        {kExtractorField1End, "F1 End Address", &kDecoder<Decoder>},
        {kExtractorField2Start, "F2 Start Address", &kDecoder<Decoder>},
        {kExtractorField2End, "F2 End Address", &kDecoder<Decoder>},
        {kExtractorCutoffLines, "Field Cutoff Lines", &kDecoder<DecodeAncExtFieldLinesReg>},
        {kExtractorTotalStatus, "Memory Total", &kDecoder<DecodeAncExtStatusReg>},
        {kExtractorField1Status, "F1 Memory Usage", &kDecoder<DecodeAncExtStatusReg>},
        {kExtractorField2Status, "F2 Memory Usage", &kDecoder<DecodeAncExtStatusReg>},
        {kExtractorBlankingLines, "V Blank Lines", &kDecoder<DecodeAncExtFieldLinesReg>},
        {kExtractorLinesPerFrame, "Lines Per Frame", &kDecoder<Decoder>},
        {kExtractorFieldIdLines, "Field ID Lines", &kDecoder<DecodeAncExtFieldLinesReg>},
        {kExtractorIgnoredDids1To4, "Ignore DID 1-4", &kDecoder<DecodeAncExtIgnoreDIDReg>},
        {kExtractorIgnoredDids5To8, "Ignore DID 5-8", &kDecoder<DecodeAncExtIgnoreDIDReg>},
        {kExtractorIgnoredDids9To12, "Ignore DID 9-12", &kDecoder<DecodeAncExtIgnoreDIDReg>},
        {kExtractorIgnoredDids13To16, "Ignore DID 13-16", &kDecoder<DecodeAncExtIgnoreDIDReg>},
        {kExtractorIgnoredDids17To20, "Ignore DID 17-20", &kDecoder<DecodeAncExtIgnoreDIDReg>},
        {kExtractorAnalogStartLines, "Analog Start Line", &kDecoder<DecodeAncExtFieldLinesReg>},
        {kExtractorField1AnalogLuma, "Analog F1 Y Filter", &kDecoder<DecodeAncExtAnalogFilterReg>},
        {kExtractorField2AnalogLuma, "Analog F2 Y Filter", &kDecoder<DecodeAncExtAnalogFilterReg>},
        {kExtractorField1AnalogChroma, "Analog F1 C Filter", &kDecoder<DecodeAncExtAnalogFilterReg>},
        {kExtractorField2AnalogChroma, "Analog F2 C Filter", &kDecoder<DecodeAncExtAnalogFilterReg>},
        // The label stands one register below the one that is written.
        {kExtractorLineLength - 1, "Analog Act Line Len", nullptr},
        {kExtractorLineLength, {}, &kDecoder<Decoder>},
    };
    static constexpr Row kInserterRows[] = {
        {kInserterFieldBytes, "Field Bytes", &kDecoder<DecodeAncInsValuePairReg>},
        {kInserterControl, "Control", &kDecoder<DecodeAncInsControlReg>},
        {kInserterField1Start, "F1 Start Address", &kDecoder<Decoder>},
        {kInserterField2Start, "F2 Start Address", &kDecoder<Decoder>},
        {kInserterPixelDelay, "Pixel Delay", &kDecoder<DecodeAncInsValuePairReg>},
        {kInserterActiveStart, "Active Start", &kDecoder<DecodeAncInsValuePairReg>},
        {kInserterPixelsPerLine, "Pixels Per Line", &kDecoder<DecodeAncInsValuePairReg>},
        {kInserterLinesPerFrame, "Lines Per Frame", &kDecoder<Decoder>},
        {kInserterFieldIdLines, "Field ID Lines", &kDecoder<DecodeAncInsValuePairReg>},
        {kInserterPayloadIdControl, "Payload ID Control", &kDecoder<Decoder>},
        {kInserterPayloadId, "Payload ID", &kDecoder<Decoder>},
        {kInserterChromaBlankLines, "Chroma Blank Lines", &kDecoder<DecodeAncInsValuePairReg>},
        {kInserterField1ChromaBlanking, "F1 C Blanking Mask", &kDecoder<DecodeAncInsChromaBlankReg>},
        {kInserterField2ChromaBlanking, "F2 C Blanking Mask", &kDecoder<DecodeAncInsChromaBlankReg>},
        {14, "Reserved 14", nullptr},
        {15, "Reserved 15", nullptr},
        {kInserterRtpPayloadId, "RTP Payload ID", &kDecoder<Decoder>},
        {kInserterRtpSsrc, "RTP SSRC", &kDecoder<Decoder>},
        {kInserterIpChannel, "IP Channel", &kDecoder<Decoder>},
    };

    const auto addEngines = [this](std::string_view kind, const PerChannel<uint32_t>& bases, std::span<const Row> rows,
                                   std::string_view directionClass) {
        for (uint32_t channel = 0; channel < kChannelCount; ++channel) {
            for (const auto& [offset, fieldName, decoder] : rows) {
                const uint32_t number = bases[channel] + offset;
                if (!fieldName.empty()) AddRegisterName(number, Concat(kind, ' ', channel + 1, ' ', fieldName));
                if (!decoder) continue;
                AddRegister(number, {}, *decoder, kAccessReadWrite,
                            {kRegClass_Anc, directionClass, ChannelRegisterClassNames[channel]});
            }
        }
    };
    addEngines("Extract", AncExtractorBaseRegisters, kExtractorRows, kRegClass_Input);
    addEngines("Insert", AncInserterBaseRegisters, kInserterRows, kRegClass_Output);
}
