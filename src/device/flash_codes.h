// What readers and writers of a card's flash share: the commands of the flash controller, and a few facts of the chips.
#pragma once

#include <cstdint>

#include "foundation/models/capabilities.h"
#include "foundation/system/bits.h"

// Written to kRegWulnxFlashControlStatus, which then reads as busy until the chip has finished.
constexpr uint32_t kFlashWriteStatusCommand = 0x01;
constexpr uint32_t kFlashProgramCommand = 0x02;
constexpr uint32_t kFlashWriteEnableCommand = 0x06;
constexpr uint32_t kFlashReadCommand = 0x0B;
constexpr uint32_t kFlashSelectBankCommand = 0x17;
constexpr uint32_t kFlashReadIdCommand = 0x9F;
constexpr uint32_t kFlashEraseSectorCommand = 0xD8;
constexpr uint32_t kFlashBusy = BitMask(8);

constexpr uint32_t kFlashPageBytes = 256;
// The controller sends 24 address bits; a larger chip is reached a bank at a time.
constexpr uint32_t kFlashBankBytes = 0x1000000;

// What erased flash holds, and so what stands in for bytes of an image that are not there.
constexpr uint8_t kErasedFlashByte = 0xFF;

inline bool HasBankedFlash(ZYL4DeviceID device) {
    return ZYL4DeviceUsesFlashLayout2(device) || ZYL4DeviceUsesFlashLayout3(device) ||
           ZYL4DeviceUsesFlashLayout4(device);
}
