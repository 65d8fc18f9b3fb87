// The text functions of the card enumerations.
#include <algorithm>
#include <span>

#include "foundation/codes/audio_codes.h"
#include "foundation/codes/channel_codes.h"
#include "foundation/codes/control_codes.h"
#include "foundation/codes/crosspoint_codes.h"
#include "foundation/codes/video_codes.h"
#include "foundation/codes/widget_codes.h"

namespace {

// One row of a text table. The pointers refer to string literals, which live as long as the
// program, so the tables can be constants and nothing has to be freed.
struct CodeTexts {
    uint32_t value;
    const char* name;
    const char* display;
};

// The # operator turns the enumerator into its own spelling, so renaming an enumerator also
// changes the text that its function returns. The cast is needed because braces forbid a narrowing
// conversion, and the invalid input crosspoint is -1, which does not fit an unsigned field without
// it.
#define TEXT_ROW(name, value, display) {static_cast<uint32_t>(name), #name, display},
// Drops the short name so that the four-column crosspoint lists fit the same table type. The name
// passes through a second macro here, so it keeps its spelling only as long as no macro has the
// same name as an enumerator.
#define XPT_TEXT_ROW(name, value, display, shortName) TEXT_ROW(name, value, display)

// The rows leave a comma after the last entry, which an initializer list allows. The array takes
// its length from the list, so a new row in the header reaches the text function without a change
// here.
constexpr CodeTexts kChannelTexts[] = {ZYL4_CHANNEL_CODES(TEXT_ROW)};
constexpr CodeTexts kTcIndexTexts[] = {ZYL4_TCINDEX_CODES(TEXT_ROW)};
constexpr CodeTexts kAncRegionTexts[] = {ZYL4_ANC_REGION_CODES(TEXT_ROW)};
constexpr CodeTexts kStandardTexts[] = {ZYL4_STANDARD_CODES(TEXT_ROW)};
constexpr CodeTexts kGeometryTexts[] = {ZYL4_GEOMETRY_CODES(TEXT_ROW)};
constexpr CodeTexts kFrameRateTexts[] = {ZYL4_FRAME_RATE_CODES(TEXT_ROW)};
constexpr CodeTexts kPixelFormatTexts[] = {ZYL4_FBF_CODES(TEXT_ROW)};
constexpr CodeTexts kVancModeTexts[] = {ZYL4_VANC_MODE_CODES(TEXT_ROW)};
constexpr CodeTexts kReferenceTexts[] = {ZYL4_REFERENCE_CODES(TEXT_ROW)};
constexpr CodeTexts kMixerModeTexts[] = {ZYL4_MIXER_MODE_CODES(TEXT_ROW)};
constexpr CodeTexts kMixerInputControlTexts[] = {ZYL4_MIXER_INPUT_CONTROL_CODES(TEXT_ROW)};
constexpr CodeTexts kRegWriteTexts[] = {ZYL4_REG_WRITE_CODES(TEXT_ROW)};
constexpr CodeTexts kVideoLimitingTexts[] = {ZYL4_VIDEO_LIMITING_CODES(TEXT_ROW)};
// The invalid row of this table holds 4294967295, the unsigned form of -1. InputXptCodeText
// converts its argument in the same way, so the two meet.
constexpr CodeTexts kInputXptTexts[] = {ZYL4_INPUT_XPT_CODES(XPT_TEXT_ROW)};
constexpr CodeTexts kOutputXptTexts[] = {ZYL4_OUTPUT_XPT_CODES(XPT_TEXT_ROW)};
constexpr CodeTexts kWidgetTexts[] = {ZYL4_WIDGET_CODES(TEXT_ROW)};

#undef XPT_TEXT_ROW
#undef TEXT_ROW

// A linear search, so a table needs no order and may have gaps, as the output crosspoints and the
// ancillary-data regions do. The value cannot be used as an index for the same reason.
std::string TextOf(std::span<const CodeTexts> table, uint32_t value, bool displayForm) {
    const auto row = std::ranges::find(table, value, &CodeTexts::value);
    // The end position has no row behind it, so this test must come before the texts are read.
    // Callers get an empty string and no error for an unknown value.
    if (row == table.end()) return {};
    return displayForm ? row->display : row->name;
}

// Names a group of audio channels by its first and last channel, counted from 1.
std::string AudioGroupText(uint32_t group, uint32_t channelsPerGroup, bool displayForm) {
    // The group is counted from 0 and the channels from 1. Group 2 of four channels starts at 2 *
    // 4 + 1 = 9.
    const std::string first = std::to_string(group * channelsPerGroup + 1);
    // The last channel is where the next group would start, less one: (2 + 1) * 4 = 12, so group 2
    // of four reads as "9-12".
    const std::string last = std::to_string((group + 1) * channelsPerGroup);
    // The name form has to match the spelling of the enumerators in audio_codes.h, since no list
    // ties the two together.
    return displayForm ? first + "-" + last : "ZYL4_AudioChannel" + first + "_" + last;
}

}  // namespace

