// Sets the standard, geometry and frame rate of a frame store's channel without disturbing the card's other users.
#pragma once

#include <cstdint>

#include "card/card.h"

// An invalid geometry stands for the format's own. The first user's timing goes to every channel. A later user fails
// where it would change timing that channels share, or leave the family of rates that the card runs at. Of the frame
// stores of a 4K picture (two with `tsi`, else four), the first does the work for all.
bool ConfigureChannelTiming(CZYL4Card& card, int32_t channel, bool firstUser, ZYL4VideoFormatCode format,
                            ZYL4GeometryCode geometry, bool tsi);

// Copies a channel's timing to `count` channels from `first` on, as far as the card has them. While channels are not
// independent the source is always channel 1.
bool CopyChannelTiming(CZYL4Card& card, ZYL4ChannelCode source, uint32_t first, uint32_t count);

// Joins the channel's frame store with its neighbours into one 4K frame, or parts them again.
bool SetQuadMode(CZYL4Card& card, ZYL4ChannelCode channel, bool on, bool tsi);
