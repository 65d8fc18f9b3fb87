// FlashController: the commands of the simple flash controller behind a card's four flash registers.
#pragma once

#include <cstdint>
#include <span>

#include "device/flash_codes.h"

class CZYL4DriverInterface;

// Each operation returns when the chip has finished. It throws kFlashErrorNoResponse when the chip stays busy or an
// access fails: a command sent after a lost address would erase or program the wrong place.
class FlashController {
public:
    explicit FlashController(CZYL4DriverInterface& owner) : device(owner) {}

    uint32_t ReadFlashID();
    void SelectBank(uint32_t bank);
    void WriteStatus(uint32_t status);

    // Addresses are within the selected bank. A word holds four bytes of flash, the first in its low bits.
    void EraseSector(uint32_t address);
    void ProgramPage(uint32_t address, std::span<const uint8_t, kFlashPageBytes> page);
    uint32_t ReadWord(uint32_t address);

private:
    void Run(uint32_t command);
    void WaitNotBusy();
    void Write(uint32_t registerNumber, uint32_t value);
    uint32_t Read(uint32_t registerNumber);

    CZYL4DriverInterface& device;
};
