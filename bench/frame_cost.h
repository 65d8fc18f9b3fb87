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

// For one frame: the times are medians, the counts means.
struct FrameCost {
    Microseconds work{};
    Microseconds copy{};  // One memcpy of the frame that the card is sent.
    double allocations = 0;
    double requests = 0;
};

// Each scenario has a board of its own, and they take turns, so that all meet the same load and equally cold caches.
std::vector<FrameCost> MeasureFrameCosts(const std::vector<Scenario>& scenarios);
