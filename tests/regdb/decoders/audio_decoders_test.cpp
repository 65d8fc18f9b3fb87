/*
 * Checks the text that the audio and audio mixer decoders give for chosen register values. Layout
 * compares the whole text together with the bits behind each line; Decode with an index then looks
 * at single lines for codes the first value cannot hold at the same time. Expected lines stand in
 * print order, which is not always bit order.
 */
#include <gtest/gtest.h>

#include "tests/regdb/decoders/decoding.h"
#include "tests/support/row_trace.h"

// Flag senses differ: bit 0 set enables capture, but bit 8 set disables input. The buffer format
// is made of two separate bits, 16 and 20: both clear is 6-Channel, 16 alone 8-Channel, both set
// 16-Channel.
TEST(AudioDecoders, Control) {
    EXPECT_EQ(Layout(440, 0x8A048101), (Lines{
                                           "[0] Audio Capture: Enabled",
                                           "[3] Audio Loopback: Disabled",
                                           "[8] Audio Input: Disabled",
                                           "[9] Audio Output: Enabled",
                                           "[13] Audio Embedder SDIOut5: Enabled",
                                           "[15] Audio Embedder SDIOut6: Disabled",
                                           "[15] A/V Sync Mode: Enabled",
                                           "[19] AES Rate Converter: Enabled",
                                           "[16,20] Audio Buffer Format: 6-Channel ",
                                           "[18] 96kHz",
                                           "[18] 96kHz Support",
                                           "[22] No Embedded Support",
                                           "[23] 6-Channel Support",
                                           "[24-25] Q-crate, Monitor: Ch 5/6",
                                           "[26] Q-Crate Input: BNC",
                                           "[27] Q-Crate: Present",
                                           "[28] Cable: BNC",
                                           "[31] Audio Buffer Size: 4 MB",
                                       }));
    // An even system has no embedder lines.
    EXPECT_EQ(Decode(240, 0x00110000).at(6), "Audio Buffer Format: 16-Channel ");
    EXPECT_EQ(Decode(240, 0x00010000).at(6), "Audio Buffer Format: 8-Channel ");
}

TEST(AudioDecoders, Detect) {
    for (uint32_t number : {23, 282, 456}) {
        ROW_TRACE(number);
        const Lines lines = Layout(number, 0x01);
        // This must be an assertion: front() and back() on an empty vector are undefined.
        ASSERT_EQ(lines.size(), 8u);
        EXPECT_EQ(lines.front(), "[0] Group 0 CH 1-2: Present");
        EXPECT_EQ(lines.back(), "[7] Group 3 CH 3-4: Absent");
    }
}

// The embedded source number is split, with bit 23 as its high bit and bit 16 as its low one: 1
// and 0 make 2, which counts from 1 as Video Input 3.
TEST(AudioDecoders, SourceSelect) {
    EXPECT_EQ(Layout(453, 0x00C20000), (Lines{
                                           "[0-3] Audio Source: AES Input",
                                           "[16,23] Embedded Source Select: Video Input 3",
                                           "[18] AES Sync Mode bit (fib): Disabled",
                                           "[17] PCM disabled: Y",
                                           "[19] Erase head enable: N",
                                           "[22] Embedded Clock Select: Video Input",
                                           "[21] 3G audio source: Data stream 1",
                                       }));
    for (uint32_t code : {1, 5}) {
        ROW_TRACE(code);
        EXPECT_EQ(Decode(25, code).at(0), "Audio Source: Embedded Groups 1 and 2");
    }
    // An unnamed code keeps its label and trailing space, so the line does not vanish.
    for (uint32_t code : {4, 15}) EXPECT_EQ(Decode(25, code).at(0), "Audio Source: ");
}

// In an AES nibble the high two bits pick the system and the low two a group of four channels: 6
// is 01 10, AudSys2 and channels 9-12. The top byte 0x67 is printed twice: whole, as system index
// 6 and channel pair 7 (AudSys7, 15-16), and as the nibbles 7 and 6 for the 8-channel reading.
TEST(AudioDecoders, OutputSourceMapReadsTheTopByteBothWays) {
    EXPECT_EQ(Layout(190, 0x6725F610), (Lines{
                                           "[0-3] AES Outputs 1-4 Source: AudSys1, Audio Channels 1-4",
                                           "[4-7] AES Outputs 5-8 Source: AudSys1, Audio Channels 5-8",
                                           "[8-11] AES Outputs 9-12 Source: AudSys2, Audio Channels 9-12",
                                           "[12-15] AES Outputs 13-16 Source: AudSys4, Audio Channels 13-16",
                                           "[16-21] Analog Audio Monitor Output Source: AudSys3, Channels 11-12",
                                           "[24-31] HDMI 2-Chl Audio Output Source: AudSys7, Channels 15-16",
                                           "[24-27] or HDMI 8-Chl Audio Output 1-4 Source: AudSys2, Channels 13-16",
                                           "[28-31] or HDMI 8-Chl Audio Output 5-8 Source: AudSys2, Channels 9-12",
                                       }));
    EXPECT_EQ(Decode(190, 0x80000000).at(5), "HDMI 2-Chl Audio Output Source: NoAudio, Channels 1-2");
}

