// A serial NOR flash behind the simple flash controller, registers 58 to 61:
//
//     auto& chip = board.Install<sim::RegisterFlash>();
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "sim/flash/nor_array.h"
#include "sim/register_model.h"

namespace sim {

// The controller sends 24 address bits, below those of the selected bank, and drops a command while it is busy. The
// chip ignores a change without the write latch, and an erase or program while any block-protect bit is set.
class RegisterFlash : public RegisterModel {
public:
    struct Chip {
        uint32_t id;
        uint32_t bytes;
        uint32_t sectorBytes;
    };
    static constexpr Chip k64Megabytes{0x010220, 0x4000000, 0x40000};
    static constexpr Chip k16Megabytes{0x202018, 0x1000000, 0x40000};

    struct Command {
        uint32_t code;
        uint32_t bank;     // As selected before it.
        uint32_t address;  // All of register 59.
        uint32_t data;     // The last word written to register 60.
    };

    explicit RegisterFlash(const Chip& part = k64Megabytes) : cells(part.bytes), chip(part) {}

    std::optional<uint32_t> Read(uint32_t reg) override;
    bool Write(uint32_t reg, uint32_t bits, uint32_t mask) override;

    // One field of each command with that code, oldest first.
    std::vector<uint32_t> Sent(uint32_t code, uint32_t Command::*field = &Command::address) const;

    NorArray cells;
    uint32_t bank = 0;
    uint32_t status = 0x9C;       // Protected, as programming leaves it.
    uint32_t busyPolls = 1;       // How many reads of register 58 a command outlasts.
    std::set<uint32_t> badWords;  // Addresses in `cells` whose word is read with its lowest bit flipped.
    std::vector<Command> commands;

private:
    void Execute(uint32_t code);
    void Modify(uint32_t code);
    uint32_t CellAddress() const;

    Chip chip;
    uint32_t address = 0;
    uint32_t dataIn = 0;
    uint32_t dataOut = 0;
    std::vector<uint8_t> page;  // The last 64 words written to register 60.
    bool writeEnabled = false;
    uint32_t pollsLeft = 0;
};

}  // namespace sim
