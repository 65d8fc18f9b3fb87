/*
 * Checks how the card picks the input of an audio system and how it reports non-PCM and detected
 * pairs, using a simulated board whose registers are poked and peeked directly. Source, input and
 * clock share one register per system, such as 25 for system 0 and 241 for system 1, so the tests
 * compare single-bit writes as well as whole values. Pair flags are packed eight to a system.
 * Getters are also tested for what they leave in their output arguments when they fail.
 */
#include "tests/card/card_fixture.h"
#include "tests/support/row_trace.h"

namespace {

using Writes = sim::RegisterWrites;

constexpr uint32_t kFourSdiInputs = 0x10565400;
constexpr uint32_t kTwoSdiInputs = 0x10293000;  // no channel map, no status words, no AES
constexpr uint32_t kFourHdmiInputs = 0x10767400;
constexpr uint32_t kAesInputs = 0x10798400;

ZYL4AudioPairSet Pairs(std::initializer_list<uint32_t> numbers) {
    ZYL4AudioPairSet pairs;
    for (const uint32_t number : numbers) pairs.insert(static_cast<ZYL4AudioPairCode>(number));
    return pairs;
}

TEST(AudioInputs, EachAccessorHasItsField) {
    CardOnBoard rig;
    const Code s{5};
    rig.ExpectFields({
        FIELD(445, 0x20000, bool, SetAudioSourceNonPcm(s, value), GetAudioSourceNonPcm(s, value)),
        FIELD(445, 0x40000, bool, SetAesSyncModeBit(s, value), GetAesSyncModeBit(s, value)),
        FIELD(445, 0x400000, uint32_t, SetEmbeddedAudioClock(value, s), GetEmbeddedAudioClock(value, s)),
    });

    const uint32_t detectRegisters[] = {23, 23, 282, 282, 456, 456, 456, 456};
    const uint32_t detectBytes[] = {0, 1, 0, 1, 0, 1, 2, 3};
    for (uint32_t index = 0; index < 8; ++index) {
        const Code system{index};
        // The pair runs against the system, so the two numbers are never equal and a call that
        // swapped them would hit a different bit. System 6 with pair 1 uses bit 8 * 2 + 1 = 17 of
        // 497.
        const Code pair{7 - index};
        rig.ExpectFields({
            FIELD(496 + index / 4, 1u << (8 * (index % 4) + pair.number), bool, SetAudioPairNonPcm(system, pair, value),
                  GetAudioPairNonPcm(system, pair, value)),
            READ_ONLY_FIELD(detectRegisters[index], 1u << (8 * detectBytes[index] + pair.number), bool,
                            IsAudioPairDetected(system, pair, value)),
        });
    }
}

TEST(AudioInputs, ASourceThatComesWithVideoTakesItsInputAndClock) {
    CardOnBoard rig(kFourSdiInputs);
    const auto source = [](uint32_t value) { return sim::RegisterWrite{241, value, 0xFFFF, 0}; };
    // Only sources 0 and 3 bring writes of an input and a clock. The low bit of the input goes to
    // bit 16 and the next to bit 23, so input 2 writes 0 and 1; bit 22 is the clock. Input 8 means
    // none and leaves these three bits alone. An input is read back only for source 0; the others
    // give 8.
    const struct {
        uint32_t source, input, inputReadBack;
        Writes writes;
    } cases[] = {
        {0, 2, 2, {source(1), BitWrite(241, 16, 0), BitWrite(241, 23, 1), BitWrite(241, 22, 1)}},
        {3, 1, 8, {source(10), BitWrite(241, 16, 1), BitWrite(241, 23, 0), BitWrite(241, 22, 1)}},
        {3, 8, 8, {source(10)}},
        {1, 2, 8, {source(0)}},
        {2, 2, 8, {source(9)}},
        {4, 2, 8, {source(11)}},
    };
    for (const auto& test : cases) {
        ROW_TRACE(test.source, test.input, test.inputReadBack);
        EXPECT_TRUE(rig.card.SelectAudioInputSource(Code{1}, Code{test.source}, test.input));
        EXPECT_EQ(rig.TakeWrites(), test.writes);

        ZYL4AudioSourceCode found{};
        uint32_t input = 0;
        EXPECT_TRUE(rig.card.GetAudioInputSource(Code{1}, found, input));
        EXPECT_EQ(found, test.source);
        EXPECT_EQ(input, test.inputReadBack);
    }
}

TEST(AudioInputs, AnUnknownOrUnreadableSourceIsNone) {
    CardOnBoard rig;
    const auto expectNone = [&] {
        ZYL4AudioSourceCode source{};
        uint32_t input = 0;
        EXPECT_FALSE(rig.card.GetAudioInputSource(Code{0}, source, input));
        EXPECT_EQ(source, 5u);
        EXPECT_EQ(input, 8u);
    };
    rig.board.Poke(25, 5);
    expectNone();
    rig.board.Poke(25, 1);
    // Two reads of 25 pass before the failure, so a call that has begun well must still discard
    // what it found and report source 5 and input 8.
    rig.board.FailRead(25, /*after=*/2);
    expectNone();
}

TEST(AudioInputs, TheEmbeddedInputHasASecondBitWhereThereAreEnoughInputs) {
    const struct {
        // Bits 16 and 23 hold only the low two bits of the input. Input 7 on system 5 reads back
        // as 4 + 3 = 7, but input 6 on system 3 reads back as 2. With two SDI inputs the getter
        // ignores bit 23, so 0x810000 reads as 1.
        uint32_t model, system, reg, input, stored, readBack;
    } cases[] = {
        {sim::kDefaultModel, 5, 445, 7, 0x810000, 7}, {sim::kDefaultModel, 3, 281, 6, 0x800000, 2},
        {kFourHdmiInputs, 0, 25, 2, 0x800000, 2},     {kTwoSdiInputs, 0, 25, 3, 0x010000, 1},
        {kTwoSdiInputs, 0, 25, 7, 0x810000, 1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(&test - cases);
        CardOnBoard rig(test.model);
        uint32_t input = 0;
        EXPECT_TRUE(rig.card.SetEmbeddedAudioInput(test.input, Code{test.system}));
        EXPECT_EQ(rig.board.Peek(test.reg), test.stored);
        EXPECT_TRUE(rig.card.GetEmbeddedAudioInput(input, Code{test.system}));
        EXPECT_EQ(input, test.readBack);
    }
}

TEST(AudioInputs, AMixerAddsSystemsButNeverANinth) {
    {
        CardOnBoard rig(kFourSdiInputs);
        rig.ExpectRefused(
            {CARD_CALL(SelectAudioInputSource(Code{4}, Code{1}, 0)), CARD_CALL(SetAesSyncModeBit(Code{4}, true))});
        // On a card with four systems the mixer opens systems 4 and 5 to SelectAudioInputSource,
        // but only system 4 to SetAesSyncModeBit.
        rig.board.Poke(267, kAudioMixerPresent);
        EXPECT_TRUE(rig.card.SelectAudioInputSource(Code{5}, Code{1}, 0));
        EXPECT_TRUE(rig.card.SetAesSyncModeBit(Code{4}, true));
        rig.ExpectRefused(
            {CARD_CALL(SelectAudioInputSource(Code{6}, Code{1}, 0)), CARD_CALL(SetAesSyncModeBit(Code{5}, true))});
    }
    CardOnBoard rig;
    rig.board.Poke(267, kAudioMixerPresent);
    ZYL4AudioSourceCode source{};
    uint32_t input = 0;
    rig.ExpectRefused({
        CARD_CALL(SelectAudioInputSource(Code{8}, Code{0}, 0)),
        CARD_CALL(GetAudioInputSource(Code{9}, source, input)),
        CARD_CALL(SetEmbeddedAudioInput(0, Code{8})),
        CARD_CALL(GetEmbeddedAudioInput(input, Code{8})),
    });
}

TEST(AudioInputs, NonPcmIsMarkedByPairOrForTheWholeSource) {
    CardOnBoard rig;
    rig.board.Poke(497, 0xFFFFFFFF);
    // System 6 has byte 2 of 497. Pairs 0 and 5 make 0x21, pair 9 is dropped without an error, and
    // the neighbouring bytes must keep their ones.
    EXPECT_TRUE(rig.card.SetAudioNonPcmPairs(Code{6}, Pairs({0, 5, 9})));
    EXPECT_EQ(rig.board.Peek(497), 0xFF21FFFF);

    ZYL4AudioPairSet pairs = Pairs({3});
    EXPECT_TRUE(rig.card.GetAudioNonPcmPairs(Code{6}, pairs));
    EXPECT_EQ(pairs, Pairs({0, 5}));

    // Bit 17 of 449 marks the whole source of system 6 and overrides the bits of single pairs, so
    // pair 5 drops out. The answer is then the first three pairs, or all eight once bit 20 of 448
    // is set.
    rig.board.Poke(449, 1u << 17);
    EXPECT_TRUE(rig.card.GetAudioNonPcmPairs(Code{6}, pairs));
    EXPECT_EQ(pairs, Pairs({0, 1, 2}));
    rig.board.Poke(448, 1u << 20);
    EXPECT_TRUE(rig.card.GetAudioNonPcmPairs(Code{6}, pairs));
    EXPECT_EQ(pairs, Pairs({0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST(AudioInputs, AnAesPairIsPresentWhileItsBitIsClear) {
    CardOnBoard rig(kAesInputs);
    // Pairs 0 to 3 are bits 24 to 27 of register 22, and pairs 4 to 7 are bits 28 to 31 of
    // register 25. The nibble 0xA has bits 0 and 2 clear, which gives pairs 0 and 2; the nibble
    // 0x1 leaves out only pair 4.
    rig.board.Poke(22, 0xFAFFFFFF);
    rig.board.Poke(25, 0x1FFFFFFF);
    ZYL4AudioPairSet pairs;
    EXPECT_TRUE(rig.card.GetDetectedAesPairs(pairs));
    EXPECT_EQ(pairs, Pairs({0, 2, 5, 6, 7}));
    rig.ExpectFailWithEachRequest({CARD_CALL(GetDetectedAesPairs(pairs))});
}

TEST(AudioInputs, AnSdiInputReportsEightPairs) {
    CardOnBoard rig;
    // Only the low byte counts: 0xF5 has bits 1 and 3 clear. The ones in the higher bytes must not
    // appear as pairs.
    rig.board.Poke(2136, 0x00F0F0F5);
    ZYL4AudioPairSet pairs;
    EXPECT_TRUE(rig.card.GetSdiInputAudioPairsSet(3, pairs));
    EXPECT_EQ(pairs, Pairs({0, 2, 4, 5, 6, 7}));
    EXPECT_TRUE(rig.card.GetSdiInputAudioPairsClear(3, pairs));
    EXPECT_EQ(pairs, Pairs({1, 3}));
    rig.ExpectFields({READ_ONLY_FIELD(2144, 0x4, bool, IsSdiInputAudioPairClear(7, Code{2}, value)).Inverted()});
}

TEST(AudioInputs, RefusesArgumentsOutOfRange) {
    CardOnBoard rig(kFourSdiInputs);
    ZYL4AudioPairSet pairs = Pairs({1});
    bool flag = false;
    // System 0x10000 would become 0 if it were cut to sixteen bits, so the range check has to see
    // the full number.
    rig.ExpectRefused({
        CARD_CALL(SelectAudioInputSource(Code{0}, Code{5}, 0)),
        CARD_CALL(SelectAudioInputSource(Code{0x10000}, Code{0}, 0)),
        CARD_CALL(SetEmbeddedAudioInput(8, Code{0})),
        CARD_CALL(SetAudioSourceNonPcm(Code{4}, true)),
        CARD_CALL(SetAudioPairNonPcm(Code{0}, Code{8}, true)),
        CARD_CALL(GetAudioPairNonPcm(Code{4}, Code{0}, flag)),
        CARD_CALL(SetAudioNonPcmPairs(Code{4}, {})),
        CARD_CALL(GetAudioNonPcmPairs(Code{4}, pairs)),
        CARD_CALL(GetDetectedAudioPairs(Code{4}, pairs)),
        CARD_CALL(GetSdiInputAudioPairsSet(4, pairs)),
        CARD_CALL(IsSdiInputAudioPairClear(0, Code{64}, flag)),
    });
    EXPECT_TRUE(pairs.empty());
}

TEST(AudioInputs, RefusesWhatTheCardLacks) {
    CardOnBoard rig(kTwoSdiInputs);
    ZYL4AudioPairSet pairs;
    rig.ExpectRefused({
        CARD_CALL(SetAudioPairNonPcm(Code{0}, Code{0}, true)),
        CARD_CALL(SetAudioNonPcmPairs(Code{0}, {})),
        CARD_CALL(GetDetectedAesPairs(pairs)),
        CARD_CALL(GetSdiInputAudioPairsClear(0, pairs)),
    });
    // The setter is refused on this card, while the getter succeeds with an empty set: ones in 496
    // do not count as marks here.
    rig.board.Poke(496, 0xFF);
    EXPECT_TRUE(rig.card.GetAudioNonPcmPairs(Code{0}, pairs));
    EXPECT_TRUE(pairs.empty());
}

TEST(AudioInputs, NoFailedAccessIsHidden) {
    CardOnBoard rig;
    // Value 1 stands for source 0, the one whose input is read as well, so the getter has more
    // reads that can fail.
    rig.board.Poke(25, 1);
    ZYL4AudioSourceCode source{};
    uint32_t input = 0;
    ZYL4AudioPairSet pairs;
    rig.ExpectFailWithEachRequest({
        CARD_CALL(SelectAudioInputSource(Code{0}, Code{0}, 2)),
        CARD_CALL(GetAudioInputSource(Code{0}, source, input)),
        CARD_CALL(SetAudioNonPcmPairs(Code{0}, {})),
        CARD_CALL(GetAudioNonPcmPairs(Code{0}, pairs)),
    });
}

}  // namespace
