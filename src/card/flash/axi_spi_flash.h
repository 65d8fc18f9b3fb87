// CZYL4AxiSpiFlash: the flash of the cards that keep it behind an AXI Quad SPI controller.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "card/card.h"
#include "card/flash/axi_spi_core.h"
#include "card/flash/spi_flash.h"

// It opens the local card of that index for itself. When that fails, or the card is of another kind, nothing is ever
// sent and every operation fails. Erasing also needs a chip whose sectors are known.
class CZYL4AxiSpiFlash : public CZYL4SpiFlash {
public:
    CZYL4AxiSpiFlash(uint16_t deviceIndex, bool verboseOutput);

    static bool HandlesDevice(ZYL4DeviceID device);

    bool ReadBytes(uint32_t address, std::vector<uint8_t>& bytes, uint32_t count) override;
    bool WriteBytes(uint32_t address, const std::vector<uint8_t>& bytes, uint32_t count) override;
    bool EraseRange(uint32_t start, uint32_t length) override;
    bool VerifyBytes(uint32_t address, const std::vector<uint8_t>& expected) override;
    uint32_t RegionLength(uint32_t region) const override;
    uint32_t RegionStart(uint32_t region) const override;

private:
    bool IsUsable() const;
    void UseFourByteAddresses();
    void Identify();
    std::optional<uint8_t> ReadChipRegister(uint8_t command);
    bool WaitForCompletion();
    // Runs a program or erase command to its end, with writing enabled for just that long.
    bool Modify(uint8_t command, uint32_t address, std::span<const uint8_t> data = {});

    CZYL4Card card;
    AxiSpiCore core{card};
    uint32_t flashSize = 0;   // 0 when unknown
    uint32_t sectorSize = 0;  // 0 when unknown
};
