// Channels and what belongs to one: its direction, connectors, timecode sources and ancillary-data regions.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/codes/code_list.h"

// The invalid value is a row of the list, so it has texts of its own: 8 reads as "n/a". A value
// above 8 matches no row and gives an empty text in both forms.
#define ZYL4_CHANNEL_CODES(ROW)  \
    ROW(ZYL4_CHANNEL1, 0, "Ch1") \
    ROW(ZYL4_CHANNEL2, 1, "Ch2") \
    ROW(ZYL4_CHANNEL3, 2, "Ch3") \
    ROW(ZYL4_CHANNEL4, 3, "Ch4") \
    ROW(ZYL4_CHANNEL5, 4, "Ch5") \
    ROW(ZYL4_CHANNEL6, 5, "Ch6") \
    ROW(ZYL4_CHANNEL7, 6, "Ch7") \
    ROW(ZYL4_CHANNEL8, 7, "Ch8") \
    ROW(ZYL4_CHANNEL_INVALID, 8, "n/a")

// A frame store with its input or output path.
enum ZYL4ChannelCode : uint32_t { ZYL4_CHANNEL_CODES(ZYL4_ENUMERATOR) };

// Sizes tables that are indexed by channel code, such as the one in channel_mappings.cpp. It
// equals the invalid value because the channels take 0 to 7 without a gap.
constexpr uint32_t kChannelCount = ZYL4_CHANNEL_INVALID;

// Must hold before a channel code is used as an index. The unsigned type makes a negative number
// fail as well, since it wraps to a large value.
constexpr bool IsValidChannel(ZYL4ChannelCode channel) { return channel < ZYL4_CHANNEL_INVALID; }

// A channel together with its direction, as the streaming engine counts them. No channel has the values 4 and 5.
enum ZYL4ChannelDirCode : uint32_t {
    // The numbers follow no single formula. Outputs 1 and 2 come first, then inputs 1 and 2, and
    // the next group starts at 6, so the conversion from a channel goes through a table in
    // channel_mappings.cpp.
    ZYL4_CHANNELDIR_OUTPUT1 = 0,
    ZYL4_CHANNELDIR_OUTPUT2 = 1,
    ZYL4_CHANNELDIR_INPUT1 = 2,
    ZYL4_CHANNELDIR_INPUT2 = 3,
    ZYL4_CHANNELDIR_OUTPUT3 = 6,
    ZYL4_CHANNELDIR_OUTPUT4 = 7,
    ZYL4_CHANNELDIR_INPUT3 = 8,
    ZYL4_CHANNELDIR_INPUT4 = 9,
    // From here the group holds four outputs and then four inputs instead of two and two. A
    // channel's input selector is therefore 2 above its output selector for channels 1 to 4, but 4
    // above it for channels 5 to 8: output 5 is 10 and input 5 is 14.
    ZYL4_CHANNELDIR_OUTPUT5 = 10,
    ZYL4_CHANNELDIR_OUTPUT6 = 11,
    ZYL4_CHANNELDIR_OUTPUT7 = 12,
    ZYL4_CHANNELDIR_OUTPUT8 = 13,
    ZYL4_CHANNELDIR_INPUT5 = 14,
    ZYL4_CHANNELDIR_INPUT6 = 15,
    ZYL4_CHANNELDIR_INPUT7 = 16,
    ZYL4_CHANNELDIR_INPUT8 = 17,
    ZYL4_CHANNELDIR_INVALID = 18,
};

// A video input.
enum ZYL4InputSourceCode : uint32_t {
    // The order of the kinds matters: analog, then the HDMI inputs, then the SDI inputs, each kind
    // in one unbroken run. ChannelForInput finds the kind by comparing values and the channel by
    // subtracting the first value of the run.
    ZYL4_INPUTSOURCE_ANALOG = 0,
    ZYL4_INPUTSOURCE_HDMI1 = 1,
    ZYL4_INPUTSOURCE_HDMI2 = 2,
    ZYL4_INPUTSOURCE_HDMI3 = 3,
    ZYL4_INPUTSOURCE_HDMI4 = 4,
    // The first SDI value is the border between the two connector kinds: 1 to 4 are HDMI and 5 to
    // 12 are SDI.
    ZYL4_INPUTSOURCE_SDI1 = 5,
    ZYL4_INPUTSOURCE_SDI2 = 6,
    ZYL4_INPUTSOURCE_SDI3 = 7,
    ZYL4_INPUTSOURCE_SDI4 = 8,
    ZYL4_INPUTSOURCE_SDI5 = 9,
    ZYL4_INPUTSOURCE_SDI6 = 10,
    ZYL4_INPUTSOURCE_SDI7 = 11,
    ZYL4_INPUTSOURCE_SDI8 = 12,
    ZYL4_INPUTSOURCE_INVALID = 13,
};

using ZYL4InputConnectorCode = ZYL4InputSourceCode;

// A video output.
enum ZYL4OutputDestCode : uint32_t {
    // The outputs that are not SDI must stay below ZYL4_OUTPUTDEST_SDI1, because ChannelForOutput
    // gives channel 1 for whatever lies under that value.
    ZYL4_OUTPUTDEST_ANALOG = 0,
    ZYL4_OUTPUTDEST_HDMI = 1,
    // The SDI outputs run from 2 to 9 in channel order, so the distance from this value is the
    // channel code. SDI 4 is 5, and 5 - 2 = 3 is ZYL4_CHANNEL4.
    ZYL4_OUTPUTDEST_SDI1 = 2,
    ZYL4_OUTPUTDEST_SDI2 = 3,
    ZYL4_OUTPUTDEST_SDI3 = 4,
    ZYL4_OUTPUTDEST_SDI4 = 5,
    ZYL4_OUTPUTDEST_SDI5 = 6,
    ZYL4_OUTPUTDEST_SDI6 = 7,
    ZYL4_OUTPUTDEST_SDI7 = 8,
    ZYL4_OUTPUTDEST_SDI8 = 9,
    ZYL4_OUTPUTDEST_INVALID = 10,
};

