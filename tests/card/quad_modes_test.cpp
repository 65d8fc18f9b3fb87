/*
 * Checks how the card switches and reports its quad, TSI, quad-quad and squares modes on models
 * that support different sets of them. A test pokes a starting state into the simulated registers,
 * makes a call, and compares the mode bits and copied formats afterwards. The independent bit
 * decides the reach of a call: without it channels are switched together, with it just the group
 * or pair of the given channel. Further tests let single requests fail, to fix the order in which
 * registers are written.
 */
#include "foundation/system/text.h"
#include "tests/card/card_fixture.h"
#include "tests/support/row_trace.h"

namespace {

constexpr uint32_t kQuadOnly = 0x10402100;
constexpr uint32_t kTsi = 0x10538200;
constexpr uint32_t k8k = 0x10798401;
// Bit 16 of register 267, next to the mode bits, so the expected values must carry it along.
constexpr uint32_t kIndependent = 0x10000;
// Indexed by channel from 0. Bit 24 of each register is that channel's own TSI bit, which the k8k
// model uses in place of the bits in register 267.
constexpr uint32_t kGlobalControl[] = {0, 377, 378, 379, 380, 381, 382, 383};

// Register 267, register 108, and a bit for each channel whose own TSI bit is set.
struct Modes {
    uint32_t control2 = 0;
    uint32_t control3 = 0;
    uint32_t channelTsi = 0;

