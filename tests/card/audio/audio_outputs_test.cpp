/*
 * Checks where the card stores the audio choices for its SDI, AES, analog monitor and HDMI
 * outputs, and which values it refuses. Register 190 is a shared output map: AES groups use its
 * low half, the analog monitor bits 16 to 21, and HDMI its top byte on one generation of cards.
 * The newer generation spreads the HDMI choice over 125 and 127 instead, so those tests run the
 * same calls on both models. The exact bits matter because a value too large for its field would
 * select another source or spill into a neighbour.
 */
#include "tests/card/card_fixture.h"
#include "tests/support/row_trace.h"

namespace {

using Writes = sim::RegisterWrites;

constexpr uint32_t kHdmiGeneration3 = 0x10518450;  // sixteen AES outputs
constexpr uint32_t kHdmiGeneration4 = 0x10798400;  // eight AES outputs, four systems, four SDI outputs
constexpr uint32_t kTwoAesOutputs = 0x10266400;

TEST(AudioOutputs, EachAccessorHasItsField) {
    CardOnBoard rig;
    rig.ExpectFields({
        FIELD(449, 0x80000, bool, EnableAudioEraseHead(Code{6}, value), IsAudioEraseHeadEnabled(Code{6}, value)),
        FIELD(108, 0x3, uint32_t, SetAnalogAudioIoDirection(value), GetAnalogAudioIoDirection(value)),
        FIELD(125, 0x20000000, uint32_t, SetHdmiOutAudioChannels(value), GetHdmiOutAudioChannels(value)),
    });
    // Two outputs share a register: the even one has bit 13 and the odd one bit 15, so output 5 is
    // bit 15 of 440. The fields are inverted, as a set bit turns the embedder off.
    const uint32_t embedderRegisters[] = {24, 24, 278, 278, 440, 440, 448, 448};
    for (uint32_t output = 0; output < 8; ++output) {
        rig.ExpectFields({FIELD(embedderRegisters[output], output % 2 == 0 ? 0x2000u : 0x8000u, bool,
                                SetSdiOutAudioEmbedder(output, value), GetSdiOutAudioEmbedder(output, value))
                              .Inverted()});
    }
}

TEST(AudioOutputs, EachDataStreamHasThreeScatteredBitsForItsSystem) {
    CardOnBoard rig;
    // The system number is split with its highest bit first: bit 18 counts 4, bit 28 counts 2 and
    // bit 30 counts 1, so 5 is written as 1, 0, 1. The second data stream uses the bit above each
    // of these. In 0x90040000 below, bits 18 and 28 give system 6 for the first stream, and bit 31
    // gives system 1 for the second.
    EXPECT_TRUE(rig.card.RouteAudioToSdiOut(0, Code{5}));
    EXPECT_EQ(rig.TakeWrites(), (Writes{BitWrite(129, 18, 1), BitWrite(129, 28, 0), BitWrite(129, 30, 1)}));
    EXPECT_TRUE(rig.card.RouteAudioToSdiOutDS2(4, Code{6}));
    EXPECT_EQ(rig.TakeWrites(), (Writes{BitWrite(337, 19, 1), BitWrite(337, 29, 1), BitWrite(337, 31, 0)}));

    ZYL4AudioSystemCode system{};
    rig.board.Poke(477, 0x90040000);
    EXPECT_TRUE(rig.card.GetSdiOutAudioSystem(7, system));
    EXPECT_EQ(system, 6u);
    EXPECT_TRUE(rig.card.GetSdiOutAudioSystemDS2(7, system));
    EXPECT_EQ(system, 1u);
}

TEST(AudioOutputs, EachAesGroupHasANibble) {
    CardOnBoard rig(kHdmiGeneration3);
    // Each row is a system and a quad, stored as system << 2 | quad in the nibble of its group.
    // Group 1 with system 2 and quad 3 gives 8 + 3 = 0xB, the second digit from the right in
    // 0x6CB1.
    const uint32_t sources[][2] = {{0, 1}, {2, 3}, {3, 0}, {1, 2}};
    for (uint32_t group = 0; group < 4; ++group) {
        ROW_TRACE(group);
        EXPECT_TRUE(rig.card.SetAudioOutputMapNibble(group, Code{sources[group][0]}, Code{sources[group][1]}));
    }
    EXPECT_EQ(rig.board.Peek(190), 0x6CB1u);

    ZYL4AudioSystemCode system{};
    ZYL4AudioQuadCode quad{};
    EXPECT_TRUE(rig.card.GetAudioOutputMapNibble(3, system, quad));
    EXPECT_EQ(system, 1u);
    EXPECT_EQ(quad, 2u);
}

// A group covers four AES outputs and this card has two. The getter then refuses group 0, which
// the setter accepts, and stores the codes 8 and 32.
TEST(AudioOutputs, AnIncompleteAesGroupCanBeSetButNotRead) {
    CardOnBoard rig(kTwoAesOutputs);
    EXPECT_TRUE(rig.card.SetAudioOutputMapNibble(0, Code{0}, Code{0}));
    ZYL4AudioSystemCode system{};
    ZYL4AudioQuadCode quad{};
    rig.ExpectRefused({CARD_CALL(GetAudioOutputMapNibble(0, system, quad))});
    EXPECT_EQ(system, 8u);
    EXPECT_EQ(quad, 32u);
}

TEST(AudioOutputs, TheAnalogMonitorTakesAPairOfASystem) {
    CardOnBoard rig;
    // The field is system << 4 | pair: 2 << 4 | 13 = 0x2D.
    EXPECT_TRUE(rig.card.SetAnalogMonitorSource(Code{13}, Code{2}));
    EXPECT_EQ(rig.TakeWrites(), (Writes{{190, 0x2D, 0x3F0000, 16}}));

    ZYL4AudioPairCode pair{};
    ZYL4AudioSystemCode system{};
    // Either pointer may be null when the caller wants only the other value.
    EXPECT_TRUE(rig.card.GetAnalogMonitorSource(&pair, nullptr));
    EXPECT_TRUE(rig.card.GetAnalogMonitorSource(nullptr, &system));
    EXPECT_EQ(pair, 13u);
    EXPECT_EQ(system, 2u);

    rig.board.FailRead(190);
    EXPECT_FALSE(rig.card.GetAnalogMonitorSource(&pair, &system));
    EXPECT_EQ(pair, 0u);
    EXPECT_EQ(system, 8u);
}

TEST(AudioOutputs, AnHdmiPairLiesWhereTheGenerationHasIt) {
    // The older layout packs system << 4 | pair into one byte, so system 6 and pair 5 give 0x65.
    // The newer one puts the system in 127 and splits the pair: pair 5 is 1 in bit 5 of 125 and 1
    // in the two bits at 29 of 127. Bit 29 of 125, the channel count, is cleared for a single
    // pair.
    const struct {
        uint32_t model, pair, system;
        Writes writes;
    } cases[] = {
        {kHdmiGeneration3, 5, 6, {{190, 0x65, 0xFF000000, 24}}},
        {kHdmiGeneration4,
         5,
         1,
         {{127, 1, 0xF00000, 20}, BitWrite(125, 5, 1), {127, 1, 0x60000000, 29}, BitWrite(125, 29, 0)}},
        {kHdmiGeneration4,
         3,
         7,
         {{127, 7, 0xF00000, 20}, BitWrite(125, 5, 0), {127, 3, 0x60000000, 29}, BitWrite(125, 29, 0)}},
    };
    for (const auto& test : cases) {
        ROW_TRACE(test.model, test.pair, test.system);
        CardOnBoard rig(test.model);
        ZYL4AudioPairCode pair{};
        ZYL4AudioSystemCode system{};
        EXPECT_TRUE(rig.card.SetHdmiOutAudioPair(Code{test.pair}, Code{test.system}));
        EXPECT_EQ(rig.TakeWrites(), test.writes);
        EXPECT_TRUE(rig.card.GetHdmiOutAudioPair(pair, system));
        EXPECT_EQ(pair, test.pair);
        EXPECT_EQ(system, test.system);
        rig.ExpectFailWithEachRequest(
            {CARD_CALL(SetHdmiOutAudioPair(pair, system)), CARD_CALL(GetHdmiOutAudioPair(pair, system))});
    }
}

TEST(AudioOutputs, AnHdmiFeedLiesWhereTheGenerationHasIt) {
    // The older layout names two consecutive quads, each as system << 2 | quad. System 2 with
    // group 1 means quads 2 and 3, so 0xA goes in the low nibble and 0xB in the high one. Only the
    // lowest bit of the group is stored, so 15 reads back as 1 and 2 as 0. The newer layout sets
    // bit 29 of 125 here, which a single pair clears.
    const struct {
        uint32_t model, group, system, groupReadBack;
        Writes writes;
    } cases[] = {
        {kHdmiGeneration3, 0, 0, 0, {{190, 0x10, 0xFF000000, 24}}},
        {kHdmiGeneration3, 1, 2, 1, {{190, 0xBA, 0xFF000000, 24}}},
        {kHdmiGeneration3, 15, 3, 1, {{190, 0xFE, 0xFF000000, 24}}},
        {kHdmiGeneration4, 1, 2, 1, {{127, 2, 0xF00000, 20}, BitWrite(125, 5, 1), BitWrite(125, 29, 1)}},
        {kHdmiGeneration4, 2, 7, 0, {{127, 7, 0xF00000, 20}, BitWrite(125, 5, 0), BitWrite(125, 29, 1)}},
    };
    for (const auto& test : cases) {
        ROW_TRACE(test.model, test.group, test.system, test.groupReadBack);
        CardOnBoard rig(test.model);
        uint32_t group = 9;
        ZYL4AudioSystemCode system{};
        EXPECT_TRUE(rig.card.SelectHdmiOutAudioFeed(test.group, Code{test.system}));
        EXPECT_EQ(rig.TakeWrites(), test.writes);
        EXPECT_TRUE(rig.card.GetHdmiOutAudioFeed(group, system));
        EXPECT_EQ(group, test.groupReadBack);
        EXPECT_EQ(system, test.system);
        rig.ExpectFailWithEachRequest(
            {CARD_CALL(SelectHdmiOutAudioFeed(group, system)), CARD_CALL(GetHdmiOutAudioFeed(group, system))});
    }
}

TEST(AudioOutputs, RefusesAValueThatWouldSelectAnotherSource) {
    CardOnBoard rig;  // eight systems, and HDMI audio in the output map
    rig.board.Poke(267, kAudioMixerPresent);
    // Each map field would take a larger number for something else. Quad 4 of system 0 has the
    // bits of quad 0 of system 1, pair 16 of the monitor would become pair 0 of system 1, and
    // group 4 would fall on bits 16 to 19, where the monitor's field lies.
    rig.ExpectRefused({
        CARD_CALL(RouteAudioToSdiOut(0, Code{8})),
        CARD_CALL(RouteAudioToSdiOut(0, Code{0x10000})),
        CARD_CALL(RouteAudioToSdiOutDS2(0, Code{9})),
        CARD_CALL(SetAudioOutputMapNibble(0, Code{4}, Code{0})),
        CARD_CALL(SetAudioOutputMapNibble(0, Code{0}, Code{4})),
        CARD_CALL(SetAudioOutputMapNibble(4, Code{0}, Code{0})),
        CARD_CALL(SetAnalogMonitorSource(Code{16}, Code{0})),
        CARD_CALL(SetAnalogMonitorSource(Code{0}, Code{4})),
        CARD_CALL(SetHdmiOutAudioPair(Code{8}, Code{0})),
        CARD_CALL(SetHdmiOutAudioPair(Code{0}, Code{8})),
        CARD_CALL(SelectHdmiOutAudioFeed(0, Code{4})),
        CARD_CALL(SelectHdmiOutAudioFeed(16, Code{0})),
    });
}

TEST(AudioOutputs, RefusesWhatTheCardLacks) {
    CardOnBoard rig(kHdmiGeneration4);
    ZYL4AudioSystemCode system{};
    ZYL4AudioQuadCode quad{};
    // Both flags start opposite to the expected result: a refused embedder query reports true, and
    // a refused erase-head query reports false.
    bool embedding = false;
    bool erasing = true;
    rig.ExpectRefused({
        CARD_CALL(RouteAudioToSdiOut(4, Code{0})),
        CARD_CALL(RouteAudioToSdiOut(0x10000, Code{0})),
        CARD_CALL(RouteAudioToSdiOut(0, Code{4})),
        CARD_CALL(GetAudioOutputMapNibble(2, system, quad)),
        CARD_CALL(GetSdiOutAudioSystem(4, system)),
        CARD_CALL(SetSdiOutAudioEmbedder(4, true)),
        CARD_CALL(GetSdiOutAudioEmbedder(4, embedding)),
        CARD_CALL(EnableAudioEraseHead(Code{4}, true)),
        CARD_CALL(IsAudioEraseHeadEnabled(Code{4}, erasing)),
        CARD_CALL(SelectHdmiOutAudioFeed(0, Code{8})),
    });
    EXPECT_TRUE(embedding);
    EXPECT_FALSE(erasing);

    // System 4 was refused above on this card with four systems; the mixer makes it available to
    // the erase head.
    rig.board.Poke(267, kAudioMixerPresent);
    EXPECT_TRUE(rig.card.EnableAudioEraseHead(Code{4}, true));
    rig.ExpectFailWithEachRequest(
        {CARD_CALL(RouteAudioToSdiOut(3, Code{5})), CARD_CALL(GetSdiOutAudioSystemDS2(3, system))});
    EXPECT_EQ(system, 8u);
}

}  // namespace
