// The base block's registers that exist once for each channel, connector, audio system or mixer. The hardware grew two
// channels at a time, so their numbers follow no formula.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/codes/channel_codes.h"
#include "regdb/register_numbers.h"

// These constant tables turn a zero-based index into a register number, so that code can pick a
// unit's register at run time. Entry i belongs to the unit that the names number i + 1, and one
// index picks matching registers from all the per-channel tables. The tables hold register numbers
// and not contents, so a register access must still follow. operator[] of std::array checks no
// index, so callers keep it below the table's size. A PerChannel list that is too long fails to
// compile, but one that is too short leaves the number 0 in its last entries.
template <typename T>
using PerChannel = std::array<T, kChannelCount>;

// clang-format off

// Frame stores.
inline constexpr PerChannel<uint32_t> kGlobalControlRegisters{
    kRegGlobalControl, kRegGlobalControlCh2, kRegGlobalControlCh3, kRegGlobalControlCh4,
    kRegGlobalControlCh5, kRegGlobalControlCh6, kRegGlobalControlCh7, kRegGlobalControlCh8,
};
// Position alone ties an entry to its channel: index 2 gives kRegCh3Control. Two entries in the
// wrong order would still compile, and one channel's settings would then go to another.
inline constexpr PerChannel<uint32_t> kChannelControlRegisters{
    kRegCh1Control, kRegCh2Control, kRegCh3Control, kRegCh4Control,
    kRegCh5Control, kRegCh6Control, kRegCh7Control, kRegCh8Control,
};
inline constexpr PerChannel<uint32_t> kPciAccessFrameRegisters{
    kRegCh1PCIAccessFrame, kRegCh2PCIAccessFrame, kRegCh3PCIAccessFrame, kRegCh4PCIAccessFrame,
    kRegCh5PCIAccessFrame, kRegCh6PCIAccessFrame, kRegCh7PCIAccessFrame, kRegCh8PCIAccessFrame,
};
inline constexpr PerChannel<uint32_t> kInputFrameRegisters{
    kRegCh1InputFrame, kRegCh2InputFrame, kRegCh3InputFrame, kRegCh4InputFrame,
    kRegCh5InputFrame, kRegCh6InputFrame, kRegCh7InputFrame, kRegCh8InputFrame,
};
// Pairs with kInputFrameRegisters by index: 4 gives kRegCh5InputFrame there and kRegCh5OutputFrame
// here.
inline constexpr PerChannel<uint32_t> kOutputFrameRegisters{
    kRegCh1OutputFrame, kRegCh2OutputFrame, kRegCh3OutputFrame, kRegCh4OutputFrame,
    kRegCh5OutputFrame, kRegCh6OutputFrame, kRegCh7OutputFrame, kRegCh8OutputFrame,
};

// SDI connectors.
inline constexpr PerChannel<uint32_t> kSdiOutputControlRegisters{
    kRegSDIOut1Control, kRegSDIOut2Control, kRegSDIOut3Control, kRegSDIOut4Control,
    kRegSDIOut5Control, kRegSDIOut6Control, kRegSDIOut7Control, kRegSDIOut8Control,
};
inline constexpr PerChannel<uint32_t> kInputVpidARegisters{
    kRegSDIIn1VPIDA, kRegSDIIn2VPIDA, kRegSDIIn3VPIDA, kRegSDIIn4VPIDA,
    kRegSDIIn5VPIDA, kRegSDIIn6VPIDA, kRegSDIIn7VPIDA, kRegSDIIn8VPIDA,
};
// Runs in parallel with the A table, so one index names both registers of a connector: 3 gives
// kRegSDIIn4VPIDA there and kRegSDIIn4VPIDB here.
inline constexpr PerChannel<uint32_t> kInputVpidBRegisters{
    kRegSDIIn1VPIDB, kRegSDIIn2VPIDB, kRegSDIIn3VPIDB, kRegSDIIn4VPIDB,
    kRegSDIIn5VPIDB, kRegSDIIn6VPIDB, kRegSDIIn7VPIDB, kRegSDIIn8VPIDB,
};
inline constexpr PerChannel<uint32_t> kOutputVpidARegisters{
    kRegSDIOut1VPIDA, kRegSDIOut2VPIDA, kRegSDIOut3VPIDA, kRegSDIOut4VPIDA,
    kRegSDIOut5VPIDA, kRegSDIOut6VPIDA, kRegSDIOut7VPIDA, kRegSDIOut8VPIDA,
};
inline constexpr PerChannel<uint32_t> kOutputVpidBRegisters{
    kRegSDIOut1VPIDB, kRegSDIOut2VPIDB, kRegSDIOut3VPIDB, kRegSDIOut4VPIDB,
    kRegSDIOut5VPIDB, kRegSDIOut6VPIDB, kRegSDIOut7VPIDB, kRegSDIOut8VPIDB,
};

