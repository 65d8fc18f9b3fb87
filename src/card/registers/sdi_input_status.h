// The status byte that the card keeps for each SDI input, and the bits in it.
#pragma once

#include "card/channel_registers.h"

inline constexpr PerChannel<RegisterField> kSdiInputStatusBytes{
    RegisterBits(kRegSDIInput3GStatus, 0, 7),       RegisterBits(kRegSDIInput3GStatus, 8, 15),
    RegisterBits(kRegSDIInput3GStatus2, 0, 7),      RegisterBits(kRegSDIInput3GStatus2, 8, 15),
    RegisterBits(kRegSDI5678Input3GStatus, 0, 7),   RegisterBits(kRegSDI5678Input3GStatus, 8, 15),
    RegisterBits(kRegSDI5678Input3GStatus, 16, 23), RegisterBits(kRegSDI5678Input3GStatus, 24, 31),
};

// The same bit of every input's byte.
constexpr PerChannel<RegisterField> SdiInputStatusBit(unsigned bit) {
    PerChannel<RegisterField> fields = kSdiInputStatusBytes;
    for (RegisterField& field : fields) field = RegisterBit(field.registerNumber, field.shift + bit);
    return fields;
}

inline constexpr auto kSdiInput3GFields = SdiInputStatusBit(0);
inline constexpr auto kSdiInputLevelBFields = SdiInputStatusBit(1);
inline constexpr auto kSdiInputLevelBToAFields = SdiInputStatusBit(2);  // the one control among them
inline constexpr auto kSdiInputVpidAValidFields = SdiInputStatusBit(4);
inline constexpr auto kSdiInputVpidBValidFields = SdiInputStatusBit(5);
inline constexpr auto kSdiInput6GFields = SdiInputStatusBit(6);
inline constexpr auto kSdiInput12GFields = SdiInputStatusBit(7);
