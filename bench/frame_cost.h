// What a frame costs the filter, from Receive to the driver's transfer, on stepped time.
#pragma once

#include <cstdint>
#include <vector>

#include "bench/channel.h"
#include "sim/simulator.h"

struct Scenario {
    uint32_t model = sim::kDefaultModel;
    Programme programme;
    uint32_t frameBytes = 0;  // What the card must be sent: a check that the programme is played as meant.
};

// For one frame: the times are one per turn, the counts means.
struct FrameCost {
    std::vector<Microseconds> work;
    std::vector<Microseconds> copy;  // One memcpy of the frame that the card is sent.
    double allocations = 0;
    double requests = 0;
};

// The median over the turns of one time against another, each pair measured side by side, so that a load that comes
// and goes meets both alike.
double MedianRatio(const std::vector<Microseconds>& times, const std::vector<Microseconds>& yardsticks);
Microseconds Median(std::vector<Microseconds> times);

// Scenario n plays on board n of the machine, which is of the scenario's model and runs on stepped time. They take
// turns, so that all meet the same load and equally cold caches.
std::vector<FrameCost> MeasureFrameCosts(const sim::Machine& machine, const std::vector<Scenario>& scenarios);
