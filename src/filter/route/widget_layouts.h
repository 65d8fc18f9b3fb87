// The 45 pieces of hardware that an output route can use, with their crosspoints.
#pragma once

#include <algorithm>

#include "filter/route/widget.h"

// A row's position is its index, counted from 0, while the hardware names count from 1: row 2 is
// ZYL4_WgtFrameBuffer3. Outputs are also taken by position, through CFrameStore::Output, so the
// order YUV, RGB, 425 YUV, 425 RGB must stay in step with that enumeration. Copying a layout
// copies only references to its lists, not their elements, which is why these tables have static
// lifetime.
inline constexpr WidgetLayout kFrameStoreLayouts[] = {
    {kKindFrameStore,
     0,
     ZYL4_WgtFrameBuffer1,
     {ZYL4_XptFrameBuffer1Input, ZYL4_XptFrameBuffer1BInput},
     {ZYL4_XptFrameBuffer1YUV, ZYL4_XptFrameBuffer1RGB, ZYL4_XptFrameBuffer1_425YUV, ZYL4_XptFrameBuffer1_425RGB}},
    {kKindFrameStore,
     1,
     ZYL4_WgtFrameBuffer2,
     {ZYL4_XptFrameBuffer2Input, ZYL4_XptFrameBuffer2BInput},
     {ZYL4_XptFrameBuffer2YUV, ZYL4_XptFrameBuffer2RGB, ZYL4_XptFrameBuffer2_425YUV, ZYL4_XptFrameBuffer2_425RGB}},
    {kKindFrameStore,
     2,
     ZYL4_WgtFrameBuffer3,
     {ZYL4_XptFrameBuffer3Input, ZYL4_XptFrameBuffer3BInput},
     {ZYL4_XptFrameBuffer3YUV, ZYL4_XptFrameBuffer3RGB, ZYL4_XptFrameBuffer3_425YUV, ZYL4_XptFrameBuffer3_425RGB}},
    {kKindFrameStore,
     3,
     ZYL4_WgtFrameBuffer4,
     {ZYL4_XptFrameBuffer4Input, ZYL4_XptFrameBuffer4BInput},
     {ZYL4_XptFrameBuffer4YUV, ZYL4_XptFrameBuffer4RGB, ZYL4_XptFrameBuffer4_425YUV, ZYL4_XptFrameBuffer4_425RGB}},
    {kKindFrameStore,
     4,
     ZYL4_WgtFrameBuffer5,
     {ZYL4_XptFrameBuffer5Input, ZYL4_XptFrameBuffer5BInput},
     {ZYL4_XptFrameBuffer5YUV, ZYL4_XptFrameBuffer5RGB, ZYL4_XptFrameBuffer5_425YUV, ZYL4_XptFrameBuffer5_425RGB}},
    {kKindFrameStore,
     5,
     ZYL4_WgtFrameBuffer6,
     {ZYL4_XptFrameBuffer6Input, ZYL4_XptFrameBuffer6BInput},
     {ZYL4_XptFrameBuffer6YUV, ZYL4_XptFrameBuffer6RGB, ZYL4_XptFrameBuffer6_425YUV, ZYL4_XptFrameBuffer6_425RGB}},
    {kKindFrameStore,
     6,
     ZYL4_WgtFrameBuffer7,
     {ZYL4_XptFrameBuffer7Input, ZYL4_XptFrameBuffer7BInput},
     {ZYL4_XptFrameBuffer7YUV, ZYL4_XptFrameBuffer7RGB, ZYL4_XptFrameBuffer7_425YUV, ZYL4_XptFrameBuffer7_425RGB}},
    {kKindFrameStore,
     7,
     ZYL4_WgtFrameBuffer8,
     {ZYL4_XptFrameBuffer8Input, ZYL4_XptFrameBuffer8BInput},
     {ZYL4_XptFrameBuffer8YUV, ZYL4_XptFrameBuffer8RGB, ZYL4_XptFrameBuffer8_425YUV, ZYL4_XptFrameBuffer8_425RGB}},
};

