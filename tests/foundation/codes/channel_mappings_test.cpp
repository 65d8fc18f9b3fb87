/*
 * Runs channel and connector lookups over consecutive inputs and compares the whole list of
 * answers at once. Mapped builds that list by casting plain numbers to the code type, so the tests
 * can also feed in values just past the last valid code and fix what they give.
 */
#include "foundation/codes/channel_mappings.h"

#include <gtest/gtest.h>

namespace {

using Numbers = std::vector<uint32_t>;

// What a mapping gives for the values 0 to count - 1.
template <typename Code, typename Mapping>
Numbers Mapped(uint32_t count, Mapping mapping) {
    Numbers results;
    for (uint32_t value = 0; value < count; ++value) results.push_back(mapping(static_cast<Code>(value)));
    return results;
}

TEST(ChannelMappings, GiveTheStreamingSelectors) {
    EXPECT_EQ(Mapped<ZYL4ChannelCode>(9, OutputChannelDirOf), (Numbers{0, 1, 6, 7, 10, 11, 12, 13, 18}));
    EXPECT_EQ(Mapped<ZYL4ChannelCode>(9, InputChannelDirOf), (Numbers{2, 3, 8, 9, 14, 15, 16, 17, 18}));
    // A yes or no answer is stored as 1 or 0, so the positions of the ones are the values that the
    // first lookup above returns.
    EXPECT_EQ(Mapped<ZYL4ChannelDirCode>(19, IsOutputChannelDir),
              (Numbers{1, 1, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Mapped<ZYL4ChannelDirCode>(19, IsInputChannelDir),
              (Numbers{0, 0, 1, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 0}));
}

TEST(ChannelMappings, ClampToTheFirstChannel) {
    // Value 8, the first past the eight channels, falls back to 0 here, whereas the unclamped
    // lookup turns it into 18.
    EXPECT_EQ(Mapped<int32_t>(9, ClampChannelCode), (Numbers{0, 1, 2, 3, 4, 5, 6, 7, 0}));
    EXPECT_EQ(Mapped<int32_t>(9, OutputChannelDirClamped), (Numbers{0, 1, 6, 7, 10, 11, 12, 13, 0}));
    EXPECT_EQ(ClampChannelCode(-1), 0u);
}

TEST(ChannelMappings, FindTheChannelOfAConnector) {
    // A result of 8 means that the connector has no channel.
    EXPECT_EQ(Mapped<ZYL4InputSourceCode>(15, ChannelForInput), (Numbers{8, 0, 1, 2, 3, 0, 1, 2, 3, 4, 5, 6, 7, 8, 8}));
    EXPECT_EQ(Mapped<ZYL4OutputDestCode>(12, ChannelForOutput), (Numbers{0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 8}));
}

TEST(ChannelMappings, GiveTheTimecodeSources) {
    const auto indexes = [](bool ltc, bool vitc2) {
        return Mapped<ZYL4ChannelCode>(9,
                                       [=](ZYL4ChannelCode channel) { return TcIndexOfChannel(channel, ltc, vitc2); });
    };
    EXPECT_EQ(indexes(false, false), (Numbers{1, 2, 3, 4, 9, 10, 11, 12, 27}));
    EXPECT_EQ(indexes(false, true), (Numbers{19, 20, 21, 22, 23, 24, 25, 26, 27}));
    EXPECT_EQ(indexes(true, false), (Numbers{5, 6, 13, 14, 15, 16, 17, 18, 27}));
    // When both flags are set, the first one wins.
    EXPECT_EQ(indexes(true, true), indexes(true, false));

    const auto third = TcIndexesOfChannel(ZYL4_CHANNEL3);
    // These are the third entries of the three lists above, in the order plain, vitc2, ltc.
    EXPECT_EQ(Numbers(third.begin(), third.end()), (Numbers{3, 21, 13}));
    EXPECT_TRUE(TcIndexesOfChannel(ZYL4_CHANNEL_INVALID).empty());
}

}  // namespace
