// The results of writing the progress registers are ignored throughout: they are not worth a half-programmed card.
#include "card/flash/flash_programmer.h"

#include <algorithm>
#include <cstdio>

#include "card/flash/axi_spi_flash.h"
#include "card/flash/flash_errors.h"
#include "device/ip_registers.h"
#include "foundation/system/bits.h"
#include "foundation/system/text.h"
#include "regdb/fields/control_fields.h"
#include "regdb/register_numbers.h"

namespace {

// The flash select shares these bits with two of the LEDs.

// Values of the chip's status register.
constexpr uint32_t kStatusUnprotected = 0;
constexpr uint32_t kStatusProtected = BitMask(2, 4);
constexpr uint32_t kStatusProtectedAndLocked = kStatusProtected | BitMask(7);

constexpr uint32_t kBootBank = 0;
constexpr uint32_t kWordBytes = sizeof(uint32_t);
constexpr uint32_t kWordsPerPage = kFlashPageBytes / kWordBytes;
constexpr uint32_t kMaxVerifyErrors = 2;

// What must be written to kRegIpControl before the host uses the flash.
std::optional<uint32_t> IpControlForFlashing(ZYL4DeviceID device) {
    switch (device) {
        case DEVICE_ID_10710850:
        case DEVICE_ID_10710851: return 2;
        case DEVICE_ID_10646700:
        case DEVICE_ID_10646706: return 1;
        default: return std::nullopt;
    }
}

FlashBlock ChooseBlock(FlashBlock target, const std::string& path) {
    if (target == kFlashBlockMain || target == kFlashBlockFailSafe) return target;
    if (target != kFlashBlockAutomatic) throw kFlashErrorInvalidBlock;
    return path.find("_fs_") != std::string::npos ? kFlashBlockFailSafe : kFlashBlockMain;
}

}  // namespace

bool CZYL4TeskFlashProgram::AttachToDevice(uint16_t index, uint32_t flashSelect) {
    layout.reset();
    return Open(index) && IdentifyFlash() && WriteField(kGlobalFlashSelect, flashSelect);
}

void CZYL4TeskFlashProgram::SuppressProgressOutput() {
    quiet = true;
    if (spiFlash) spiFlash->SetVerboseOutput(false);
}

bool CZYL4TeskFlashProgram::LoadBitfile(const std::string& path, FlashBlock target) {
    bitfile.reset();
    bitfilePath = path;
    block = ChooseBlock(target, path);

    FlashBitfile file = FlashBitfile::Load(path);
    IdentifyFlash();
    RequireRoomFor(file);
    bitfile = std::move(file);
    return true;
}

void CZYL4TeskFlashProgram::PrepareIpDeviceForFlash() {
    if (!IsIpVideoDevice()) return;

    if (const auto control = IpControlForFlashing(_boardID)) WriteRegister(kRegIpControl, *control);
    WriteRegister(kRegIpFlashAccess, kIpFlashAccessible);
}

void CZYL4TeskFlashProgram::WriteBitfileToFlash(bool fullVerify) {
    if (!bitfile) throw kFlashErrorNoFile;
    if (!IsDeviceOpen()) throw kFlashErrorClosedAtWrite;
    RequireRoomFor(*bitfile);  // Another card may have been attached since it was loaded.

    WriteRegister(kVRegFlashState, block == kFlashBlockFailSafe ? kFlashStateEraseFailSafe : kFlashStateEraseMain);
    EraseBlock();
    ProgramBlock();
    controller.WriteStatus(kStatusProtected);
    SelectBank(kBootBank);

    const bool verified = VerifyBlock(fullVerify);
    if (verified) controller.WriteStatus(kStatusProtectedAndLocked);
    SelectBank(kBootBank);
    if (!verified) throw kFlashErrorVerifyFailed;
    RequestFirmwareReload(true);
}

bool CZYL4TeskFlashProgram::IdentifyFlash() {
    layout = FlashLayout::Find(_boardID, ReadFlashID());
    if (!layout) return false;

    spiFlash.reset();
    if (CZYL4AxiSpiFlash::HandlesDevice(_boardID)) spiFlash = std::make_unique<CZYL4AxiSpiFlash>(deviceIndex, !quiet);
    return true;
}

// 0, which is no chip's, when the card or the flash does not answer.
uint32_t CZYL4TeskFlashProgram::ReadFlashID() {
    try {
        return IsDeviceOpen() ? controller.ReadFlashID() : 0;
    } catch (const char*) {
        return 0;
    }
}

