// CZYL4TeskFlashProgram: writes an FPGA bitfile into a card's flash and verifies it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "card/card.h"
#include "card/flash/flash_bitfile.h"
#include "card/flash/flash_controller.h"
#include "card/flash/flash_layout.h"
#include "card/flash/mcs_file.h"
#include "card/flash/spi_flash.h"

// A run is AttachToDevice, LoadBitfile, WriteBitfileToFlash. The last two throw the texts of flash_errors.h. Progress
// goes to the card's flash progress registers and to standard output. Nothing keeps two runs on one card apart.
class CZYL4TeskFlashProgram : public CZYL4Card {
public:
    // Opens the local card and identifies its flash.
    bool AttachToDevice(uint16_t index, uint32_t flashSelect);
    void SuppressProgressOutput();

    // `target` is the main or the fail-safe block, or automatic: fail-safe when the path contains "_fs_". After a
    // failure no bitfile is loaded. Whether the design suits the card is for the caller to know.
    bool LoadBitfile(const std::string& path, FlashBlock target);
    // Makes an IP card's flash accessible to the host. Does nothing on other cards.
    void PrepareIpDeviceForFlash();
    // Erases the block, programs it, protects the flash and asks for a firmware reload. Unless `fullVerify`, only the
    // first word of each page is read back.
    void WriteBitfileToFlash(bool fullVerify);

private:
    bool IdentifyFlash();
    uint32_t ReadFlashID();
    void RequireRoomFor(const FlashBitfile& file) const;

    // These work on the block that the bitfile was loaded for.
    void EraseBlock();
    void ProgramBlock();
    bool VerifyBlock(bool full);

    void SelectBank(std::optional<uint32_t> bank);
    // For a walk through the block, page by page or finer: the address of `position`, having moved on to the block's
    // second bank if that starts there.
    uint32_t StepTo(uint32_t position);

    void PrintPercent(const char* label, uint32_t percent) const;
    void Print(const std::string& text) const;

    FlashController controller{*this};
    std::optional<FlashLayout> layout;  // known once the flash has been identified
    std::optional<FlashBitfile> bitfile;
    std::string bitfilePath;
    FlashBlock block = kFlashBlockMain;
    bool quiet = false;
    CZYL4MCSfile mcsFile;
    std::unique_ptr<CZYL4SpiFlash> spiFlash;  // only on cards with an AXI SPI controller
};