    // Writes whole registers, so the other bits of the global control registers become zero.
    void PokeInto(sim::Board& board) const {
        board.Poke(267, control2);
        board.Poke(108, control3);
        for (uint32_t channel = 0; channel < 8; ++channel)
            board.Poke(kGlobalControl[channel], Bit(channelTsi, channel) << 24);
    }
    // Reads back what PokeInto wrote, but takes just bit 24 from the global control registers.
    // Formats and other settings there cannot disturb the comparison.
    static Modes Of(const sim::Board& board) {
        Modes modes{board.Peek(267), board.Peek(108)};
        for (uint32_t channel = 0; channel < 8; ++channel)
            modes.channelTsi |= Bit(board.Peek(kGlobalControl[channel]), 24) << channel;
        return modes;
    }
    // One string for the three values lets a failed comparison show the full state.
    std::string Text() const { return Concat(Hex0x(control2), " ", Hex0x(control3), " ", Hex0x(channelTsi)); }
};

TEST(QuadModes, SwitchingSetsTheBitsOfTheGroupAndCopiesItsFormat) {
    // Bits 3 and 12 are the quad bits of channels 1 to 4 and 5 to 8; bits 20 to 23 are the TSI
    // bits of the four channel pairs.
    constexpr uint32_t kAll = 0xF01008;
    // Turning a mode on clears the rival one for the same channels. On kTsi with independent
    // channels, 4K on for Code 2 turns 0x1008 into 0x201000: bit 3 goes, bit 21 comes, and channel
    // 4 copies the format of channel 3. In register 108, bits 2 and 3 are the quad-quad bits and
    // bit 4 the squares bit; quad-quad for Code 6 uses bit 3 and sets no TSI bit.
    const struct {
        uint32_t model;
        Modes before;
        NamedCall call;
        Modes after;
        const char* formats;  // the channel that each channel has its format from
    } cases[] = {
        {kTsi, {0xF00000, 0, 0xFF}, CARD_CALL(SetChannelQuadMode(true, Code{2})), {0x1008, 0, 0xF0}, "22222222"},
        {kTsi,
         {kIndependent | 0xF00000},
         CARD_CALL(SetChannelQuadMode(true, Code{5})),
         {kIndependent | 0x301000},
         "01235555"},
        {kTsi,
         {kIndependent | 0xF00000},
         CARD_CALL(SetChannelQuadMode(true, Code{3})),
         {kIndependent | 0xC00008},
         "33334567"},
        {kTsi,
         {kIndependent | kAll},
         CARD_CALL(SetChannelQuadMode(false, Code{4})),
         {kIndependent | 0xF00008},
         "01234567"},
        {kTsi, {0x1008}, CARD_CALL(SetChannel4kMode(true, Code{0})), {0xF00000}, "00000000"},
        {kTsi,
         {kIndependent | 0x1008},
         CARD_CALL(SetChannel4kMode(true, Code{2})),
         {kIndependent | 0x201000},
         "01224567"},
        {kTsi,
         {kIndependent | 0x1008},
         CARD_CALL(SetChannelTsiMode(true, Code{7})),
         {kIndependent | 0x800008},
         "01234577"},
        {kTsi,
         {kIndependent | kAll},
         CARD_CALL(SetChannel4kMode(false, Code{5})),
         {kIndependent | 0xB00008},
         "01234567"},
        {kTsi, {kAll}, CARD_CALL(SetChannel4kMode(false, Code{5})), {}, "01234567"},
        {kQuadOnly, {}, CARD_CALL(SetChannel4kMode(true, Code{0})), {0x1008}, "00000000"},
        {kQuadOnly, {0x1008}, CARD_CALL(SetChannel4kMode(false, Code{0})), {}, "01234567"},
        {k8k, {kAll}, CARD_CALL(SetChannelTsiMode(true, Code{1})), {0, 0, 0x0F}, "11111111"},
        {k8k, {kIndependent | kAll}, CARD_CALL(SetChannel4kMode(true, Code{1})), {kIndependent, 0, 0x02}, "01234567"},
        {k8k, {0, 0, 0xFF}, CARD_CALL(SetChannelTsiMode(false, Code{1})), {0, 0, 0xF0}, "01234567"},
        {k8k,
         {kIndependent, 0, 0x0F},
         CARD_CALL(SetChannelTsiMode(false, Code{1})),
         {kIndependent, 0, 0x0D},
         "01234567"},
        {k8k, {}, CARD_CALL(SetChannelQuadQuadMode(true, Code{0})), {0, 0x0C, 0x0F}, "00000000"},
        {k8k, {kIndependent}, CARD_CALL(SetChannelQuadQuadMode(true, Code{1})), {kIndependent, 0x04, 0x03}, "11234567"},
        {k8k, {kIndependent}, CARD_CALL(SetChannelQuadQuadMode(true, Code{3})), {kIndependent, 0x08, 0x0C}, "01334567"},
        {k8k, {kIndependent}, CARD_CALL(SetChannelQuadQuadMode(true, Code{6})), {kIndependent, 0x08, 0x00}, "01664567"},
        {k8k,
         {kIndependent, 0x1C},
         CARD_CALL(SetChannelQuadQuadMode(false, Code{2})),
         {kIndependent, 0x04},
         "01234567"},
        {k8k, {0, 0x1C}, CARD_CALL(SetChannelQuadQuadMode(false, Code{2})), {}, "01234567"},
        {k8k, {kIndependent}, CARD_CALL(SetQuadQuadSquaresMode(true)), {kIndependent, 0x1C, 0x0F}, "00224567"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Concat(c.call.name, " on ", c.before.Text()));
        CardOnBoard rig(c.model);
        c.before.PokeInto(rig.board);
        // Most of the copying is excused: it is the same for every channel.
        rig.ExpectFailWithEachRequest({c.call},
                                      {377, 380, 381, 382, 383, 10401, 10402, 10403, 10404, 10405, 10406, 10407});

        // Each channel gets its own number as its format, so after the call the digit at a
        // position names the channel that the format was copied from. A string of 01234567 means
        // that nothing was copied.
        for (uint32_t channel = 0; channel < 8; ++channel) rig.board.Poke(10401 + channel, channel);
        EXPECT_TRUE(c.call.call(rig.card));
        EXPECT_EQ(Modes::Of(rig.board).Text(), c.after.Text());
        std::string formats;
        for (uint32_t channel = 0; channel < 8; ++channel) formats += Dec(rig.board.Peek(10401 + channel));
        EXPECT_EQ(formats, c.formats);
    }
}

// The answers combine several bits. On k8k, with 0x04 in register 108 and own TSI bits of 0x08,
// channels 1 and 2 report TSI through quad-quad and channel 4 through its own bit. Quad-quad bit 3
// answers for channels 3 to 8. Bits that belong to another model are ignored: kTsi reports no
// quad-quad even with 0x1C set.
TEST(QuadModes, EachChannelReadsTheModesOfItsGroup) {
    using Getter = bool (CZYL4Card::*)(bool&, ZYL4ChannelCode) const;
    const Getter getters[] = {&CZYL4Card::GetChannelQuadMode, &CZYL4Card::GetChannelTsiMode,
                              &CZYL4Card::GetChannelQuadQuadMode, &CZYL4Card::GetChannel4kMode};
    const struct {
        uint32_t model;
        Modes modes;
        std::string answers;  // quad, TSI, quad-quad and 4K of channels 1 to 8; x is a refusal
    } cases[] = {
        {kTsi, {0x400008, 0x1C, 0xFF}, "11110000 00001100 00000000 11111100 "},
        {kTsi, {0x901000}, "00001111 11000011 00000000 11001111 "},
        {kQuadOnly, {0xF01000}, "00001111 xxxxxxxx 00000000 00001111 "},
        {k8k, {0xF00000, 0x04, 0x08}, "00000000 11010000 11000000 11010000 "},
        {k8k, {0, 0x08}, "00000000 00111111 00111111 00111111 "},
    };
    for (const auto& c : cases) {
        ROW_TRACE_AT(cases, c);
        CardOnBoard rig(c.model);
        c.modes.PokeInto(rig.board);
        std::string answers;
        bool on = false;
        for (const Getter getter : getters) {
            // A refusal is recorded as x, apart from a plain no: kQuadOnly refuses the TSI
            // question but answers 0 to quad-quad.
            for (uint32_t channel = 0; channel < 8; ++channel)
                answers += !(rig.card.*getter)(on, Code{channel}) ? 'x' : on ? '1' : '0';
            answers += ' ';
            // Code 8 is one past the last channel, and each getter must refuse it.
            EXPECT_FALSE((rig.card.*getter)(on, Code{8}));
        }
        EXPECT_EQ(answers, c.answers);
        rig.ExpectFailWithEachRequest({CARD_CALL(GetChannel4kMode(on, ZYL4_CHANNEL4))});
        // After a failed read the output must be false, so a caller that ignores the result does
        // not see a mode as on.
        EXPECT_FALSE(on);
    }
}

// The first model has neither 4K form, kQuadOnly lacks TSI, and kTsi lacks quad-quad and squares.
// The last call is refused for its channel and not for the mode.
TEST(QuadModes, AModeThatTheCardLacksWritesNothing) {
    bool on = false;
    CardOnBoard(0x10293000)
        .ExpectRefused({CARD_CALL(SetChannel4kMode(true, Code{0})), CARD_CALL(SetChannelQuadMode(true, Code{0}))});
    CardOnBoard(kQuadOnly).ExpectRefused({CARD_CALL(SetChannelTsiMode(true, Code{0}))});
    CardOnBoard(kTsi).ExpectRefused({CARD_CALL(SetChannelQuadQuadMode(true, Code{0})),
                                     CARD_CALL(SetQuadQuadSquaresMode(true)), CARD_CALL(GetQuadQuadSquaresMode(on)),
                                     CARD_CALL(SetChannel4kMode(true, Code{8}))});
}

TEST(QuadModes, AFailedStepSetsNo8kBit) {
    CardOnBoard rig(k8k);
    // Register 379 holds the own TSI bit of channel 4, the last of the four that quad-quad needs.
    // Register 108 must still be zero after the failure, so the TSI bits have to be written before
    // the quad-quad and squares bits.
    rig.board.FailWrite(379);
    EXPECT_FALSE(rig.card.SetChannelQuadQuadMode(true, ZYL4_CHANNEL1));
    EXPECT_FALSE(rig.card.SetQuadQuadSquaresMode(true));
    EXPECT_EQ(rig.board.Peek(108), 0u);
}

TEST(QuadModes, SharedChannelsLeave8kEvenWhenTheSquaresBitSticks) {
    for (const bool independent : {false, true}) {
        ROW_TRACE(independent);
        CardOnBoard rig(k8k);
        rig.board.Poke(267, independent ? kIndependent : 0);
        rig.board.Poke(108, 0x1C);
        rig.board.FailRequest(2);  // after the mode read, the squares bit
        EXPECT_FALSE(rig.card.SetChannelQuadQuadMode(false, ZYL4_CHANNEL1));
        // With shared channels the quad-quad bits 2 and 3 are cleared even though the squares bit
        // could not be, leaving 0x10. With independent channels the call stops at the failure and
        // 0x1C stays. The result is false in both cases.
        EXPECT_EQ(rig.board.Peek(108), independent ? 0x1Cu : 0x10u) << independent;
    }
}

// A new format chooses the mode, but an existing quad or squares bit chooses its form. On kTsi,
// format 83 normally sets the four TSI bits; with bit 3 already set it gives 0x1008 instead. On
// k8k, format 350 keeps the squares bit and adds both quad-quad bits, format 203 leaves just the
// TSI bits, and format 2 clears everything.
TEST(QuadModes, ANewFormatKeepsTheSquaresForm) {
    const struct {
        uint32_t model;
        Modes before;
        uint32_t format;
        Modes after;
    } cases[] = {
        {kTsi, {}, 83, {0xF00000}},
        {kTsi, {0x8}, 83, {0x1008}},
        {k8k, {0, 0x10}, 350, {0, 0x1C, 0x0F}},
        {k8k, {0, 0x1C, 0x0F}, 203, {0, 0, 0x0F}},
        {k8k, {0, 0x1C, 0x0F}, 2, {}},
    };
    for (const auto& c : cases) {
        ROW_TRACE(c.model, c.before.Text(), c.format);
        CardOnBoard rig(c.model);
        c.before.PokeInto(rig.board);
        EXPECT_TRUE(rig.card.SetVideoFormat(Code{c.format}, false, false, ZYL4_CHANNEL1));
        EXPECT_EQ(Modes::Of(rig.board).Text(), c.after.Text());
    }
}

}  // namespace
