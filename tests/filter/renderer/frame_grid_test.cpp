#include "filter/renderer/frame_grid.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr FrameRate k2997{30'000, 1'001};
constexpr FrameRate k25{25, 1};

TEST(FrameGrid, FallsOnThePicturesNearestTheCardsTime) {
    const struct {
        const char* name;
        FrameRate rate;
        int64_t cardTime, pictureTime;
        std::vector<int64_t> times;  // of the frame that ties the grid and the three after it
    } cases[] = {
        {"four frames before the first picture", k2997, -1'234'567, 0, {-1'334'667, -1'001'000, -667'333, -333'667}},
        {"just under half a frame before a picture", k25, 3'800'001, 0, {4'000'000, 4'400'000, 4'800'000, 5'200'000}},
        {"just over half a frame after one", k25, 4'200'001, 0, {4'400'000, 4'800'000, 5'200'000, 5'600'000}},
        {"pictures that do not start at 0", k25, 10'000'000, 123, {10'000'123, 10'400'123, 10'800'123, 11'200'123}},
        {"no picture time: the card's own", k2997, 1'000, kNoTime, {1'000, 334'667, 668'333, 1'002'000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FrameGrid grid;
        grid.Tie(c.rate, 7, c.cardTime, c.pictureTime);
        ASSERT_TRUE(grid.IsTied(c.rate));
        std::vector<int64_t> times;
        for (uint64_t frame = 7; frame < 11; ++frame) times.push_back(grid.TimeOf(frame));
        EXPECT_EQ(times, c.times);
    }
}

// An hour and more of frames at 29.97 add up to whole seconds, with no error carried from frame to frame.
TEST(FrameGrid, DoesNotDrift) {
    FrameGrid grid;
    grid.Tie(k2997, 1'000, 0, 0);
    EXPECT_EQ(grid.TimeOf(1'000 + 30'000), 10'010'000'000);
    EXPECT_EQ(grid.TimeOf(1'000 + 30'000 * 5), 50'050'000'000);
}

TEST(FrameGrid, IsTiedAgainAfterARestartOrAChangeOfRate) {
    FrameGrid grid;
    EXPECT_FALSE(grid.IsTied(k25));
    grid.Tie(k25, 0, 0, 0);
    EXPECT_TRUE(grid.IsTied(k25));
    EXPECT_FALSE(grid.IsTied(k2997));
    grid.Restart();
    EXPECT_FALSE(grid.IsTied(k25));

    // Without a rate there is no grid: every frame takes the card's time.
    grid.Tie({}, 0, 5'000, 0);
    EXPECT_FALSE(grid.IsTied({}));
    EXPECT_EQ(grid.TimeOf(0), 5'000);
}

}  // namespace
