// The settings of a card's test-pattern generator. They last as long as the card object, open or closed.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/codes/channel_codes.h"
#include "foundation/codes/video_codes.h"
#include "foundation/video/line_fills.h"

// Pattern indexes. The stored patterns come first.
inline constexpr uint16_t kStoredPatternCount = 8;
inline constexpr uint16_t kTestPatternBlack = 8;
inline constexpr uint16_t kTestPatternBorder = 9;
inline constexpr uint16_t kTestPatternSlantRamp = 10;
inline constexpr uint16_t kTestPatternVerticalSweep = 11;
inline constexpr uint16_t kTestPatternZonePlate = 12;

struct TestPatternSettings {
    ZYL4ChannelCode channel = ZYL4_CHANNEL1;
    std::vector<const char*> names;
    uint16_t componentMask = kAllComponents;  // the components that are drawn
    ZYL4FbfCode pixelFormat = ZYL4_FBF_10BIT_YCBCR;
    bool globalBit27 = false;
    bool optionFlag = true;  // frames go to the card by DMA
    bool flagA = false;
    bool flagB = true;             // a drawn frame is swapped onto the output
    void* clientBuffer = nullptr;  // the caller's memory
};
