// The control command of RiduZerevized, the card's frame-streaming engine, and the caller blocks that it refers to.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "foundation/codes/channel_codes.h"

enum class CirculateOp : uint32_t {
    Init = 0,
    Start = 1,
    Stop = 2,
    Pause = 3,  // resumes when optionBytes[0] is set
    GetStatus = 4,
    GetFrameStamp = 5,
    Flush = 6,
    Preroll = 7,
    Transfer = 8,
    Abort = 9,
    StartAtTime = 10,
    TransferWithBlock3 = 11,
    TransferWithBlock4 = 12,
    GetFrameStampExtended = 13,
    SetCaptureTask = 14,
    SetActiveFrame = 15,
};

struct ZYL4CirculateCommand {
    constexpr ZYL4CirculateCommand(CirculateOp op, ZYL4ChannelDirCode selector) : command(op), channelDir(selector) {}

    CirculateOp command;
    ZYL4ChannelDirCode channelDir;
    uint32_t param1 = 0;  // init: start frame; preroll: frames; start at time: high word of the time
    uint32_t param2 = 0;  // init: end frame; start at time: low word of the time
    uint32_t param3 = 0;  // init: audio system
    uint32_t param4 = 0;  // init: number of channels that circulate together
    uint32_t param5 = 0;  // init: extended parameter
    uint32_t param6 = 0;  // init: option word
    std::array<uint8_t, 8> optionBytes{};
    void* block1 = nullptr;  // the caller's blocks of the query and transfer commands
    void* block2 = nullptr;
    void* block3 = nullptr;
    void* block4 = nullptr;
};
static_assert(sizeof(ZYL4CirculateCommand) == 56);
static_assert(offsetof(ZYL4CirculateCommand, optionBytes) == 32 && offsetof(ZYL4CirculateCommand, block1) == 40);

// block1 of GetStatus. Past its first word, the meaning of the fields is the driver's.
struct CirculateStatusBlock {
    uint32_t channelDir = 0;
    std::array<uint32_t, 4> stateWords{};
    uint32_t padding = 0;
    std::array<uint64_t, 4> times{};
    std::array<uint32_t, 3> counters{};
    std::array<uint8_t, 7> flags{};
    std::array<uint8_t, 5> endPadding{};
};
static_assert(sizeof(CirculateStatusBlock) == 80);
static_assert(offsetof(CirculateStatusBlock, times) == 24 && offsetof(CirculateStatusBlock, flags) == 68);

// block1 of GetFrameStamp and GetFrameStampExtended.
struct CirculateFrameBlock {
    uint32_t channelDir = 0;
    std::array<uint32_t, 3> driverWords0{};
    uint32_t frame = 0;
    std::array<uint32_t, 27> driverWords1{};
};
static_assert(sizeof(CirculateFrameBlock) == 128);
