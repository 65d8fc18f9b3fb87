// The two sides of the routing matrix: the inputs of the processing blocks and the sources that can feed them.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/codes/code_list.h"

// The crosspoint lists add a fourth column to each row: the routing expert's short name, empty for a crosspoint that
// has none. Every other reader of the rows takes the first three.
#define ZYL4_XPT_ENUMERATOR(name, value, display, shortName) ZYL4_ENUMERATOR(name, value, display)

// The values run from 1 to 132 without a gap, and IsValidInputXpt depends on that. Within a family
// they follow a step: the two inputs of frame buffer n are 2n - 1 and 2n, so buffer 3 has 5 and 6,
// and the video and key inputs of CSC n are 15 + 2n and 16 + 2n, so CSC 3 has 21 and 22. Short
// names must be typed out because they do not always follow the display text: "HDMI Out" is
// "HDMIOutQ1". Each row but the last ends in a backslash, so a line comment between rows would
// swallow the rest of the list.
#define ZYL4_INPUT_XPT_CODES(ROW)                                       \
    ROW(ZYL4_XptFrameBuffer1Input, 1, "FB 1", "FB1")                    \
    ROW(ZYL4_XptFrameBuffer1BInput, 2, "FB 1 B", "FB1B")                \
    ROW(ZYL4_XptFrameBuffer2Input, 3, "FB 2", "FB2")                    \
    ROW(ZYL4_XptFrameBuffer2BInput, 4, "FB 2 B", "FB2B")                \
    ROW(ZYL4_XptFrameBuffer3Input, 5, "FB 3", "FB3")                    \
    ROW(ZYL4_XptFrameBuffer3BInput, 6, "FB 3 B", "FB3B")                \
    ROW(ZYL4_XptFrameBuffer4Input, 7, "FB 4", "FB4")                    \
    ROW(ZYL4_XptFrameBuffer4BInput, 8, "FB 4 B", "FB4B")                \
    ROW(ZYL4_XptFrameBuffer5Input, 9, "FB 5", "FB5")                    \
    ROW(ZYL4_XptFrameBuffer5BInput, 10, "FB 5 B", "FB5B")               \
    ROW(ZYL4_XptFrameBuffer6Input, 11, "FB 6", "FB6")                   \
    ROW(ZYL4_XptFrameBuffer6BInput, 12, "FB 6 B", "FB6B")               \
    ROW(ZYL4_XptFrameBuffer7Input, 13, "FB 7", "FB7")                   \
    ROW(ZYL4_XptFrameBuffer7BInput, 14, "FB 7 B", "FB7B")               \
    ROW(ZYL4_XptFrameBuffer8Input, 15, "FB 8", "FB8")                   \
    ROW(ZYL4_XptFrameBuffer8BInput, 16, "FB 8 B", "FB8B")               \
    ROW(ZYL4_XptCSC1VidInput, 17, "CSC 1 Vid", "CSC1")                  \
    ROW(ZYL4_XptCSC1KeyInput, 18, "CSC 1 Key", "CSC1Key")               \
    ROW(ZYL4_XptCSC2VidInput, 19, "CSC 2 Vid", "CSC2")                  \
    ROW(ZYL4_XptCSC2KeyInput, 20, "CSC 2 Key", "CSC2Key")               \
    ROW(ZYL4_XptCSC3VidInput, 21, "CSC 3 Vid", "CSC3")                  \
    ROW(ZYL4_XptCSC3KeyInput, 22, "CSC 3 Key", "CSC3Key")               \
    ROW(ZYL4_XptCSC4VidInput, 23, "CSC 4 Vid", "CSC4")                  \
    ROW(ZYL4_XptCSC4KeyInput, 24, "CSC 4 Key", "CSC4Key")               \
    ROW(ZYL4_XptCSC5VidInput, 25, "CSC 5 Vid", "CSC5")                  \
    ROW(ZYL4_XptCSC5KeyInput, 26, "CSC 5 Key", "CSC5Key")               \
    ROW(ZYL4_XptCSC6VidInput, 27, "CSC 6 Vid", "CSC6")                  \
    ROW(ZYL4_XptCSC6KeyInput, 28, "CSC 6 Key", "CSC6Key")               \
    ROW(ZYL4_XptCSC7VidInput, 29, "CSC 7 Vid", "CSC7")                  \
    ROW(ZYL4_XptCSC7KeyInput, 30, "CSC 7 Key", "CSC7Key")               \
    ROW(ZYL4_XptCSC8VidInput, 31, "CSC 8 Vid", "CSC8")                  \
    ROW(ZYL4_XptCSC8KeyInput, 32, "CSC 8 Key", "CSC8Key")               \
    ROW(ZYL4_XptLUT1Input, 33, "LUT 1", "LUT1")                         \
    ROW(ZYL4_XptLUT2Input, 34, "LUT 2", "LUT2")                         \
    ROW(ZYL4_XptLUT3Input, 35, "LUT 3", "LUT3")                         \
    ROW(ZYL4_XptLUT4Input, 36, "LUT 4", "LUT4")                         \
    ROW(ZYL4_XptLUT5Input, 37, "LUT 5", "LUT5")                         \
    ROW(ZYL4_XptLUT6Input, 38, "LUT 6", "LUT6")                         \
    ROW(ZYL4_XptLUT7Input, 39, "LUT 7", "LUT7")                         \
    ROW(ZYL4_XptLUT8Input, 40, "LUT 8", "LUT8")                         \
    ROW(ZYL4_XptSDIOut1Standard, 41, "SDI Out 1 Standard", "")          \
    ROW(ZYL4_XptSDIOut2Standard, 42, "SDI Out 2 Standard", "")          \
    ROW(ZYL4_XptSDIOut3Standard, 43, "SDI Out 3 Standard", "")          \
    ROW(ZYL4_XptSDIOut4Standard, 44, "SDI Out 4 Standard", "")          \
    ROW(ZYL4_XptSDIOut1Input, 45, "SDI Out 1", "SDIOut1")               \
    ROW(ZYL4_XptSDIOut1InputDS2, 46, "SDI Out 1 DS2", "SDIOut1DS")      \
    ROW(ZYL4_XptSDIOut2Input, 47, "SDI Out 2", "SDIOut2")               \
    ROW(ZYL4_XptSDIOut2InputDS2, 48, "SDI Out 2 DS2", "SDIOut2DS")      \
    ROW(ZYL4_XptSDIOut3Input, 49, "SDI Out 3", "SDIOut3")               \
    ROW(ZYL4_XptSDIOut3InputDS2, 50, "SDI Out 3 DS2", "SDIOut3DS")      \
    ROW(ZYL4_XptSDIOut4Input, 51, "SDI Out 4", "SDIOut4")               \
    ROW(ZYL4_XptSDIOut4InputDS2, 52, "SDI Out 4 DS2", "SDIOut4DS")      \
    ROW(ZYL4_XptSDIOut5Input, 53, "SDI Out 5", "SDIOut5")               \
    ROW(ZYL4_XptSDIOut5InputDS2, 54, "SDI Out 5 DS2", "SDIOut5DS")      \
    ROW(ZYL4_XptSDIOut6Input, 55, "SDI Out 6", "SDIOut6")               \
    ROW(ZYL4_XptSDIOut6InputDS2, 56, "SDI Out 6 DS2", "SDIOut6DS")      \
    ROW(ZYL4_XptSDIOut7Input, 57, "SDI Out 7", "SDIOut7")               \
    ROW(ZYL4_XptSDIOut7InputDS2, 58, "SDI Out 7 DS2", "SDIOut7DS")      \
    ROW(ZYL4_XptSDIOut8Input, 59, "SDI Out 8", "SDIOut8")               \
    ROW(ZYL4_XptSDIOut8InputDS2, 60, "SDI Out 8 DS2", "SDIOut8DS")      \
    ROW(ZYL4_XptDualLinkIn1Input, 61, "DL In 1", "DLIn1")               \
    ROW(ZYL4_XptDualLinkIn1DSInput, 62, "DL In 1 DS", "DLIn1DS")        \
    ROW(ZYL4_XptDualLinkIn2Input, 63, "DL In 2", "DLIn2")               \
    ROW(ZYL4_XptDualLinkIn2DSInput, 64, "DL In 2 DS", "DLIn2DS")        \
    ROW(ZYL4_XptDualLinkIn3Input, 65, "DL In 3", "DLIn3")               \
    ROW(ZYL4_XptDualLinkIn3DSInput, 66, "DL In 3 DS", "DLIn3DS")        \
    ROW(ZYL4_XptDualLinkIn4Input, 67, "DL In 4", "DLIn4")               \
    ROW(ZYL4_XptDualLinkIn4DSInput, 68, "DL In 4 DS", "DLIn4DS")        \
    ROW(ZYL4_XptDualLinkIn5Input, 69, "DL In 5", "DLIn5")               \
    ROW(ZYL4_XptDualLinkIn5DSInput, 70, "DL In 5 DS", "DLIn5DS")        \
    ROW(ZYL4_XptDualLinkIn6Input, 71, "DL In 6", "DLIn6")               \
    ROW(ZYL4_XptDualLinkIn6DSInput, 72, "DL In 6 DS", "DLIn6DS")        \
    ROW(ZYL4_XptDualLinkIn7Input, 73, "DL In 7", "DLIn7")               \
    ROW(ZYL4_XptDualLinkIn7DSInput, 74, "DL In 7 DS", "DLIn7DS")        \
    ROW(ZYL4_XptDualLinkIn8Input, 75, "DL In 8", "DLIn8")               \
    ROW(ZYL4_XptDualLinkIn8DSInput, 76, "DL In 8 DS", "DLIn8DS")        \
    ROW(ZYL4_XptDualLinkOut1Input, 77, "DL Out 1", "DLOut1")            \
    ROW(ZYL4_XptDualLinkOut2Input, 78, "DL Out 2", "DLOut2")            \
    ROW(ZYL4_XptDualLinkOut3Input, 79, "DL Out 3", "DLOut3")            \
    ROW(ZYL4_XptDualLinkOut4Input, 80, "DL Out 4", "DLOut4")            \
    ROW(ZYL4_XptDualLinkOut5Input, 81, "DL Out 5", "DLOut5")            \
    ROW(ZYL4_XptDualLinkOut6Input, 82, "DL Out 6", "DLOut6")            \
    ROW(ZYL4_XptDualLinkOut7Input, 83, "DL Out 7", "DLOut7")            \
    ROW(ZYL4_XptDualLinkOut8Input, 84, "DL Out 8", "DLOut8")            \
    ROW(ZYL4_XptMixer1BGKeyInput, 85, "Mixer 1 BG Key", "Mixer1BGKey")  \
    ROW(ZYL4_XptMixer1BGVidInput, 86, "Mixer 1 BG Vid", "Mixer1BG")     \
    ROW(ZYL4_XptMixer1FGKeyInput, 87, "Mixer 1 FG Key", "Mixer1FGKey")  \
    ROW(ZYL4_XptMixer1FGVidInput, 88, "Mixer 1 FG Vid", "Mixer1FG")     \
    ROW(ZYL4_XptMixer2BGKeyInput, 89, "Mixer 2 BG Key", "Mixer2BGKey")  \
    ROW(ZYL4_XptMixer2BGVidInput, 90, "Mixer 2 BG Vid", "Mixer2BG")     \
    ROW(ZYL4_XptMixer2FGKeyInput, 91, "Mixer 2 FG Key", "Mixer2FGKey")  \
    ROW(ZYL4_XptMixer2FGVidInput, 92, "Mixer 2 FG Vid", "Mixer2FG")     \
    ROW(ZYL4_XptMixer3BGKeyInput, 93, "Mixer 3 BG Key", "Mixer3BGKey")  \
    ROW(ZYL4_XptMixer3BGVidInput, 94, "Mixer 3 BG Vid", "Mixer3BG")     \
    ROW(ZYL4_XptMixer3FGKeyInput, 95, "Mixer 3 FG Key", "Mixer3FGKey")  \
    ROW(ZYL4_XptMixer3FGVidInput, 96, "Mixer 3 FG Vid", "Mixer3FG")     \
    ROW(ZYL4_XptMixer4BGKeyInput, 97, "Mixer 4 BG Key", "Mixer4BGKey")  \
    ROW(ZYL4_XptMixer4BGVidInput, 98, "Mixer 4 BG Vid", "Mixer4BG")     \
    ROW(ZYL4_XptMixer4FGKeyInput, 99, "Mixer 4 FG Key", "Mixer4FGKey")  \
    ROW(ZYL4_XptMixer4FGVidInput, 100, "Mixer 4 FG Vid", "Mixer4FG")    \
    ROW(ZYL4_XptHDMIOutInput, 101, "HDMI Out", "HDMIOutQ1")             \
    ROW(ZYL4_XptHDMIOutQ2Input, 102, "HDMI Out Q2", "HDMIOutQ2")        \
    ROW(ZYL4_XptHDMIOutQ3Input, 103, "HDMI Out Q3", "HDMIOutQ3")        \
    ROW(ZYL4_XptHDMIOutQ4Input, 104, "HDMI Out Q4", "HDMIOutQ4")        \
    ROW(ZYL4_Xpt4KDCQ1Input, 105, "4K DownConv Q1", "4KDCQ1")           \
    ROW(ZYL4_Xpt4KDCQ2Input, 106, "4K DownConv Q2", "4KDCQ2")           \
    ROW(ZYL4_Xpt4KDCQ3Input, 107, "4K DownConv Q3", "4KDCQ3")           \
    ROW(ZYL4_Xpt4KDCQ4Input, 108, "4K DownConv Q4", "4KDCQ4")           \
    ROW(ZYL4_Xpt425Mux1AInput, 109, "425Mux 1A", "425Mux1a")            \
    ROW(ZYL4_Xpt425Mux1BInput, 110, "425Mux 1B", "425Mux1b")            \
    ROW(ZYL4_Xpt425Mux2AInput, 111, "425Mux 2A", "425Mux2a")            \
    ROW(ZYL4_Xpt425Mux2BInput, 112, "425Mux 2B", "425Mux2b")            \
    ROW(ZYL4_Xpt425Mux3AInput, 113, "425Mux 3A", "425Mux3a")            \
    ROW(ZYL4_Xpt425Mux3BInput, 114, "425Mux 3B", "425Mux3b")            \
    ROW(ZYL4_Xpt425Mux4AInput, 115, "425Mux 4A", "425Mux4a")            \
    ROW(ZYL4_Xpt425Mux4BInput, 116, "425Mux 4B", "425Mux4b")            \
    ROW(ZYL4_XptAnalogOutInput, 117, "Analog Out", "AnalogOut")         \
    ROW(ZYL4_XptIICT2Input, 118, "IICT 2", "")                          \
    ROW(ZYL4_XptAnalogOutCompositeOut, 119, "Analog Composite Out", "") \
    ROW(ZYL4_XptStereoLeftInput, 120, "Stereo Left", "")                \
    ROW(ZYL4_XptStereoRightInput, 121, "Stereo Right", "")              \
    ROW(ZYL4_XptProAmpInput, 122, "Pro Amp", "")                        \
    ROW(ZYL4_XptIICT1Input, 123, "IICT1", "")                           \
    ROW(ZYL4_XptWaterMarker1Input, 124, "Water Marker 1", "")           \
    ROW(ZYL4_XptWaterMarker2Input, 125, "Water Marker 2", "")           \
    ROW(ZYL4_XptUpdateRegister, 126, "Update Register", "")             \
    ROW(ZYL4_XptConversionMod2Input, 127, "Conversion Mod 2", "")       \
    ROW(ZYL4_XptCompressionModInput, 128, "Compression Module", "Comp") \
    ROW(ZYL4_XptConversionModInput, 129, "Conversion Module", "Conv")   \
    ROW(ZYL4_XptCSC1KeyFromInput2, 130, "CSC 1 Key From In 2", "")      \
    ROW(ZYL4_XptFrameSync2Input, 131, "FrameSync2", "FS2")              \
    ROW(ZYL4_XptFrameSync1Input, 132, "FrameSync1", "FS1")              \
    ROW(ZYL4_INPUT_CROSSPOINT_INVALID, -1, "???", "")