// A byte is one system and a bit in it one channel pair, set for non-PCM: bits 0 and 2 are pairs
// 1-2 and 5-6 of system 1, and bit 31 is pair 15-16 of system 4.
TEST(AudioDecoders, PcmControl) {
    EXPECT_EQ(Layout(496, 0x80000005), (Lines{
                                           "[0-7] Audio System 1: non-PCM channels  1-2  5-6",
                                           "[8-15] Audio System 2: normal",
                                           "[16-23] Audio System 3: normal",
                                           "[24-31] Audio System 4: non-PCM channels  15-16",
                                       }));
    EXPECT_EQ(Decode(497, 0).at(0), "Audio System 5: normal");
}

TEST(AudioMixerDecoders, Selections) {
    // Source code 8 is invalid, and so are 9, 10 and 12, the results of flipping bits 8 to 10.
    // Only clearing bit 11 changes the text, hence [11] beside a label that says bits 8-11.
    EXPECT_EQ(Layout(2304, 0x870), (Lines{
                                       "[0-3] Main Input Source: ZYL4_AUDIOSYSTEM_1 (bits 0-3)",
                                       "[4-7] Aux Input 1 Source: ZYL4_AUDIOSYSTEM_8 (bits 4-7)",
                                       "[11] Aux Input 2 Source: ZYL4_AUDIOSYSTEM_INVALID (bits 8-11)",
                                   }));
    // The exponent counts modulo 32.
    EXPECT_EQ(Layout(2308, 42 << 8 | 3), (Lines{
                                             "[0-2] Main Input Source Channel Pair: ZYL4_AudioChannel7_8 (bits 0-2)",
                                             "[8-12] Level Measurement Sample Count: 1024 (bits 8-15)",
                                         }));
}

// Gain is 20 * log10(value / 0x10000), so twice unity is 6.0206 dB and half is -6.0206 dB.
TEST(AudioMixerDecoders, Gains) {
    EXPECT_EQ(Decode(2305, 0x10000), Lines{"Gain: 0 dB (Unity)"});
    EXPECT_EQ(Decode(2306, 0x20000), Lines{"Gain: 6.0206 dB, +0x010000 (+65536) above unity gain"});
    EXPECT_EQ(Decode(2307, 0x8000), Lines{"Gain: -6.0206 dB, -0x008000 (-32768) below unity gain"});
    EXPECT_EQ(Decode(2310, 0), Lines{"Gain: -inf dB, -0x010000 (-65536) below unity gain"});
    // The distance from unity, 4294901759, does not fit in a signed 32-bit integer.
    EXPECT_EQ(Decode(2311, 0xFFFFFFFF), Lines{"Gain: 96.3296 dB, +0xFFFEFFFF (+4294901759) above unity gain"});
}

// A set bit mutes. Each field prints two lines that share out its channels, so a flip moves a
// channel between them and both show the same bits.
TEST(AudioMixerDecoders, Mutes) {
    EXPECT_EQ(Layout(2309, 0x0031FF03),
              (Lines{
                  "[0-15] Main Output Muted/Disabled Channels: 1, 2, 9, 10, 11, 12, 13, 14, 15, 16",
                  "[0-15] Main Output Unmuted/Enabled Channels: 3, 4, 5, 6, 7, 8",
                  "[16-17] Main Input Muted/Disabled Channels: L",
                  "[16-17] Main Input Unmuted/Enabled Channels: R",
                  "[18-19] Aux Input 1 Muted/Disabled Channels: <none>",
                  "[18-19] Aux Input 1 Unmuted/Enabled Channels: L, R",
                  "[20-21] Aux Input 2 Muted/Disabled Channels: L, R",
                  "[20-21] Aux Input 2 Unmuted/Enabled Channels: <none>",
              }));
}

TEST(AudioMixerDecoders, Levels) {
    EXPECT_EQ(Layout(2318, 0x00120034), (Lines{
                                            "[0-15] Aux Input 1 Left Level:0x0034 (52)",
                                            "[16-31] Aux Input 1 Right Level:0x0012 (18)",
                                        }));
    EXPECT_EQ(Decode(2327, 0).at(0), "Main Input Audio Channels 15|16 Left Level:0x0000 (0)");
    EXPECT_EQ(Decode(2328, 0).at(0), "Main Output (Mixed) Audio Left Level:0x0000 (0)");
}
