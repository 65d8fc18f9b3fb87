// The fields of the audio systems' registers: control, source select, delay, detection, PCM control and the output
// source map.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "regdb/register_families.h"
#include "regdb/register_field.h"

inline constexpr FlagTexts kAudioPresentOrAbsent{"Present", "Absent"};
inline constexpr FlagTexts kAudioXlrOrBnc{"XLR", "BNC"};
inline constexpr std::string_view kAudioMonitorPairs[] = {"Ch 1/2", "Ch 3/4", "Ch 5/6", "Ch 7/8"};
inline constexpr std::string_view kAudioSources[] = {"AES Input", "Embedded Groups 1 and 2", "", "",
                                                     "",          "Embedded Groups 1 and 2"};

// clang-format off

// An audio system's control register; the fields are named in the first system's.
inline constexpr ShownField kAudioCaptureEnable          = {RegisterBit(kRegAud1Control, 0), "Audio Capture: ", kEnabledOrDisabled};
// Used on IP video devices only.
inline constexpr RegisterField kAudioIpControl           = RegisterBit(kRegAud1Control, 2);
inline constexpr ShownField kAudioLoopback               = {RegisterBit(kRegAud1Control, 3), "Audio Loopback: ", kEnabledOrDisabled};
inline constexpr ShownField kAudioInputReset             = {RegisterBit(kRegAud1Control, 8), "Audio Input: ", kDisabledOrEnabled};
inline constexpr ShownField kAudioOutputReset            = {RegisterBit(kRegAud1Control, 9), "Audio Output: ", kDisabledOrEnabled};
inline constexpr RegisterField kAudioOutputPause         = RegisterBit(kRegAud1Control, 11);
// Every other system's register switches the embedders of two SDI outputs, bit 13 the first and bit 15 the second.
inline constexpr RegisterField kAudioFirstEmbedderDisabled = RegisterBit(kRegAud1Control, 13);
inline constexpr RegisterField kAudioSecondEmbedderDisabled = RegisterBit(kRegAud1Control, 15);
// Bit 15 has a second meaning.
inline constexpr ShownField kAudioAvSyncMode             = {RegisterBit(kRegAud1Control, 15), "A/V Sync Mode: ", kEnabledOrDisabled};
// Eight channels when bit 20 is clear; both clear, six.
inline constexpr RegisterField kAudioEightChannels       = RegisterBit(kRegAud1Control, 16);
// Bit 18 has two meanings, each shown.
inline constexpr ShownField kAudio96kHz                  = {RegisterBit(kRegAud1Control, 18), "", {"96kHz", "48kHz"}};
inline constexpr ShownField kAudio96kHzSupport           = {RegisterBit(kRegAud1Control, 18), "", {"96kHz Support", "48kHz Support"}};
inline constexpr ShownField kAudioRateConverterDisabled  = {RegisterBit(kRegAud1Control, 19), "AES Rate Converter: ", kDisabledOrEnabled};
inline constexpr RegisterField kAudioSixteenChannels     = RegisterBit(kRegAud1Control, 20);
// In the first system's register only: whether an AES input is present.
inline constexpr RegisterField kAudioAesInputPresent     = RegisterBit(kRegAud1Control, 21);
inline constexpr ShownField kAudioEmbeddedSupport        = {RegisterBit(kRegAud1Control, 22), "", {"Embedded Support", "No Embedded Support"}};
inline constexpr ShownField kAudioEightChannelSupport    = {RegisterBit(kRegAud1Control, 23), "", {"8-Channel Support", "6-Channel Support"}};
inline constexpr ShownField kAudioQCrateMonitor          = {RegisterBits(kRegAud1Control, 24, 25), "Q-crate, Monitor: ", {}, kAudioMonitorPairs};
inline constexpr ShownField kAudioQCrateInputXlr         = {RegisterBit(kRegAud1Control, 26), "Q-Crate Input: ", kAudioXlrOrBnc};
inline constexpr ShownField kAudioQCratePresent          = {RegisterBit(kRegAud1Control, 27), "Q-Crate: ", kAudioPresentOrAbsent};
inline constexpr ShownField kAudioCableXlr               = {RegisterBit(kRegAud1Control, 28), "Cable: ", kAudioXlrOrBnc};
// Bits 29 and 30 have accessors of their own and no documented meaning.
inline constexpr RegisterField kAudioControlBits29To30   = RegisterBits(kRegAud1Control, 29, 30);
inline constexpr ShownField kAudioBufferIs4MB            = {RegisterBit(kRegAud1Control, 31), "Audio Buffer Size: ", {"4 MB", "1 MB"}};

// An audio system's source select register. The card writes the source as bits 0-15 whole; its value is in 0-3.
inline constexpr RegisterField kAudioSourceWord          = RegisterBits(kRegAud1SourceSelect, 0, 15);
inline constexpr ShownField kAudioSource                 = {RegisterBits(kRegAud1SourceSelect, 0, 3), "Audio Source: ", {}, kAudioSources};
// The embedded input is split: 1 + 2 * high + low.
inline constexpr RegisterField kAudioEmbeddedInputLow    = RegisterBit(kRegAud1SourceSelect, 16);
inline constexpr ShownField kAudioSourceNonPcm           = {RegisterBit(kRegAud1SourceSelect, 17), "PCM disabled: ", kYOrN};
inline constexpr ShownField kAudioAesSyncMode            = {RegisterBit(kRegAud1SourceSelect, 18), "AES Sync Mode bit (fib): ", kEnabledOrDisabled};
inline constexpr ShownField kAudioEraseHead              = {RegisterBit(kRegAud1SourceSelect, 19), "Erase head enable: ", kYOrN};
inline constexpr ShownField kAudio3GDataStream2          = {RegisterBit(kRegAud1SourceSelect, 21), "3G audio source: ", {"Data stream 2", "Data stream 1"}};
inline constexpr ShownField kAudioEmbeddedClockFromInput = {RegisterBit(kRegAud1SourceSelect, 22), "Embedded Clock Select: ", {"Video Input", "Board Reference"}};
inline constexpr RegisterField kAudioEmbeddedInputHigh   = RegisterBit(kRegAud1SourceSelect, 23);
// In the first system's register only: the AES input pairs 5 to 8 that are absent.
inline constexpr RegisterField kAudioAbsentAesPairs5To8  = RegisterBits(kRegAud1SourceSelect, 28, 31);
inline constexpr RegisterField kAudioAbsentAesPairs1To4  = RegisterBits(kRegInputStatus, 24, 27);

