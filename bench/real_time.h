// Whether the filter keeps up with a card that runs by the wall clock.
#pragma once

#include <chrono>
#include <cstdint>

#include "sim/board.h"

struct RealTimeTally {
    uint32_t frames = 0;
    uint32_t dropped = 0;   // Frame periods in which anything but the next picture went out.
    double mostLeadMs = 0;  // The largest lead or lag of a frame's first sample over its picture.
    // The simulated card's own work on each vertical, which holds up the filter's requests meanwhile.
    double meanVerticalUs = 0;
    double longestVerticalUs = 0;
};

// Plays 1080p59.94 v210 on that many channels of a board, number `boardIndex` of a machine that runs in real time; the
// board's usage figures start again from zero. Here the simulator does move every byte of every picture. Each graph is
// started through IMediaFilter::Run a frame and a half ahead, as an application does that starts several outputs
// together. `busyThreads` spin beside them all the while, as a loaded host's other work would.
RealTimeTally PlayInRealTime(sim::Board board, uint32_t boardIndex, uint32_t channelCount,
                             std::chrono::seconds duration, uint32_t busyThreads = 0);
