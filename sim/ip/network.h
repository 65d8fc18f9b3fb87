// The network side of an ST 2110 card, as its owner would have set it up before playing:
//
//     sim::Card board(sim::kIpModel);
//     sim::Network network(board);
//     ...
//     EXPECT_TRUE(network.controller.Files().contains("txvideo1.sdp"));
#pragma once

#include <cstdint>

#include "sim/board.h"
#include "sim/ip/controller.h"
#include "sim/ip/link_senders.h"

namespace sim {

// Four ST 2110 channels.
inline constexpr uint32_t kIpModel = 0x10646706;

// Link 0 is 192.168.2.10/24, and all four video streams are enabled on it. Stream s goes to 239.10.0.(s + 1), from port
// 10000 + s to port 20000 + s, with a time-to-live of 64 and payload type 96 (video), 97 (audio) or 100 (ancillary).
// The session number is 1234 and the PTP clock is 02-00-00-FF-FE-00-00-01. Link 1 is not configured.
//
// The board owns the two models. They have no lock, so look at them only while the product is not configuring.
class Network {
public:
    explicit Network(Board board);

    // Sets link 1 up in the same way, as 192.168.3.10/24 sending to 239.11.0.(s + 1).
    void AddSecondLink();

    LinkSenders& senders;
    Controller& controller;

private:
    void SetUpLink(uint32_t link);

    Board board;
};

}  // namespace sim
