// Audio systems, groups of audio channels and sample rates.
#pragma once

#include <cstdint>
#include <string>

// One of the card's audio engines. The invalid value also stands for "no audio".
enum ZYL4AudioSystemCode : uint32_t {
    // Each value is the system's number less one, so a valid code can serve directly as an array
    // index. AudioSystemCodeText adds the 1 back: value 0 reads as "AudSys1" and value 7 as
    // "AudSys8".
    ZYL4_AUDIOSYSTEM_1 = 0,
    ZYL4_AUDIOSYSTEM_2 = 1,
    ZYL4_AUDIOSYSTEM_3 = 2,
    ZYL4_AUDIOSYSTEM_4 = 3,
    ZYL4_AUDIOSYSTEM_5 = 4,
    ZYL4_AUDIOSYSTEM_6 = 5,
    ZYL4_AUDIOSYSTEM_7 = 6,
    ZYL4_AUDIOSYSTEM_8 = 7,
    ZYL4_AUDIOSYSTEM_INVALID = 8,
};

// The invalid value doubles as the count because the valid codes run from 0 to 7 without a gap and
// 8 comes right after them. An array of this size has one slot for each valid code and none for
// the invalid one.
constexpr uint32_t kAudioSystemCount = ZYL4_AUDIOSYSTEM_INVALID;

// One comparison is enough because the underlying type is unsigned. A negative number cast to the
// enumeration wraps to a large value, for example -1 to 4294967295, and fails the test.
constexpr bool IsValidAudioSystem(ZYL4AudioSystemCode system) { return system < ZYL4_AUDIOSYSTEM_INVALID; }

// Two adjacent channels of one audio system.
enum ZYL4AudioPairCode : uint32_t {
    // The value is the pair's index from 0, while the name counts channels from 1. Pair p covers
    // channels 2p + 1 and 2p + 2, so value 5 is channels 11 and 12. AudioPairCodeText builds its
    // text from this rule instead of a table, so a value that broke it would get the wrong name.
    ZYL4_AudioChannel1_2 = 0,
    ZYL4_AudioChannel3_4 = 1,
    ZYL4_AudioChannel5_6 = 2,
    ZYL4_AudioChannel7_8 = 3,
    ZYL4_AudioChannel9_10 = 4,
    ZYL4_AudioChannel11_12 = 5,
    ZYL4_AudioChannel13_14 = 6,
    ZYL4_AudioChannel15_16 = 7,
    ZYL4_AudioChannel17_18 = 8,
    ZYL4_AudioChannel19_20 = 9,
    ZYL4_AudioChannel21_22 = 10,
    ZYL4_AudioChannel23_24 = 11,
    ZYL4_AudioChannel25_26 = 12,
    ZYL4_AudioChannel27_28 = 13,
    ZYL4_AudioChannel29_30 = 14,
    ZYL4_AudioChannel31_32 = 15,
    ZYL4_AudioChannel33_34 = 16,
    ZYL4_AudioChannel35_36 = 17,
    ZYL4_AudioChannel37_38 = 18,
    ZYL4_AudioChannel39_40 = 19,
    ZYL4_AudioChannel41_42 = 20,
    ZYL4_AudioChannel43_44 = 21,
    ZYL4_AudioChannel45_46 = 22,
    ZYL4_AudioChannel47_48 = 23,
    ZYL4_AudioChannel49_50 = 24,
    ZYL4_AudioChannel51_52 = 25,
    ZYL4_AudioChannel53_54 = 26,
    ZYL4_AudioChannel55_56 = 27,
    ZYL4_AudioChannel57_58 = 28,
    ZYL4_AudioChannel59_60 = 29,
    ZYL4_AudioChannel61_62 = 30,
    ZYL4_AudioChannel63_64 = 31,
    ZYL4_AudioChannel65_66 = 32,
    ZYL4_AudioChannel67_68 = 33,
    ZYL4_AudioChannel69_70 = 34,
    ZYL4_AudioChannel71_72 = 35,
    ZYL4_AudioChannel73_74 = 36,
    ZYL4_AudioChannel75_76 = 37,
    ZYL4_AudioChannel77_78 = 38,
    ZYL4_AudioChannel79_80 = 39,
    ZYL4_AudioChannel81_82 = 40,
    ZYL4_AudioChannel83_84 = 41,
    ZYL4_AudioChannel85_86 = 42,
    ZYL4_AudioChannel87_88 = 43,
    ZYL4_AudioChannel89_90 = 44,
    ZYL4_AudioChannel91_92 = 45,
    ZYL4_AudioChannel93_94 = 46,
    ZYL4_AudioChannel95_96 = 47,
    ZYL4_AudioChannel97_98 = 48,
    ZYL4_AudioChannel99_100 = 49,
    ZYL4_AudioChannel101_102 = 50,
    ZYL4_AudioChannel103_104 = 51,
    ZYL4_AudioChannel105_106 = 52,
    ZYL4_AudioChannel107_108 = 53,
    ZYL4_AudioChannel109_110 = 54,
    ZYL4_AudioChannel111_112 = 55,
    ZYL4_AudioChannel113_114 = 56,
    ZYL4_AudioChannel115_116 = 57,
    ZYL4_AudioChannel117_118 = 58,
    ZYL4_AudioChannel119_120 = 59,
    ZYL4_AudioChannel121_122 = 60,
    ZYL4_AudioChannel123_124 = 61,
    ZYL4_AudioChannel125_126 = 62,
    // The last pair ends at channel 63 * 2 + 2 = 128, the same channel at which the last quad
    // ends.
    ZYL4_AudioChannel127_128 = 63,
    ZYL4_AUDIO_CHANNEL_PAIR_INVALID = 64,
};