// Input 0 takes the video and input 1 the key. ThroughCsc connects only input 0 and takes the
// video YUV output, and KeyOfCsc takes the key output of the same row, so a reordered list would
// swap picture and alpha without any error.
inline constexpr WidgetLayout kCscLayouts[] = {
    {kKindCsc,
     0,
     ZYL4_WgtCSC1,
     {ZYL4_XptCSC1VidInput, ZYL4_XptCSC1KeyInput},
     {ZYL4_XptCSC1VidYUV, ZYL4_XptCSC1VidRGB, ZYL4_XptCSC1KeyYUV}},
    {kKindCsc,
     1,
     ZYL4_WgtCSC2,
     {ZYL4_XptCSC2VidInput, ZYL4_XptCSC2KeyInput},
     {ZYL4_XptCSC2VidYUV, ZYL4_XptCSC2VidRGB, ZYL4_XptCSC2KeyYUV}},
    {kKindCsc,
     2,
     ZYL4_WgtCSC3,
     {ZYL4_XptCSC3VidInput, ZYL4_XptCSC3KeyInput},
     {ZYL4_XptCSC3VidYUV, ZYL4_XptCSC3VidRGB, ZYL4_XptCSC3KeyYUV}},
    {kKindCsc,
     3,
     ZYL4_WgtCSC4,
     {ZYL4_XptCSC4VidInput, ZYL4_XptCSC4KeyInput},
     {ZYL4_XptCSC4VidYUV, ZYL4_XptCSC4VidRGB, ZYL4_XptCSC4KeyYUV}},
    {kKindCsc,
     4,
     ZYL4_WgtCSC5,
     {ZYL4_XptCSC5VidInput, ZYL4_XptCSC5KeyInput},
     {ZYL4_XptCSC5VidYUV, ZYL4_XptCSC5VidRGB, ZYL4_XptCSC5KeyYUV}},
    {kKindCsc,
     5,
     ZYL4_WgtCSC6,
     {ZYL4_XptCSC6VidInput, ZYL4_XptCSC6KeyInput},
     {ZYL4_XptCSC6VidYUV, ZYL4_XptCSC6VidRGB, ZYL4_XptCSC6KeyYUV}},
    {kKindCsc,
     6,
     ZYL4_WgtCSC7,
     {ZYL4_XptCSC7VidInput, ZYL4_XptCSC7KeyInput},
     {ZYL4_XptCSC7VidYUV, ZYL4_XptCSC7VidRGB, ZYL4_XptCSC7KeyYUV}},
    {kKindCsc,
     7,
     ZYL4_WgtCSC8,
     {ZYL4_XptCSC8VidInput, ZYL4_XptCSC8KeyInput},
     {ZYL4_XptCSC8VidYUV, ZYL4_XptCSC8VidRGB, ZYL4_XptCSC8KeyYUV}},
};

// The inputs are the two outputs of one frame store, in the order in which TsiLink connects them.
// Each B output has to stand right after the A output of its colour format, because TsiLink adds
// `link % 2` to the position of A: for an odd RGB link that is 2 + 1 = 3, the B RGB output.
inline constexpr WidgetLayout kTsiMuxLayouts[] = {
    {kKindTsiMux,
     0,
     ZYL4_Wgt425Mux1,
     {ZYL4_Xpt425Mux1AInput, ZYL4_Xpt425Mux1BInput},
     {ZYL4_Xpt425Mux1AYUV, ZYL4_Xpt425Mux1BYUV, ZYL4_Xpt425Mux1ARGB, ZYL4_Xpt425Mux1BRGB}},
    {kKindTsiMux,
     1,
     ZYL4_Wgt425Mux2,
     {ZYL4_Xpt425Mux2AInput, ZYL4_Xpt425Mux2BInput},
     {ZYL4_Xpt425Mux2AYUV, ZYL4_Xpt425Mux2BYUV, ZYL4_Xpt425Mux2ARGB, ZYL4_Xpt425Mux2BRGB}},
    {kKindTsiMux,
     2,
     ZYL4_Wgt425Mux3,
     {ZYL4_Xpt425Mux3AInput, ZYL4_Xpt425Mux3BInput},
     {ZYL4_Xpt425Mux3AYUV, ZYL4_Xpt425Mux3BYUV, ZYL4_Xpt425Mux3ARGB, ZYL4_Xpt425Mux3BRGB}},
    {kKindTsiMux,
     3,
     ZYL4_Wgt425Mux4,
     {ZYL4_Xpt425Mux4AInput, ZYL4_Xpt425Mux4BInput},
     {ZYL4_Xpt425Mux4AYUV, ZYL4_Xpt425Mux4BYUV, ZYL4_Xpt425Mux4ARGB, ZYL4_Xpt425Mux4BRGB}},
};

