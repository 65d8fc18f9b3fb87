// AxiSpiCore: exchanges bytes with the chip behind a card's AXI Quad SPI controller.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

class CZYL4Card;

// Each exchange selects the chip and releases it again. One that fails does its best to leave the chip released and
// the FIFOs empty, so that no stray byte joins the next command.
class AxiSpiCore {
public:
    explicit AxiSpiCore(CZYL4Card& owner) : card(owner) {}

    // Leaves the chip selected for the exchange that follows.
    bool Reset();

    // For a command that must be alone on the bus: it is loaded first, and let out once the chip is selected.
    bool SendAlone(uint8_t command);
    bool Send(std::span<const uint8_t> command, std::span<const uint8_t> data = {});
    // Appends `count` bytes of the chip's answer to `answer`.
    bool Receive(std::span<const uint8_t> command, std::vector<uint8_t>& answer, uint32_t count);

private:
    bool Begin(std::span<const uint8_t> command);
    bool End(bool succeeded);
    bool Abandon();
    bool Exchange(uint8_t sent, uint8_t& received);
    bool InhibitTransactions(bool inhibit);

    bool Write(uint32_t registerNumber, uint32_t value);
    bool Read(uint32_t registerNumber, uint32_t& value);
    bool Pace();

    CZYL4Card& card;
};
