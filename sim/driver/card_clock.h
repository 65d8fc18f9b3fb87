// A card's crystal: its time, its audio sample counter, and its drift against the host.
#pragma once

#include <chrono>
#include <cstdint>

#include "sim/stream.h"

namespace sim {

// 30 MHz makes 100 ns, an audio sample and every frame period a whole number of ticks.
using Ticks = std::chrono::duration<int64_t, std::ratio<1, 30'000'000>>;

// Lives in shared memory.
class CardClock {
public:
    // How far verticals have been played. In real time it trails Now() until the ticker comes round.
    Ticks Reached() const { return reached; }
    void Reach(Ticks time);

    Ticks Now() const;
    Ticks HostNow() const;

    void SetRealTime(bool on);
    void SetDrift(double partsPerMillion);

    uint32_t SampleCounter() const;
    void SetSampleCounter(uint32_t value);

private:
    // Makes the present the origin from which the rate applies.
    void Anchor();

    Ticks reached;
    Ticks cardAnchor;
    Ticks hostAnchor;
    Duration realAnchor;
    double drift;
    bool realTime;
    uint32_t counterOffset;
};

}  // namespace sim
