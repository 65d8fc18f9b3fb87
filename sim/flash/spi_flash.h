// A serial NOR flash behind the AXI Quad SPI core of 0x10710850 and 0x10710851:
//
//     auto& chip = board.Install<sim::SpiFlash>();
//     chip.cells.Store(0x1F40000, packageText);
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "sim/flash/nor_array.h"
#include "sim/register_model.h"

namespace sim {

// As on the real parts, a byte goes out only while the core is enabled and not inhibited, and reaches the chip only
// while that is selected. The chip acts when it is released. It ignores a command of the wrong length, a change
// without the write latch, and everything but a status read while it is busy.
class SpiFlash : public RegisterModel {
public:
    using Bytes = std::vector<uint8_t>;

    // As the chip reports them. Density 0x18 is 16 MB and 0x19 is 32 MB. Architecture 0 has 256 KB sectors; 1 has 64 KB
    // sectors, the first two of which can also be erased 4 KB at a time.
    explicit SpiFlash(uint8_t densityCode = 0x19, uint8_t architectureCode = 0);

    std::optional<uint32_t> Read(uint32_t reg) override;
    bool Write(uint32_t reg, uint32_t bits, uint32_t mask) override;

    bool IsSelected() const { return selected; }
    bool IsWriteEnabled() const { return writeEnabled; }

    NorArray cells;
    uint8_t bankRegister = 0;
    uint32_t busyPolls = 2;       // How many status reads a program or erase outlasts.
    std::vector<Bytes> commands;  // What the chip was sent each time it was selected, oldest first.

private:
    void ShiftOut();
    uint8_t Answer() const;
    void Execute();
    bool Modify();
    uint32_t Address() const;

    uint8_t density;
    uint8_t architecture;

    uint32_t control = 0x180;
    bool selected = false;
    std::deque<uint8_t> transmitFifo;
    std::deque<uint8_t> receiveFifo;

    Bytes command;  // Received since the chip was selected.
    bool writeEnabled = false;
    uint32_t pollsLeft = 0;
};

}  // namespace sim