// AudioPairCodeText relies on this test before it does its arithmetic. Without it the invalid
// value 64 would read as the pair "129-130".
constexpr bool IsValidAudioPair(ZYL4AudioPairCode pair) { return pair < ZYL4_AUDIO_CHANNEL_PAIR_INVALID; }

// Four adjacent channels of one audio system.
enum ZYL4AudioQuadCode : uint32_t {
    // Quad q covers channels 4q + 1 to 4q + 4, which are the pairs 2q and 2q + 1. Value 3 is
    // channels 13 to 16, the same channels as pairs 6 and 7.
    ZYL4_AudioChannel1_4 = 0,
    ZYL4_AudioChannel5_8 = 1,
    ZYL4_AudioChannel9_12 = 2,
    ZYL4_AudioChannel13_16 = 3,
    ZYL4_AudioChannel17_20 = 4,
    ZYL4_AudioChannel21_24 = 5,
    ZYL4_AudioChannel25_28 = 6,
    ZYL4_AudioChannel29_32 = 7,
    ZYL4_AudioChannel33_36 = 8,
    ZYL4_AudioChannel37_40 = 9,
    ZYL4_AudioChannel41_44 = 10,
    ZYL4_AudioChannel45_48 = 11,
    ZYL4_AudioChannel49_52 = 12,
    ZYL4_AudioChannel53_56 = 13,
    ZYL4_AudioChannel57_60 = 14,
    ZYL4_AudioChannel61_64 = 15,
    ZYL4_AudioChannel65_68 = 16,
    ZYL4_AudioChannel69_72 = 17,
    ZYL4_AudioChannel73_76 = 18,
    ZYL4_AudioChannel77_80 = 19,
    ZYL4_AudioChannel81_84 = 20,
    ZYL4_AudioChannel85_88 = 21,
    ZYL4_AudioChannel89_92 = 22,
    ZYL4_AudioChannel93_96 = 23,
    ZYL4_AudioChannel97_100 = 24,
    ZYL4_AudioChannel101_104 = 25,
    ZYL4_AudioChannel105_108 = 26,
    ZYL4_AudioChannel109_112 = 27,
    ZYL4_AudioChannel113_116 = 28,
    ZYL4_AudioChannel117_120 = 29,
    ZYL4_AudioChannel121_124 = 30,
    ZYL4_AudioChannel125_128 = 31,
    ZYL4_AUDIO_CHANNEL_QUAD_INVALID = 32,
};

// The valid quads are 0 to 31, half as many as the pairs, so a pair code must be halved before it
// is used as a quad code. Pair 40 would fail here, though its channels 81 and 82 lie in quad 20.
constexpr bool IsValidAudioQuad(ZYL4AudioQuadCode quad) { return quad < ZYL4_AUDIO_CHANNEL_QUAD_INVALID; }

// The sample rate of an audio system.
enum ZYL4AudioRateCode : uint32_t {
    // The values are plain selectors and not rates in hertz, so a calculation has to map them
    // first. A zeroed variable reads as 48K.
    ZYL4_AUDIORATE_48K = 0,
    ZYL4_AUDIORATE_96K = 1,
    ZYL4_AUDIORATE_INVALID = 2,
};

// The display text or the enumerator's name. Every value out of range reads as the invalid value.
std::string AudioSystemCodeText(ZYL4AudioSystemCode value, bool displayForm);
// For an invalid pair the display text is empty, but the name form still gives the invalid
// enumerator's name. Value 1 gives "3-4" or "ZYL4_AudioChannel3_4".
std::string AudioPairCodeText(ZYL4AudioPairCode value, bool displayForm);
// Invalid quads follow the same rule as invalid pairs. Value 2 gives "9-12" or
// "ZYL4_AudioChannel9_12".
std::string AudioQuadCodeText(ZYL4AudioQuadCode value, bool displayForm);
