// A stream set-up on a simulated ST 2110 card.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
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

// What a controller might send as a host's MAC address, and the words of the link block that it stands for: the
// high word (bytes 0 and 1) and the low word (bytes 2 to 5). Nothing where the text is to be refused.
struct MacTextCase {
    const char* name;
    std::string text;
    std::optional<Words> words;
};

inline const MacTextCase kMacTexts[] = {
    {"upper case", "0A:BC:DE:F0:12:34", Words{0x0ABC, 0xDEF01234}},
    {"lower case", "0a:bc:de:f0:12:34", Words{0x0ABC, 0xDEF01234}},
    {"empty", "", std::nullopt},
    {"not hexadecimal", "zz:zz:zz:zz:zz:zz", std::nullopt},
    {"three bytes", "02:11:22", std::nullopt},
    {"a four-digit byte and six more", "0211:22:33:44:55:66:77", std::nullopt},
    {"seven bytes", "02:11:22:33:44:55:66", std::nullopt},
    {"a trailing colon", "02:11:22:33:44:55:", std::nullopt},
    {"a one-digit byte", "2:11:22:33:44:55", std::nullopt},
    {"a signed byte", "-2:11:22:33:44:55", std::nullopt},
    {"a blank for a digit", "02:11:22:33:44: 5", std::nullopt},
    {"dashes", "02-11-22-33-44-55", std::nullopt},
    {"binary junk", "\x01\x7F\x80\xFE\xFF\x1B:\x90\x02\x11\x22\x33\x44\x55\x66\x77\x88", std::nullopt},
};
