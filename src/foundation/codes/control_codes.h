// The choices of the card's controls: reference, mixer, keyer, converter, limiter and register-write timing.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/codes/code_list.h"

// The numbers do not follow the connectors. Inputs 1 and 2 are 1 and 2, but inputs 3 to 8 are 6 to
// 11, and the first HDMI input is 5 while the others are 16 to 18. Input 3 is thus 6, and the
// value 3 is free run, so a reference must be picked by name or table and not by adding to the
// first input.
#define ZYL4_REFERENCE_CODES(ROW)                    \
    ROW(ZYL4_REFERENCE_EXTERNAL, 0, "Reference In")  \
    ROW(ZYL4_REFERENCE_INPUT1, 1, "Input 1")         \
    ROW(ZYL4_REFERENCE_INPUT2, 2, "Input 2")         \
    ROW(ZYL4_REFERENCE_FREERUN, 3, "Free Run")       \
    ROW(ZYL4_REFERENCE_ANALOG_INPUT, 4, "Analog In") \
    ROW(ZYL4_REFERENCE_HDMI_INPUT, 5, "HDMI In 1")   \
    ROW(ZYL4_REFERENCE_INPUT3, 6, "Input 3")         \
    ROW(ZYL4_REFERENCE_INPUT4, 7, "Input 4")         \
    ROW(ZYL4_REFERENCE_INPUT5, 8, "Input 5")         \
    ROW(ZYL4_REFERENCE_INPUT6, 9, "Input 6")         \
    ROW(ZYL4_REFERENCE_INPUT7, 10, "Input 7")        \
    ROW(ZYL4_REFERENCE_INPUT8, 11, "Input 8")        \
    ROW(ZYL4_REFERENCE_SFP1_PTP, 12, "SFP 1 PTP")    \
    ROW(ZYL4_REFERENCE_SFP1_PCR, 13, "SFP 1 PCR")    \
    ROW(ZYL4_REFERENCE_SFP2_PTP, 14, "SFP 2 PTP")    \
    ROW(ZYL4_REFERENCE_SFP2_PCR, 15, "SFP 2 PCR")    \
    ROW(ZYL4_REFERENCE_HDMI_INPUT2, 16, "HDMI In 2") \
    ROW(ZYL4_REFERENCE_HDMI_INPUT3, 17, "HDMI In 3") \
    ROW(ZYL4_REFERENCE_HDMI_INPUT4, 18, "HDMI In 4")

// The source to which the card's output timing locks.
enum ZYL4ReferenceCode : uint32_t { ZYL4_REFERENCE_CODES(ZYL4_ENUMERATOR) ZYL4_REFERENCE_INVALID = 19 };

// The valid references are 0 to 18 without a gap. The invalid value 19 is added to the enumeration
// outside the list, so it has no row in the text table.
constexpr bool IsValidReference(ZYL4ReferenceCode reference) { return reference < ZYL4_REFERENCE_INVALID; }

// Here the invalid value is a row of the list. MixerModeCodeText therefore gives an empty display
// text for it but the text "ZYL4MIXERMODE_INVALID" as its name. Foreground on and foreground off
// are 0 and 3, not neighbours, so the mode cannot be treated as a flag.
#define ZYL4_MIXER_MODE_CODES(ROW)                \
    ROW(ZYL4MIXERMODE_FOREGROUND_ON, 0, "FGOn")   \
    ROW(ZYL4MIXERMODE_MIX, 1, "Mix")              \
    ROW(ZYL4MIXERMODE_SPLIT, 2, "Split")          \
    ROW(ZYL4MIXERMODE_FOREGROUND_OFF, 3, "FGOff") \
    ROW(ZYL4MIXERMODE_INVALID, 4, "")

// The mode of a mixer.
enum ZYL4MixerModeCode : uint32_t { ZYL4_MIXER_MODE_CODES(ZYL4_ENUMERATOR) };

// A zeroed variable means full raster, a real choice, so code that has no setting yet must store
// the invalid value 3 explicitly.
#define ZYL4_MIXER_INPUT_CONTROL_CODES(ROW)                \
    ROW(ZYL4MIXERINPUTCONTROL_FULLRASTER, 0, "FullRaster") \
    ROW(ZYL4MIXERINPUTCONTROL_SHAPED, 1, "Shaped")         \
    ROW(ZYL4MIXERINPUTCONTROL_UNSHAPED, 2, "Unshaped")     \
    ROW(ZYL4MIXERINPUTCONTROL_INVALID, 3, "")

// How a mixer uses one of its inputs.
enum ZYL4MixerInputControlCode : uint32_t { ZYL4_MIXER_INPUT_CONTROL_CODES(ZYL4_ENUMERATOR) };

// The list holds only the three real choices. A zeroed variable means the write waits for a field,
// not that it is immediate, which is 2.
#define ZYL4_REG_WRITE_CODES(ROW)                      \
    ROW(ZYL4_REGWRITE_SYNCTOFIELD, 0, "Sync To Field") \
    ROW(ZYL4_REGWRITE_SYNCTOFRAME, 1, "Sync To Frame") \
    ROW(ZYL4_REGWRITE_IMMEDIATE, 2, "Immediate")

// When a register write takes effect.
enum ZYL4RegWriteCode : uint32_t { ZYL4_REG_WRITE_CODES(ZYL4_ENUMERATOR) ZYL4_REGWRITE_INVALID = 3 };

