#include "card/flash/flash_layout.h"

#include <algorithm>

#include "device/flash_codes.h"
#include "foundation/models/capabilities.h"

namespace {

// Layout 2 gives this chip a block in each of its four banks, and halves any other.
constexpr uint32_t kFourBankChip = 0x010220;

constexpr FlashChip kChips[] = {
    {kFourBankChip, 0x4000000, 0x40000, 1}, {0x010219, 0x2000000, 0x10000, 4}, {0x012018, 0x1000000, 0x10000, 4},
    {0x202018, 0x1000000, 0x40000, 1},      {0x9D6019, 0x4000000, 0x10000, 4}, {0xC22018, 0x1000000, 0x40000, 1},
    {0xC84018, 0x1000000, 0x10000, 4},      {0xEF4018, 0x1000000, 0x10000, 4},
};
static_assert(std::ranges::max(kChips, {}, &FlashChip::flashSize).flashSize == kLargestFlashBytes);

constexpr uint32_t kLayout1FailSafeBase = 0x800000;
constexpr uint32_t kDefaultFailSafeBase = 0xC00000;

}  // namespace

std::optional<FlashLayout> FlashLayout::Find(ZYL4DeviceID device, uint32_t flashID) {
    const FlashChip* chip = std::ranges::find(kChips, flashID, &FlashChip::id);
    if (chip == std::end(kChips) || !ZYL4DeviceIsKnownModel(device)) return std::nullopt;
    return FlashLayout(device, *chip);
}

FlashLayout::FlashLayout(ZYL4DeviceID device, const FlashChip& flashChip)
    : chip(flashChip), usesBanks(HasBankedFlash(device)), blocksSpanBanks(ZYL4DeviceUsesFlashLayout4(device)) {
    const uint32_t half = chip.flashSize / chip.sectorSize / 2;
    const uint32_t quarter = half / 2;

    const auto divideInHalves = [&](uint32_t failSafeBase) {
        blocks[kFlashBlockMain] = {0, half};
        blocks[kFlashBlockFailSafe] = {failSafeBase, half - chip.spareSectors};
    };
    const auto divideInQuarters = [&](uint32_t spareSectors) {
        blocks[kFlashBlockMain] = blocks[kFlashBlockThirdBank] = blocks[kFlashBlockFourthBank] = {0, quarter};
        blocks[kFlashBlockFailSafe] = {0, quarter - spareSectors};
    };
    const auto placeInfoSectors = [&](uint32_t count) {
        for (uint32_t i = 0; i < count; ++i)
            blocks[kFlashBlockInfo1 + i].base = kFlashBankBytes - (2 + i) * chip.sectorSize;
    };

    for (const FlashBlock block : {kFlashBlockInfo1, kFlashBlockInfo2, kFlashBlockInfo3}) blocks[block].sectors = 1;
    if (ZYL4DeviceUsesFlashLayout1(device)) {
        divideInHalves(kLayout1FailSafeBase);
        placeInfoSectors(1);
    } else if (ZYL4DeviceUsesFlashLayout2(device)) {
        chip.id == kFourBankChip ? divideInQuarters(3) : divideInHalves(0);
        placeInfoSectors(3);
    } else if (ZYL4DeviceUsesFlashLayout3(device)) {
        divideInQuarters(4);
        placeInfoSectors(3);
    } else if (ZYL4DeviceUsesFlashLayout4(device)) {
        divideInHalves(0);
    } else {
        blocks[kFlashBlockMain] = {0, quarter};
        blocks[kFlashBlockFailSafe] = {kDefaultFailSafeBase, quarter - 1};
        placeInfoSectors(1);
    }
    KeepImagesApart();
}

// The shares above go by the size of the chip and the places by the model. On a chip that the model was not designed
// for, an image would run into the other, or wrap round onto it or onto the info sectors. Such a block is cut short.
void FlashLayout::KeepImagesApart() {
    Extent& mainImage = blocks[kFlashBlockMain];
    Extent& failSafe = blocks[kFlashBlockFailSafe];
    if (!blocksSpanBanks) {
        mainImage.sectors =
            std::min(mainImage.sectors, (usesBanks ? kFlashBankBytes : failSafe.base) / chip.sectorSize);
        const uint32_t sectorsLeftInBank = (kFlashBankBytes - failSafe.base) / chip.sectorSize;
        if (failSafe.sectors > sectorsLeftInBank) failSafe.sectors = sectorsLeftInBank - chip.spareSectors;
    }
    // A chip takes a bank that it lacks for one that it has.
    if (usesBanks && FailSafeBank() * kFlashBankBytes >= chip.flashSize) failSafe.sectors = 0;
}

FlashLayout::Extent FlashLayout::ExtentOf(FlashBlock block) const {
    return blocks[block < kFlashBlockCount && block != kFlashBlockAutomatic ? block : kFlashBlockMain];
}

std::optional<uint32_t> FlashLayout::BankOf(FlashBlock block) const {
    switch (block) {
        case kFlashBlockMain: return 0;
        case kFlashBlockFailSafe: return FailSafeBank();
        case kFlashBlockThirdBank: return 2;
        case kFlashBlockFourthBank: return 3;
        case kFlashBlockInfo1:
        case kFlashBlockInfo2:
        case kFlashBlockInfo3: return 1;
        default: return std::nullopt;
    }
}

std::optional<uint32_t> FlashLayout::SecondBankOf(FlashBlock block) const {
    if (!blocksSpanBanks) return std::nullopt;
    return block == kFlashBlockFailSafe ? 3 : 1;
}
