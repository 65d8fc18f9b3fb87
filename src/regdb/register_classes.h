// The classes that registers are tagged with. A class exists only through the registers that carry it.
#pragma once

#include <array>
#include <string_view>

// The two access classes are labels for a reader; they never keep a register from being written or read.
inline constexpr std::string_view kRegClass_ReadOnly = "kRegClass_ReadOnly";
inline constexpr std::string_view kRegClass_WriteOnly = "kRegClass_WriteOnly";

inline constexpr std::string_view kRegClass_AES = "kRegClass_AES";
inline constexpr std::string_view kRegClass_Anc = "kRegClass_Anc";
inline constexpr std::string_view kRegClass_Audio = "kRegClass_Audio";
inline constexpr std::string_view kRegClass_Color = "kRegClass_Color";
inline constexpr std::string_view kRegClass_DMA = "kRegClass_DMA";
inline constexpr std::string_view kRegClass_HDMI = "kRegClass_HDMI";
inline constexpr std::string_view kRegClass_HDR = "kRegClass_HDR";
inline constexpr std::string_view kRegClass_Input = "kRegClass_Input";
inline constexpr std::string_view kRegClass_Mixer = "kRegClass_Mixer";
inline constexpr std::string_view kRegClass_Output = "kRegClass_Output";
inline constexpr std::string_view kRegClass_Routing = "kRegClass_Routing";
inline constexpr std::string_view kRegClass_SDIError = "kRegClass_SDIError";
inline constexpr std::string_view kRegClass_Timecode = "kRegClass_Timecode";
inline constexpr std::string_view kRegClass_Virtual = "kRegClass_Virtual";
inline constexpr std::string_view kRegClass_VPID = "kRegClass_VPID";

inline constexpr std::string_view kRegClass_Channel1 = "kRegClass_Channel1";
inline constexpr std::string_view kRegClass_Channel2 = "kRegClass_Channel2";
inline constexpr std::string_view kRegClass_Channel3 = "kRegClass_Channel3";
inline constexpr std::string_view kRegClass_Channel4 = "kRegClass_Channel4";
inline constexpr std::string_view kRegClass_Channel5 = "kRegClass_Channel5";
inline constexpr std::string_view kRegClass_Channel6 = "kRegClass_Channel6";
inline constexpr std::string_view kRegClass_Channel7 = "kRegClass_Channel7";
inline constexpr std::string_view kRegClass_Channel8 = "kRegClass_Channel8";

// Indexed by channel, from 0.
inline constexpr std::array<std::string_view, 8> ChannelRegisterClassNames = {
    kRegClass_Channel1, kRegClass_Channel2, kRegClass_Channel3, kRegClass_Channel4,
    kRegClass_Channel5, kRegClass_Channel6, kRegClass_Channel7, kRegClass_Channel8,
};