void CZYL4TeskFlashProgram::RequireRoomFor(const FlashBitfile& file) const {
    if (!layout) throw kFlashErrorUnknownDevice;
    if (file.size > layout->BytesOf(block)) throw kFlashErrorFileTooLarge;
}

void CZYL4TeskFlashProgram::EraseBlock() {
    if (!IsDeviceOpen()) throw kFlashErrorClosedAtErase;
    SelectBank(layout->BankOf(block));
    controller.WriteStatus(kStatusUnprotected);

    const auto [base, sectors] = layout->ExtentOf(block);
    const std::optional<uint32_t> secondBank = layout->SecondBankOf(block);
    WriteRegister(kVRegFlashSize, sectors);
    uint32_t rewind = 0;
    for (uint32_t sector = 0; sector < sectors; ++sector) {
        if (secondBank && sector * layout->SectorSize() == kFlashBankBytes) {
            SelectBank(secondBank);
            // This goes back by two banks, to below zero; the controller sends only the low 24 bits, which are right.
            rewind = layout->BytesOf(kFlashBlockMain);
        }
        controller.EraseSector(base + sector * layout->SectorSize() - rewind);
        WriteRegister(kVRegFlashStatus, sector);
        PrintPercent("Erase status", sector * 100 / sectors);
    }
    WriteRegister(kVRegFlashStatus, sectors);
    Print("Erase status: 100%             \n");
    SelectBank(kBootBank);
}

void CZYL4TeskFlashProgram::ProgramBlock() {
    // A file that ends with a page gets one more, of erased bytes, which changes nothing wherever it lands.
    const uint32_t pages = bitfile->size / kFlashPageBytes + 1;
    SelectBank(layout->BankOf(block));
    WriteRegister(kVRegFlashState, kFlashStateProgram);
    WriteRegister(kVRegFlashSize, pages);
    for (uint32_t page = 0; page < pages; ++page) {
        const uint32_t position = page * kFlashPageBytes;
        controller.ProgramPage(StepTo(position), std::span(bitfile->bytes).subspan(position).first<kFlashPageBytes>());
        WriteRegister(kVRegFlashStatus, page);
        PrintPercent("Program status", page * 100 / pages);
    }
    Print("Program status: 100%                  \n");
}

bool CZYL4TeskFlashProgram::VerifyBlock(bool full) {
    // The word after the file must read as erased, unless it belongs to the next block.
    const uint32_t words = std::min(bitfile->size / kWordBytes + 1, layout->BytesOf(block) / kWordBytes);
    SelectBank(layout->BankOf(block));
    WriteRegister(kVRegFlashState, kFlashStateVerify);
    WriteRegister(kVRegFlashSize, words);

    uint32_t errors = 0;
    uint32_t lastPercent = 0;
    for (uint32_t word = 0; word < words; word += full ? 1 : kWordsPerPage) {
        const uint32_t found = controller.ReadWord(StepTo(word * kWordBytes));
        const uint32_t expected = LoadLittleEndian<uint32_t>(&bitfile->bytes[word * kWordBytes]);
        if (found != expected) {
            std::printf("Error %u E(%08X),R(%08X)\n", word, expected, found);
            if (++errors == kMaxVerifyErrors) break;
        }
        WriteRegister(kVRegFlashStatus, word);
        const uint32_t percent = word * 100 / words;
        if (word == 0 || percent != lastPercent) PrintPercent("Program verify", percent);
        lastPercent = percent;
    }
    SelectBank(kBootBank);

    Print(errors != 0 ? Concat("Program verify failed: ", lastPercent, "%\n")
                      : "Program verify: 100%                    \n");
    return errors == 0;
}

void CZYL4TeskFlashProgram::SelectBank(std::optional<uint32_t> bank) {
    if (bank && layout->UsesBanks()) controller.SelectBank(*bank);
}

uint32_t CZYL4TeskFlashProgram::StepTo(uint32_t position) {
    const uint32_t address = layout->ExtentOf(block).base + position;
    const std::optional<uint32_t> secondBank = layout->SecondBankOf(block);
    if (!secondBank || address < kFlashBankBytes) return address;

    if (address == kFlashBankBytes) SelectBank(secondBank);
    return address - kFlashBankBytes;
}

void CZYL4TeskFlashProgram::PrintPercent(const char* label, uint32_t percent) const {
    if (!quiet) Print(Concat(label, ": ", percent, "%\r"));
}

void CZYL4TeskFlashProgram::Print(const std::string& text) const {
    if (quiet) return;
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}