// An input of a block. 0 is not an input.
enum ZYL4InputXptCode : int32_t { ZYL4_INPUT_XPT_CODES(ZYL4_XPT_ENUMERATOR) };

// The lower bound is 1, which keeps out both 0 and the invalid value -1. It names the first frame
// buffer's input because that row has the smallest valid value, so a loop from here to
// kLastInputXpt visits all the inputs.
constexpr ZYL4InputXptCode kFirstInputXpt = ZYL4_XptFrameBuffer1Input;
// The highest value, 132, belongs to frame sync 1 and not to frame sync 2, which is 131. A new
// input with the value 133 would have to replace it here; otherwise IsValidInputXpt would reject
// the new input and loops up to this bound would miss it, although the enumeration and the text
// table would already know it.
constexpr ZYL4InputXptCode kLastInputXpt = ZYL4_XptFrameSync1Input;

// Both bounds are needed because the enumeration is signed: -1 is below the upper bound and only
// the lower one stops it. Two comparisons are enough because the inputs have no gap between 1 and
// 132, so a value that passes has a row and a text. The sources in the next list have gaps, so the
// same kind of test would not work for them.
constexpr bool IsValidInputXpt(ZYL4InputXptCode input) { return input >= kFirstInputXpt && input <= kLastInputXpt; }

