// The fields of the HDMI output, HDMI input, HDR and rasterizer registers.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "regdb/register_field.h"
#include "regdb/register_numbers.h"

inline constexpr FlagTexts kHdmiRgbOrYCbCr{"RGB", "YCbCr"};
inline constexpr FlagTexts kHdmiTenOrEightBit{"10-bit", "8-bit"};
inline constexpr FlagTexts kHdmiDviOrHdmi{"DVI", "HDMI"};
inline constexpr FlagTexts kHdmiInvertedOrNormal{"Inverted", "Normal"};
inline constexpr FlagTexts kHdmiFullOrNarrowRange{"Full Range", "Narrow Range (SMPTE)"};

// Rate 0 has no text here; the input status shows it as invalid.
inline constexpr std::string_view kHdmiRates[] = {"",      "60.00", "59.94", "30.00", "29.97", "25.00",
                                                  "24.00", "23.98", "50.00", "48.00", "47.95"};
inline constexpr std::string_view kHdmiSamplings[] = {"YC422", "RGB", "YC420", "Unknown/invalid"};
inline constexpr std::string_view kHdmiBitDepths[] = {"8", "10", "12", "Unknown/invalid"};

// clang-format off

// The HDMI output.
inline constexpr RegisterField kHdmiOut3DFlag               = RegisterBit(kRegHDMIOut3DControl, 3);
inline constexpr RegisterField kHdmiOut3DMode               = RegisterBits(kRegHDMIOut3DControl, 4, 7);

inline constexpr ShownField kHdmiOutStandard                = {RegisterBits(kRegHDMIOutControl, 0, 3), "Video Standard: "};
// The first generation knows no 4K standards, and has no room for them.
inline constexpr RegisterField kHdmiOutStandardGeneration1  = RegisterBits(kRegHDMIOutControl, 0, 2);
// Bits 1 and 7 have accessors of their own and no documented meaning; bit 1 lies within the standard.
inline constexpr RegisterField kHdmiOutControlBit1          = RegisterBit(kRegHDMIOutControl, 1);
// On HDMI generation 4 and later, the HDMI output's audio comes from channels 9 to 16 of its audio system.
inline constexpr RegisterField kHdmiOutAudioUpperHalf       = RegisterBit(kRegHDMIOutControl, 5);
inline constexpr RegisterField kHdmiOutControlBit7          = RegisterBit(kRegHDMIOutControl, 7);
inline constexpr ShownField kHdmiOutRgb                     = {RegisterBit(kRegHDMIOutControl, 8), "Color Mode: ", kHdmiRgbOrYCbCr};
inline constexpr ShownField kHdmiOutFrameRate               = {RegisterBits(kRegHDMIOutControl, 9, 12), "Video Rate: ", {}, kHdmiRates};
inline constexpr ShownField kHdmiOutProgressive             = {RegisterBit(kRegHDMIOutControl, 13), "Scan Mode: ", kProgressiveOrInterlaced};
inline constexpr ShownField kHdmiOutAtLeast10Bit            = {RegisterBit(kRegHDMIOutControl, 14), "Bit Depth: ", kHdmiTenOrEightBit};
inline constexpr ShownField kHdmiOut444                     = {RegisterBit(kRegHDMIOutControl, 15), "Output Color Sampling: ", {"4:4:4", "4:2:2"}};
inline constexpr ShownField kHdmiOutSourceBitDepth          = {RegisterBits(kRegHDMIOutControl, 16, 17), "Src Bits Per Component: ", {}, kHdmiBitDepths};
inline constexpr ShownField kHdmiOutSourceSampling          = {RegisterBits(kRegHDMIOutControl, 18, 19), "Src Color Sampling: ", {}, kHdmiSamplings};
inline constexpr ShownField kHdmiOutBitDepth                = {RegisterBits(kRegHDMIOutControl, 20, 21), "Output Bit Depth: ", {}, kHdmiBitDepths};
inline constexpr ShownField kHdmiOutFullRange               = {RegisterBit(kRegHDMIOutControl, 28), "Output Range: ", {"Full", "SMPTE"}};
inline constexpr ShownField kHdmiOutEightAudioChannels      = {RegisterBit(kRegHDMIOutControl, 29), "Audio Channels: ", {"8", "2"}};
inline constexpr ShownField kHdmiOutDvi                     = {RegisterBit(kRegHDMIOutControl, 30), "Output: ", kHdmiDviOrHdmi};
inline constexpr ShownField kHdmiOutAudioLoopback           = {RegisterBit(kRegHDMIOutControl, 31), "Audio Loopback: ", kOnOrOff};

