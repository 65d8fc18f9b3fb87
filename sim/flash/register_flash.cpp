/*
 * Turns accesses to four registers into commands on a flash chip. The client writes the address
 * and data first, then the command code, which acts at once on what those registers hold. It then
 * polls the control register until the busy bit clears, and only after that does the data register
 * show a result. Erasing and programming also need a write-enable command beforehand.
 */
#include "sim/flash/register_flash.h"

#include <utility>

#include "foundation/system/bits.h"

namespace sim {
namespace {

constexpr uint32_t kControlStatus = 58;
constexpr uint32_t kAddress = 59;
constexpr uint32_t kDataIn = 60;
constexpr uint32_t kDataOut = 61;

constexpr uint32_t kWriteStatus = 0x01;
constexpr uint32_t kProgram = 0x02;
constexpr uint32_t kWriteEnable = 0x06;
constexpr uint32_t kReadWord = 0x0B;
constexpr uint32_t kSelectBank = 0x17;
constexpr uint32_t kReadId = 0x9F;
constexpr uint32_t kEraseSector = 0xD8;

constexpr uint32_t kBusy = BitMask(8);
constexpr uint32_t kBlockProtect = BitMask(2, 4);
// The controller clocks in a fourth byte, which is no part of the identification.
constexpr uint32_t kIdTrailer = 0x4D000000;

}  // namespace

std::optional<uint32_t> RegisterFlash::Read(uint32_t reg) {
    if (reg == kDataOut) return pollsLeft == 0 ? dataOut : 0;
    if (reg != kControlStatus) return std::nullopt;
    if (pollsLeft == 0) return 0;

    // Time passes only by polling: with `busyPolls` at 1, the first read says busy and the second
    // 0.
    --pollsLeft;
    return kBusy;
}

bool RegisterFlash::Write(uint32_t reg, uint32_t bits, uint32_t mask) {
    switch (reg) {
        case kControlStatus:
            // Logged even when the controller is busy and drops the command.
            commands.push_back({bits, bank, address, dataIn});
            if (pollsLeft == 0) Execute(bits);
            return true;
        case kAddress: address = Merged(address, bits, mask); return true;
        case kDataIn:
            dataIn = bits;
            // Keeps the newest 256 bytes by dropping the oldest word.
            if (page.size() == NorArray::kPageBytes) page.erase(page.begin(), page.begin() + sizeof(dataIn));
            page.resize(page.size() + sizeof(dataIn));
            StoreLittleEndian<uint32_t>(&page[page.size() - sizeof(dataIn)], dataIn);
            return true;
        default: return false;
    }
}

std::vector<uint32_t> RegisterFlash::Sent(uint32_t code, uint32_t Command::*field) const {
    std::vector<uint32_t> values;
    for (const Command& command : commands) {
        if (command.code == code) values.push_back(command.*field);
    }
    return values;
}

void RegisterFlash::Execute(uint32_t code) {
    pollsLeft = busyPolls;
    switch (code) {
        case kWriteEnable: writeEnabled = true; break;
        case kSelectBank: bank = address; break;
        case kReadId: dataOut = kIdTrailer | chip.id; break;
        case kReadWord:
            dataOut = LoadLittleEndian<uint32_t>(cells.Read(CellAddress(), sizeof(dataOut)).data());
            if (badWords.contains(CellAddress())) dataOut ^= 1;
            break;
        default:
            // The latch is used up even if block protection then refuses the change.
            if (std::exchange(writeEnabled, false)) Modify(code);
            page.clear();
            break;
    }
}

void RegisterFlash::Modify(uint32_t code) {
    if (code == kWriteStatus) status = Bits(dataIn, 0, 7);
    // The new status is already in force here. The initial 0x9C has bits 2 to 4 set, so a status
    // write must clear them before an erase or program works.
    if (status & kBlockProtect) return;
    if (code == kEraseSector) cells.Erase(CellAddress(), chip.sectorBytes);
    if (code == kProgram) cells.Program(CellAddress(), page);
}

// Bank 1 with address 0x40000 gives cell 0x01040000.
uint32_t RegisterFlash::CellAddress() const { return WithBits(address, 24, 31, bank); }

}  // namespace sim
