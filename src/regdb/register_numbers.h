// Register numbers by name: kReg... for the card's hardware, kVReg... for the driver's virtual registers.
#pragma once

#include <cstdint>

#include "regdb/hardware_register_list.h"
#include "regdb/virtual_register_list.h"

// Plain integers and not an enumeration, because families of registers are addressed by base and offset.
#define TARVEX_REGISTER_CONSTANT(name, number) inline constexpr uint32_t name = number;
TARVEX_HARDWARE_REGISTERS(TARVEX_REGISTER_CONSTANT)
TARVEX_VIRTUAL_REGISTERS(TARVEX_REGISTER_CONSTANT)
#undef TARVEX_REGISTER_CONSTANT

// The registers below this number form the card's base block.
inline constexpr uint32_t kBaseRegisterCount = 512;

inline constexpr uint32_t VIRTUALREG_START = 10000;
inline constexpr uint32_t kVirtualRegisterCount = 1024;

// A second spelling; the register's label is the first.
inline constexpr uint32_t kVRegSyncChannels = kVRegSyncChannel;