// Timecode.
inline constexpr PerChannel<uint32_t> kRp188DbbRegisters{
    kRegRP188InOut1DBB, kRegRP188InOut2DBB, kRegRP188InOut3DBB, kRegRP188InOut4DBB,
    kRegRP188InOut5DBB, kRegRP188InOut6DBB, kRegRP188InOut7DBB, kRegRP188InOut8DBB,
};
// A timecode has 64 bits and a register 32, so bits 0 to 31 are found here and bits 32 to 63 at
// the same index of the next table. To join them, widen the high half to 64 bits before shifting
// it up by 32.
inline constexpr PerChannel<uint32_t> kRp188LowRegisters{
    kRegRP188InOut1Bits0_31, kRegRP188InOut2Bits0_31, kRegRP188InOut3Bits0_31, kRegRP188InOut4Bits0_31,
    kRegRP188InOut5Bits0_31, kRegRP188InOut6Bits0_31, kRegRP188InOut7Bits0_31, kRegRP188InOut8Bits0_31,
};
inline constexpr PerChannel<uint32_t> kRp188HighRegisters{
    kRegRP188InOut1Bits32_63, kRegRP188InOut2Bits32_63, kRegRP188InOut3Bits32_63, kRegRP188InOut4Bits32_63,
    kRegRP188InOut5Bits32_63, kRegRP188InOut6Bits32_63, kRegRP188InOut7Bits32_63, kRegRP188InOut8Bits32_63,
};
// The ending _2 marks the second set and not connector 2: index 0 is kRegRP188InOut1Bits0_31_2.
// The upper halves that belong to it are in kSecondRp188HighRegisters, not in kRp188HighRegisters.
inline constexpr PerChannel<uint32_t> kSecondRp188LowRegisters{
    kRegRP188InOut1Bits0_31_2, kRegRP188InOut2Bits0_31_2, kRegRP188InOut3Bits0_31_2, kRegRP188InOut4Bits0_31_2,
    kRegRP188InOut5Bits0_31_2, kRegRP188InOut6Bits0_31_2, kRegRP188InOut7Bits0_31_2, kRegRP188InOut8Bits0_31_2,
};
inline constexpr PerChannel<uint32_t> kSecondRp188HighRegisters{
    kRegRP188InOut1Bits32_63_2, kRegRP188InOut2Bits32_63_2, kRegRP188InOut3Bits32_63_2, kRegRP188InOut4Bits32_63_2,
    kRegRP188InOut5Bits32_63_2, kRegRP188InOut6Bits32_63_2, kRegRP188InOut7Bits32_63_2, kRegRP188InOut8Bits32_63_2,
};
// The first name has no digit, so kRegLTCEmbeddedBits0_31 is entry 0 and kRegLTC2EmbeddedBits0_31
// is entry 1.
inline constexpr PerChannel<uint32_t> kEmbeddedLtcLowRegisters{
    kRegLTCEmbeddedBits0_31, kRegLTC2EmbeddedBits0_31, kRegLTC3EmbeddedBits0_31, kRegLTC4EmbeddedBits0_31,
    kRegLTC5EmbeddedBits0_31, kRegLTC6EmbeddedBits0_31, kRegLTC7EmbeddedBits0_31, kRegLTC8EmbeddedBits0_31,
};
inline constexpr PerChannel<uint32_t> kEmbeddedLtcHighRegisters{
    kRegLTCEmbeddedBits32_63, kRegLTC2EmbeddedBits32_63, kRegLTC3EmbeddedBits32_63, kRegLTC4EmbeddedBits32_63,
    kRegLTC5EmbeddedBits32_63, kRegLTC6EmbeddedBits32_63, kRegLTC7EmbeddedBits32_63, kRegLTC8EmbeddedBits32_63,
};