// The status of an HDMI input: register 126 on a card with one input, a register of the input's own block on one with
// more. The bits are the same in each.
inline constexpr ShownField kHdmiInLocked                   = {RegisterBit(kRegHDMIInputStatus, 0), "HDMI Input: ", {"Locked", "Unlocked"}};
inline constexpr ShownField kHdmiInStable                   = {RegisterBit(kRegHDMIInputStatus, 1), "HDMI Input: ", {"Stable", "Unstable"}};
inline constexpr ShownField kHdmiInRgb                      = {RegisterBit(kRegHDMIInputStatus, 2), "Color Mode: ", kHdmiRgbOrYCbCr};
inline constexpr ShownField kHdmiIn10Bit                    = {RegisterBit(kRegHDMIInputStatus, 3), "Bitdepth: ", kHdmiTenOrEightBit};
inline constexpr RegisterField kHdmiInStandard              = RegisterBits(kRegHDMIInputStatus, 4, 9);
// The card reads only the low four bits of the standard, which hold every code it knows.
inline constexpr RegisterField kHdmiInStandardCode          = RegisterBits(kRegHDMIInputStatus, 4, 7);
// Bits 10 and 11 have getters of their own and no documented meaning.
inline constexpr RegisterField kHdmiInStatusBit10           = RegisterBit(kRegHDMIInputStatus, 10);
inline constexpr RegisterField kHdmiInStatusBit11           = RegisterBit(kRegHDMIInputStatus, 11);
inline constexpr ShownField kHdmiInTwoAudioChannels         = {RegisterBit(kRegHDMIInputStatus, 12), "Audio Channels: ", {"2", "8"}};
inline constexpr ShownField kHdmiInProgressive              = {RegisterBit(kRegHDMIInputStatus, 13), "Scan Mode: ", kProgressiveOrInterlaced};
inline constexpr ShownField kHdmiInHighDefinition           = {RegisterBit(kRegHDMIInputStatus, 14), "Standard: ", {"SD", "HD"}};
// The first generation's standard.
inline constexpr RegisterField kHdmiInStandardGeneration1   = RegisterBits(kRegHDMIInputStatus, 24, 26);
inline constexpr ShownField kHdmiInDvi                      = {RegisterBit(kRegHDMIInputStatus, 27), "Protocol: ", kHdmiDviOrHdmi};
inline constexpr RegisterField kHdmiInFrameRate             = RegisterBits(kRegHDMIInputStatus, 28, 31);

// The control of an HDMI input, which also holds some of the output's settings.
inline constexpr ShownField kHdmiInEdidWriteEnable          = {RegisterBit(kRegHDMIInputControl, 0), "HDMI In EDID Write-Enable: ", kEnabledOrDisabled};
inline constexpr ShownField kHdmiOutForceParams             = {RegisterBit(kRegHDMIInputControl, 1), "HDMI Force Output Params: ", kSetOrNotSet};
inline constexpr ShownField kHdmiInAudioPair                = {RegisterBits(kRegHDMIInputControl, 2, 3), "HDMI In Audio Chan Select: "};
// Bit 4 turns the input's eight-channel audio source off, bit 5 swaps its channels 3 and 4.
inline constexpr RegisterField kHdmiInAudioOptions          = RegisterBits(kRegHDMIInputControl, 4, 5);
inline constexpr ShownField kHdmiInEightChannelAudioOff     = {RegisterBit(kRegHDMIInputControl, 4), "hdmi_rx_8ch_src_off: ", kYOrN};
inline constexpr ShownField kHdmiInSwapAudio3And4           = {RegisterBit(kRegHDMIInputControl, 5), "Swap HDMI In Audio Ch. 3/4: ", kYOrN};
inline constexpr ShownField kHdmiOutSwapAudio3And4          = {RegisterBit(kRegHDMIInputControl, 6), "Swap HDMI Out Audio Ch. 3/4: ", kYOrN};
inline constexpr ShownField kHdmiPrefer420                  = {RegisterBit(kRegHDMIInputControl, 7), "HDMI Prefer 420: ", kSetOrNotSet};
inline constexpr ShownField kHdmiInSpdifError               = {RegisterBit(kRegHDMIInputControl, 8), "hdmi_rx_spdif_err: ", kSetOrNotSet};
inline constexpr ShownField kHdmiInAudioFifoUnderrun        = {RegisterBit(kRegHDMIInputControl, 9), "hdmi_rx_afifo_under: ", kSetOrNotSet};
inline constexpr ShownField kHdmiInAudioFifoEmpty           = {RegisterBit(kRegHDMIInputControl, 10), "hdmi_rx_afifo_empty: ", kSetOrNotSet};
inline constexpr ShownField kHdmiHSyncInverted              = {RegisterBit(kRegHDMIInputControl, 16), "H polarity: ", kHdmiInvertedOrNormal};
inline constexpr ShownField kHdmiVSyncInverted              = {RegisterBit(kRegHDMIInputControl, 17), "V polarity: ", kHdmiInvertedOrNormal};
inline constexpr ShownField kHdmiFieldInverted              = {RegisterBit(kRegHDMIInputControl, 18), "F polarity: ", kHdmiInvertedOrNormal};
inline constexpr ShownField kHdmiDataEnableInverted         = {RegisterBit(kRegHDMIInputControl, 19), "DE polarity: ", kHdmiInvertedOrNormal};
// On HDMI generation 4 and later, the audio system that feeds the HDMI output.
inline constexpr ShownField kHdmiOutAudioSystem             = {RegisterBits(kRegHDMIInputControl, 20, 23), "Tx Src Sel: "};
inline constexpr ShownField kHdmiOutCenterCut               = {RegisterBit(kRegHDMIInputControl, 24), "Tx Center Cut: ", kSetOrNotSet};
inline constexpr ShownField kHdmiOut12Bit                   = {RegisterBit(kRegHDMIInputControl, 26), "Tx 12 bit: ", kSetOrNotSet};
inline constexpr ShownField kHdmiInRgbFullRange             = {RegisterBit(kRegHDMIInputControl, 28), "RGB Input Gamut: ", kHdmiFullOrNarrowRange};
// On HDMI generation 4 and later, the pair within the half that kHdmiOutAudioUpperHalf picks.
inline constexpr ShownField kHdmiOutAudioPairInHalf         = {RegisterBits(kRegHDMIInputControl, 29, 30), "Tx_ch12_sel: "};
// The last bit has two meanings.
inline constexpr ShownField kHdmiInAviFullRange             = {RegisterBit(kRegHDMIInputControl, 31), "Input AVI Gamut: ", kHdmiFullOrNarrowRange};
inline constexpr ShownField kHdmiInEdid                     = {RegisterBit(kRegHDMIInputControl, 31), "EDID: ", kSetOrNotSet};

