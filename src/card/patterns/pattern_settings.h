// The settings of a card's test-pattern generator. They last as long as the card object, open or closed.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/codes/channel_codes.h"
#include "foundation/codes/video_codes.h"

struct TestPatternSettings {
    static constexpr uint16_t kAllComponents = 0b111;

    ZYL4ChannelCode channel = ZYL4_CHANNEL1;
    std::vector<const char*> names;
    uint16_t componentMask = kAllComponents;  // bits 0 to 2: Y, Cb and Cr are drawn
    ZYL4FbfCode pixelFormat = ZYL4_FBF_10BIT_YCBCR;
    bool globalBit27 = false;
    bool optionFlag = true;  // frames go to the card by DMA
    bool flagA = false;
    bool flagB = true;             // a drawn frame is swapped onto the output
    void* clientBuffer = nullptr;  // the caller's memory
};
