// The numbers by which the hardware and the driver know each channel.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace sim {

struct ChannelNumbers {
    uint32_t globalControl;
    uint32_t control;
    uint32_t outputFrame;
    uint32_t inputFrame;
    uint32_t outputSelector;
    uint32_t inputSelector;
    uint32_t outputVertical;
    uint32_t inputVertical;
};

inline constexpr uint32_t kChannelCount = 8;

// Rows are indexed by channel and the values fill the fields by position, so both orders must
// hold. Registers, selectors and event types are separate number spaces: 3 is channel 0's
// outputFrame register, but channel 1's input selector and input vertical.
inline constexpr std::array<ChannelNumbers, kChannelCount> kChannels{{
    {0, 1, 3, 4, 0, 2, 0, 2},
    {377, 5, 7, 8, 1, 3, 34, 3},
    {378, 257, 258, 259, 6, 8, 35, 24},
    {379, 260, 261, 262, 7, 9, 36, 25},
    {380, 384, 385, 386, 10, 14, 37, 29},
    {381, 388, 389, 390, 11, 15, 38, 30},
    {382, 392, 393, 394, 12, 16, 39, 31},
    {383, 396, 397, 398, 13, 17, 40, 32},
}};

struct ChannelSide {
    uint32_t channel;
    bool input;
};

// Selectors are unique in the table, so the first match decides: 8 gives channel 2, input. One
// that no row holds, such as 4, gives nullopt.
constexpr std::optional<ChannelSide> SideOfSelector(uint32_t selector) {
    for (uint32_t channel = 0; channel < kChannelCount; ++channel) {
        if (selector == kChannels[channel].outputSelector) return ChannelSide{channel, false};
        if (selector == kChannels[channel].inputSelector) return ChannelSide{channel, true};
    }
    return std::nullopt;
}

// Either direction's vertical names the channel: 34 and 3 both give 1.
constexpr std::optional<uint32_t> ChannelOfVertical(uint32_t eventType) {
    for (uint32_t channel = 0; channel < kChannelCount; ++channel) {
        const ChannelNumbers& numbers = kChannels[channel];
        if (eventType == numbers.outputVertical || eventType == numbers.inputVertical) return channel;
    }
    return std::nullopt;
}

}  // namespace sim
