/*
 * Ties each channel to its streaming selectors and timecode sources through one constant table,
 * and ties connectors to channels by arithmetic on their codes. Lookups by channel check the range
 * and then read fields of the channel's row, while the two direction tests go the other way and
 * search one column. The clamping functions replace a number that is no channel with channel 1
 * before the lookup. The table is the only shared data and it never changes, so the functions can
 * be called in any order.
 */
#include "foundation/codes/channel_mappings.h"

#include <algorithm>

namespace {

// A row does not hold its own channel; its position in kChannels is the channel code.
struct ChannelRow {
    ZYL4ChannelDirCode output;
    ZYL4ChannelDirCode input;
    ZYL4TcIndexCode vitc;
    ZYL4TcIndexCode vitc2;
    ZYL4TcIndexCode ltc;
};

// The rows must stand in the order of the channel codes. The fixed bound makes the compiler reject
// a surplus row, but a missing one would be filled with zeros, which read as
// ZYL4_CHANNELDIR_OUTPUT1 and ZYL4_TCINDEX_DEFAULT.
constexpr ChannelRow kChannels[kChannelCount] = {
    {ZYL4_CHANNELDIR_OUTPUT1, ZYL4_CHANNELDIR_INPUT1, ZYL4_TCINDEX_SDI1, ZYL4_TCINDEX_SDI1_2, ZYL4_TCINDEX_SDI1_LTC},
    {ZYL4_CHANNELDIR_OUTPUT2, ZYL4_CHANNELDIR_INPUT2, ZYL4_TCINDEX_SDI2, ZYL4_TCINDEX_SDI2_2, ZYL4_TCINDEX_SDI2_LTC},
    {ZYL4_CHANNELDIR_OUTPUT3, ZYL4_CHANNELDIR_INPUT3, ZYL4_TCINDEX_SDI3, ZYL4_TCINDEX_SDI3_2, ZYL4_TCINDEX_SDI3_LTC},
    {ZYL4_CHANNELDIR_OUTPUT4, ZYL4_CHANNELDIR_INPUT4, ZYL4_TCINDEX_SDI4, ZYL4_TCINDEX_SDI4_2, ZYL4_TCINDEX_SDI4_LTC},
    {ZYL4_CHANNELDIR_OUTPUT5, ZYL4_CHANNELDIR_INPUT5, ZYL4_TCINDEX_SDI5, ZYL4_TCINDEX_SDI5_2, ZYL4_TCINDEX_SDI5_LTC},
    {ZYL4_CHANNELDIR_OUTPUT6, ZYL4_CHANNELDIR_INPUT6, ZYL4_TCINDEX_SDI6, ZYL4_TCINDEX_SDI6_2, ZYL4_TCINDEX_SDI6_LTC},
    {ZYL4_CHANNELDIR_OUTPUT7, ZYL4_CHANNELDIR_INPUT7, ZYL4_TCINDEX_SDI7, ZYL4_TCINDEX_SDI7_2, ZYL4_TCINDEX_SDI7_LTC},
    {ZYL4_CHANNELDIR_OUTPUT8, ZYL4_CHANNELDIR_INPUT8, ZYL4_TCINDEX_SDI8, ZYL4_TCINDEX_SDI8_2, ZYL4_TCINDEX_SDI8_LTC},
};

}  // namespace

// Negative and too large numbers both end at channel 1: -1 wraps to 4294967295 in the unsigned
// enumeration and fails the same test as 8 does.
ZYL4ChannelCode ClampChannelCode(int32_t channel) {
    const auto code = static_cast<ZYL4ChannelCode>(channel);
    return IsValidChannel(code) ? code : ZYL4_CHANNEL1;
}

// Never gives the invalid selector, because the clamp leaves only valid channels. Channel number 9
// gives ZYL4_CHANNELDIR_OUTPUT1.
ZYL4ChannelDirCode OutputChannelDirClamped(int32_t channel) { return OutputChannelDirOf(ClampChannelCode(channel)); }

ZYL4ChannelDirCode OutputChannelDirOf(ZYL4ChannelCode channel) {
    // The check must come before the index, since the table has no row for the invalid channel.
    return IsValidChannel(channel) ? kChannels[channel].output : ZYL4_CHANNELDIR_INVALID;
}

ZYL4ChannelDirCode InputChannelDirOf(ZYL4ChannelCode channel) {
    return IsValidChannel(channel) ? kChannels[channel].input : ZYL4_CHANNELDIR_INVALID;
}

bool IsOutputChannelDir(ZYL4ChannelDirCode channelDir) {
    // Searches the output column because the output selectors are not one run of values. The
    // unused values 4 and 5 and the invalid value stand in no row, so both direction tests answer
    // false for them.
    return std::ranges::find(kChannels, channelDir, &ChannelRow::output) != std::end(kChannels);
}

bool IsInputChannelDir(ZYL4ChannelDirCode channelDir) {
    return std::ranges::find(kChannels, channelDir, &ChannelRow::input) != std::end(kChannels);
}

ZYL4ChannelCode ChannelForInput(ZYL4InputSourceCode input) {
    // Analog has to leave here. Its value 0 lies below the SDI inputs, so it would be taken for
    // HDMI, and 0 - 1 would wrap to a huge channel code.
    if (input == ZYL4_INPUTSOURCE_ANALOG || input >= ZYL4_INPUTSOURCE_INVALID) return ZYL4_CHANNEL_INVALID;
    const ZYL4InputSourceCode firstOfKind =
        input < ZYL4_INPUTSOURCE_SDI1 ? ZYL4_INPUTSOURCE_HDMI1 : ZYL4_INPUTSOURCE_SDI1;
    // The distance from the first input of the kind is the channel code: SDI 3 gives 7 - 5 = 2,
    // which is ZYL4_CHANNEL3, and HDMI 2 gives 2 - 1 = 1, which is ZYL4_CHANNEL2. An HDMI and an
    // SDI input can therefore share a channel.
    return static_cast<ZYL4ChannelCode>(input - firstOfKind);
}

ZYL4ChannelCode ChannelForOutput(ZYL4OutputDestCode output) {
    if (output >= ZYL4_OUTPUTDEST_INVALID) return ZYL4_CHANNEL_INVALID;
    // Must come before the subtraction, which would wrap for the analog value 0 and the HDMI value
    // 1.
    if (output < ZYL4_OUTPUTDEST_SDI1) return ZYL4_CHANNEL1;
    return static_cast<ZYL4ChannelCode>(output - ZYL4_OUTPUTDEST_SDI1);
}

ZYL4TcIndexCode TcIndexOfChannel(ZYL4ChannelCode channel, bool ltc, bool vitc2) {
    if (!IsValidChannel(channel)) return ZYL4_TCINDEX_INVALID;
    const ChannelRow& row = kChannels[channel];
    // LTC is tested first, so `vitc2` has no effect when both flags are set.
    if (ltc) return row.ltc;
    return vitc2 ? row.vitc2 : row.vitc;
}

std::vector<ZYL4TcIndexCode> TcIndexesOfChannel(ZYL4ChannelCode channel) {
    if (!IsValidChannel(channel)) return {};
    const ChannelRow& row = kChannels[channel];
    return {row.vitc, row.vitc2, row.ltc};
}
