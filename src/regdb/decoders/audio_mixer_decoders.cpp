// The decoders of the audio mixer's registers.
#include <cmath>
#include <vector>

#include "foundation/codes/audio_codes.h"
#include "regdb/decoders/decoded_lines.h"
#include "regdb/decoders/decoders.h"
#include "regdb/fields/audio_mixer_fields.h"

namespace {

// A gain of 1.0, so a gain value has 16 fraction bits: 0x8000 is one half.
constexpr uint32_t kUnityGain = 0x10000;

// From kRegAudioMixerAux1InputLevels up.
constexpr std::string_view kMeterNames[] = {
    "Aux Input 1",
    "Aux Input 2",
    "Main Input Audio Channels 1|2",
    "Main Input Audio Channels 3|4",
    "Main Input Audio Channels 5|6",
    "Main Input Audio Channels 7|8",
    "Main Input Audio Channels 9|10",
    "Main Input Audio Channels 11|12",
    "Main Input Audio Channels 13|14",
    "Main Input Audio Channels 15|16",
    "Main Output (Mixed) Audio",
};

// The names of a mask's set bits and of its clear bits. A list that would be empty holds "<none>".
struct ChannelLists {
    std::vector<std::string> set;
    std::vector<std::string> clear;
};

// Walks the mask from bit 0 up and puts each bit's name in exactly one list, so both stay in
// channel order. The callback is a plain function pointer, which a lambda converts to only while
// it captures nothing.
ChannelLists SplitBits(uint32_t mask, unsigned bitCount, std::string (*nameOfBit)(unsigned)) {
    ChannelLists lists;
    for (unsigned bit = 0; bit < bitCount; ++bit) (Bit(mask, bit) ? lists.set : lists.clear).push_back(nameOfBit(bit));
    if (lists.set.empty()) lists.set = {"<none>"};
    if (lists.clear.empty()) lists.clear = {"<none>"};
    return lists;
}

ChannelLists SplitChannelBits(uint32_t mask) {
    return SplitBits(mask, kAudioMixerOutputMutes.Width(), [](unsigned bit) { return Dec(bit + 1); });
}

ChannelLists SplitLeftRightBits(uint32_t mask) {
    // The aux masks are split here too, at the width of the main field, so the three fields have
    // to be equally wide.
    return SplitBits(mask, kAudioMixerMainMutes.Width(),
                     [](unsigned bit) { return std::string(bit == 0 ? "L" : "R"); });
}

std::string ListText(std::span<const std::string> items) {
    TextStream text;
    WriteCommaSeparated(text, items);
    return text.str();
}

// The field's bits as the decoded text names them: " (bits 0-3)".
std::string BitsText(const RegisterField& field) {
    return Concat(" (bits ", field.shift, "-", field.shift + field.Width() - 1, ")");
}

// A set bit means muted, so the two lines together name every channel once.
void AddMutes(DecodedLines& lines, std::string_view port, const ChannelLists& mutes) {
    lines.Add(port, " Muted/Disabled Channels: ", ListText(mutes.set));
    lines.Add(port, " Unmuted/Enabled Channels: ", ListText(mutes.clear));
}

}  // namespace

std::string RegisterExpert::DecodeAudioMixerInputSelectReg::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    for (const ShownField& field : {kAudioMixerMainSource, kAudioMixerAux1Source, kAudioMixerAux2Source}) {
        // The label and the bit range both come from the row, so a moved field needs no change
        // here.
        lines.Add(field.label, ValueNameOf(AudioSystemCodeText, field.ValueIn(value)), BitsText(field));
    }
    return lines.Text();
}

std::string RegisterExpert::DecodeAudioMixerChannelSelectReg::DecodeValue(uint32_t, uint32_t value,
                                                                          ZYL4DeviceID) const {
    // The field holds an exponent: 10 stands for 1024 samples. The remainder keeps the shift below
    // 32, as shifting a 32-bit value by 32 or more is undefined.
    const uint32_t sampleCount = 1u << (kAudioMixerLevelSamplesLog2.ValueIn(value) % 32);
    DecodedLines lines(value);
    lines.Add(kAudioMixerMainPair.label, ValueNameOf(AudioPairCodeText, kAudioMixerMainPair.ValueIn(value)),
              BitsText(kAudioMixerMainPair));
    lines.Add(kAudioMixerLevelSamplesLog2.label, sampleCount, BitsText(kAudioMixerLevelSamplesLog2));
    return lines.Text();
}

std::string RegisterExpert::DecodeAudioMixerGainRegs::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    // Taken out first because the rest of the text knows only above and below.
    if (value == kUnityGain) return "Gain: 0 dB (Unity)";
    const bool isAbove = value > kUnityGain;
    const char sign = isAbove ? '+' : '-';
    // The smaller is taken from the larger, as the unsigned difference would otherwise wrap below
    // unity.
    const uint32_t distance = isAbove ? value - kUnityGain : kUnityGain - value;
    // The factor 20 is for an amplitude ratio: 0x20000 is about +6.02 dB with a distance of 65536,
    // and 0x8000 about -6.02 dB with 32768. A value of 0 gives minus infinity.
    const double decibels = 20 * std::log10(static_cast<double>(value) / kUnityGain);
    return Concat("Gain: ", decibels, " dB, ", sign, Hex0x(distance, 6), " (", sign, distance, ") ",
                  isAbove ? "above" : "below", " unity gain");
}

std::string RegisterExpert::DecodeAudioMixerMutesReg::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    AddMutes(lines, "Main Output", SplitChannelBits(kAudioMixerOutputMutes.ValueIn(value)));
    AddMutes(lines, "Main Input", SplitLeftRightBits(kAudioMixerMainMutes.ValueIn(value)));
    AddMutes(lines, "Aux Input 1", SplitLeftRightBits(kAudioMixerAux1Mutes.ValueIn(value)));
    AddMutes(lines, "Aux Input 2", SplitLeftRightBits(kAudioMixerAux2Mutes.ValueIn(value)));
    return lines.Text();
}

std::string RegisterExpert::DecodeAudioMixerLevelsReg::DecodeValue(uint32_t number, uint32_t value,
                                                                   ZYL4DeviceID) const {
    // A number below the first meter wraps to a huge index and is refused along with those past
    // the last.
    const std::string_view meter = TextAt(kMeterNames, number - kRegAudioMixerAux1InputLevels);
    if (meter.empty()) return {};
    DecodedLines lines(value);
    lines.Add(meter, " Left Level:", HexThenDecimal(kAudioMixerLeftLevel.ValueIn(value), 4));
    lines.Add(meter, " Right Level:", HexThenDecimal(kAudioMixerRightLevel.ValueIn(value), 4));
    return lines.Text();
}
