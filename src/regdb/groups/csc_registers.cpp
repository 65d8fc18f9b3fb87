// The registers of the colour-space converters: the enhanced block and the five classic coefficient registers.
#include "foundation/system/text.h"
#include "regdb/decoders/decoders.h"
#include "regdb/register_blocks.h"
#include "regdb/register_expert.h"

void RegisterExpert::SetupEnhancedCSCRegisters() {
    struct Row {
        std::string_view suffix;
        const Decoder* decoder;
    };
    // By offset in the block.
    static constexpr Row kEnhancedRows[] = {
        {"Mode", &kDecoder<DecodeEnhancedCSCMode>},           {"InOffset0_1", &kDecoder<DecodeEnhancedCSCOffset>},
        {"InOffset2", &kDecoder<DecodeEnhancedCSCOffset>},    {"CoeffA0", &kDecoder<DecodeEnhancedCSCCoefficient>},
        {"CoeffA1", &kDecoder<DecodeEnhancedCSCCoefficient>}, {"CoeffA2", &kDecoder<DecodeEnhancedCSCCoefficient>},
        {"CoeffB0", &kDecoder<DecodeEnhancedCSCCoefficient>}, {"CoeffB1", &kDecoder<DecodeEnhancedCSCCoefficient>},
        {"CoeffB2", &kDecoder<DecodeEnhancedCSCCoefficient>}, {"CoeffC0", &kDecoder<DecodeEnhancedCSCCoefficient>},
        {"CoeffC1", &kDecoder<DecodeEnhancedCSCCoefficient>}, {"CoeffC2", &kDecoder<DecodeEnhancedCSCCoefficient>},
        {"OutOffsetA_B", &kDecoder<DecodeEnhancedCSCOffset>}, {"OutOffsetC", &kDecoder<DecodeEnhancedCSCOffset>},
        {"KeyMode", &kDecoder<DecodeEnhancedCSCKeyMode>},     {"KeyClipOffset", &kDecoder<DecodeEnhancedCSCOffset>},
        {"KeyGain", &kDecoder<DecodeEnhancedCSCCoefficient>},
    };
    static_assert(std::size(kEnhancedRows) == kEnhancedCscKeyGain + 1);

    static constexpr const Decoder* kClassicDecoders[kCscCoefficientRegisterCount] = {
        &kDecoder<DecodeCSCoeff1234>,   &kDecoder<DecodeCSCoeff1234>,   &kDecoder<DecodeCSCoeff567890>,
        &kDecoder<DecodeCSCoeff567890>, &kDecoder<DecodeCSCoeff567890>,
    };

    for (uint32_t channel = 0; channel < kChannelCount; ++channel) {
        const auto classNames = {kRegClass_Color, ChannelRegisterClassNames[channel]};
        uint32_t number = EnhancedCscBaseRegisters[channel];
        for (const auto& [suffix, decoder] : kEnhancedRows) {
            AddRegister(number++, Concat("kRegEnhancedCSC", channel + 1, suffix), *decoder, kAccessReadWrite,
                        classNames);
        }
        number = kFirstCscCoefficientRegisters[channel];
        for (const Decoder* decoder : kClassicDecoders)
            AddRegister(number++, {}, *decoder, kAccessReadWrite, classNames);
    }
}
