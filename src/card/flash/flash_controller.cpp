#include "card/flash/flash_controller.h"

#include "card/flash/busy_wait.h"
#include "card/flash/flash_errors.h"
#include "device/driver_interface.h"
#include "foundation/system/bits.h"
#include "regdb/register_field.h"
#include "regdb/register_numbers.h"

namespace {

// The flash answers the ID query with three bytes.
constexpr RegisterField kFlashIdBits = RegisterBits(kRegWulnxFlashDOUT, 0, 23);

}  // namespace

uint32_t FlashController::ReadFlashID() {
    Run(kFlashReadIdCommand);
    return kFlashIdBits.ValueIn(Read(kRegWulnxFlashDOUT));
}

void FlashController::SelectBank(uint32_t bank) {
    Write(kRegWulnxFlashAddress, bank);
    Run(kFlashSelectBankCommand);
}

void FlashController::WriteStatus(uint32_t status) {
    Run(kFlashWriteEnableCommand);
    Write(kRegWulnxFlashDIN, status);
    Run(kFlashWriteStatusCommand);
}

void FlashController::EraseSector(uint32_t address) {
    Write(kRegWulnxFlashAddress, address);
    Run(kFlashWriteEnableCommand);
    Run(kFlashEraseSectorCommand);
}

void FlashController::ProgramPage(uint32_t address, std::span<const uint8_t, kFlashPageBytes> page) {
    Run(kFlashWriteEnableCommand);
    for (size_t offset = 0; offset < page.size(); offset += sizeof(uint32_t)) {
        Write(kRegWulnxFlashDIN, LoadLittleEndian<uint32_t>(&page[offset]));
    }
    Write(kRegWulnxFlashAddress, address);
    Run(kFlashProgramCommand);
}

uint32_t FlashController::ReadWord(uint32_t address) {
    Write(kRegWulnxFlashAddress, address);
    Run(kFlashReadCommand);
    return Read(kRegWulnxFlashDOUT);
}

void FlashController::Run(uint32_t command) {
    Write(kRegWulnxFlashControlStatus, command);
    WaitNotBusy();
}

void FlashController::WaitNotBusy() {
    // Keeps the first poll from following the command at once.
    Read(kRegBoardID);
    const bool isReady = WaitUntilFlashIsReady([this](bool& busy) {
        busy = (Read(kRegWulnxFlashControlStatus) & kFlashBusy) != 0;
        return true;
    });
    if (!isReady) throw kFlashErrorNoResponse;
}

void FlashController::Write(uint32_t registerNumber, uint32_t value) {
    if (!device.WriteRegister(registerNumber, value)) throw kFlashErrorNoResponse;
}

uint32_t FlashController::Read(uint32_t registerNumber) {
    uint32_t value = 0;
    if (!device.ReadRegister(registerNumber, value)) throw kFlashErrorNoResponse;
    return value;
}
