// The fields of the global control registers and of the channels' control registers.
#pragma once

#include <cstdint>

#include "regdb/register_families.h"
#include "regdb/register_field.h"

// clang-format off

// The global control register. Each channel has one of its own for its video format and register clocking; the other
// fields are in the first channel's only.
inline constexpr RegisterField kGlobalFrameRateLow           = RegisterBits(kRegGlobalControl, 0, 2);
inline constexpr RegisterField kGlobalGeometry               = RegisterBits(kRegGlobalControl, 3, 6);
inline constexpr RegisterField kGlobalStandard               = RegisterBits(kRegGlobalControl, 7, 9);
inline constexpr RegisterField kGlobalReferenceCode          = RegisterBits(kRegGlobalControl, 10, 12);
// The 1080p link-B mode of channels 1 and 2.
inline constexpr ShownField kGlobalLinkB12                   = {RegisterBit(kRegGlobalControl, 15), "Ch 2 link B 1080p 50/60: ", kOnOrOff};
// Where the flash programmer is, the same bits light the first two LEDs.
inline constexpr RegisterField kGlobalFlashSelect            = RegisterBits(kRegGlobalControl, 16, 17);
inline constexpr RegisterField kGlobalLeds                   = RegisterBits(kRegGlobalControl, 16, 19);
inline constexpr RegisterField kGlobalRegisterWriteMode      = RegisterBits(kRegGlobalControl, 20, 21);
// The frame rate outgrew its field; this is the top bit of the code.
inline constexpr RegisterField kGlobalFrameRateHigh          = RegisterBit(kRegGlobalControl, 22);
// Bits 23 and 27 have accessors of their own and no documented meaning.
inline constexpr RegisterField kGlobalBit23                  = RegisterBit(kRegGlobalControl, 23);
// In each channel's register: the channel's two-sample interleave.
inline constexpr RegisterField kGlobalChannelTsi             = RegisterBit(kRegGlobalControl, 24);
inline constexpr RegisterField kGlobalBit27                  = RegisterBit(kRegGlobalControl, 27);
// Bit 31 picks the channel whose colour correction tables the host reaches, bit 30 the bank.
inline constexpr RegisterField kGlobalColorCorrection        = RegisterBits(kRegGlobalControl, 30, 31);
inline constexpr RegisterField kGlobalColorCorrectionBank    = RegisterBit(kRegGlobalControl, 30);
inline constexpr RegisterField kGlobalColorCorrectionChannel = RegisterBit(kRegGlobalControl, 31);

// The second global control register.
inline constexpr ShownField kGlobal2ReferenceUpperBank       = {RegisterBit(kRegGlobalControl2, 0), "Reference source bit 4: ", kSetOrNotSet};
inline constexpr RegisterField kGlobal2ReferenceIsPtp        = RegisterBit(kRegGlobalControl2, 1);
inline constexpr ShownField kGlobal2Quad1To4                 = {RegisterBit(kRegGlobalControl2, 3), "Quad Mode Channel 1-4: ", kSetOrNotSet};
inline constexpr ShownField kGlobal2Quad5To8                 = {RegisterBit(kRegGlobalControl2, 12), "Quad Mode Channel 5-8: ", kSetOrNotSet};
inline constexpr ShownField kGlobal2IndependentChannels      = {RegisterBit(kRegGlobalControl2, 16), "Independent Channel Mode: ", kSetOrNotSet};
inline constexpr ShownField kGlobal2TwoMegabyteFrames        = {RegisterBit(kRegGlobalControl2, 17), "2MB Frame Support: ", {"Supported", "Unsupported"}};
inline constexpr ShownField kGlobal2AudioMixerPresent        = {RegisterBit(kRegGlobalControl2, 18), "Audio Mixer: ", {"Present", "Not Present"}};
inline constexpr ShownField kGlobal2PartnerProduct           = {RegisterBit(kRegGlobalControl2, 19), "Is GRYVEL Product: ", kYOrN};
inline constexpr ShownField kGlobal2TsiMinimumDelay1To4      = {RegisterBit(kRegGlobalControl2, 24), "2SI Min Align Delay 1-4: ", kEnabledOrDisabled};
inline constexpr ShownField kGlobal2TsiMinimumDelay5To8      = {RegisterBit(kRegGlobalControl2, 25), "2SI Min Align Delay 5-8: ", kEnabledOrDisabled};

// An audio system's play and capture mode, one bit for each from bit 4 on.
constexpr RegisterField AudioPlayCaptureField(uint32_t audioSystem) { return RegisterBit(kRegGlobalControl2, 4 + audioSystem); }

// Channels that pair up for 4K: the quadrant groups, and the pairs of two-sample interleave.
inline constexpr std::array<RegisterField, 2> kQuadOfGroup{kGlobal2Quad1To4, kGlobal2Quad5To8};
inline constexpr std::array<RegisterField, 4> kTsiOfPair{
    RegisterBit(kRegGlobalControl2, 20), RegisterBit(kRegGlobalControl2, 21),
    RegisterBit(kRegGlobalControl2, 22), RegisterBit(kRegGlobalControl2, 23)};

// Each channel's 1080p link-B mode; two channels share one bit.
inline constexpr PerChannel<RegisterField> kLinkBFields{
    kGlobalLinkB12,                      kGlobalLinkB12,                      RegisterBit(kRegGlobalControl2, 13),
    RegisterBit(kRegGlobalControl2, 13), RegisterBit(kRegGlobalControl2, 14), RegisterBit(kRegGlobalControl2, 14),
    RegisterBit(kRegGlobalControl2, 15), RegisterBit(kRegGlobalControl2, 15),
};

