// An output route on an open, simulated card.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

#include "filter/route/render_route.h"
#include "filter/route/route_card.h"
#include "sim/simulator.h"

// The model with an output of every kind, four multiplexers and a down-converter.
constexpr uint32_t kFullyEquipped = 0x10518400;
constexpr uint32_t kEightChannels = 0x10538200;

class TestRouteCard : public CRouteCard {
public:
    bool SetAnalogOutput(AnalogFormat analogFormat, ZYL4VideoFormatCode videoFormat, ZYL4FbfCode pixelFormat) override {
        analogOutput = {analogFormat, videoFormat, pixelFormat};
        return true;
    }

    std::optional<std::tuple<int, int, int>> analogOutput;
};

struct RouteRig {
    explicit RouteRig(uint32_t model, bool is2Kx1556 = false) : board(model), route(&card, "[Test", is2Kx1556) {
        EXPECT_TRUE(card.Open(0));
        board.ClearLog();
    }

    sim::Card board;
    TestRouteCard card;
    CRenderRoute route;
};