// HDR metadata: each of the registers from kRegHDMIHDRGreenPrimary to kRegHDMIHDRLightLevel holds two numbers.
inline constexpr RegisterField kHdmiHdrLow                  = RegisterBits(kRegHDMIHDRGreenPrimary, 0, 15);
inline constexpr RegisterField kHdmiHdrHigh                 = RegisterBits(kRegHDMIHDRGreenPrimary, 16, 31);

inline constexpr ShownField kHdmiHdrConstantLuminance       = {RegisterBit(kRegHDMIHDRControl, 0), "Constant Luminance: ", kYOrN};
inline constexpr ShownField kHdmiDolbyVisionEnable          = {RegisterBit(kRegHDMIHDRControl, 6), "HDMI Out Dolby Vision Enabled: ", kYOrN};
inline constexpr ShownField kHdmiHdrEnable                  = {RegisterBit(kRegHDMIHDRControl, 7), "HDMI HDR Out Enabled: ", kYOrN};
inline constexpr ShownField kHdmiHdrEotf                    = {RegisterBits(kRegHDMIHDRControl, 16, 23), "EOTF: "};
inline constexpr ShownField kHdmiHdrDescriptorID            = {RegisterBits(kRegHDMIHDRControl, 24, 31), "Static MetaData Desc ID: "};

// The rasterizer of HDMI generation 2 and later. Bits 2, 4 and 8 have accessors of their own and no documented meaning.
inline constexpr RegisterField kRasterizerMode              = RegisterBits(kRegRasterizerControl, 0, 1);
inline constexpr RegisterField kRasterizerBit2              = RegisterBit(kRegRasterizerControl, 2);
inline constexpr RegisterField kRasterizerBit4              = RegisterBit(kRegRasterizerControl, 4);
inline constexpr RegisterField kRasterizerBit8              = RegisterBit(kRegRasterizerControl, 8);

// clang-format on

// The register blocks of the inputs of a card with more than one, and where an input's status and control stand in
// its block. Inputs 1 and 2 are of one design, 3 and 4 of another.
inline constexpr std::array<uint32_t, 4> kHdmiInputBlocks = {0x1D00, 0x2500, 0x2C00, 0x3000};
inline constexpr uint32_t kHdmiOutputBlock = 0x1D40;
inline constexpr uint32_t kHdmiInput1And2StatusOffset = 0x15;
inline constexpr uint32_t kHdmiInput1And2ControlOffset = 0x16;
inline constexpr uint32_t kHdmiInput3And4StatusOffset = 0x13;
inline constexpr uint32_t kHdmiInput3And4ControlOffset = 0x14;
