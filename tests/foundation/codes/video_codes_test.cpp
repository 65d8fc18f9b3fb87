/*
 * Checks the size in bytes behind each frame size code, and that codes past the last one give
 * zero.
 */
#include "foundation/codes/video_codes.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameSizeCode, GivesBytesOrZero) {
    // Indexed by code: 4 gives 6 << 20, or 6291456 bytes.
    const uint32_t mebibytes[] = {2, 4, 8, 16, 6, 10, 12, 14, 18, 20, 22, 24, 26, 28, 30, 32, 0};
    for (uint32_t code = 0; code < std::size(mebibytes); ++code) {
        EXPECT_EQ(FrameSizeCodeBytes(ZYL4FrameSizeCode{code}), mebibytes[code] << 20) << code;
    }
    EXPECT_EQ(FrameSizeCodeBytes(ZYL4FrameSizeCode{0xFFFFFFFF}), 0u);
}

}  // namespace
