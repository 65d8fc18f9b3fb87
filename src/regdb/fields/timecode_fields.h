// The fields of the RP188 and LTC registers.
#pragma once

#include <array>

#include "regdb/register_field.h"
#include "regdb/register_numbers.h"

// clang-format off

// A channel's RP188 DBB register; named in the first channel's.
inline constexpr RegisterField kRp188Dbb               = RegisterBits(kRegRP188InOut1DBB, 0, 7);
// The DBB of the last timecode received, shown beside kRp188Dbb.
inline constexpr RegisterField kRp188ReceivedDbb       = RegisterBits(kRegRP188InOut1DBB, 8, 15);
inline constexpr RegisterField kRp188Received          = RegisterBit(kRegRP188InOut1DBB, 16);
inline constexpr RegisterField kRp188Selected          = RegisterBit(kRegRP188InOut1DBB, 17);
// A frame's timecode words take the register's layout. The LTC connector has no DBB of its own, and the card sets
// this bit of the LTC timecode's DBB word to say that a timecode arrived.
inline constexpr RegisterField kRp188LtcArrived        = RegisterBit(kRegRP188InOut1DBB, 17);
// Which input is passed through when the bypass is on. Only the upper bit tells input 1 from input 2.
inline constexpr RegisterField kRp188BypassSource      = RegisterBits(kRegRP188InOut1DBB, 21, 22);
inline constexpr RegisterField kRp188BypassFromInput2  = RegisterBit(kRegRP188InOut1DBB, 22);
inline constexpr RegisterField kRp188Bypass            = RegisterBit(kRegRP188InOut1DBB, 23);
inline constexpr RegisterField kRp188Filter            = RegisterBits(kRegRP188InOut1DBB, 24, 31);

// The LTC status and control register, for both connectors of each kind.
inline constexpr ShownField kLtcIn1Present             = {RegisterBit(kRegLTCStatusControl, 0), "LTC 1 Input Present: ", kYOrN};
// A connector's clock holds the channel that times it, less one.
inline constexpr ShownField kLtcIn1Clock               = {RegisterBits(kRegLTCStatusControl, 1, 3), "LTC 1 Input FB Timing Select): "};
inline constexpr ShownField kLtcIn1Bypass              = {RegisterBit(kRegLTCStatusControl, 4), "LTC 1 Bypass: ", kEnabledOrDisabled};
inline constexpr ShownField kLtcIn1BypassSelect        = {RegisterBit(kRegLTCStatusControl, 5), "LTC 1 Bypass Select: "};
inline constexpr ShownField kLtcIn2Present             = {RegisterBit(kRegLTCStatusControl, 8), "LTC 2 Input Present: ", kYOrN};
inline constexpr ShownField kLtcIn2Clock               = {RegisterBits(kRegLTCStatusControl, 9, 11), "LTC 2 Input FB Timing Select): "};
inline constexpr ShownField kLtcIn2Bypass              = {RegisterBit(kRegLTCStatusControl, 12), "LTC 2 Bypass: ", kEnabledOrDisabled};
inline constexpr ShownField kLtcIn2BypassSelect        = {RegisterBit(kRegLTCStatusControl, 13), "LTC 2 Bypass Select: "};
inline constexpr ShownField kLtcOut1Clock              = {RegisterBits(kRegLTCStatusControl, 16, 18), "LTC 1 Output FB Timing Select): "};
inline constexpr ShownField kLtcOut2Clock              = {RegisterBits(kRegLTCStatusControl, 20, 22), "LTC 2 Output FB Timing Select): "};

// clang-format on
