// The decoders of the audio systems' registers.
#include "foundation/codes/audio_codes.h"
#include "regdb/decoders/decoded_lines.h"
#include "regdb/decoders/decoders.h"
#include "regdb/fields/audio_fields.h"

namespace {

// Two channels to a pair, so a system has channels 1 to 16.
constexpr unsigned kPairsPerSystem = 8;
constexpr unsigned kSystemsPerPcmRegister = 4;
// The control register of every other audio system switches the embedders of two SDI outputs.
void AddEmbedders(DecodedLines& lines, uint32_t number) {
    // Index 0 gives SDIOut1 and SDIOut2, index 2 gives SDIOut3 and SDIOut4. A register at an odd
    // index, or one that isn't in the list, adds no line.
    for (unsigned system = 0; system < kAudioControlRegisters.size(); system += 2) {
        if (kAudioControlRegisters[system] != number) continue;
        lines.AddFlag(Concat("Audio Embedder SDIOut", system + 1, ": "), kAudioFirstEmbedderDisabled,
                      kDisabledOrEnabled);
        lines.AddFlag(Concat("Audio Embedder SDIOut", system + 2, ": "), kAudioSecondEmbedderDisabled,
                      kDisabledOrEnabled);
    }
}

// The sixteen-channel bit wins over the eight-channel bit, which is then not looked at; with both
// clear the text says six channels.
std::string_view BufferFormatText(uint32_t control) {
    if (kAudioSixteenChannels.ValueIn(control) != 0) return "16-Channel ";
    return kAudioEightChannels.ValueIn(control) != 0 ? "8-Channel " : "6-Channel ";
}

// A quad is four neighbouring channels; quad 0 is "1-4".
std::string QuadText(uint32_t quad) { return Concat(4 * quad + 1, "-", 4 * quad + 4); }

std::string PairSourceText(uint32_t system, uint32_t pair) {
    return DisplayTextOf(AudioSystemCodeText, system) + ", Channels " + DisplayTextOf(AudioPairCodeText, pair);
}

// Differs from PairSourceText in the code type alone; a quad code passed there would be read as a
// pair.
std::string QuadSourceText(uint32_t system, uint32_t quad) {
    return DisplayTextOf(AudioSystemCodeText, system) + ", Channels " + DisplayTextOf(AudioQuadCodeText, quad);
}

// A set bit marks a pair as non-PCM, and clear ones go unmentioned: 0b101 gives "non-PCM channels
// 1-2  5-6".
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
    lines.AddFields({kAudioCaptureEnable, kAudioLoopback, kAudioInputReset, kAudioOutputReset});
    // The register number matters here alone; the other lines are the same for whichever control
    // register is decoded.
    AddEmbedders(lines, number);
    lines.AddFields({kAudioAvSyncMode, kAudioRateConverterDisabled});
    lines.Add("Audio Buffer Format: ", BufferFormatText(value));
    lines.AddFields({kAudio96kHz, kAudio96kHzSupport, kAudioEmbeddedSupport, kAudioEightChannelSupport,
                     kAudioQCrateMonitor, kAudioQCrateInputXlr, kAudioQCratePresent, kAudioCableXlr,
                     kAudioBufferIs4MB});
    return lines.Text();
}

// Shows the first of the register's audio systems only.
std::string RegisterExpert::DecodeAudDetectReg::DecodeValue(uint32_t number, uint32_t value, ZYL4DeviceID) const {
    // A number other than these three gives an empty text.
    if (number != kRegAud1Detect && number != kRegAudDetect2 && number != kRegAudioDetect5678) return {};
    DecodedLines lines(value);
    for (unsigned pair = 0; pair < kPairsPerSystem; ++pair) {
        // Groups count from 0 and hold two pairs each, so pair 5 is "Group 2 CH 3-4: ".
        lines.AddFlag(Concat("Group ", pair / 2, " CH ", pair % 2 == 0 ? "1-2: " : "3-4: "),
                      kAudioDetectedPairs[0].BitAt(pair), kAudioPresentOrAbsent);
    }
    return lines.Text();
}

std::string RegisterExpert::DecodeAudSourceSelectReg::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    lines.AddField(kAudioSource);
    // The input code is split over two fields, which are joined here. High 1 and low 0 make 1 + 2
    // + 0 = 3, as the inputs count from 1.
    lines.Add("Embedded Source Select: Video Input ",
              1 + 2 * kAudioEmbeddedInputHigh.ValueIn(value) + kAudioEmbeddedInputLow.ValueIn(value));
    lines.AddFields(
        {kAudioAesSyncMode, kAudioSourceNonPcm, kAudioEraseHead, kAudioEmbeddedClockFromInput, kAudio3GDataStream2});
    return lines.Text();
}

std::string RegisterExpert::DecodeAudOutputSrcMap::DecodeValue(uint32_t, uint32_t value, ZYL4DeviceID) const {
    DecodedLines lines(value);
    for (unsigned quad = 0; quad < kAudioAesGroupSources.size(); ++quad) {
        // One nibble names both the system and the quad within it. The system counts from 0, hence
        // the added one, and QuadText does the same for the channels, so quad 1 reads "5-8".
        const uint32_t source = kAudioAesGroupSources[quad].ValueIn(value);
        lines.Add("AES Outputs ", QuadText(quad), " Source: AudSys", SystemOfSourceNibble(source) + 1,
                  ", Audio Channels ", QuadText(QuadOfSourceNibble(source)));
    }
    lines.Add("Analog Audio Monitor Output Source: ",
              PairSourceText(kAudioMonitorSystem.ValueIn(value), kAudioMonitorPair.ValueIn(value)));

    // How the top byte is meant depends on the HDMI output's channel count, which another register holds.
    lines.Add("HDMI 2-Chl Audio Output Source: ",
              PairSourceText(kAudioHdmiPairSystem.ValueIn(value), kAudioHdmiPair.ValueIn(value)));
    lines.Add("or HDMI 8-Chl Audio Output 1-4 Source: ",
              QuadSourceText(kAudioHdmiQuad1To4System.ValueIn(value), kAudioHdmiQuad1To4.ValueIn(value)));
    lines.Add("or HDMI 8-Chl Audio Output 5-8 Source: ",
              QuadSourceText(kAudioHdmiQuad5To8System.ValueIn(value), kAudioHdmiQuad5To8.ValueIn(value)));
    return lines.Text();
}

std::string RegisterExpert::DecodePCMControlReg::DecodeValue(uint32_t number, uint32_t value, ZYL4DeviceID) const {
    // Any number but kRegPCMControl4321 counts as the register of systems 5 to 8; there is no
    // fallback text for a wrong one.
    const unsigned firstSystem = number == kRegPCMControl4321 ? 1 : 1 + kSystemsPerPcmRegister;
    DecodedLines lines(value);
    for (unsigned place = 0; place < kSystemsPerPcmRegister; ++place) {
        // Place 0 is the lowest system, so place 2 is system 3 or system 7.
        lines.Add("Audio System ", firstSystem + place, ": ", PcmStateText(kAudioNonPcmPairs[place].ValueIn(value)));
    }
    return lines.Text();
}