std::string ChannelCodeText(ZYL4ChannelCode value, bool displayForm) {
    return TextOf(kChannelTexts, value, displayForm);
}

std::string TcIndexCodeText(ZYL4TcIndexCode value, bool displayForm) {
    return TextOf(kTcIndexTexts, value, displayForm);
}

std::string AncRgnCodeText(ZYL4AncRgnCode value, bool displayForm) {
    return TextOf(kAncRegionTexts, value, displayForm);
}

std::string StandardCodeText(ZYL4StandardCode value, bool displayForm) {
    return TextOf(kStandardTexts, value, displayForm);
}

std::string GeometryCodeText(ZYL4GeometryCode value, bool displayForm) {
    return TextOf(kGeometryTexts, value, displayForm);
}

std::string FrameRateCodeText(ZYL4FrameRateCode value, bool displayForm) {
    return TextOf(kFrameRateTexts, value, displayForm);
}

std::string FbfCodeText(ZYL4FbfCode value, bool displayForm) { return TextOf(kPixelFormatTexts, value, displayForm); }

std::string VancModeCodeText(ZYL4VancModeCode value, bool displayForm) {
    return TextOf(kVancModeTexts, value, displayForm);
}

std::string ReferenceCodeText(ZYL4ReferenceCode value, bool displayForm) {
    return TextOf(kReferenceTexts, value, displayForm);
}

std::string MixerModeCodeText(ZYL4MixerModeCode value, bool displayForm) {
    return TextOf(kMixerModeTexts, value, displayForm);
}

std::string MixerInputControlCodeText(ZYL4MixerInputControlCode value, bool displayForm) {
    return TextOf(kMixerInputControlTexts, value, displayForm);
}

std::string RegWriteCodeText(ZYL4RegWriteCode value, bool displayForm) {
    return TextOf(kRegWriteTexts, value, displayForm);
}

std::string VideoLimitingCodeText(ZYL4VideoLimitingCode value, bool displayForm) {
    return TextOf(kVideoLimitingTexts, value, displayForm);
}

std::string OutputXptCodeText(ZYL4OutputXptCode value, bool displayForm) {
    return TextOf(kOutputXptTexts, value, displayForm);
}

std::string InputXptCodeText(ZYL4InputXptCode value, bool displayForm) {
    return TextOf(kInputXptTexts, static_cast<uint32_t>(value), displayForm);
}

std::string WidgetCodeText(ZYL4WidgetCode value, bool displayForm) {
    if (value == ZYL4_WIDGET_INVALID) return "???";
    return TextOf(kWidgetTexts, value, displayForm);
}

std::string AudioSystemCodeText(ZYL4AudioSystemCode value, bool displayForm) {
    // Without this test the invalid value 8 would read as "AudSys9". Larger values take the same
    // way out.
    if (!IsValidAudioSystem(value)) return displayForm ? "NoAudio" : "ZYL4_AUDIOSYSTEM_INVALID";
    // The system number is the code plus 1, because the codes start at 0: value 2 gives "AudSys3"
    // or "ZYL4_AUDIOSYSTEM_3".
    return (displayForm ? "AudSys" : "ZYL4_AUDIOSYSTEM_") + std::to_string(value + 1);
}

std::string AudioPairCodeText(ZYL4AudioPairCode value, bool displayForm) {
    if (!IsValidAudioPair(value)) return displayForm ? "" : "ZYL4_AUDIO_CHANNEL_PAIR_INVALID";
    // A pair holds two channels, so value 5 becomes "11-12". The range was checked above because
    // AudioGroupText accepts any group number.
    return AudioGroupText(value, 2, displayForm);
}

std::string AudioQuadCodeText(ZYL4AudioQuadCode value, bool displayForm) {
    if (!IsValidAudioQuad(value)) return displayForm ? "" : "ZYL4_AUDIO_CHANNEL_QUAD_INVALID";
    // The factor 4 is the only difference from the pairs: the same value 5 becomes "21-24" here.
    return AudioGroupText(value, 4, displayForm);
}