// One input each, so a connection in the second slot is not counted by GetInputSlotCount. The
// output list is empty because a connector ends the chain, and GetOutputCrosspoint answers black
// for it.
inline constexpr WidgetLayout kPlainSdiOutLayouts[] = {
    {kKindSdiOutput, 0, ZYL4_WgtSDIOut1, {ZYL4_XptSDIOut1Input}, {}},
    {kKindSdiOutput, 1, ZYL4_WgtSDIOut2, {ZYL4_XptSDIOut2Input}, {}},
};

// The second input carries the second data stream, which ToSdiGroup feeds when four links share
// two outputs. With firstIndex 2, link 3 goes to slot 1 of output 3, which is
// ZYL4_XptSDIOut4InputDS2.
inline constexpr WidgetLayout k3GSdiOutLayouts[] = {
    {kKindSdiOutput, 0, ZYL4_Wgt3GSDIOut1, {ZYL4_XptSDIOut1Input, ZYL4_XptSDIOut1InputDS2}, {}},
    {kKindSdiOutput, 1, ZYL4_Wgt3GSDIOut2, {ZYL4_XptSDIOut2Input, ZYL4_XptSDIOut2InputDS2}, {}},
    {kKindSdiOutput, 2, ZYL4_Wgt3GSDIOut3, {ZYL4_XptSDIOut3Input, ZYL4_XptSDIOut3InputDS2}, {}},
    {kKindSdiOutput, 3, ZYL4_Wgt3GSDIOut4, {ZYL4_XptSDIOut4Input, ZYL4_XptSDIOut4InputDS2}, {}},
    {kKindSdiOutput, 4, ZYL4_Wgt3GSDIOut5, {ZYL4_XptSDIOut5Input, ZYL4_XptSDIOut5InputDS2}, {}},
    {kKindSdiOutput, 5, ZYL4_Wgt3GSDIOut6, {ZYL4_XptSDIOut6Input, ZYL4_XptSDIOut6InputDS2}, {}},
    {kKindSdiOutput, 6, ZYL4_Wgt3GSDIOut7, {ZYL4_XptSDIOut7Input, ZYL4_XptSDIOut7InputDS2}, {}},
    {kKindSdiOutput, 7, ZYL4_Wgt3GSDIOut8, {ZYL4_XptSDIOut8Input, ZYL4_XptSDIOut8InputDS2}, {}},
};

// These have the same input crosspoints as the 3G rows of equal index, and differ from them in
// widget ID. Both describe the same connector, so a route should use the one that the model has.
inline constexpr WidgetLayout k12GSdiOutLayouts[] = {
    {kKindSdiOutput, 0, ZYL4_Wgt12GSDIOut1, {ZYL4_XptSDIOut1Input, ZYL4_XptSDIOut1InputDS2}, {}},
    {kKindSdiOutput, 1, ZYL4_Wgt12GSDIOut2, {ZYL4_XptSDIOut2Input, ZYL4_XptSDIOut2InputDS2}, {}},
    {kKindSdiOutput, 2, ZYL4_Wgt12GSDIOut3, {ZYL4_XptSDIOut3Input, ZYL4_XptSDIOut3InputDS2}, {}},
    {kKindSdiOutput, 3, ZYL4_Wgt12GSDIOut4, {ZYL4_XptSDIOut4Input, ZYL4_XptSDIOut4InputDS2}, {}},
};

