// A driver interface that is open on a simulated card, and what tests of its raw requests share.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "device/win/win_driver_interface.h"
#include "sim/simulator.h"

using Words = std::vector<uint32_t>;
using Texts = std::vector<std::string>;

// Shows the state that the card classes work with.
class OpenedUpInterface : public CZYL4WinDriverInterface {
public:
    using CZYL4WinDriverInterface::_boardID;
    using CZYL4WinDriverInterface::eventCounters;
    using CZYL4WinDriverInterface::eventHandles;
    using CZYL4WinDriverInterface::frameBuffersBase;
    using CZYL4WinDriverInterface::frameBuffersBase2;
    using CZYL4WinDriverInterface::frameBuffersBase3;
    using CZYL4WinDriverInterface::region1Address;
    using CZYL4WinDriverInterface::region1Size;
    using CZYL4WinDriverInterface::region2Address;
    using CZYL4WinDriverInterface::region2Size;

    bool Subscribe(uint32_t type, bool subscribe = true) {
        return ConfigureSubscription(subscribe, static_cast<ZYL4EventType>(type), eventHandles.at(type));
    }
};

inline uint32_t AddressOf(const void* memory) { return reinterpret_cast<uintptr_t>(memory); }

class LocalDevice : public testing::Test {
protected:
    LocalDevice() {
        EXPECT_TRUE(device.OpenWithErrorDisplay(0, true, false, nullptr));
        board.ClearLog();
    }

    // Has every request succeed unserved, each word of its answer being 0xA0000000 plus its offset.
    void AnswerWithOffsets() {
        board.Intercept([](sim::Request& request) {
            for (uint32_t at = 0; at < request.outputBytes; at += 4) request.SetU32(at, 0xA0000000 + at);
            return sim::Verdict::kSucceed;
        });
    }
    static Words OffsetWords(uint32_t first, uint32_t bytes) {
        Words words;
        for (uint32_t at = first; at < first + bytes; at += 4) words.push_back(0xA0000000 + at);
        return words;
    }

    // Expects that one request was made since the last look, with these runs of words by offset and zeros between them.
    void ExpectRequest(uint32_t code, uint32_t flags, size_t bytes, const std::map<size_t, Words>& runs) {
        Words expected{0x6B1F3C52, 0x4E0D9A47, 0x275DC8B3, 0xF6901AE4, (code - 0x221800) / 4, flags};
        expected.resize(bytes / 4);
        for (const auto& [offset, words] : runs) std::ranges::copy(words, expected.begin() + offset / 4);

        const std::vector<sim::Request> requests = board.Requests();
        board.ClearLog();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].code, code);
        EXPECT_EQ(requests[0].Words(0, requests[0].bytes.size() / 4), expected);
    }

    sim::Card board;
    OpenedUpInterface device;
};
