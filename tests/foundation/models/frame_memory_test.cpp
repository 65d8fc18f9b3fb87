/*
 * Checks how much memory a device has for frames, how big a frame is and how many fit. Sizes are
 * expressed in units of 0x800000 bytes, the base frame size of the tested devices. The tests go
 * from the whole memory, through single formats, to the counts that hold back one or two frames.
 */
#include <gtest/gtest.h>

#include "foundation/models/capabilities.h"
#include "tests/support/row_trace.h"

namespace {

// For 0x10538200, 0x40000000 / 0x800000 gives 128 units, and 8 for audio leave 120. For 0x10798401
// it is 496 - 4 * 4 = 480. The fixed 56 of 0x10294700 is less than its 64 units.
TEST(FrameMemory, AudioTakesTheTopUnitsOrTheCountIsFixed) {
    const uint32_t cases[][3] = {
        {0x10538200, 0x40000000, 120},  // one unit for each of 8 audio systems
        {0x10798401, 0xF8000000, 480},  // four units for each of 4
        {0x10294700, 0x20000000, 56},   // fixed
        {0xFFFFFFFF, 0, 0},
    };
    for (const auto& [device, bytes, frames] : cases) {
        ROW_TRACE(device, bytes, frames);
        EXPECT_EQ(ZYL4DeviceFrameMemoryBytes(device), bytes);
        EXPECT_EQ(ZYL4DeviceCountOfFrames(device), frames);
        EXPECT_EQ(ZYL4DeviceBaseFrameBytes(device), 0x800000u);
    }
}

// The count can't be derived from the size alone. On 0x10798401, geometry 16 takes 4 units with
// both pixel formats 0 and 22, yet gives 120 frames for the first and 60 for the second.
TEST(FrameMemory, SizeAndCountFollowTheirOwnRules) {
    const struct {
        uint32_t device, geometry, pixelFormat, units, frames;
    } cases[] = {
        {0x10244800, 0, 16, 1, 16},   {0x10244800, 8, 0, 2, 16},    {0x10244800, 4, 0, 1, 32},
        {0x10244800, 16, 0, 1, 32},   {0x10798401, 0, 0, 1, 480},   {0x10798401, 0, 16, 2, 120},
        {0x10798401, 0, 22, 2, 240},  {0x10798401, 1, 17, 1, 240},  {0x10798401, 4, 0, 2, 240},
        {0x10798401, 10, 22, 4, 120}, {0x10798401, 16, 0, 4, 120},  {0x10798401, 16, 21, 8, 60},
        {0x10798401, 16, 22, 4, 60},  {0x10798401, 17, 0, 4, 60},   {0x10798401, 17, 2, 8, 60},
        {0x10798401, 17, 22, 4, 30},  {0x10798401, 18, 2, 16, 30},  {0x10798401, 18, 16, 32, 15},
        {0x10798401, 19, 0, 16, 30},  {0x10798401, 19, 15, 32, 30}, {0x10798401, 20, 32, 1, 480},
        {0x10294700, 16, 16, 8, 3},   {0x10646704, 17, 0, 1, 107},  {0x10646704, 17, 16, 1, 53},
        {0xFFFFFFFF, 19, 16, 1, 0},
    };
    for (const auto& [device, geometry, pixelFormat, units, frames] : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << device << std::dec << " " << geometry << " " << pixelFormat);
        EXPECT_EQ(ZYL4DeviceFrameBytesFor(device, ZYL4GeometryCode{geometry}, ZYL4FbfCode{pixelFormat}),
                  units * 0x800000);
        EXPECT_EQ(ZYL4DeviceCountOfFramesFor(device, ZYL4GeometryCode{geometry}, ZYL4FbfCode{pixelFormat}), frames);
    }
}

// The first device has 15 such frames, hence 14 and 13. The others must give 0 and not wrap around
// to a huge unsigned number.
TEST(FrameMemory, ReducedCountsStopAtZero) {
    const uint32_t cases[][3] = {{0x10798401, 14, 13}, {0x10294700, 0, 0}, {0xFFFFFFFF, 0, 0}};
    for (const auto& [device, lessOne, lessTwo] : cases) {
        ROW_TRACE(device, lessOne, lessTwo);
        EXPECT_EQ(ZYL4DeviceFrameCountForLessOne(device, ZYL4_FG_4x3840x2160, ZYL4_FBF_48BIT_RGB), lessOne);
        EXPECT_EQ(ZYL4DeviceFrameCountForLessTwo(device, ZYL4_FG_4x3840x2160, ZYL4_FBF_48BIT_RGB), lessTwo);
    }
    EXPECT_EQ(ZYL4DeviceFrameCountLessTwo(0xFFFFFFFF), 0u);
}

}  // namespace