// Audio systems.
inline constexpr PerChannel<uint32_t> kAudioControlRegisters{
    kRegAud1Control, kRegAud2Control, kRegAud3Control, kRegAud4Control,
    kRegAud5Control, kRegAud6Control, kRegAud7Control, kRegAud8Control,
};
// The index counts audio systems here; they share the PerChannel type because there is one entry
// for each channel number.
inline constexpr PerChannel<uint32_t> kAudioSourceRegisters{
    kRegAud1SourceSelect, kRegAud2SourceSelect, kRegAud3SourceSelect, kRegAud4SourceSelect,
    kRegAud5SourceSelect, kRegAud6SourceSelect, kRegAud7SourceSelect, kRegAud8SourceSelect,
};
inline constexpr PerChannel<uint32_t> kAudioDelayRegisters{
    kRegAud1Delay, kRegAud2Delay, kRegAud3Delay, kRegAud4Delay,
    kRegAud5Delay, kRegAud6Delay, kRegAud7Delay, kRegAud8Delay,
};
inline constexpr PerChannel<uint32_t> kAudioLastOutRegisters{
    kRegAud1OutputLastAddr, kRegAud2OutputLastAddr, kRegAud3OutputLastAddr, kRegAud4OutputLastAddr,
    kRegAud5OutputLastAddr, kRegAud6OutputLastAddr, kRegAud7OutputLastAddr, kRegAud8OutputLastAddr,
};
inline constexpr PerChannel<uint32_t> kAudioLastInRegisters{
    kRegAud1InputLastAddr, kRegAud2InputLastAddr, kRegAud3InputLastAddr, kRegAud4InputLastAddr,
    kRegAud5InputLastAddr, kRegAud6InputLastAddr, kRegAud7InputLastAddr, kRegAud8InputLastAddr,
};

// Colour-space converters: the first of five consecutive registers, each with a pair of coefficients.
inline constexpr PerChannel<uint32_t> kFirstCscCoefficientRegisters{
    kRegCSCoefficients1_2, kRegCS2Coefficients1_2, kRegCS3Coefficients1_2, kRegCS4Coefficients1_2,
    kRegCS5Coefficients1_2, kRegCS6Coefficients1_2, kRegCS7Coefficients1_2, kRegCS8Coefficients1_2,
};
// Added to an entry above, offsets 0 to 4 reach all of a converter's registers, which hold 5 * 2 =
// 10 coefficients. Coefficient 7, counted from 0, is in the register at offset 7 / 2 = 3.
inline constexpr uint32_t kCscCoefficientRegisterCount = 5;

// Video mixers, one for each pair of channels.
inline constexpr std::array kMixerControlRegisters{
    kRegVidProc1Control, kRegVidProc2Control, kRegVidProc3Control, kRegVidProc4Control,
};
// The length, 4, is deduced from the list, so a channel index must be halved first: channel index
// 5 belongs to mixer index 2, kRegMixer3Coefficient. Used unhalved, it would run past the end.
inline constexpr std::array kMixerCoefficientRegisters{
    kRegMixer1Coefficient, kRegMixer2Coefficient, kRegMixer3Coefficient, kRegMixer4Coefficient,
};
// Indexed by mixer as well; the name without a digit is the first mixer's.
inline constexpr std::array kFlatMatteRegisters{
    kRegFlatMatteValue, kRegFlatMatte2Value, kRegFlatMatte3Value, kRegFlatMatte4Value,
};

// clang-format on
