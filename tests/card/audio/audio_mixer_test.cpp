/*
 * Tests the audio mixer calls of the card against a simulated board: routing, gains, mutes, level
 * meters and the meter's sample count. Most calls are accepted only while register 267 reports a
 * mixer, which CardWithMixer pokes before a test begins. The mixer has a main input, numbered 0,
 * and two auxiliary inputs, 1 and 2, and several tests reach the same register through both the
 * named and the numbered calls. Refused getters must overwrite their outputs, so these often start
 * with a value that would give a missed reset away.
 */
#include "tests/card/card_fixture.h"
#include "tests/support/row_trace.h"

namespace {

using Writes = sim::RegisterWrites;
using Levels = std::vector<uint32_t>;

constexpr uint32_t kFourSystems = 0x10710800;

struct CardWithMixer : CardOnBoard {
    explicit CardWithMixer(uint32_t model = sim::kDefaultModel) : CardOnBoard(model) {
        board.Poke(267, kAudioMixerPresent);
    }
};

TEST(AudioMixer, EachAccessorHasItsField) {
    using System = ZYL4AudioSystemCode;
    CardWithMixer rig;
    const Code aux1{1};
    const Code aux2{2};
    // The main input has a single gain register, so channel 1 of input 0 lands in 2305 just as
    // SetAudioMixerMainGain does. Each auxiliary input has one register per channel, four apart:
    // 2306 and 2310, or 2307 and 2311.
    rig.ExpectFields(
        {
            FIELD(2304, 0x7, System, SetAudioMixerMainSystem(value), GetAudioMixerMainSystem(value)),
            FIELD(2304, 0x70, System, SetAudioMixerAux1System(value), GetAudioMixerAux1System(value)),
            FIELD(2304, 0x700, System, SetAudioMixerAux2System(value), GetAudioMixerAux2System(value)),
            FIELD(2308, 0x7, ZYL4AudioPairCode, SetAudioMixerMainPair(value), GetAudioMixerMainPair(value)),
            FIELD(2305, ~0u, uint32_t, SetAudioMixerMainGain(value), GetAudioMixerMainGain(value)),
            FIELD(2305, ~0u, uint32_t, SetAudioMixerInputGain(Code{0}, 1, value),
                  GetAudioMixerInputGain(Code{0}, 1, value)),
            FIELD(2306, ~0u, uint32_t, SetAudioMixerInputGain(aux1, 0, value), GetAudioMixerAux1Gain(0, value)),
            FIELD(2310, ~0u, uint32_t, SetAudioMixerInputGain(aux1, 1, value), GetAudioMixerAux1Gain(1, value)),
            FIELD(2307, ~0u, uint32_t, SetAudioMixerInputGain(aux2, 0, value), GetAudioMixerAux2Gain(0, value)),
            FIELD(2311, ~0u, uint32_t, SetAudioMixerInputGain(aux2, 1, value), GetAudioMixerAux2Gain(1, value)),
        },
        {BitWrite(267, 18, 1)});
}

TEST(AudioMixer, AnAuxiliaryGainGoesToBothChannels) {
    CardWithMixer rig;
    EXPECT_TRUE(rig.card.SetAudioMixerAux1Gain(1, 0x8000));
    EXPECT_TRUE(rig.card.SetAudioMixerAux2Gain(0, 0x4000));
    EXPECT_EQ(rig.TakeWrites(), (Writes{{2306, 0x8000}, {2310, 0x8000}, {2307, 0x4000}, {2311, 0x4000}}));
    rig.ExpectFailWithEachRequest({CARD_CALL(SetAudioMixerAux1Gain(0, 1))});
}

TEST(AudioMixer, AllMutesShareOneRegister) {
    CardWithMixer rig;
    // The sixteen output mutes fill the low half, and input n has two bits from 16 + 2 * n. For
    // input 1, 0b10 << 18 is 0x80000, and neither setter may disturb the bits of the other.
    EXPECT_TRUE(rig.card.SetAudioMixerOutputMutes(0x8421));
    EXPECT_TRUE(rig.card.SetAudioMixerInputMutes(Code{1}, 0b10));
    EXPECT_EQ(rig.board.Peek(2309), 0x088421u);

    AudioMixerOutputMutes outputMutes;
    AudioMixerInputMutes inputMutes;
    EXPECT_TRUE(rig.card.GetAudioMixerOutputMutes(outputMutes));
    EXPECT_TRUE(rig.card.GetAudioMixerInputMutes(Code{1}, inputMutes));
    EXPECT_EQ(outputMutes, 0x8421);
    EXPECT_EQ(inputMutes, 0b10);
}

TEST(AudioMixer, AnInputIsEnabledUnlessBothChannelsAreMuted) {
    const struct {
        bool (CZYL4Card::*enable)(bool);
        bool (CZYL4Card::*isEnabled)(bool&) const;
        uint32_t shift;
    } inputs[] = {
        {&CZYL4Card::EnableAudioMixerMain, &CZYL4Card::IsAudioMixerMainEnabled, 16},
        {&CZYL4Card::EnableAudioMixerAux1, &CZYL4Card::IsAudioMixerAux1Enabled, 18},
        {&CZYL4Card::EnableAudioMixerAux2, &CZYL4Card::IsAudioMixerAux2Enabled, 20},
    };
    CardWithMixer rig;
    for (const auto& [enable, isEnabled, shift] : inputs) {
        ROW_TRACE(shift);
        EXPECT_TRUE((rig.card.*enable)(false) && (rig.card.*enable)(true));
        EXPECT_EQ(rig.TakeWrites(), (Writes{{2309, 3, 3u << shift, shift}, {2309, 0, 3u << shift, shift}}));
        // Tries both mute bits in all four combinations: with one channel muted (1 or 2) the input
        // still counts as enabled, and only 3 makes it disabled.
        for (uint32_t mutes = 0; mutes < 4; ++mutes) {
            bool enabled = false;
            rig.board.Poke(2309, mutes << shift);
            EXPECT_TRUE((rig.card.*isEnabled)(enabled));
            EXPECT_EQ(enabled, mutes != 3);
        }
    }
}

TEST(AudioMixer, LevelsComeTwoToARegisterInOneMessage) {
    CardWithMixer rig;
    // Register 2318 + i gets 100 + i for the left channel and 200 + i for the right, so a level
    // tells where it came from. 2318 and 2319 belong to the auxiliary inputs, and 2320 to 2327 to
    // the eight main pairs. Main channel 5 is the right half of pair 2, hence 2322 and the level
    // 204.
    for (uint32_t i = 0; i < 10; ++i) rig.board.Poke(2318 + i, (200 + i) << 16 | (100 + i));

    Levels levels;
    EXPECT_TRUE(rig.card.GetAudioMixerInputLevels(Code{0}, {}, levels));
    EXPECT_EQ(levels, (Levels{102, 202, 103, 203, 104, 204, 105, 205, 106, 206, 107, 207, 108, 208, 109, 209}));
    EXPECT_EQ(rig.board.Messages("regR").size(), 1u);
    // An empty set asks for all pairs of the input. A set with members yields them in ascending
    // order, whatever order they were listed in, so the levels of 3_4 come before those of 15_16.
    EXPECT_TRUE(rig.card.GetAudioMixerInputLevels(Code{0}, {ZYL4_AudioChannel15_16, ZYL4_AudioChannel3_4}, levels));
    EXPECT_EQ(levels, (Levels{103, 203, 109, 209}));
    EXPECT_TRUE(rig.card.GetAudioMixerInputLevels(Code{2}, {}, levels));
    EXPECT_EQ(levels, (Levels{101, 201}));

    EXPECT_EQ(rig.card.GetAudioMixerMainLevel(5), 204u);
    EXPECT_EQ(rig.card.GetAudioMixerAux1Level(0), 100u);
    EXPECT_EQ(rig.card.GetAudioMixerAux2Level(1), 201u);
    EXPECT_EQ(rig.card.GetAudioMixerMainLevel(16), 0u);
    EXPECT_EQ(rig.card.GetAudioMixerAux1Level(2), 0u);

    // When a read fails, the vector still has its sixteen entries, all zero. A refused call leaves
    // it empty instead.
    rig.board.FailRead(2327);
    EXPECT_FALSE(rig.card.GetAudioMixerInputLevels(Code{0}, {}, levels));
    EXPECT_EQ(levels, Levels(16));
}

TEST(AudioMixer, TheLevelSampleCountIsAPowerOfTwoAndNeedsNoMixer) {
    CardOnBoard rig;
    // The count is rounded down to a power of two and stored as its exponent: 1000 lies between
    // 512 and 1024, so 9 is written. Accepted counts run from 1 to 0x8000.
    for (const auto& [samples, exponent] : {std::pair{1u, 0u}, {3u, 1u}, {1000u, 9u}, {0x8000u, 15u}}) {
        ROW_TRACE(samples, exponent);
        EXPECT_TRUE(rig.card.SetAudioMixerLevelSampleCount(samples));
        EXPECT_EQ(rig.TakeWrites(), (Writes{{2308, exponent, 0xFF00, 8}}));
    }
    // The field is eight bits wide but only its low five count: 35 is 32 + 3 and gives 1 << 3 = 8.
    // Shifting a 32-bit number by 32 or more is undefined in C++, so the exponent has to be
    // reduced first.
    for (const auto& [exponent, samples] : {std::pair{9u, 512u}, {35u, 8u}, {255u, 0x80000000}}) {
        ROW_TRACE(exponent, samples);
        uint32_t found = 0;
        rig.board.Poke(2308, exponent << 8);
        EXPECT_TRUE(rig.card.GetAudioMixerLevelSampleCount(found));
        EXPECT_EQ(found, samples);
    }
    rig.ExpectRefused({CARD_CALL(SetAudioMixerLevelSampleCount(0)), CARD_CALL(SetAudioMixerLevelSampleCount(0x8001))});
}

TEST(AudioMixer, RefusesArgumentsOutOfRange) {
    {
        CardWithMixer rig;
        rig.ExpectRefused({CARD_CALL(SetAudioMixerMainSystem(Code{8}))});
    }
    CardWithMixer rig(kFourSystems);
    // Four systems plus the mixer make system 4 valid here, while 5 is refused below.
    EXPECT_TRUE(rig.card.SetAudioMixerMainSystem(Code{4}));
    ZYL4AudioPairCode pair = ZYL4_AudioChannel7_8;
    // The pair in 2308 belongs to the main input alone. Auxiliary input 1 reports pair 0 even with
    // 5 in the register, and its pair cannot be set, not even to 0.
    rig.board.Poke(2308, 5);
    EXPECT_TRUE(rig.card.GetAudioMixerInputPair(Code{1}, pair));
    EXPECT_EQ(pair, 0u);

    // Starts with one entry to show that a refusal empties the vector. One bad pair, such as
    // 17_18, refuses the whole request.
    Levels levels{1};
    rig.ExpectRefused({
        CARD_CALL(SetAudioMixerMainSystem(Code{5})),
        CARD_CALL(SetAudioMixerInputSystem(Code{3}, Code{0})),
        CARD_CALL(SetAudioMixerInputPair(Code{1}, Code{0})),
        CARD_CALL(SetAudioMixerMainPair(Code{8})),
        CARD_CALL(SetAudioMixerInputGain(Code{0}, 2, 0)),
        CARD_CALL(SetAudioMixerAux1Gain(2, 0)),
        CARD_CALL(GetAudioMixerInputLevels(Code{1}, {ZYL4_AudioChannel3_4}, levels)),
        CARD_CALL(GetAudioMixerInputLevels(Code{0}, {ZYL4_AudioChannel1_2, ZYL4_AudioChannel17_18}, levels)),
    });
    EXPECT_TRUE(levels.empty());
}

TEST(AudioMixer, WithoutAMixerEverythingIsRefused) {
    CardOnBoard rig;
    // Zero is a valid system and a valid pair, so a refused getter must store the out-of-range
    // codes 8 and 64 instead.
    ZYL4AudioSystemCode system{};
    ZYL4AudioPairCode pair{};
    uint32_t gain = 1;
    AudioMixerOutputMutes mutes = 1;
    bool enabled = true;
    Levels levels;
    rig.ExpectRefused({
        CARD_CALL(SetAudioMixerMainSystem(Code{0})),
        CARD_CALL(GetAudioMixerMainSystem(system)),
        CARD_CALL(SetAudioMixerMainPair(Code{0})),
        CARD_CALL(GetAudioMixerInputPair(Code{1}, pair)),
        CARD_CALL(SetAudioMixerMainGain(1)),
        CARD_CALL(GetAudioMixerMainGain(gain)),
        CARD_CALL(SetAudioMixerOutputMutes(1)),
        CARD_CALL(GetAudioMixerOutputMutes(mutes)),
        CARD_CALL(EnableAudioMixerMain(true)),
        CARD_CALL(IsAudioMixerMainEnabled(enabled)),
        CARD_CALL(GetAudioMixerInputLevels(Code{0}, {}, levels)),
    });
    EXPECT_EQ(system, 8u);
    EXPECT_EQ(pair, 64u);
    EXPECT_EQ(gain, 0u);
    EXPECT_TRUE(mutes.none());
    EXPECT_FALSE(enabled);
}

}  // namespace