// The values fit in one byte but have gaps, such as 3, 13 and 21, so a byte read back may match no
// enumerator. Frame buffer 1 is 8 as YUV and 8 + 128 = 136 as RGB. Clearing the RGB bit does not
// always lead to another source: LUT 3 is 169, and 169 - 128 = 41 has no row. Setting it can fail
// too, as the key output of CSC 1 is 14 and 142 has no row. Short names such as "FB1" and "CSC1"
// also stand in the input list, so a search by short name must know which side it is on.
#define ZYL4_OUTPUT_XPT_CODES(ROW)                                            \
    ROW(ZYL4_XptBlack, 0, "Black", "Black")                                   \
    ROW(ZYL4_XptSDIIn1, 1, "SDI In 1", "SDIIn1")                              \
    ROW(ZYL4_XptSDIIn2, 2, "SDI In 2", "SDIIn2")                              \
    ROW(ZYL4_XptLUT1YUV, 4, "LUT 1 YUV", "LUT1YUV")                           \
    ROW(ZYL4_XptCSC1VidYUV, 5, "CSC 1 Vid YUV", "CSC1")                       \
    ROW(ZYL4_XptConversionModule, 6, "Conversion Module", "Conv")             \
    ROW(ZYL4_XptCompressionModule, 7, "Compression Module", "Comp")           \
    ROW(ZYL4_XptFrameBuffer1YUV, 8, "FB 1 YUV", "FB1")                        \
    ROW(ZYL4_XptFrameSync1YUV, 9, "FrameSync 1 YUV", "FS1YUV")                \
    ROW(ZYL4_XptFrameSync2YUV, 10, "FrameSync 2 YUV", "FS2YUV")               \
    ROW(ZYL4_XptDuallinkOut1, 11, "DL Out 1", "DLOut1")                       \
    ROW(ZYL4_XptAlphaOut, 12, "Alpha Out", "AlphaOut")                        \
    ROW(ZYL4_XptCSC1KeyYUV, 14, "CSC 1 Key YUV", "CSC1Key")                   \
    ROW(ZYL4_XptFrameBuffer2YUV, 15, "FB 2 YUV", "FB2")                       \
    ROW(ZYL4_XptCSC2VidYUV, 16, "CSC 2 Vid YUV", "CSC2")                      \
    ROW(ZYL4_XptCSC2KeyYUV, 17, "CSC 2 Key YUV", "CSC2Key")                   \
    ROW(ZYL4_XptMixer1VidYUV, 18, "Mixer 1 Vid YUV", "Mixer1")                \
    ROW(ZYL4_XptMixer1KeyYUV, 19, "Mixer 1 Key YUV", "Mixer1Key")             \
    ROW(ZYL4_XptWaterMarkerYUV, 20, "Water Marker 1 YUV", "")                 \
    ROW(ZYL4_XptAnalogIn, 22, "Analog In", "AnalogIn")                        \
    ROW(ZYL4_XptHDMIIn1, 23, "HDMI In 1", "HDMIIn1")                          \
    ROW(ZYL4_XptWaterMarker2YUV, 26, "Water Marker 2 YUV", "")                \
    ROW(ZYL4_XptDuallinkOut2, 28, "DL Out 2", "DLOut2")                       \
    ROW(ZYL4_XptTestPatternYUV, 29, "Test Pattern YUV", "")                   \
    ROW(ZYL4_XptSDIIn1DS2, 30, "SDI In 1 DS2", "SDIIn1DS2")                   \
    ROW(ZYL4_XptSDIIn2DS2, 31, "SDI In 2 DS2", "SDIIn2DS2")                   \
    ROW(ZYL4_XptMixer2VidYUV, 32, "Mixer 2 Vid YUV", "Mixer2")                \
    ROW(ZYL4_XptMixer2KeyYUV, 33, "Mixer 2 Key YUV", "Mixer2Key")             \
    ROW(ZYL4_XptDCIMixerVidYUV, 34, "DCI Mixer Vid YUV", "")                  \
    ROW(ZYL4_XptStereoCompressorOut, 35, "Stereo Compressor Out", "")         \
    ROW(ZYL4_XptFrameBuffer3YUV, 36, "FB 3 YUV", "FB3")                       \
    ROW(ZYL4_XptFrameBuffer4YUV, 37, "FB 4 YUV", "FB4")                       \
    ROW(ZYL4_XptDuallinkOut1DS2, 38, "DL Out 1 DS2", "DLOut1DS")              \
    ROW(ZYL4_XptDuallinkOut2DS2, 39, "DL Out 2 DS2", "DLOut2DS")              \
    ROW(ZYL4_XptCSC5VidYUV, 44, "CSC 5 Vid YUV", "CSC5")                      \
    ROW(ZYL4_XptCSC5KeyYUV, 45, "CSC 5 Key YUV", "CSC5Key")                   \
    ROW(ZYL4_XptSDIIn3, 48, "SDI In 3", "SDIIn3")                             \
    ROW(ZYL4_XptSDIIn4, 49, "SDI In 4", "SDIIn4")                             \
    ROW(ZYL4_XptSDIIn3DS2, 50, "SDI In 3 DS2", "SDIIn3DS2")                   \
    ROW(ZYL4_XptSDIIn4DS2, 51, "SDI In 4 DS2", "SDIIn4DS2")                   \
    ROW(ZYL4_XptDuallinkOut3, 54, "DL Out 3", "DLOut3")                       \
    ROW(ZYL4_XptDuallinkOut3DS2, 55, "DL Out 3 DS2", "DLOut3DS")              \
    ROW(ZYL4_XptDuallinkOut4, 56, "DL Out 4", "DLOut4")                       \
    ROW(ZYL4_XptDuallinkOut4DS2, 57, "DL Out 4 DS2", "DLOut4DS")              \
    ROW(ZYL4_XptCSC3VidYUV, 58, "CSC 3 Vid YUV", "CSC3")                      \
    ROW(ZYL4_XptCSC3KeyYUV, 59, "CSC 3 Key YUV", "CSC3Key")                   \
    ROW(ZYL4_XptCSC4VidYUV, 60, "CSC 4 Vid YUV", "CSC4")                      \
    ROW(ZYL4_XptCSC4KeyYUV, 61, "CSC 4 Key YUV", "CSC4Key")                   \
    ROW(ZYL4_XptDuallinkOut5, 62, "DL Out 5", "DLOut5")                       \
    ROW(ZYL4_XptDuallinkOut5DS2, 63, "DL Out 5 DS2", "DLOut5DS")              \
    ROW(ZYL4_XptHDMIIn1Q2, 65, "HDMI In 1 Q2", "HDMIIn1Q2")                   \
    ROW(ZYL4_XptHDMIIn1Q3, 66, "HDMI In 1 Q3", "HDMIIn1Q3")                   \
    ROW(ZYL4_XptHDMIIn1Q4, 67, "HDMI In 1 Q4", "HDMIIn1Q4")                   \
    ROW(ZYL4_Xpt4KDownConverterOut, 68, "4K DownConv Out", "4KDC")            \
    ROW(ZYL4_XptSDIIn5, 69, "SDI In 5", "SDIIn5")                             \
    ROW(ZYL4_XptSDIIn6, 70, "SDI In 6", "SDIIn6")                             \
    ROW(ZYL4_XptSDIIn5DS2, 71, "SDI In 5 DS2", "SDIIn5DS2")                   \
    ROW(ZYL4_XptSDIIn6DS2, 72, "SDI In 6 DS2", "SDIIn6DS2")                   \
    ROW(ZYL4_XptSDIIn7, 73, "SDI In 7", "SDIIn7")                             \
    ROW(ZYL4_XptSDIIn8, 74, "SDI In 8", "SDIIn8")                             \
    ROW(ZYL4_XptSDIIn7DS2, 75, "SDI In 7 DS2", "SDIIn7DS2")                   \
    ROW(ZYL4_XptSDIIn8DS2, 76, "SDI In 8 DS2", "SDIIn8DS2")                   \
    ROW(ZYL4_XptFrameBuffer5YUV, 81, "FB 5 YUV", "FB5")                       \
    ROW(ZYL4_XptFrameBuffer6YUV, 82, "FB 6 YUV", "FB6")                       \
    ROW(ZYL4_XptFrameBuffer7YUV, 83, "FB 7 YUV", "FB7")                       \
    ROW(ZYL4_XptFrameBuffer8YUV, 84, "FB 8 YUV", "FB8")                       \
    ROW(ZYL4_XptMixer3VidYUV, 85, "Mixer 3 Vid YUV", "Mixer3")                \
    ROW(ZYL4_XptMixer3KeyYUV, 86, "Mixer 3 Key YUV", "Mixer3Key")             \
    ROW(ZYL4_XptMixer4VidYUV, 87, "Mixer 4 Vid YUV", "Mixer4")                \
    ROW(ZYL4_XptMixer4KeyYUV, 88, "Mixer 4 Key YUV", "Mixer4Key")             \
    ROW(ZYL4_XptCSC6VidYUV, 89, "CSC 6 Vid YUV", "CSC6")                      \
    ROW(ZYL4_XptCSC6KeyYUV, 90, "CSC 6 Key YUV", "CSC6Key")                   \
    ROW(ZYL4_XptCSC7VidYUV, 91, "CSC 7 Vid YUV", "CSC7")                      \
    ROW(ZYL4_XptCSC7KeyYUV, 92, "CSC 7 Key YUV", "CSC7Key")                   \
    ROW(ZYL4_XptCSC8VidYUV, 93, "CSC 8 Vid YUV", "CSC8")                      \
    ROW(ZYL4_XptCSC8KeyYUV, 94, "CSC 8 Key YUV", "CSC8Key")                   \
    ROW(ZYL4_XptDuallinkOut6, 98, "DL Out 6", "DLOut6")                       \
    ROW(ZYL4_XptDuallinkOut6DS2, 99, "DL Out 6 DS2", "DLOut6DS")              \
    ROW(ZYL4_XptDuallinkOut7, 100, "DL Out 7", "DLOut7")                      \
    ROW(ZYL4_XptDuallinkOut7DS2, 101, "DL Out 7 DS2", "DLOut7DS")             \
    ROW(ZYL4_XptDuallinkOut8, 102, "DL Out 8", "DLOut8")                      \
    ROW(ZYL4_XptDuallinkOut8DS2, 103, "DL Out 8 DS2", "DLOut8DS")             \
    ROW(ZYL4_Xpt425Mux1AYUV, 104, "425Mux 1a YUV", "425Mux1aYUV")             \
    ROW(ZYL4_Xpt425Mux1BYUV, 105, "425Mux 1b YUV", "425Mux1bYUV")             \
    ROW(ZYL4_Xpt425Mux2AYUV, 106, "425Mux 2a YUV", "425Mux2aYUV")             \
    ROW(ZYL4_Xpt425Mux2BYUV, 107, "425Mux 2b YUV", "425Mux2bYUV")             \
    ROW(ZYL4_Xpt425Mux3AYUV, 108, "425Mux 3a YUV", "425Mux3aYUV")             \
    ROW(ZYL4_Xpt425Mux3BYUV, 109, "425Mux 3b YUV", "425Mux3bYUV")             \
    ROW(ZYL4_Xpt425Mux4AYUV, 110, "425Mux 4a YUV", "425Mux4aYUV")             \
    ROW(ZYL4_Xpt425Mux4BYUV, 111, "425Mux 4b YUV", "425Mux4bYUV")             \
    ROW(ZYL4_XptFrameBuffer1_425YUV, 112, "425FB 1 YUV", "FB1YUV425")         \
    ROW(ZYL4_XptFrameBuffer2_425YUV, 113, "425FB 2 YUV", "FB2YUV425")         \
    ROW(ZYL4_XptFrameBuffer3_425YUV, 114, "425FB 3 YUV", "FB3YUV425")         \
    ROW(ZYL4_XptFrameBuffer4_425YUV, 115, "425FB 4 YUV", "FB4YUV425")         \
    ROW(ZYL4_XptFrameBuffer5_425YUV, 116, "425FB 5 YUV", "FB5YUV425")         \
    ROW(ZYL4_XptFrameBuffer6_425YUV, 117, "425FB 6 YUV", "FB6YUV425")         \
    ROW(ZYL4_XptFrameBuffer7_425YUV, 118, "425FB 7 YUV", "FB7YUV425")         \
    ROW(ZYL4_XptFrameBuffer8_425YUV, 119, "425FB 8 YUV", "FB8YUV425")         \
    ROW(ZYL4_XptHDMIIn2, 120, "HDMI In 2", "HDMIIn2")                         \
    ROW(ZYL4_XptHDMIIn2Q2, 121, "HDMI In 2 Q2", "HDMIIn2Q2")                  \
    ROW(ZYL4_XptHDMIIn2Q3, 122, "HDMI In 2 Q3", "HDMIIn2Q3")                  \
    ROW(ZYL4_XptHDMIIn2Q4, 123, "HDMI In 2 Q4", "HDMIIn2Q4")                  \
    ROW(ZYL4_XptHDMIIn3, 124, "HDMI In 3", "HDMIIn3")                         \
    ROW(ZYL4_XptHDMIIn4, 125, "HDMI In 4", "HDMIIn4")                         \
    ROW(ZYL4_XptDuallinkIn1, 131, "DL In 1", "DLIn1")                         \
    ROW(ZYL4_XptLUT1RGB, 132, "LUT 1 RGB", "LUT1RGB")                         \
    ROW(ZYL4_XptCSC1VidRGB, 133, "CSC 1 Vid RGB", "CSC1RGB")                  \
    ROW(ZYL4_XptFrameBuffer1RGB, 136, "FB 1 RGB", "FB1RGB")                   \
    ROW(ZYL4_XptFrameSync1RGB, 137, "FrameSync 1 RGB", "FS1RGB")              \
    ROW(ZYL4_XptFrameSync2RGB, 138, "FrameSync 2 RGB", "FS2RGB")              \
    ROW(ZYL4_XptLUT2RGB, 141, "LUT 2 RGB", "LUT2RGB")                         \
    ROW(ZYL4_XptFrameBuffer2RGB, 143, "FB 2 RGB", "FB2RGB")                   \
    ROW(ZYL4_XptCSC2VidRGB, 144, "CSC 2 Vid RGB", "CSC2RGB")                  \
    ROW(ZYL4_XptWaterMarkerRGB, 148, "Water Marker 1 RGB", "")                \
    ROW(ZYL4_XptIICTRGB, 149, "IICT RGB", "")                                 \
    ROW(ZYL4_XptHDMIIn1RGB, 151, "HDMI In 1 RGB", "HDMIIn1RGB")               \
    ROW(ZYL4_XptWaterMarker2RGB, 154, "Water Marker 2 RGB", "")               \
    ROW(ZYL4_XptIICT2RGB, 155, "IICT 2 RGB", "")                              \
    ROW(ZYL4_XptDCIMixerVidRGB, 162, "DCI Mixer Vid RGB", "")                 \
    ROW(ZYL4_XptFrameBuffer3RGB, 164, "FB 3 RGB", "FB3RGB")                   \
    ROW(ZYL4_XptFrameBuffer4RGB, 165, "FB 4 RGB", "FB4RGB")                   \
    ROW(ZYL4_XptDuallinkIn2, 168, "DL In 2", "DLIn2")                         \
    ROW(ZYL4_XptLUT3Out, 169, "LUT 3 RGB", "LUT3RGB")                         \
    ROW(ZYL4_XptLUT4Out, 170, "LUT 4 RGB", "LUT4RGB")                         \
    ROW(ZYL4_XptLUT5Out, 171, "LUT 5 RGB", "LUT5RGB")                         \
    ROW(ZYL4_XptCSC5VidRGB, 172, "CSC 5 Vid RGB", "CSC5RGB")                  \
    ROW(ZYL4_XptDuallinkIn3, 180, "DL In 3", "DLIn3")                         \
    ROW(ZYL4_XptDuallinkIn4, 181, "DL In 4", "DLIn4")                         \
    ROW(ZYL4_XptCSC3VidRGB, 186, "CSC 3 Vid RGB", "CSC3RGB")                  \
    ROW(ZYL4_XptCSC4VidRGB, 188, "CSC 4 Vid RGB", "CSC4RGB")                  \
    ROW(ZYL4_XptHDMIIn1Q2RGB, 193, "HDMI In 1 Q2 RGB", "HDMIIn1Q2RGB")        \
    ROW(ZYL4_XptHDMIIn1Q3RGB, 194, "HDMI In 1 Q3 RGB", "HDMIIn1Q3RGB")        \
    ROW(ZYL4_XptHDMIIn1Q4RGB, 195, "HDMI In 1 Q4 RGB", "HDMIIn1Q4RGB")        \
    ROW(ZYL4_Xpt4KDownConverterOutRGB, 196, "4K DownConv Out RGB", "4KDCRGB") \
    ROW(ZYL4_XptDuallinkIn5, 205, "DL In 5", "DLIn5")                         \
    ROW(ZYL4_XptDuallinkIn6, 206, "DL In 6", "DLIn6")                         \
    ROW(ZYL4_XptDuallinkIn7, 207, "DL In 7", "DLIn7")                         \
    ROW(ZYL4_XptDuallinkIn8, 208, "DL In 8", "DLIn8")                         \
    ROW(ZYL4_XptFrameBuffer5RGB, 209, "FB 5 RGB", "FB5RGB")                   \
    ROW(ZYL4_XptFrameBuffer6RGB, 210, "FB 6 RGB", "FB6RGB")                   \
    ROW(ZYL4_XptFrameBuffer7RGB, 211, "FB 7 RGB", "FB7RGB")                   \
    ROW(ZYL4_XptFrameBuffer8RGB, 212, "FB 8 RGB", "FB8RGB")                   \
    ROW(ZYL4_XptCSC6VidRGB, 217, "CSC 6 Vid RGB", "CSC6RGB")                  \
    ROW(ZYL4_XptCSC7VidRGB, 219, "CSC 7 Vid RGB", "CSC7RGB")                  \
    ROW(ZYL4_XptCSC8VidRGB, 221, "CSC 8 Vid RGB", "CSC8RGB")                  \
    ROW(ZYL4_XptLUT6Out, 223, "LUT 6 RGB", "LUT6RGB")                         \
    ROW(ZYL4_XptLUT7Out, 224, "LUT 7 RGB", "LUT7RGB")                         \
    ROW(ZYL4_XptLUT8Out, 225, "LUT 8 RGB", "LUT8RGB")                         \
    ROW(ZYL4_Xpt425Mux1ARGB, 232, "425Mux 1a RGB", "425Mux1aRGB")             \
    ROW(ZYL4_Xpt425Mux1BRGB, 233, "425Mux 1b RGB", "425Mux1bRGB")             \
    ROW(ZYL4_Xpt425Mux2ARGB, 234, "425Mux 2a RGB", "425Mux2aRGB")             \
    ROW(ZYL4_Xpt425Mux2BRGB, 235, "425Mux 2b RGB", "425Mux2bRGB")             \
    ROW(ZYL4_Xpt425Mux3ARGB, 236, "425Mux 3a RGB", "425Mux3aRGB")             \
    ROW(ZYL4_Xpt425Mux3BRGB, 237, "425Mux 3b RGB", "425Mux3bRGB")             \
    ROW(ZYL4_Xpt425Mux4ARGB, 238, "425Mux 4a RGB", "425Mux4aRGB")             \
    ROW(ZYL4_Xpt425Mux4BRGB, 239, "425Mux 4b RGB", "425Mux4bRGB")             \
    ROW(ZYL4_XptFrameBuffer1_425RGB, 240, "425FB 1 RGB", "FB1RGB425")         \
    ROW(ZYL4_XptFrameBuffer2_425RGB, 241, "425FB 2 RGB", "FB2RGB425")         \
    ROW(ZYL4_XptFrameBuffer3_425RGB, 242, "425FB 3 RGB", "FB3RGB425")         \
    ROW(ZYL4_XptFrameBuffer4_425RGB, 243, "425FB 4 RGB", "FB4RGB425")         \
    ROW(ZYL4_XptFrameBuffer5_425RGB, 244, "425FB 5 RGB", "FB5RGB425")         \
    ROW(ZYL4_XptFrameBuffer6_425RGB, 245, "425FB 6 RGB", "FB6RGB425")         \
    ROW(ZYL4_XptFrameBuffer7_425RGB, 246, "425FB 7 RGB", "FB7RGB425")         \
    ROW(ZYL4_XptFrameBuffer8_425RGB, 247, "425FB 8 RGB", "FB8RGB425")         \
    ROW(ZYL4_XptHDMIIn2RGB, 248, "HDMI In 2 RGB", "HDMIIn2RGB")               \
    ROW(ZYL4_XptHDMIIn2Q2RGB, 249, "HDMI In 2 Q2 RGB", "HDMIIn2Q2RGB")        \
    ROW(ZYL4_XptHDMIIn2Q3RGB, 250, "HDMI In 2 Q3 RGB", "HDMIIn2Q3RGB")        \
    ROW(ZYL4_XptHDMIIn2Q4RGB, 251, "HDMI In 2 Q4 RGB", "HDMIIn2Q4RGB")        \
    ROW(ZYL4_XptHDMIIn3RGB, 252, "HDMI In 3 RGB", "HDMIIn3RGB")               \
    ROW(ZYL4_XptHDMIIn4RGB, 253, "HDMI In 4 RGB", "HDMIIn4RGB")               \
    ROW(ZYL4_XptRuntimeCalc, 255, "Runtime Calc", "")

// A source: the byte that a crosspoint-select register holds. Selecting black disconnects the input.
enum ZYL4OutputXptCode : uint32_t { ZYL4_OUTPUT_XPT_CODES(ZYL4_XPT_ENUMERATOR) };

// Marks a source in RGB form. Where a block offers both forms, they differ in this bit alone.
constexpr uint32_t kOutputXptRgbBit = 0x80;

std::string InputXptCodeText(ZYL4InputXptCode value, bool displayForm);
// The list has no invalid row, so a byte that falls in a gap, such as 3, gives an empty text in
// both forms. Value 0 is a real source and reads as "Black". The two forms can differ in more than
// spacing: value 169 is "LUT 3 RGB" on display but "ZYL4_XptLUT3Out" by name, so whether a source
// is RGB should be read from its value and not from its name.
std::string OutputXptCodeText(ZYL4OutputXptCode value, bool displayForm);
