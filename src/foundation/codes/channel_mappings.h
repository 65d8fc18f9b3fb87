// Mappings between channels and their streaming selectors, connectors and timecode sources. A value out of range gives
// the result's invalid value unless a comment says otherwise.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/codes/channel_codes.h"

// For callers that fall back to channel 1 when the number is not a channel.
ZYL4ChannelCode ClampChannelCode(int32_t channel);
ZYL4ChannelDirCode OutputChannelDirClamped(int32_t channel);

ZYL4ChannelDirCode OutputChannelDirOf(ZYL4ChannelCode channel);
ZYL4ChannelDirCode InputChannelDirOf(ZYL4ChannelCode channel);

bool IsOutputChannelDir(ZYL4ChannelDirCode channelDir);
bool IsInputChannelDir(ZYL4ChannelDirCode channelDir);

// The analog input belongs to no channel.
ZYL4ChannelCode ChannelForInput(ZYL4InputSourceCode input);

// The analog and HDMI outputs belong to channel 1.
ZYL4ChannelCode ChannelForOutput(ZYL4OutputDestCode output);

// The channel's embedded LTC if `ltc`, else its second VITC if `vitc2`, else its VITC.
ZYL4TcIndexCode TcIndexOfChannel(ZYL4ChannelCode channel, bool ltc, bool vitc2);

// VITC, second VITC and LTC, in that order; empty for an invalid channel.
std::vector<ZYL4TcIndexCode> TcIndexesOfChannel(ZYL4ChannelCode channel);
