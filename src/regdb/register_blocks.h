// The hardware's registers above the base block: the audio mixer's, and the units that have one block for each channel.
#pragma once

#include <cstdint>

#include "regdb/register_families.h"

// As X(name, number). The one list yields both the constants and the registers' labels.
// clang-format off
#define TARVEX_AUDIO_MIXER_REGISTERS(X) \
    X(kRegAudioMixerInputSelects, 2304) \
    X(kRegAudioMixerMainGain, 2305) \
    X(kRegAudioMixerAux1GainCh1, 2306) \
    X(kRegAudioMixerAux2GainCh1, 2307) \
    X(kRegAudioMixerChannelSelect, 2308) \
    X(kRegAudioMixerMutes, 2309) \
    X(kRegAudioMixerAux1GainCh2, 2310) \
    X(kRegAudioMixerAux2GainCh2, 2311) \
    X(kRegAudioMixerAux1InputLevels, 2318) \
    X(kRegAudioMixerAux2InputLevels, 2319) \
    X(kRegAudioMixerMainInputLevelsPair0, 2320) \
    X(kRegAudioMixerMainInputLevelsPair1, 2321) \
    X(kRegAudioMixerMainInputLevelsPair2, 2322) \
    X(kRegAudioMixerMainInputLevelsPair3, 2323) \
    X(kRegAudioMixerMainInputLevelsPair4, 2324) \
    X(kRegAudioMixerMainInputLevelsPair5, 2325) \
    X(kRegAudioMixerMainInputLevelsPair6, 2326) \
    X(kRegAudioMixerMainInputLevelsPair7, 2327) \
    X(kRegAudioMixerMixedChannelOutputLevels, 2328)
// clang-format on

#define TARVEX_REGISTER_CONSTANT(name, number) inline constexpr uint32_t name = number;
TARVEX_AUDIO_MIXER_REGISTERS(TARVEX_REGISTER_CONSTANT)
#undef TARVEX_REGISTER_CONSTANT

constexpr PerChannel<uint32_t> EvenlySpacedBlocks(uint32_t firstBase, uint32_t stride) {
    PerChannel<uint32_t> bases{};
    for (uint32_t channel = 0; channel < kChannelCount; ++channel) bases[channel] = firstBase + channel * stride;
    return bases;
}

inline constexpr PerChannel<uint32_t> SdiReceiverBaseRegisters = EvenlySpacedBlocks(0x800, 8);
inline constexpr PerChannel<uint32_t> AncExtractorBaseRegisters = EvenlySpacedBlocks(0x1000, 64);
inline constexpr PerChannel<uint32_t> AncInserterBaseRegisters = EvenlySpacedBlocks(0x1200, 64);
inline constexpr PerChannel<uint32_t> EnhancedCscBaseRegisters = EvenlySpacedBlocks(0x1400, 64);

inline constexpr uint32_t kRegRXSDIFreeRunningClockLow = 0x840;
inline constexpr uint32_t kRegRXSDIFreeRunningClockHigh = 0x841;

// For the extractors, inserters and enhanced converters, which use only the first 32 registers of an aligned block.
constexpr uint32_t OffsetInBlock(uint32_t number) { return number % 32; }

enum SdiReceiverOffset : uint32_t {
    kReceiverStatus,
    kReceiverCrcErrorCount,
    kReceiverFrameCountLow,
    kReceiverFrameCountHigh,
    kReceiverReferenceCountLow,
    kReceiverReferenceCountHigh,
};

enum AncExtractorOffset : uint32_t {
    kExtractorControl,
    kExtractorField1Start,
    kExtractorField1End,
    kExtractorField2Start,
    kExtractorField2End,
    kExtractorCutoffLines,
    kExtractorTotalStatus,
    kExtractorField1Status,
    kExtractorField2Status,
    kExtractorBlankingLines,
    kExtractorLinesPerFrame,
    kExtractorFieldIdLines,
    kExtractorIgnoredDids1To4,
    kExtractorIgnoredDids5To8,
    kExtractorIgnoredDids9To12,
    kExtractorIgnoredDids13To16,
    kExtractorIgnoredDids17To20,
    kExtractorAnalogStartLines,
    kExtractorField1AnalogLuma,
    kExtractorField2AnalogLuma,
    kExtractorField1AnalogChroma,
    kExtractorField2AnalogChroma,
    kExtractorLineLength = 27,
};

enum AncInserterOffset : uint32_t {
    kInserterFieldBytes,
    kInserterControl,
    kInserterField1Start,
    kInserterField2Start,
    kInserterPixelDelay,
    kInserterActiveStart,
    kInserterPixelsPerLine,
    kInserterLinesPerFrame,
    kInserterFieldIdLines,
    kInserterPayloadIdControl,
    kInserterPayloadId,
    kInserterChromaBlankLines,
    kInserterField1ChromaBlanking,
    kInserterField2ChromaBlanking,
    kInserterRtpPayloadId = 16,
    kInserterRtpSsrc,
    kInserterIpChannel,
};

enum EnhancedCscOffset : uint32_t {
    kEnhancedCscMode,
    kEnhancedCscInOffset0And1,
    kEnhancedCscInOffset2,
    kEnhancedCscFirstCoefficient,  // nine of them, row by row
    kEnhancedCscOutOffsetAAndB = 12,
    kEnhancedCscOutOffsetC,
    kEnhancedCscKeyMode,
    kEnhancedCscKeyClipOffset,
    kEnhancedCscKeyGain,
};
