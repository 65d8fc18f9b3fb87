// The decoders of the audio mixer's registers.
#include <cmath>
#include <vector>

#include "foundation/codes/audio_codes.h"
#include "regdb/decoders/decoded_lines.h"
#include "regdb/decoders/decoders.h"
#include "regdb/register_blocks.h"

namespace {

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

ChannelLists SplitBits(uint32_t mask, unsigned bitCount, std::string (*nameOfBit)(unsigned)) {
    ChannelLists lists;
    for (unsigned bit = 0; bit < bitCount; ++bit) (Bit(mask, bit) ? lists.set : lists.clear).push_back(nameOfBit(bit));
    if (lists.set.empty()) lists.set = {"<none>"};
    if (lists.clear.empty()) lists.clear = {"<none>"};
    return lists;
}

ChannelLists SplitChannelBits(uint32_t mask) {
    return SplitBits(mask, 16, [](unsigned bit) { return Dec(bit + 1); });
}

ChannelLists SplitLeftRightBits(uint32_t mask) {
    return SplitBits(mask, 2, [](unsigned bit) { return std::string(bit == 0 ? "L" : "R"); });
}

std::string ListText(std::span<const std::string> items) {
    TextStream text;
    WriteCommaSeparated(text, items);
    return text.str();
}

void AddMutes(DecodedLines& lines, std::string_view port, const ChannelLists& mutes) {
    lines.Add(port, " Muted/Disabled Channels: ", ListText(mutes.set));
    lines.Add(port, " Unmuted/Enabled Channels: ", ListText(mutes.clear));
}

}  // namespace

std::string RegisterExpert::DecodeAudioMixerInputSelectReg::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    lines.Add("Main Input Source: ", ValueNameOf(AudioSystemCodeText, Bits(value, 0, 3)), " (bits 0-3)");
    lines.Add("Aux Input 1 Source: ", ValueNameOf(AudioSystemCodeText, Bits(value, 4, 7)), " (bits 4-7)");
    lines.Add("Aux Input 2 Source: ", ValueNameOf(AudioSystemCodeText, Bits(value, 8, 11)), " (bits 8-11)");
    return lines.Text();
}

std::string RegisterExpert::DecodeAudioMixerChannelSelectReg::DecodeValue(uint32_t, uint32_t value,
                                                                          ZYL4DeviceID) const {
    const uint32_t sampleCount = 1u << (Bits(value, 8, 15) % 32);
    DecodedLines lines(value);
    lines.Add("Main Input Source Channel Pair: ", ValueNameOf(AudioPairCodeText, Bits(value, 0, 2)), " (bits 0-2)");
    lines.Add("Level Measurement Sample Count: ", sampleCount, " (bits 8-15)");
    return lines.Text();
}

std::string RegisterExpert::DecodeAudioMixerGainRegs::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    if (value == kUnityGain) return "Gain: 0 dB (Unity)";
    const bool isAbove = value > kUnityGain;
    const char sign = isAbove ? '+' : '-';
    const uint32_t distance = isAbove ? value - kUnityGain : kUnityGain - value;
    const double decibels = 20 * std::log10(static_cast<double>(value) / kUnityGain);
    return Concat("Gain: ", decibels, " dB, ", sign, Hex0x(distance, 6), " (", sign, distance, ") ",
                  isAbove ? "above" : "below", " unity gain");
}

std::string RegisterExpert::DecodeAudioMixerMutesReg::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    AddMutes(lines, "Main Output", SplitChannelBits(Bits(value, 0, 15)));
    AddMutes(lines, "Main Input", SplitLeftRightBits(Bits(value, 16, 17)));
    AddMutes(lines, "Aux Input 1", SplitLeftRightBits(Bits(value, 18, 19)));
    AddMutes(lines, "Aux Input 2", SplitLeftRightBits(Bits(value, 20, 21)));
    return lines.Text();
}

std::string RegisterExpert::DecodeAudioMixerLevelsReg::DecodeValue(uint32_t number, uint32_t value,
                                                                   ZYL4DeviceID) const {
    const std::string_view meter = TextAt(kMeterNames, number - kRegAudioMixerAux1InputLevels);
    if (meter.empty()) return {};
    DecodedLines lines(value);
    lines.Add(meter, " Left Level:", HexThenDecimal(Bits(value, 0, 15), 4));
    lines.Add(meter, " Right Level:", HexThenDecimal(Bits(value, 16, 31), 4));
    return lines.Text();
}
