// The four banked UDP senders of an IP card: on each link, one for video and one for audio and ancillary data.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "sim/register_model.h"

namespace sim {

class LinkSenders : public RegisterModel {
public:
    static constexpr uint32_t kForEver = 0xFFFFFFFF;

    // One word of the bank that serves a stream (0 to 11) on a link.
    uint32_t& Word(uint32_t link, uint32_t stream, uint32_t offset);

    // How many reads of its status a sender takes to stop: 2 at first.
    void SetPollsToStop(uint32_t polls) { pollsToStop = polls; }

    // Words changed in a bank that was sending or had not yet stopped.
    uint32_t Misuses() const { return misuses; }

    std::optional<uint32_t> Read(uint32_t reg) override;
    bool Write(uint32_t reg, uint32_t bits, uint32_t mask) override;

private:
    static constexpr uint32_t kBanks = 8;
    static constexpr uint32_t kWords = 64;

    struct Sender {
        uint32_t base = 0;
        uint32_t bank = 0;
        uint32_t pollsLeft = 0;
        std::array<std::array<uint32_t, kWords>, kBanks> words{};
    };

    Sender* SenderAt(uint32_t reg);

    std::array<Sender, 4> senders{{{0x84000}, {0x84800}, {0x84C00}, {0x85000}}};
    uint32_t pollsToStop = 2;
    uint32_t misuses = 0;
};

}  // namespace sim
