// A board's hardware and virtual registers: their storage, the few that live, and what they say about each channel.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "sim/driver/card_clock.h"
#include "sim/register_model.h"

namespace sim {

class RegisterFile {
public:
    static constexpr uint32_t kCount = 0x100000;

    // Lives in shared memory.
    struct State {
        std::array<uint32_t, kCount> words;
        bool mailboxClaimed;
    };

    RegisterFile(State& shared, CardClock& cardClock, uint32_t deviceId);

    // Gives the registers the values of a healthy card that has just been started.
    void PowerUp(uint32_t boardIndex);

    uint32_t Peek(uint32_t reg) const;
    void Poke(uint32_t reg, uint32_t value);
    void Fill(uint32_t value);

    // Accesses over the bus: these reach the models and have side effects.
    uint32_t Read(uint32_t reg);
    void Write(uint32_t reg, uint32_t bits, uint32_t mask);

    void Install(std::unique_ptr<RegisterModel> installed);

    Ticks FramePeriod(uint32_t channel) const;
    uint64_t FrameBytes(uint32_t channel) const;

private:
    uint32_t GlobalControl(uint32_t channel) const;
    uint32_t Geometry(uint32_t channel) const;

    State& state;
    CardClock& clock;
    uint32_t model;
    std::vector<std::unique_ptr<RegisterModel>> models;  // The newest first.
};

}  // namespace sim
