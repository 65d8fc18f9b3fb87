// Whether the filter keeps up with a card that runs by the wall clock.
#pragma once

#include <chrono>
#include <cstdint>

struct RealTimeTally {
    uint32_t frames = 0;
    uint32_t dropped = 0;   // Frame periods in which anything but the next picture went out.
    double mostLeadMs = 0;  // The largest lead or lag of a frame's first sample over its picture.
};

// Plays 1080p59.94 v210 on that many channels of one card. Here the simulator does move every byte of every picture.
RealTimeTally PlayInRealTime(uint32_t channelCount, std::chrono::seconds duration);