// An audio system's delay register, in samples.
inline constexpr RegisterField kAudioCaptureDelay        = RegisterBits(kRegAud1Delay, 0, 12);
inline constexpr RegisterField kAudioPlayoutDelay        = RegisterBits(kRegAud1Delay, 16, 28);

// The output source map. Each group of four AES outputs takes a nibble; the analog monitor takes a pair; HDMI takes
// one pair, or two quads, after its channel count.
inline constexpr RegisterField kAudioMonitorSource       = RegisterBits(kRegAudioOutputSourceMap, 16, 21);
inline constexpr RegisterField kAudioMonitorPair         = RegisterBits(kRegAudioOutputSourceMap, 16, 19);
inline constexpr RegisterField kAudioMonitorSystem       = RegisterBits(kRegAudioOutputSourceMap, 20, 21);
inline constexpr RegisterField kAudioHdmiSource          = RegisterBits(kRegAudioOutputSourceMap, 24, 31);
inline constexpr RegisterField kAudioHdmiPair            = RegisterBits(kRegAudioOutputSourceMap, 24, 27);
// The card reads the pair from the low three bits only.
inline constexpr RegisterField kAudioHdmiPairCode        = RegisterBits(kRegAudioOutputSourceMap, 24, 26);
inline constexpr RegisterField kAudioHdmiPairSystem      = RegisterBits(kRegAudioOutputSourceMap, 28, 31);
// With eight channels, a source nibble for each half.
inline constexpr RegisterField kAudioHdmiSource1To4      = RegisterBits(kRegAudioOutputSourceMap, 24, 27);
inline constexpr RegisterField kAudioHdmiSource5To8      = RegisterBits(kRegAudioOutputSourceMap, 28, 31);
inline constexpr RegisterField kAudioHdmiQuad1To4        = RegisterBits(kRegAudioOutputSourceMap, 24, 25);
inline constexpr RegisterField kAudioHdmiQuad1To4System  = RegisterBits(kRegAudioOutputSourceMap, 26, 27);
inline constexpr RegisterField kAudioHdmiQuad5To8        = RegisterBits(kRegAudioOutputSourceMap, 28, 29);
inline constexpr RegisterField kAudioHdmiQuad5To8System  = RegisterBits(kRegAudioOutputSourceMap, 30, 31);

// clang-format on

inline constexpr std::array<RegisterField, 4> kAudioAesGroupSources{
    RegisterBits(kRegAudioOutputSourceMap, 0, 3),
    RegisterBits(kRegAudioOutputSourceMap, 4, 7),
    RegisterBits(kRegAudioOutputSourceMap, 8, 11),
    RegisterBits(kRegAudioOutputSourceMap, 12, 15),
};

// A nibble of the output map that names four channels: the audio system in its upper two bits, the quad in its lower.
constexpr uint32_t SystemOfSourceNibble(uint32_t nibble) { return Bits(nibble, 2, 3); }
constexpr uint32_t QuadOfSourceNibble(uint32_t nibble) { return Bits(nibble, 0, 1); }

// The SDI outputs' embedders, by output.
inline constexpr PerChannel<RegisterField> kAudioEmbedderDisabled{
    kAudioFirstEmbedderDisabled.In(kRegAud1Control), kAudioSecondEmbedderDisabled.In(kRegAud1Control),
    kAudioFirstEmbedderDisabled.In(kRegAud3Control), kAudioSecondEmbedderDisabled.In(kRegAud3Control),
    kAudioFirstEmbedderDisabled.In(kRegAud5Control), kAudioSecondEmbedderDisabled.In(kRegAud5Control),
    kAudioFirstEmbedderDisabled.In(kRegAud7Control), kAudioSecondEmbedderDisabled.In(kRegAud7Control),
};

// One bit for each pair of the system, a byte for each system.
inline constexpr PerChannel<RegisterField> kAudioNonPcmPairs{
    RegisterBits(kRegPCMControl4321, 0, 7),   RegisterBits(kRegPCMControl4321, 8, 15),
    RegisterBits(kRegPCMControl4321, 16, 23), RegisterBits(kRegPCMControl4321, 24, 31),
    RegisterBits(kRegPCMControl8765, 0, 7),   RegisterBits(kRegPCMControl8765, 8, 15),
    RegisterBits(kRegPCMControl8765, 16, 23), RegisterBits(kRegPCMControl8765, 24, 31),
};

// The pairs detected in each system's input, a bit for each.
inline constexpr PerChannel<RegisterField> kAudioDetectedPairs{
    RegisterBits(kRegAud1Detect, 0, 7),        RegisterBits(kRegAud1Detect, 8, 15),
    RegisterBits(kRegAudDetect2, 0, 7),        RegisterBits(kRegAudDetect2, 8, 15),
    RegisterBits(kRegAudioDetect5678, 0, 7),   RegisterBits(kRegAudioDetect5678, 8, 15),
    RegisterBits(kRegAudioDetect5678, 16, 23), RegisterBits(kRegAudioDetect5678, 24, 31),
};
