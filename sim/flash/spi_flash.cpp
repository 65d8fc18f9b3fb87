/*
 * Simulates an SPI controller with a flash chip behind it, byte by byte. Bytes written to the
 * transmit register wait until the controller is enabled and not inhibited; each one shifted out
 * brings one answer into the receive FIFO and, while the chip is selected, joins the current
 * command. Reads are answered as the bytes pass, but changes happen only when the chip is
 * deselected and the whole command is known.
 */
#include "sim/flash/spi_flash.h"

#include <array>

#include "foundation/system/bits.h"

namespace sim {
namespace {

constexpr uint32_t kControl = 0xC0018;
constexpr uint32_t kTransmit = 0xC001A;
constexpr uint32_t kReceive = 0xC001B;
constexpr uint32_t kSelect = 0xC001C;

constexpr uint32_t kEnabledMaster = BitMask(1, 2);
constexpr uint32_t kResetTransmitFifo = BitMask(5);
constexpr uint32_t kResetReceiveFifo = BitMask(6);
constexpr uint32_t kInhibit = BitMask(8);
constexpr size_t kFifoDepth = 256;

enum Command : uint8_t {
    kWriteDisable = 0x04,
    kReadStatus = 0x05,
    kWriteEnable = 0x06,
    kFastRead = 0x0C,
    kProgram = 0x12,
    kReadBank = 0x16,
    kWriteBank = 0x17,
    kEraseSmallSector = 0x21,
    kReadConfiguration = 0x35,
    kReadId = 0x9F,
    kEraseSector = 0xDC,
};

constexpr size_t kAddressedBytes = 5;
constexpr size_t kFastReadBytes = kAddressedBytes + 1;  // With the dummy byte.
constexpr uint8_t kIdleLine = 0xFF;

constexpr uint32_t kSmallSectorBytes = 0x1000;
constexpr uint32_t kSmallSectorsEnd = 0x20000;

}  // namespace

// Density code 0x18 gives 16 MB of cells; any other gives 32 MB.
SpiFlash::SpiFlash(uint8_t densityCode, uint8_t architectureCode)
    : cells(densityCode == 0x18 ? 0x1000000 : 0x2000000), density(densityCode), architecture(architectureCode) {}

std::optional<uint32_t> SpiFlash::Read(uint32_t reg) {
    if (reg == kControl) return control;
    if (reg != kReceive) return std::nullopt;
    if (receiveFifo.empty()) return 0;

    const uint8_t byte = receiveFifo.front();
    receiveFifo.pop_front();
    return byte;
}

bool SpiFlash::Write(uint32_t reg, uint32_t bits, uint32_t mask) {
    switch (reg) {
        case kControl:
            if (bits & kResetTransmitFifo) transmitFifo.clear();
            if (bits & kResetReceiveFifo) receiveFifo.clear();
            // The reset bits act once and are not kept, so they never read back as set.
            control = Merged(control, bits, mask) & ~(kResetTransmitFifo | kResetReceiveFifo);
            break;
        case kTransmit:
            if (transmitFifo.size() < kFifoDepth) transmitFifo.push_back(static_cast<uint8_t>(bits));
            break;
        case kSelect:
            selected = !Bit(bits, 0);
            if (!selected && !command.empty()) {
                // Must run before the move below, because it reads `command`.
                Execute();
                commands.push_back(std::move(command));
                command.clear();
            }
            break;
        default: return false;
    }
    // Any of these writes may be the one that lets waiting bytes go, so each ends with an attempt.
    ShiftOut();
    return true;
}

void SpiFlash::ShiftOut() {
    if ((control & (kEnabledMaster | kInhibit)) != kEnabledMaster) return;

    for (const uint8_t byte : transmitFifo) {
        // The answer is taken before the byte joins the command, so it depends only on earlier
        // bytes. When the receive FIFO is full the answer is lost, but the chip still gets the
        // byte.
        if (receiveFifo.size() < kFifoDepth) receiveFifo.push_back(Answer());
        if (selected) command.push_back(byte);
    }
    transmitFifo.clear();
}

// What the chip drives while the next byte comes in.
uint8_t SpiFlash::Answer() const {
    if (command.empty()) return kIdleLine;
    // Bit 0 means busy and bit 1 shows the write latch. Status is the one command answered while
    // the chip is busy.
    if (command[0] == kReadStatus) return (pollsLeft > 0 ? 1 : 0) | (writeEnabled ? 2 : 0);
    if (pollsLeft > 0) return kIdleLine;

    const size_t position = command.size();
    switch (command[0]) {
        case kReadBank: return bankRegister;
        case kReadConfiguration: return 0;
        case kReadId: {
            const std::array<uint8_t, 6> id{0x01, 0x02, density, 0x4D, architecture, 0x80};
            return position <= id.size() ? id[position - 1] : kIdleLine;
        }
        // With six bytes in (the command, four of address and the dummy), the next answer is the
        // cell at the address itself; each further byte moves on by one.
        case kFastRead: return position >= kFastReadBytes ? cells.At(Address() + position - kFastReadBytes) : kIdleLine;
        default: return kIdleLine;
    }
}

void SpiFlash::Execute() {
    if (pollsLeft > 0) {
        // Each finished status command uses up one poll; anything else sent while busy has no
        // effect.
        if (command[0] == kReadStatus) --pollsLeft;
    } else if (command == Bytes{kWriteEnable} || command == Bytes{kWriteDisable}) {
        writeEnabled = command[0] == kWriteEnable;
    } else if (command[0] == kWriteBank && command.size() == 2) {
        bankRegister = command[1];
    } else if (writeEnabled && Modify()) {
        // The latch clears only after a change was carried out; a malformed or unsupported command
        // leaves it set.
        writeEnabled = false;
        pollsLeft = busyPolls;
    }
}

bool SpiFlash::Modify() {
    const bool hasSmallSectors = architecture == 1;
    if (command[0] == kProgram && command.size() > kAddressedBytes) {
        cells.Program(Address(), std::span(command).subspan(kAddressedBytes));
    } else if (command.size() != kAddressedBytes) {
        // An erase must be exactly five bytes long, and a program needs at least one data byte
        // after the address.
        return false;
    } else if (command[0] == kEraseSector) {
        cells.Erase(Address(), hasSmallSectors ? 0x10000 : 0x40000);
    } else if (command[0] == kEraseSmallSector && hasSmallSectors && Address() < kSmallSectorsEnd) {
        // Small sectors exist only below 0x20000, and only with architecture code 1; elsewhere the
        // command is ignored.
        cells.Erase(Address(), kSmallSectorBytes);
    } else {
        return false;
    }
    return true;
}

// Needs at least five bytes in `command`; its callers check the length first.
uint32_t SpiFlash::Address() const { return LoadBigEndian<uint32_t>(&command[1]); }

}  // namespace sim
