// Playout controllers on a simulated card, and a look at what they share.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "filter/com/errors.h"
#include "filter/playout/device_wrap.h"
#include "sim/simulator.h"
#include "tests/filter/support/shared_objects.h"

constexpr QORMediaFormat kMedia1080i5994{DS_FCC_UYVY, 1920, 1080, 0x5, 333667};
constexpr QORMediaFormat kMedia720p5994{DS_FCC_UYVY, 1280, 720, 0, 166833};
constexpr QORMediaFormat kMedia525i{DS_FCC_UYVY, 720, 486, 0x1, 333667};
constexpr QORMediaFormat kMedia625i{DS_FCC_UYVY, 720, 576, 0x5, 400000};

inline uint32_t ReservedBits() { return SharedBlock().at(2); }

// Bound and scanned, but not opened. The class is not registered, which only the check itself minds.
inline std::unique_ptr<CDeviceWrap> BindController(uint32_t index) {
    auto controller = std::make_unique<CDeviceWrap>();
    controller->BindToIndex(index, nullptr);
    controller->CheckDeviceClass();
    return controller;
}

inline std::unique_ptr<CDeviceWrap> OpenController(uint32_t index = 0) {
    auto controller = BindController(index);
    EXPECT_EQ(controller->OpenBoard(), S_OK);
    return controller;
}

inline std::unique_ptr<CDeviceWrap> RouteController(uint32_t index, const QORMediaFormat& media) {
    auto controller = OpenController(index);
    EXPECT_EQ(controller->SetMediaFormat(media, /*apply*/ true), S_OK);
    return controller;
}

// The value, whatever the result.
inline int32_t Property(CDeviceWrap& controller, QORRenProp property) {
    int32_t value = -1;
    controller.GetProperty(property, &value);
    return value;
}

// The output crosspoint that feeds an SDI output, 1 to 4.
inline uint32_t SourceOfSdi(const sim::Board& board, uint32_t output) {
    constexpr std::array<std::array<uint32_t, 2>, 4> kLanes{{{138, 8}, {138, 16}, {164, 0}, {164, 8}}};
    const auto [reg, shift] = kLanes.at(output - 1);
    return board.Peek(reg) >> shift & 0xFF;
}