// The sources of one kind are not all adjacent. The first VITC of connectors 1 to 4 has the values
// 1 to 4 but that of 5 to 8 has 9 to 12, and the embedded LTC is split into 5 to 6 and 13 to 18.
// Only the second VITC is one run, 19 to 26. Code that needs a channel's source should look it up
// with TcIndexOfChannel and not add an offset.
#define ZYL4_TCINDEX_CODES(ROW)                \
    ROW(ZYL4_TCINDEX_DEFAULT, 0, "DEFAULT")    \
    ROW(ZYL4_TCINDEX_SDI1, 1, "SDI1-VITC")     \
    ROW(ZYL4_TCINDEX_SDI2, 2, "SDI2-VITC")     \
    ROW(ZYL4_TCINDEX_SDI3, 3, "SDI3-VITC")     \
    ROW(ZYL4_TCINDEX_SDI4, 4, "SDI4-VITC")     \
    ROW(ZYL4_TCINDEX_SDI1_LTC, 5, "SDI1-LTC")  \
    ROW(ZYL4_TCINDEX_SDI2_LTC, 6, "SDI2-LTC")  \
    ROW(ZYL4_TCINDEX_LTC1, 7, "LTC1")          \
    ROW(ZYL4_TCINDEX_LTC2, 8, "LTC2")          \
    ROW(ZYL4_TCINDEX_SDI5, 9, "SDI5-VITC")     \
    ROW(ZYL4_TCINDEX_SDI6, 10, "SDI6-VITC")    \
    ROW(ZYL4_TCINDEX_SDI7, 11, "SDI7-VITC")    \
    ROW(ZYL4_TCINDEX_SDI8, 12, "SDI8-VITC")    \
    ROW(ZYL4_TCINDEX_SDI3_LTC, 13, "SDI3-LTC") \
    ROW(ZYL4_TCINDEX_SDI4_LTC, 14, "SDI4-LTC") \
    ROW(ZYL4_TCINDEX_SDI5_LTC, 15, "SDI5-LTC") \
    ROW(ZYL4_TCINDEX_SDI6_LTC, 16, "SDI6-LTC") \
    ROW(ZYL4_TCINDEX_SDI7_LTC, 17, "SDI7-LTC") \
    ROW(ZYL4_TCINDEX_SDI8_LTC, 18, "SDI8-LTC") \
    ROW(ZYL4_TCINDEX_SDI1_2, 19, "SDI1-VITC2") \
    ROW(ZYL4_TCINDEX_SDI2_2, 20, "SDI2-VITC2") \
    ROW(ZYL4_TCINDEX_SDI3_2, 21, "SDI3-VITC2") \
    ROW(ZYL4_TCINDEX_SDI4_2, 22, "SDI4-VITC2") \
    ROW(ZYL4_TCINDEX_SDI5_2, 23, "SDI5-VITC2") \
    ROW(ZYL4_TCINDEX_SDI6_2, 24, "SDI6-VITC2") \
    ROW(ZYL4_TCINDEX_SDI7_2, 25, "SDI7-VITC2") \
    ROW(ZYL4_TCINDEX_SDI8_2, 26, "SDI8-VITC2") \
    ROW(ZYL4_TCINDEX_INVALID, 27, "")

// A timecode source: the VITC, second VITC or embedded LTC of an SDI connector, or one of the card's two LTC inputs.
enum ZYL4TcIndexCode : uint32_t { ZYL4_TCINDEX_CODES(ZYL4_ENUMERATOR) };

// Counts 27 values, 0 to 26. The default entry at 0 is one of them, so an array of this size has a
// slot for it too.
constexpr uint32_t kTcIndexCount = ZYL4_TCINDEX_INVALID;

// The default entry passes this test although it names no connector.
constexpr bool IsValidTcIndex(ZYL4TcIndexCode index) { return index < ZYL4_TCINDEX_INVALID; }

// The value for all regions is 0xFFFF, far outside the run 0 to 3, and the list has no invalid
// row. It must not be used as an index into an array of regions.
#define ZYL4_ANC_REGION_CODES(ROW)            \
    ROW(ZYL4_AncRgn_Field1, 0, "AncF1")       \
    ROW(ZYL4_AncRgn_Field2, 1, "AncF2")       \
    ROW(ZYL4_AncRgn_MonField1, 2, "MonAncF1") \
    ROW(ZYL4_AncRgn_MonField2, 3, "MonAncF2") \
    ROW(ZYL4_AncRgn_All, 0xFFFF, "AncAll")

// A region of a channel's ancillary-data buffer.
enum ZYL4AncRgnCode : uint32_t { ZYL4_ANC_REGION_CODES(ZYL4_ENUMERATOR) };

// Taken from the last single region, 3 + 1 = 4, and not from the last row, whose 0xFFFF would give
// 65536. A region is usable as an index only if it is below this count.
constexpr uint32_t kAncRegionCount = ZYL4_AncRgn_MonField2 + 1;

std::string ChannelCodeText(ZYL4ChannelCode value, bool displayForm);
// The invalid source has an empty display text but still gives its own name in the other form.
std::string TcIndexCodeText(ZYL4TcIndexCode value, bool displayForm);
// 0xFFFF reads as "AncAll", while a value between the last region and it, such as 4, gives an
// empty text.
std::string AncRgnCodeText(ZYL4AncRgnCode value, bool displayForm);
