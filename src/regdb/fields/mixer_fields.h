// The fields of the video mixers' registers: control, split and flat matte. The fields are named in the first mixer's
// registers.
#pragma once

#include <string_view>

#include "regdb/register_field.h"
#include "regdb/register_numbers.h"

inline constexpr std::string_view kMixerShapings[] = {"Full Raster", "Shaped", "Unshaped", "Shaped"};
inline constexpr std::string_view kMixerLimitings[] = {"Legal SDI", "Off", "Legal Broadcast", "Off"};
inline constexpr std::string_view kMixerSplitStandards[] = {"1080i", "720p",  "480i", "576i",
                                                            "1080p", "1556i", "?6?",  "?7?"};

// clang-format off

// The first mixer's control register is also the first video processor's. Its mode is set as a pattern of six bits,
// and told by two of them; the selector picks its inputs.
inline constexpr RegisterField kVidProcModePattern     = RegisterBits(kRegVidProc1Control, 0, 5);
inline constexpr RegisterField kVidProcModeCode        = RegisterBits(kRegVidProc1Control, 2, 3);
inline constexpr RegisterField kVidProcSelector        = RegisterBits(kRegVidProc1Control, 8, 9);
// It also holds the video limiting of the card's outputs.
inline constexpr ShownField kMixerVideoLimiting        = {RegisterBits(kRegVidProc1Control, 11, 12), "Limiting: ", {}, kMixerLimitings};
inline constexpr ShownField kMixerVancFromForeground   = {RegisterBit(kRegVidProc1Control, 13), "VANC Pass-Thru: ", {"Background", "Foreground"}};
inline constexpr ShownField kMixerForegroundMatte      = {RegisterBit(kRegVidProc1Control, 18), "FG Matte: ", kEnabledOrDisabled};
inline constexpr ShownField kMixerBackgroundMatte      = {RegisterBit(kRegVidProc1Control, 19), "BG Matte: ", kEnabledOrDisabled};
inline constexpr ShownField kMixerForegroundControl    = {RegisterBits(kRegVidProc1Control, 20, 21), "FG Control: ", {}, kMixerShapings};
inline constexpr ShownField kMixerBackgroundControl    = {RegisterBits(kRegVidProc1Control, 22, 23), "BG Control: ", {}, kMixerShapings};
inline constexpr ShownField kMixerMode                 = {RegisterBits(kRegVidProc1Control, 24, 25), "Mode: ", {}, kMixerShapings};
inline constexpr ShownField kMixerOutOfSync            = {RegisterBit(kRegVidProc1Control, 27), "Input Sync: ", {"not in sync", "in sync"}};
inline constexpr ShownField kMixerSplitStandard        = {RegisterBits(kRegVidProc1Control, 28, 30), "Split Video Std: ", {}, kMixerSplitStandards};

// The split's position and slope have three fraction bits.
inline constexpr ShownField kMixerSplitStart           = {RegisterBits(kRegSplitControl, 0, 15), "Split Start: "};
inline constexpr ShownField kMixerSplitSlope           = {RegisterBits(kRegSplitControl, 16, 29), "Split Slope: "};
inline constexpr ShownField kMixerSplitVertical        = {RegisterBit(kRegSplitControl, 30), "Split Type: ", {"Vertical", "Horizontal"}};
inline constexpr unsigned kMixerSplitFractionBits      = 3;
// The video processor writes the split's start from bit 2, its slope to bit 28 and two bits of mode at the top.
inline constexpr RegisterField kVidProcEdgeStart       = RegisterBits(kRegSplitControl, 2, 15);
inline constexpr RegisterField kVidProcEdgeSlope       = RegisterBits(kRegSplitControl, 16, 28);
inline constexpr RegisterField kVidProcSplitMode       = RegisterBits(kRegSplitControl, 30, 31);

// The matte's luma is held as the distance from black.
inline constexpr ShownField kMixerMatteCb              = {RegisterBits(kRegFlatMatteValue, 0, 9), "Flat Matte Cb: "};
inline constexpr ShownField kMixerMatteY               = {RegisterBits(kRegFlatMatteValue, 10, 19), "Flat Matte Y: "};
inline constexpr ShownField kMixerMatteCr              = {RegisterBits(kRegFlatMatteValue, 20, 29), "Flat Matte Cr: "};

// clang-format on

// The video processor's crosspoint register: four nibbles, each the source of one of its inputs.
constexpr RegisterField VidProcXptNibble(unsigned nibble) {
    return RegisterBits(kRegVidProcXptControl, 4 * nibble, 4 * nibble + 3);
}
