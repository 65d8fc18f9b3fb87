// The decoders of the audio systems' registers.
#include "foundation/codes/audio_codes.h"
#include "regdb/decoders/decoded_lines.h"
#include "regdb/decoders/decoders.h"
#include "regdb/register_families.h"

namespace {

constexpr unsigned kPairsPerSystem = 8;
constexpr unsigned kSystemsPerPcmRegister = 4;
constexpr FlagTexts kPresentOrAbsent{"Present", "Absent"};
constexpr FlagTexts kXlrOrBnc{"XLR", "BNC"};

constexpr std::string_view kMonitorPairs[] = {"Ch 1/2", "Ch 3/4", "Ch 5/6", "Ch 7/8"};
constexpr std::string_view kSources[] = {"AES Input", "Embedded Groups 1 and 2", "", "", "", "Embedded Groups 1 and 2"};

// The control register of every other audio system switches the embedders of two SDI outputs.
void AddEmbedders(DecodedLines& lines, uint32_t number) {
    for (unsigned system = 0; system < kAudioControlRegisters.size(); system += 2) {
        if (kAudioControlRegisters[system] != number) continue;
        lines.AddFlag(Concat("Audio Embedder SDIOut", system + 1, ": "), 13, kDisabledOrEnabled);
        lines.AddFlag(Concat("Audio Embedder SDIOut", system + 2, ": "), 15, kDisabledOrEnabled);
    }
}

std::string_view BufferFormatText(uint32_t control) {
    if (Bit(control, 20)) return "16-Channel ";
    return Bit(control, 16) ? "8-Channel " : "6-Channel ";
}

// A quad is four neighbouring channels; quad 0 is "1-4".
std::string QuadText(uint32_t quad) { return Concat(4 * quad + 1, "-", 4 * quad + 4); }

std::string PairSourceText(uint32_t system, uint32_t pair) {
    return DisplayTextOf(AudioSystemCodeText, system) + ", Channels " + DisplayTextOf(AudioPairCodeText, pair);
}

std::string QuadSourceText(uint32_t system, uint32_t quad) {
    return DisplayTextOf(AudioSystemCodeText, system) + ", Channels " + DisplayTextOf(AudioQuadCodeText, quad);
}

std::string PcmStateText(uint32_t nonPcmPairs) {
    if (nonPcmPairs == 0) return "normal";
    std::string text = "non-PCM channels";
    for (unsigned pair = 0; pair < kPairsPerSystem; ++pair) {
        if (Bit(nonPcmPairs, pair)) text += Concat("  ", 2 * pair + 1, "-", 2 * pair + 2);
    }
    return text;
}

}  // namespace

// Bits 15 and 18 each have two meanings.
std::string RegisterExpert::DecodeAudControlReg::DecodeValue(uint32_t number, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    lines.AddFlag("Audio Capture: ", 0, kEnabledOrDisabled);
    lines.AddFlag("Audio Loopback: ", 3, kEnabledOrDisabled);
    lines.AddFlag("Audio Input: ", 8, kDisabledOrEnabled);
    lines.AddFlag("Audio Output: ", 9, kDisabledOrEnabled);
    AddEmbedders(lines, number);
    lines.AddFlag("A/V Sync Mode: ", 15, kEnabledOrDisabled);
    lines.AddFlag("AES Rate Converter: ", 19, kDisabledOrEnabled);
    lines.Add("Audio Buffer Format: ", BufferFormatText(value));
    lines.AddFlag("", 18, {"96kHz", "48kHz"});
    lines.AddFlag("", 18, {"96kHz Support", "48kHz Support"});
    lines.AddFlag("", 22, {"Embedded Support", "No Embedded Support"});
    lines.AddFlag("", 23, {"8-Channel Support", "6-Channel Support"});
    lines.AddChoice("Q-crate, Monitor: ", 24, 25, kMonitorPairs);
    lines.AddFlag("Q-Crate Input: ", 26, kXlrOrBnc);
    lines.AddFlag("Q-Crate: ", 27, kPresentOrAbsent);
    lines.AddFlag("Cable: ", 28, kXlrOrBnc);
    lines.AddFlag("Audio Buffer Size: ", 31, {"4 MB", "1 MB"});
    return lines.Text();
}

// Shows the first of the register's audio systems only.
std::string RegisterExpert::DecodeAudDetectReg::DecodeValue(uint32_t number, uint32_t value, ZYL4DeviceID) const {
    if (number != kRegAud1Detect && number != kRegAudDetect2 && number != kRegAudioDetect5678) return {};
    DecodedLines lines(value);
    for (unsigned pair = 0; pair < kPairsPerSystem; ++pair) {
        lines.AddFlag(Concat("Group ", pair / 2, " CH ", pair % 2 == 0 ? "1-2: " : "3-4: "), pair, kPresentOrAbsent);
    }
    return lines.Text();
}

std::string RegisterExpert::DecodeAudSourceSelectReg::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    lines.AddChoice("Audio Source: ", 0, 3, kSources);
    lines.Add("Embedded Source Select: Video Input ", 1 + 2 * Bit(value, 23) + Bit(value, 16));
    lines.AddFlag("AES Sync Mode bit (fib): ", 18, kEnabledOrDisabled);
    lines.AddFlag("PCM disabled: ", 17, kYOrN);
    lines.AddFlag("Erase head enable: ", 19, kYOrN);
    lines.AddFlag("Embedded Clock Select: ", 22, {"Video Input", "Board Reference"});
    lines.AddFlag("3G audio source: ", 21, {"Data stream 2", "Data stream 1"});
    return lines.Text();
}

std::string RegisterExpert::DecodeAudOutputSrcMap::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    for (unsigned quad = 0; quad < 4; ++quad) {
        const uint32_t source = Bits(value, 4 * quad, 4 * quad + 3);
        lines.Add("AES Outputs ", QuadText(quad), " Source: AudSys", Bits(source, 2, 3) + 1, ", Audio Channels ",
                  QuadText(Bits(source, 0, 1)));
    }
    lines.Add("Analog Audio Monitor Output Source: ", PairSourceText(Bits(value, 20, 21), Bits(value, 16, 19)));

    // How the top byte is meant depends on the HDMI output's channel count, which another register holds.
    lines.Add("HDMI 2-Chl Audio Output Source: ", PairSourceText(Bits(value, 28, 31), Bits(value, 24, 27)));
    lines.Add("or HDMI 8-Chl Audio Output 1-4 Source: ", QuadSourceText(Bits(value, 26, 27), Bits(value, 24, 25)));
    lines.Add("or HDMI 8-Chl Audio Output 5-8 Source: ", QuadSourceText(Bits(value, 30, 31), Bits(value, 28, 29)));
    return lines.Text();
}

std::string RegisterExpert::DecodePCMControlReg::DecodeValue(uint32_t number, uint32_t value, ZYL4DeviceID) const {
    const unsigned firstSystem = number == kRegPCMControl4321 ? 1 : 1 + kSystemsPerPcmRegister;
    DecodedLines lines(value);
    for (unsigned place = 0; place < kSystemsPerPcmRegister; ++place) {
        lines.Add("Audio System ", firstSystem + place, ": ", PcmStateText(ByteOf(value, place)));
    }
    return lines.Text();
}