// Both rows have the same widget ID, so either one sets the same flag in WidgetUseFlags. The index
// is the place of the monitor among the SDI outputs, not a row number, and it matches the inputs:
// index 2 uses those of SDI output 3, and index 4 those of SDI output 5.
inline constexpr WidgetLayout kSdiMonitorLayouts[] = {
    {kKindSdiMonitor, 2, ZYL4_WgtSDIMonOut1, {ZYL4_XptSDIOut3Input, ZYL4_XptSDIOut3InputDS2}, {}},
    {kKindSdiMonitor, 4, ZYL4_WgtSDIMonOut1, {ZYL4_XptSDIOut5Input, ZYL4_XptSDIOut5InputDS2}, {}},
};

enum class SdiFamily { kPlain, k3G, k12G, kMonitor };

// The family must have an output of that index.
constexpr WidgetLayout SdiOutLayout(uint32_t index, SdiFamily family) {
    // In the first three families the index is the row itself. The layout is returned by value,
    // but its lists still refer to the tables above.
    switch (family) {
        case SdiFamily::kPlain: return kPlainSdiOutLayouts[index];
        case SdiFamily::k3G: return k3GSdiOutLayouts[index];
        case SdiFamily::k12G: return k12GSdiOutLayouts[index];
        // The monitor rows have to be searched, since index 4 is in row 1. For an index other than
        // 2 or 4 the search would end past the table, with nothing there to dereference.
        default: return *std::ranges::find(kSdiMonitorLayouts, index, &WidgetLayout::index);
    }
}

// By HDMI generation, from 1.
inline constexpr WidgetLayout kHdmiOutLayouts[] = {
    {kKindHdmiOutput, 0, ZYL4_WgtHDMIOut1, {ZYL4_XptHDMIOutInput}, {}},
    {kKindHdmiOutput,
     0,
     ZYL4_WgtHDMIOut1v2,
     {ZYL4_XptHDMIOutInput, ZYL4_XptHDMIOutQ2Input, ZYL4_XptHDMIOutQ3Input, ZYL4_XptHDMIOutQ4Input},
     {}},
    {kKindHdmiOutput,
     0,
     ZYL4_WgtHDMIOut1v3,
     {ZYL4_XptHDMIOutInput, ZYL4_XptHDMIOutQ2Input, ZYL4_XptHDMIOutQ3Input, ZYL4_XptHDMIOutQ4Input},
     {}},
    {kKindHdmiOutput,
     0,
     ZYL4_WgtHDMIOut1v4,
     {ZYL4_XptHDMIOutInput, ZYL4_XptHDMIOutQ2Input, ZYL4_XptHDMIOutQ3Input, ZYL4_XptHDMIOutQ4Input},
     {}},
};

// There is a single input, and SlotOfIndex sends every index to it.
inline constexpr WidgetLayout kAnalogVideoOutLayout = {
    kKindAnalogVideoOutput, 0, ZYL4_WgtAnalogOut1, {ZYL4_XptAnalogOutInput}, {}};
// Without inputs, ConnectInput has no effect here; SetOutputMode is what brings this widget into
// use, as ToAudioOutputs does.
inline constexpr WidgetLayout kAnalogAudioOutLayout = {kKindAnalogAudioOutput, 0, kWidgetAnalogAudioOut, {}, {}};
// Works like the analog audio output, under its own ID, so the two are reserved separately.
inline constexpr WidgetLayout kAesOutLayout = {kKindAesOutput, 0, kWidgetAesOut, {}, {}};
// One input and one output, so ThroughDvConverter can put it into a chain without changing what
// comes before or after.
inline constexpr WidgetLayout kDvConverterLayout = {
    kKindDvConverter, 0, ZYL4_WgtCompression1, {ZYL4_XptCompressionModInput}, {ZYL4_XptCompressionModule}};
// The inputs are in quadrant order, and ThroughDownConverter connects link n to input n, so
// swapping two entries would swap two quarters of the picture. The single output carries the whole
// picture.
inline constexpr WidgetLayout k4KDownConverterLayout = {
    kKind4KDownConverter,
    0,
    ZYL4_Wgt4KDownConverter,
    {ZYL4_Xpt4KDCQ1Input, ZYL4_Xpt4KDCQ2Input, ZYL4_Xpt4KDCQ3Input, ZYL4_Xpt4KDCQ4Input},
    {ZYL4_Xpt4KDownConverterOut}};
