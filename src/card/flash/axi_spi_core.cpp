#include "card/flash/axi_spi_core.h"

#include "card/card.h"
#include "regdb/register_field.h"
#include "regdb/register_numbers.h"

namespace {

// The byte address of the core in the card's register space.
constexpr uint32_t kCoreBase = 0x300000;

constexpr uint32_t CoreRegister(uint32_t byteOffset) { return (kCoreBase + byteOffset) / sizeof(uint32_t); }

constexpr uint32_t kRegSpiControl = CoreRegister(0x60);
constexpr uint32_t kRegSpiTransmit = CoreRegister(0x68);
constexpr uint32_t kRegSpiReceive = CoreRegister(0x6C);
constexpr uint32_t kRegSpiSelect = CoreRegister(0x70);

// The control register is written whole, as one of the words made of these bits.
constexpr RegisterField kSystemEnable = RegisterBit(kRegSpiControl, 1);
constexpr RegisterField kMaster = RegisterBit(kRegSpiControl, 2);
constexpr RegisterField kResetTransmitFifo = RegisterBit(kRegSpiControl, 5);
constexpr RegisterField kResetReceiveFifo = RegisterBit(kRegSpiControl, 6);
constexpr RegisterField kManualSelect = RegisterBit(kRegSpiControl, 7);
constexpr RegisterField kInhibit = RegisterBit(kRegSpiControl, 8);

constexpr uint32_t kRunning = kSystemEnable.mask | kMaster.mask | kManualSelect.mask;
constexpr uint32_t kInhibited = kRunning | kInhibit.mask;
constexpr uint32_t kResetFifos = kRunning | kResetTransmitFifo.mask | kResetReceiveFifo.mask;

// The select line is active low.
constexpr uint32_t kSelected = 0;
constexpr uint32_t kReleased = 1;

}  // namespace

bool AxiSpiCore::Reset() {
    return (Write(kRegSpiSelect, kSelected) && Write(kRegSpiControl, kResetFifos)) || Abandon();
}

bool AxiSpiCore::SendAlone(uint8_t command) {
    const bool sent = Write(kRegSpiControl, kInhibited) && Write(kRegSpiTransmit, command) &&
                      Write(kRegSpiSelect, kSelected) && InhibitTransactions(false);
    return End(sent) && InhibitTransactions(true);
}

bool AxiSpiCore::Send(std::span<const uint8_t> command, std::span<const uint8_t> data) {
    bool sent = Begin(command);
    for (size_t i = 0; sent && i < data.size(); ++i) sent = Write(kRegSpiTransmit, data[i]);
    return End(sent);
}

bool AxiSpiCore::Receive(std::span<const uint8_t> command, std::vector<uint8_t>& answer, uint32_t count) {
    // The first byte is no part of the answer: it came in while a one-byte command went out, or is a read's dummy.
    uint8_t byte = 0;
    bool received = Begin(command) && Exchange(0, byte);
    for (uint32_t i = 0; received && i < count; ++i) {
        received = Exchange(0, byte);
        if (received) answer.push_back(byte);
    }
    return End(received);
}

bool AxiSpiCore::Begin(std::span<const uint8_t> command) {
    if (command.empty() || !Write(kRegSpiControl, kResetFifos) || !Write(kRegSpiSelect, kSelected)) return false;
    if (command.size() == 1) return Write(kRegSpiTransmit, command[0]);

    uint8_t ignored = 0;
    return std::ranges::all_of(command, [&](uint8_t byte) { return Exchange(byte, ignored); });
}

bool AxiSpiCore::End(bool succeeded) { return (succeeded && Write(kRegSpiSelect, kReleased)) || Abandon(); }

bool AxiSpiCore::Abandon() {
    Write(kRegSpiSelect, kReleased);
    Write(kRegSpiControl, kResetFifos);
    return false;
}

bool AxiSpiCore::Exchange(uint8_t sent, uint8_t& received) {
    uint32_t word = 0;
    if (!Write(kRegSpiTransmit, sent) || !Read(kRegSpiReceive, word)) return false;
    received = static_cast<uint8_t>(word);
    return true;
}

bool AxiSpiCore::InhibitTransactions(bool inhibit) {
    uint32_t control = 0;
    return Read(kRegSpiControl, control) && Write(kRegSpiControl, kInhibit.ReplacedIn(control, inhibit));
}

// The write is made even when the pacing read fails, or the chip could not be released then.
bool AxiSpiCore::Write(uint32_t registerNumber, uint32_t value) {
    return AllSucceeded({Pace(), card.WriteRegister(registerNumber, value)});
}

bool AxiSpiCore::Read(uint32_t registerNumber, uint32_t& value) {
    return Pace() && card.ReadRegister(registerNumber, value);
}

// The FIFO levels are never polled: all that spaces the core's accesses is this read of another register before each.
bool AxiSpiCore::Pace() {
    uint32_t ignored = 0;
    return card.ReadRegister(kRegBoardID, ignored);
}