// Off is 1 and not 0, so a zeroed variable selects the SDI limits instead of switching limiting
// off. A test for "no limiting" must compare with the enumerator and not with zero.
#define ZYL4_VIDEO_LIMITING_CODES(ROW)                          \
    ROW(ZYL4_VIDEOLIMITING_LEGALSDI, 0, "LegalSDI")             \
    ROW(ZYL4_VIDEOLIMITING_OFF, 1, "Off")                       \
    ROW(ZYL4_VIDEOLIMITING_LEGALBROADCAST, 2, "LegalBroadcast") \
    ROW(ZYL4_VIDEOLIMITING_INVALID, 3, "")

// The legal-range limiting applied to a video output.
enum ZYL4VideoLimitingCode : uint32_t { ZYL4_VIDEO_LIMITING_CODES(ZYL4_ENUMERATOR) };

// A mode of the up/down/cross converter. The four variants are tied to no pair of video formats.
enum ZYL4ConverterModeCode : uint32_t {
    // The number before _TO_ belongs to the source and the one after it to the result. Rates are
    // written in hundredths, so 5994 is 59.94 and 2398 is 23.98. The direction matters: this mode
    // is 0 and its reverse, 1080i to 525i, is 4.
    ZYL4_CONVERT_525i_5994_TO_1080i_5994 = 0,
    ZYL4_CONVERT_625i_5000_TO_1080i_5000 = 1,
    ZYL4_CONVERT_525i_5994_TO_720p_5994 = 2,
    ZYL4_CONVERT_625i_5000_TO_720p_5000 = 3,
    ZYL4_CONVERT_1080i_5994_TO_525i_5994 = 4,
    ZYL4_CONVERT_720p_5994_TO_525i_5994 = 5,
    ZYL4_CONVERT_1080i_5000_TO_625i_5000 = 6,
    ZYL4_CONVERT_720p_5000_TO_625i_5000 = 7,
    ZYL4_CONVERT_1080i_5000_TO_720p_5000 = 8,
    ZYL4_CONVERT_1080i_5994_TO_720p_5994 = 9,
    ZYL4_CONVERT_1080i_6000_TO_720p_6000 = 10,
    ZYL4_CONVERT_525i_2398_TO_1080psf_2398 = 11,
    // Source and result need not have the same rate: this mode goes from 59.94 to 23.98, while the
    // one before it stays at 23.98.
    ZYL4_CONVERT_525i_5994_TO_1080psf_2398 = 12,
    ZYL4_CONVERT_525_TO_1080_VARIANT1 = 13,
    ZYL4_CONVERT_525_TO_1080_VARIANT2 = 14,
    ZYL4_CONVERT_525_TO_1080_VARIANT3 = 15,
    ZYL4_CONVERT_525_TO_1080_VARIANT4 = 16,
    ZYL4_CONVERT_720p_5000_TO_1080i_5000 = 17,
    ZYL4_CONVERT_720p_5994_TO_1080i_5994 = 18,
    ZYL4_CONVERT_720p_6000_TO_1080i_6000 = 19,
    ZYL4_CONVERT_720p_2398_TO_1080psf_2398 = 20,
    ZYL4_CONVERT_1080psf_2398_TO_720p_2398 = 21,
    ZYL4_CONVERT_1080psf_2398_TO_525i_2398 = 22,
    // This mode and the next have the same format on both sides, yet they are different values
    // from ZYL4_CONVERT_NONE.
    ZYL4_CONVERT_525i_5994_TO_525i_5994 = 23,
    ZYL4_CONVERT_625i_5000_TO_625i_5000 = 24,
    ZYL4_CONVERT_525psf_2997_TO_525i_5994 = 25,
    ZYL4_CONVERT_625psf_2500_TO_625i_5000 = 26,
    ZYL4_CONVERT_1080psf_2500_TO_1080i_5000 = 27,
    ZYL4_CONVERT_1080psf_2997_TO_1080i_5994 = 28,
    ZYL4_CONVERT_1080psf_3000_TO_1080i_6000 = 29,
    ZYL4_CONVERT_720p_6000_TO_1080p_3000 = 30,
    // The modes end at 30 and 31 to 36 name nothing, so a value below this one is not necessarily
    // a mode. A range test against it would let 33 through.
    ZYL4_CONVERT_NONE = 37,
};

// A mode of the downstream keyer. The card layer only stores it, so the modes go by number.
enum ZYL4KeyerModeCode : uint32_t {
    // Zero is a numbered mode and not the absence of one; only ZYL4_KEYERMODE_INVALID stands
    // outside the modes.
    ZYL4_KEYERMODE_0 = 0,
    ZYL4_KEYERMODE_1 = 1,
    ZYL4_KEYERMODE_2 = 2,
    ZYL4_KEYERMODE_3 = 3,
    ZYL4_KEYERMODE_4 = 4,
    ZYL4_KEYERMODE_5 = 5,
    // The first value after the six modes 0 to 5, so a keyer mode is valid when it is below 6.
    ZYL4_KEYERMODE_INVALID = 6,
};

// The invalid reference gives an empty text even when the name is asked for, because 19 has no
// row. A caller that prints it has to supply its own words.
std::string ReferenceCodeText(ZYL4ReferenceCode value, bool displayForm);
std::string MixerModeCodeText(ZYL4MixerModeCode value, bool displayForm);
// Value 1 gives "Shaped" or "ZYL4MIXERINPUTCONTROL_SHAPED"; the invalid value has a name but an
// empty display text.
std::string MixerInputControlCodeText(ZYL4MixerInputControlCode value, bool displayForm);
// Unlike the mixer and limiter texts, the name form is empty for the invalid value 3, which stands
// outside the list.
std::string RegWriteCodeText(ZYL4RegWriteCode value, bool displayForm);
// Value 1 gives "Off", so an empty display text means an invalid or unknown value and not that
// limiting is off.
std::string VideoLimitingCodeText(ZYL4VideoLimitingCode value, bool displayForm);
