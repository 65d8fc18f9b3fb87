// The SDI inputs' link status bits, by input.
#pragma once

#include "card/channel_registers.h"
#include "regdb/fields/status_fields.h"

// Spreads each SDI link status bit into a table of register fields indexed by input, so that code
// which reads a status, or sets the level B to A conversion, needs only the input's number.
inline constexpr auto kSdiInput3GFields = SdiInputStatusBit(kSdiInIs3G);
inline constexpr auto kSdiInputLevelBFields = SdiInputStatusBit(kSdiInLevelB);
inline constexpr auto kSdiInputLevelBToAFields = SdiInputStatusBit(kSdiInLevelBToA);
inline constexpr auto kSdiInputVpidAValidFields = SdiInputStatusBit(kSdiInVpidAValid);
inline constexpr auto kSdiInputVpidBValidFields = SdiInputStatusBit(kSdiInVpidBValid);
inline constexpr auto kSdiInput6GFields = SdiInputStatusBit(kSdiInIs6G);
inline constexpr auto kSdiInput12GFields = SdiInputStatusBit(kSdiInIs12G);
