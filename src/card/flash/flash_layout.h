// The flash chips that the programmer knows, and how each kind of card divides its chip into blocks.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "foundation/models/device_id.h"

enum FlashBlock : uint32_t {
    kFlashBlockMain = 0,
    kFlashBlockFailSafe = 1,
    kFlashBlockAutomatic = 2,  // not a place: the bitfile's path chooses between the two above
    kFlashBlockThirdBank = 3,
    kFlashBlockFourthBank = 4,
    kFlashBlockInfo1 = 5,  // single sectors, counted down from the top of a bank
    kFlashBlockInfo2 = 6,
    kFlashBlockInfo3 = 7,
    kFlashBlockCount = 8,
};

constexpr uint32_t kLargestFlashBytes = 0x4000000;

struct FlashChip {
    uint32_t id = 0;
    uint32_t flashSize = 0;
    uint32_t sectorSize = 0;
    uint32_t spareSectors = 0;  // left out at the end of the fail-safe block
};

class FlashLayout {
public:
    struct Extent {
        uint32_t base = 0;  // within the block's bank
        uint32_t sectors = 0;

        bool operator==(const Extent&) const = default;
    };

    // Nothing when the chip or the model is unknown. The main and the fail-safe block never share a sector, whatever
    // the pairing; the fail-safe block is empty when the chip is too small to have its bank.
    static std::optional<FlashLayout> Find(ZYL4DeviceID device, uint32_t flashID);

    uint32_t SectorSize() const { return chip.sectorSize; }
    // A number that names no place stands for the main block.
    Extent ExtentOf(FlashBlock block) const;
    uint32_t BytesOf(FlashBlock block) const { return ExtentOf(block).sectors * chip.sectorSize; }

    bool UsesBanks() const { return usesBanks; }
    // The bank in which the block starts; nothing for a number that names no place.
    std::optional<uint32_t> BankOf(FlashBlock block) const;
    // The bank that the block goes on in once it has filled its first; nothing where blocks keep to one bank.
    std::optional<uint32_t> SecondBankOf(FlashBlock block) const;

private:
    FlashLayout(ZYL4DeviceID device, const FlashChip& flashChip);

    void KeepImagesApart();
    uint32_t FailSafeBank() const { return blocksSpanBanks ? 2 : 1; }

    FlashChip chip;
    bool usesBanks;
    bool blocksSpanBanks;
    std::array<Extent, kFlashBlockCount> blocks{};
};
