/*
 * Checks the functions that turn a code into text, both as an enumerator name and as a short
 * display text. TextFunction hides the differing code types behind one call that takes a raw
 * number, so functions for unrelated enumerations can share a table. One test compares chosen
 * values, mainly at the ends of the ranges, and the other counts how many values have a name at
 * all.
 */
#include <gtest/gtest.h>

#include <functional>

#include "foundation/codes/audio_codes.h"
#include "foundation/codes/channel_codes.h"
#include "foundation/codes/control_codes.h"
#include "foundation/codes/crosspoint_codes.h"
#include "foundation/codes/video_codes.h"
#include "foundation/codes/widget_codes.h"

namespace {

// Any text function, called with a raw number.
struct TextFunction {
    // Not explicit, so a table row can simply give the function. Code is deduced from the function
    // pointer, and the lambda keeps the pointer and casts the number back to that type on each
    // call.
    template <typename Code>
    TextFunction(std::string (*function)(Code, bool))
        : call([function](uint32_t value, bool displayForm) {
              return function(static_cast<Code>(value), displayForm);
          }) {}

    std::function<std::string(uint32_t, bool)> call;
};

// A value without text gives different results by enumeration: an empty string for output
// crosspoint 256, question marks for widget 111, and the invalid name for audio system 0xFFFFFFFF.
TEST(CodeTexts, GiveNameAndDisplayText) {
    const struct {
        TextFunction text;
        uint32_t value;
        const char* name;
        const char* display;
    } cases[] = {
        {ChannelCodeText, 0, "ZYL4_CHANNEL1", "Ch1"},
        {ChannelCodeText, 8, "ZYL4_CHANNEL_INVALID", "n/a"},
        {AudioSystemCodeText, 7, "ZYL4_AUDIOSYSTEM_8", "AudSys8"},
        {AudioSystemCodeText, 8, "ZYL4_AUDIOSYSTEM_INVALID", "NoAudio"},
        {AudioSystemCodeText, 0xFFFFFFFF, "ZYL4_AUDIOSYSTEM_INVALID", "NoAudio"},
        {AudioPairCodeText, 0, "ZYL4_AudioChannel1_2", "1-2"},
        {AudioPairCodeText, 63, "ZYL4_AudioChannel127_128", "127-128"},
        {AudioPairCodeText, 64, "ZYL4_AUDIO_CHANNEL_PAIR_INVALID", ""},
        {AudioQuadCodeText, 31, "ZYL4_AudioChannel125_128", "125-128"},
        {AudioQuadCodeText, 32, "ZYL4_AUDIO_CHANNEL_QUAD_INVALID", ""},
        {AncRgnCodeText, 0xFFFF, "ZYL4_AncRgn_All", "AncAll"},
        {ReferenceCodeText, 5, "ZYL4_REFERENCE_HDMI_INPUT", "HDMI In 1"},
        {VancModeCodeText, 2, "ZYL4_VANCMODE_TALLER", "taller"},
        {TcIndexCodeText, 19, "ZYL4_TCINDEX_SDI1_2", "SDI1-VITC2"},
        {StandardCodeText, 16, "ZYL4_STANDARD_INVALID", ""},
        {GeometryCodeText, 16, "ZYL4_FG_4x1920x1080", "3840x2160"},
        {FrameRateCodeText, 0, "ZYL4_FRAMERATE_UNKNOWN", "Unknown"},
        {FbfCodeText, 2, "ZYL4_FBF_ARGB", "RGBA-8"},
        {FbfCodeText, 32, "ZYL4_FBF_INVALID", "Unknown"},
        {MixerModeCodeText, 3, "ZYL4MIXERMODE_FOREGROUND_OFF", "FGOff"},
        {MixerInputControlCodeText, 1, "ZYL4MIXERINPUTCONTROL_SHAPED", "Shaped"},
        {RegWriteCodeText, 2, "ZYL4_REGWRITE_IMMEDIATE", "Immediate"},
        {VideoLimitingCodeText, 1, "ZYL4_VIDEOLIMITING_OFF", "Off"},
        {InputXptCodeText, 0, "", ""},
        {InputXptCodeText, 132, "ZYL4_XptFrameSync1Input", "FrameSync1"},
        {InputXptCodeText, 0xFFFFFFFF, "ZYL4_INPUT_CROSSPOINT_INVALID", "???"},
        {OutputXptCodeText, 169, "ZYL4_XptLUT3Out", "LUT 3 RGB"},
        {OutputXptCodeText, 256, "", ""},
        {WidgetCodeText, 58, "ZYL4_WgtHDMIIn1v2", "HDMIv2In1"},
        {WidgetCodeText, 111, "???", "???"},
    };
    // A failed name is reported with the number and a failed display text with the expected name.
    for (const auto& [text, value, name, display] : cases) {
        EXPECT_EQ(text.call(value, false), name) << value;
        EXPECT_EQ(text.call(value, true), display) << name;
    }
}

// The invalid value has a name in some enumerations and none in others.
TEST(CodeTexts, NameExactlyTheListedValues) {
    // The counts cover the values 0 to 1023 only, so the ancillary region 0xFFFF, which has a
    // name, is not among the four. Channels give nine because the invalid value 8 is named as
    // well. A new enumerator in that range has to raise its count here.
    const std::pair<TextFunction, int> cases[] = {
        {ChannelCodeText, 9},       {AncRgnCodeText, 4},     {ReferenceCodeText, 19},        {VancModeCodeText, 4},
        {TcIndexCodeText, 28},      {StandardCodeText, 17},  {GeometryCodeText, 20},         {FrameRateCodeText, 19},
        {FbfCodeText, 33},          {MixerModeCodeText, 5},  {MixerInputControlCodeText, 4}, {RegWriteCodeText, 3},
        {VideoLimitingCodeText, 4}, {InputXptCodeText, 132}, {OutputXptCodeText, 171},       {WidgetCodeText, 112},
    };
    for (const auto& [text, expected] : cases) {
        int named = 0;
        for (uint32_t value = 0; value < 1024; ++value) named += !text.call(value, false).empty();
        // The name of value 1 tells which function the count belongs to.
        EXPECT_EQ(named, expected) << text.call(1, false);
    }
}

}  // namespace
