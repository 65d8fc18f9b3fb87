/*
 * Checks ConfigureChannelTiming, which sets the video timing of a channel according to who else
 * uses the card. A first user retimes all eight channels; a later one may change its own channel
 * within the card's family of rates, or nothing if the channels share their timing. 4K formats
 * also switch the quad and interleaving bits in register 267. Each request clears the board's log
 * first, so Writes() shows what the latest one wrote.
 */
#include "filter/route/channel_timing.h"

#include <gtest/gtest.h>

#include "foundation/system/bits.h"
#include "tests/filter/route/route_rig.h"
#include "tests/support/row_trace.h"

namespace {

// Indexed by channel: channel 0 uses register 0, channels 1 to 7 use 377 to 383.
constexpr uint32_t kGlobalControl[] = {0, 377, 378, 379, 380, 381, 382, 383};
// Bits 3 and 12 are the quad bits of channels 0 to 3 and 4 to 7. Bits 20 to 23 each stand for an
// interleaved pair, bit 20 for channels 0 and 1.
constexpr uint32_t kQuadAndTsiBits = 0x00F01008;

// The video formats used here.
constexpr uint32_t k1080i50 = 1;
constexpr uint32_t k1080i5994 = 2;
constexpr uint32_t k720p5994 = 4;
constexpr uint32_t k1080p2997 = 8;
constexpr uint32_t kUhd5994 = 101;

class ChannelTiming : public testing::Test, protected RouteRig {
protected:
    ChannelTiming() : RouteRig(kEightChannels) { card.SetIndependentChannelMode(true); }

    // With geometry 20 the geometry field follows the format: 0 for 1080 lines, 1 for 720.
    bool First(int channel, uint32_t format, uint32_t geometry = 20, bool tsi = false) {
        return Configure(channel, true, format, geometry, tsi);
    }
    bool Later(int channel, uint32_t format, uint32_t geometry = 20, bool tsi = false) {
        return Configure(channel, false, format, geometry, tsi);
    }

    // Of each channel: the standard, geometry and rate bits; the format that the driver keeps.
    std::vector<uint32_t> Timings() const {
        // The mask keeps the rate in bits 0 to 2, the geometry in 3 to 6, the standard in 7 to 9,
        // and bit 22.
        std::vector<uint32_t> timings;
        for (uint32_t number : kGlobalControl) timings.push_back(board.Peek(number) & 0x004003FF);
        return timings;
    }
    std::vector<uint32_t> Formats() const {
        std::vector<uint32_t> formats;
        for (uint32_t number = 10401; number <= 10408; ++number) formats.push_back(board.Peek(number));
        return formats;
    }

private:
    bool Configure(int channel, bool firstUser, uint32_t format, uint32_t geometry, bool tsi) {
        board.ClearLog();
        return ConfigureChannelTiming(card, channel, firstUser, static_cast<ZYL4VideoFormatCode>(format),
                                      static_cast<ZYL4GeometryCode>(geometry), tsi);
    }
};

std::vector<uint32_t> Everywhere(uint32_t value) { return std::vector<uint32_t>(8, value); }

}  // namespace

TEST_F(ChannelTiming, TheFirstUsersTimingGoesToEveryChannel) {
    // Set beforehand to show that a first user clears them.
    board.Poke(267, board.Peek(267) | BitMask(13, 15));
    EXPECT_TRUE(First(2, k1080p2997, 8));
    EXPECT_EQ(Timings(), Everywhere(4 << 7 | 8 << 3 | 4));
    EXPECT_EQ(Formats(), Everywhere(k1080p2997));
    EXPECT_EQ(Bits(board.Peek(267), 13, 15), 0u);
    EXPECT_EQ(board.Peek(10260), 1u);

    EXPECT_TRUE(First(0, k1080i5994));
    EXPECT_EQ(Timings(), Everywhere(4));
    EXPECT_EQ(board.Peek(10260), 0u);

    // Segmented frames are timed as interlaced ones.
    EXPECT_TRUE(First(0, 6));
    EXPECT_EQ(Timings(), Everywhere(7));
    // This word follows the picture, not the timing: 1 for segmented frames as for progressive
    // ones, though their standard bits are 0.
    EXPECT_EQ(board.Peek(10260), 1u);
}