// Each channel's RP188 output enable.
inline constexpr PerChannel<RegisterField> kRp188OutputFields{
    RegisterBit(kRegGlobalControl, 28),  RegisterBit(kRegGlobalControl, 29),  RegisterBit(kRegGlobalControl2, 28),
    RegisterBit(kRegGlobalControl2, 29), RegisterBit(kRegGlobalControl2, 30), RegisterBit(kRegGlobalControl2, 31),
    RegisterBit(kRegGlobalControl2, 26), RegisterBit(kRegGlobalControl2, 27),
};

// The third global control register.
// The direction of the bidirectional analog audio connectors; bit 0 is set when 1 to 4 are inputs.
inline constexpr RegisterField kGlobal3AnalogDirection       = RegisterBits(kRegGlobalControl3, 0, 1);
inline constexpr ShownField kGlobal3AnalogInputs1To4         = {RegisterBit(kRegGlobalControl3, 0), "Bidirectional analog 1-4 input: ", kSetOrNotSet};
inline constexpr ShownField kGlobal3QuadQuad1To4             = {RegisterBit(kRegGlobalControl3, 2), "Quad Quad Mode Channel 1-4: ", kSetOrNotSet};
inline constexpr RegisterField kGlobal3QuadQuad5To8          = RegisterBit(kRegGlobalControl3, 3);
inline constexpr ShownField kGlobal3QuadQuadSquares          = {RegisterBit(kRegGlobalControl3, 4), "Quad Quad Squares Mode 1-4: ", kSetOrNotSet};

// A channel's control register; the fields are named in the first channel's.
inline constexpr ShownField kChannelDisplay                  = {RegisterBit(kRegCh1Control, 0), "Mode: ", {"Capture", "Display"}};
inline constexpr RegisterField kChannelPixelFormatLow        = RegisterBits(kRegCh1Control, 1, 4);
// Bit 5 of the first channel has accessors of its own and no documented meaning.
inline constexpr RegisterField kChannel1Bit5                 = RegisterBit(kRegCh1Control, 5);
// The pixel format outgrew its field; this is the top bit of the code.
inline constexpr RegisterField kChannelPixelFormatHigh       = RegisterBit(kRegCh1Control, 6);
inline constexpr ShownField kChannelDisabled                 = {RegisterBit(kRegCh1Control, 7), "Channel: ", kDisabledOrEnabled};
inline constexpr ShownField kChannelSqueeze                  = {RegisterBit(kRegCh1Control, 9), "Picture Squeeze: ", {"Squeeze", "Normal"}};
inline constexpr ShownField kChannelVerticalFlip             = {RegisterBit(kRegCh1Control, 10), "Flip Vertical: ", {"Upside Down", "Normal"}};
inline constexpr ShownField kChannelDrtDisplay               = {RegisterBit(kRegCh1Control, 11), "DRT Display: ", kOnOrOff};
inline constexpr ShownField kChannelFieldMode                = {RegisterBit(kRegCh1Control, 12), "Frame Buffer Mode: ", {"Field", "Frame"}};
inline constexpr ShownField kChannelDither8BitInputs         = {RegisterBit(kRegCh1Control, 16), "Dither: ", {"Dither 8-bit inputs", "No dithering"}};
// The channel's control code is split: its low bit here, its two high bits at 25-26.
inline constexpr RegisterField kChannelControlCodeLow        = RegisterBit(kRegCh1Control, 17);
// Bit 18 has accessors of its own and no documented meaning.
inline constexpr RegisterField kChannelBit18                 = RegisterBit(kRegCh1Control, 18);
// All channels take their frame size, 2 MB shifted left by the field, from the first channel's register.
inline constexpr ShownField kChannelFrameSize                = {RegisterBits(kRegCh1Control, 20, 21), "Frame Size: "};
inline constexpr ShownField kChannelRgbRange                 = {RegisterBit(kRegCh1Control, 24), "RGB Range: ", {"Black = 0x40", "Black = 0"}};
inline constexpr RegisterField kChannelControlCodeHigh       = RegisterBits(kRegCh1Control, 25, 26);
inline constexpr ShownField kChannelFrameSizeOverride        = {RegisterBit(kRegCh1Control, 29), "Frame Size Override: ", kEnabledOrDisabled};
inline constexpr ShownField kChannelVancShift                = {RegisterBit(kRegCh1Control, 31), "VANC Data Shift: ", {"Enabled", "Normal 8 bit conversion"}};

// A channel's extended control register.
inline constexpr ShownField kChannelInputDecimate            = {RegisterBit(kRegCh1ControlExtended, 0), "Input Video 2:1 Decimate: ", kEnabledOrDisabled};
inline constexpr ShownField kChannelHdmiRxDirect             = {RegisterBit(kRegCh1ControlExtended, 1), "HDMI Rx Direct: ", kEnabledOrDisabled};
inline constexpr ShownField kChannelPulldown                 = {RegisterBit(kRegCh1ControlExtended, 2), "3:2 Pulldown Mode: ", kEnabledOrDisabled};

// A channel's output timing: where its picture stands on each axis.
inline constexpr RegisterField kOutputTimingHorizontal       = RegisterBits(kRegOutputTimingControl, 0, 15);
inline constexpr RegisterField kOutputTimingVertical         = RegisterBits(kRegOutputTimingControl, 16, 31);

// clang-format on
