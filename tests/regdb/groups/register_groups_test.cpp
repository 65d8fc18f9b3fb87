/*
 * Checks how registers are labelled and which classes they belong to. Three views of the class
 * tables complement each other: the sizes catch a register that is added or lost, the samples show
 * the full membership of single registers, and the channel test compares membership with the
 * register names. A change to the tables therefore usually needs matching numbers in more than one
 * place here.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "regdb/register_classes.h"
#include "regdb/register_expert.h"

namespace {

// The register's classes without their common prefix, in the order of the list below.
std::string ClassesOf(uint32_t number) {
    // Asks each class in turn whether it holds the number, so the text follows this list and not
    // the order of registration. Classes left out here, such as kRegClass_Routing, never show in
    // the result.
    std::string text;
    for (const std::string name : {"AES", "Anc", "Audio", "Color", "DMA", "HDMI", "HDR", "Mixer", "SDIError",
                                   "Timecode", "VPID", "Input", "Output", "ReadOnly", "WriteOnly"}) {
        if (RegisterExpert::ListRegistersInClass("kRegClass_" + name).contains(number)) text += " " + name;
    }
    for (char channel = '1'; channel <= '8'; ++channel) {
        const std::string className = std::string("kRegClass_Channel") + channel;
        if (RegisterExpert::ListRegistersInClass(className).contains(number)) text += {' ', channel};
    }
    // Drops the leading blank. For a register in none of these classes the text is empty, and
    // erasing from position 0 is still valid.
    return text.erase(0, 1);
}

}  // namespace

TEST(RegisterGroups, BlocksHaveTheirLabelsAndTheirGaps) {
    // Several cases sit on either side of an edge: 4117 has a name and 4118 has none, likewise
    // 4122 and 4123. A gap inside a block falls back to the number in hexadecimal, as 4118 is
    // 0x1016.
    const std::pair<uint32_t, const char*> cases[] = {
        {2048, "kRegRXSDI1Status"},
        {2054, "Reg 0x0806"},
        {2109, "kRegRXSDI8FrameRefCountHigh"},
        {2113, "kRegRXSDIFreeRunningClockHigh"},
        {2310, "kRegAudioMixerAux1GainCh2"},
        {2312, "Reg 0x0908"},
        {2327, "kRegAudioMixerMainInputLevelsPair7"},
        {4096, "Extract 1 Control"},
        {4117, "Extract 1 Analog F2 C Filter"},
        {4118, "Reg 0x1016"},
        {4122, "Extract 1 Analog Act Line Len"},
        {4123, "Reg 0x101B"},
        {4622, "Insert 1 Reserved 14"},
        {5074, "Insert 8 IP Channel"},
        {5120, "kRegEnhancedCSC1Mode"},
        {5137, "Reg 0x1411"},
        {5584, "kRegEnhancedCSC8KeyGain"},
        {7424, "reg_hdmiin4_videocontrol"},
        {7447, "Reg 0x1D17"},
        {7521, "reg_hdmiout4_i2cedid"},
        {9472, "reg_hdmiin4_videocontrol"},
        {11282, "reg_hdmiin_output_config"},
        {12308, "reg_hdmiin_control"},
    };
    for (const auto& [number, label] : cases) EXPECT_EQ(RegisterNameText(number), label);
}

TEST(RegisterGroups, ClassesHaveTheirSizes) {
    const std::pair<std::string, size_t> cases[] = {
        {"AES", 1},    {"Anc", 324},     {"Audio", 67},    {"Color", 180},   {"DMA", 28},
        {"HDMI", 141}, {"HDR", 7},       {"Mixer", 13},    {"SDIError", 50}, {"Timecode", 63},
        {"VPID", 32},  {"ReadOnly", 55}, {"WriteOnly", 0},
    };
    for (const auto& [name, size] : cases) {
        EXPECT_EQ(RegisterExpert::ListRegistersInClass("kRegClass_" + name).size(), size) << name;
    }
}

TEST(RegisterGroups, RegistersCarryAllTheirClasses) {
    // An empty text means that the register has a label but none of the listed classes. Registers
    // shared by several channels carry each one: 256 has all eight, and 265 has 3 to 8.
    const std::pair<uint32_t, const char*> cases[] = {
        {12, "Mixer 1"},
        {21, "DMA Timecode 1 2"},
        {22, "Audio Input ReadOnly 1 2"},
        {110, "Timecode Output 1"},
        {113, "Timecode Input 1"},
        {190, "AES Audio HDMI Output"},
        {236, "VPID Output 2"},
        {237, "VPID Output 2"},
        {239, "VPID Input ReadOnly 2"},
        {252, "Timecode 2"},
        {254, "Timecode ReadOnly"},
        {256, "1 2 3 4 5 6 7 8"},
        {265, "DMA 3 4 5 6 7 8"},
        {336, "HDMI HDR Output"},
        {375, "HDMI Input"},
        {456, "Audio 8"},
        {457, "Input 5 6 7 8"},
        {487, "Color Mixer 5 6"},
        {497, "Audio 5 6 7 8"},
        {2060, "SDIError Input ReadOnly 2"},
        {2328, "Audio ReadOnly"},
        {4122, ""},
        {4379, "Anc Input 5"},
        {4622, ""},
        {4882, "Anc Output 5"},
        {7488, "HDMI Output 1"},
        {12288, "HDMI Input 4"},
    };
    for (const auto& [number, classes] : cases) EXPECT_EQ(ClassesOf(number), classes) << number;
}

// A register's name says which channel it serves, so a slip in one of the per-channel tables shows.
TEST(RegisterGroups, ChannelClassesAgreeWithTheNames) {
    for (uint32_t channel = 2; channel <= 8; ++channel) {
        // The names are indexed from 0, so channel 2 is at index 1.
        const std::set<uint32_t> members = RegisterExpert::ListRegistersInClass(ChannelRegisterClassNames[channel - 1]);
        const auto namedForChannel = std::ranges::count_if(members, [&](uint32_t number) {
            const std::string name = RegisterNameText(number);
            // Limits the count to the first 512 registers; later blocks repeat per channel under
            // other names.
            return number < 512 &&
                   std::ranges::any_of(
                       std::array{"kRegCh", "kRegGlobalControlCh", "kRegSDIIn", "kRegSDIOut", "kRegRP188InOut",
                                  "kRegLTC", "kRegAud", "kRegCS"},
                       [&](const char* stem) { return name.starts_with(stem + std::to_string(channel)); });
        });
        // If a register named for channel 3 were listed under channel 4, channel 3 would count 26.
        // Channel 4 would still count 27, since the name does not match there.
        EXPECT_EQ(namedForChannel, channel == 2 ? 28 : 27) << channel;  // channel 2 also has an extended control
    }
}
