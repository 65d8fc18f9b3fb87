// Which channel of which audio pin each of the board's channels plays.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr uint32_t kMaxBoardChannels = 16;
inline constexpr uint32_t kMaxAudioInputs = 64;
inline constexpr uint32_t kMaxInputChannels = 32;

// Persisted as it stands.
struct ChannelMap {
    static constexpr int32_t kNoPin = -1;

    constexpr ChannelMap() { mapPin.fill(kNoPin); }

    // A negative pin makes the board channel silent.
    constexpr void Assign(uint32_t boardChannel, int32_t pin, int32_t channel) {
        mapPin[boardChannel] = pin < 0 ? kNoPin : pin;
        mapChannel[boardChannel] = pin < 0 ? 0 : channel;
    }

    uint32_t userMap = 0;  // 1 when the user made the map; otherwise it follows the connected pins.
    std::array<int32_t, kMaxBoardChannels> mapPin;
    std::array<int32_t, kMaxBoardChannels> mapChannel{};
};

static_assert(offsetof(ChannelMap, mapPin) == 4 && offsetof(ChannelMap, mapChannel) == 68 && sizeof(ChannelMap) == 132);
