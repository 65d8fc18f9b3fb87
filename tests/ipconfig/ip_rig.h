// A stream set-up on a simulated ST 2110 card.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "card/card.h"
#include "ipconfig/stream_setup.h"
#include "sim/ip/network.h"
#include "sim/simulator.h"

struct IpRig {
    IpRig() {
        EXPECT_TRUE(card.Open(0));
        board.ClearLog();
    }

    // What the card holds for the stream, for a test to change and write back. Clears the board's log.
    ZYL4IpTransmitParams Params(uint32_t stream) {
        ZYL4IpTransmitParams params;
        EXPECT_TRUE(setup.ReadTransmitParams(stream, params));
        board.ClearLog();
        return params;
    }

    std::vector<uint32_t> ValuesWrittenTo(uint32_t reg) const {
        std::vector<uint32_t> values;
        for (const sim::RegisterWrite& write : board.Writes()) {
            if (write.reg == reg) values.push_back(write.value);
        }
        return values;
    }

    // The call succeeds, and fails with error 7 at whichever of its driver requests is refused, making no further one.
    template <typename Call>
    void ExpectStopsAtEachFailure(Call call) {
        board.ClearLog();
        ASSERT_TRUE(call(setup));
        const size_t requests = board.Requests().size();
        ASSERT_GT(requests, 0u);
        for (uint32_t nth = 1; nth <= requests; ++nth) {
            CZYL4IpStreamSetup fresh(&card);
            board.ClearLog();
            board.FailRequest(nth);
            ASSERT_FALSE(call(fresh)) << "request " << nth;
            ASSERT_EQ(fresh.LastError(), 7u) << "request " << nth;
            ASSERT_EQ(board.Requests().size(), nth);
        }
    }

    sim::Card board{sim::kIpModel, sim::Pace::kOnDemand};
    sim::Network network{board};
    sim::LinkSenders& senders = network.senders;
    sim::Controller& controller = network.controller;
    CZYL4Card card;
    CZYL4IpStreamSetup setup{&card};
};

// Every test also shows that the hardware was driven by its rules and the mailbox given back.
class IpTest : public testing::Test, public IpRig {
protected:
    void TearDown() override {
        EXPECT_EQ(senders.Misuses(), 0u);
        EXPECT_EQ(controller.Misuses(), 0u);
        EXPECT_FALSE(board.IsMailboxClaimed());
    }
};

using Words = std::vector<uint32_t>;
using Texts = std::vector<std::string>;