TEST_F(ChannelTiming, BadRequestsWriteNothing) {
    // The rows try a channel on either side of the range, no format, and two geometries that do
    // not belong to 1080 lines.
    const std::tuple<int, uint32_t, uint32_t> cases[] = {
        {-1, k1080i5994, 0}, {8, k1080i5994, 0}, {0, 0, 20}, {0, k1080i5994, 1}, {0, k1080i5994, 16},
    };
    for (const auto& [channel, format, geometry] : cases) {
        ROW_TRACE(channel, format, geometry);
        EXPECT_FALSE(First(channel, format, geometry));
        EXPECT_TRUE(board.Writes().empty());
    }
}

TEST_F(ChannelTiming, ALaterUserStaysInTheCardsFamilyOfRates) {
    ASSERT_TRUE(First(0, k1080i5994));
    EXPECT_TRUE(Later(1, k1080i5994));
    // A request that matches the present timing succeeds without touching the card.
    EXPECT_TRUE(board.Writes().empty());
    EXPECT_FALSE(Later(1, k1080i50));
    EXPECT_TRUE(board.Writes().empty());

    // 59.94 pictures per second belong to the same family as 1080i59.94, so just channel 1
    // changes.
    EXPECT_TRUE(Later(1, k720p5994));
    EXPECT_EQ(Timings(), (std::vector<uint32_t>{4, 1 << 7 | 1 << 3 | 2, 4, 4, 4, 4, 4, 4}));
    EXPECT_EQ(Formats(), (std::vector<uint32_t>{2, 4, 2, 2, 2, 2, 2, 2}));
}

TEST_F(ChannelTiming, ALaterUserCannotChangeSharedTiming) {
    card.SetIndependentChannelMode(false);
    ASSERT_TRUE(First(3, k1080i5994));
    EXPECT_EQ(Timings(), Everywhere(4));
    EXPECT_FALSE(Later(1, k1080p2997));
    EXPECT_FALSE(Later(1, k1080i50));
    // A different geometry alone is no conflict, but it is not written either.
    EXPECT_TRUE(Later(1, k1080i5994, 8));
    EXPECT_TRUE(board.Writes().empty());
}

TEST_F(ChannelTiming, A4KPictureTakesItsPairOrGroupAndGivesItBack) {
    ASSERT_TRUE(First(0, k1080i5994));
    // Channel 3 is the second of its pair and channel 6 lies inside its group of four. Such
    // requests succeed and change nothing; the first channel sets up the whole pair or group.
    EXPECT_TRUE(Later(3, kUhd5994, 16, /*tsi=*/true));
    EXPECT_TRUE(Later(6, kUhd5994, 16, /*tsi=*/false));
    EXPECT_EQ(Formats(), Everywhere(k1080i5994));

    EXPECT_TRUE(Later(2, kUhd5994, 16, /*tsi=*/true));
    EXPECT_EQ(board.Peek(267) & kQuadAndTsiBits, 0x200000u);
    EXPECT_EQ(Formats(), (std::vector<uint32_t>{2, 2, 101, 101, 2, 2, 2, 2}));
    EXPECT_TRUE(Later(0, kUhd5994, 16, /*tsi=*/true));
    EXPECT_TRUE(Later(4, kUhd5994, 16, /*tsi=*/false));
    // Bits 20 and 21 for the pairs at channels 0 and 2, and bit 12 for the group at 4.
    EXPECT_EQ(board.Peek(267) & kQuadAndTsiBits, 0x301000u);
    EXPECT_EQ(Timings(), Everywhere(4 << 7 | 2));

    // The pair next to the one that leaves keeps playing.
    EXPECT_TRUE(Later(2, k1080i5994));
    EXPECT_TRUE(Later(4, k1080i5994));
    EXPECT_EQ(board.Peek(267) & kQuadAndTsiBits, 0x100000u);
}

TEST_F(ChannelTiming, SharedTimingInterleavesTheWholeGroup) {
    card.SetIndependentChannelMode(false);
    EXPECT_TRUE(First(0, kUhd5994, 16, /*tsi=*/true));
    // With shared timing one request sets both pairs of the group, bits 20 and 21; without
    // interleaving it sets bit 3 instead.
    EXPECT_EQ(board.Peek(267) & kQuadAndTsiBits, 0x300000u);
    EXPECT_TRUE(First(0, kUhd5994, 16, /*tsi=*/false));
    EXPECT_EQ(board.Peek(267) & kQuadAndTsiBits, 0x000008u);
    EXPECT_TRUE(First(0, k1080i5994));
    EXPECT_EQ(board.Peek(267) & kQuadAndTsiBits, 0u);
}
