/*
 * Checks the SDI connector calls on a simulated board: direction, output standard, link rate,
 * payload id and level conversion. Outputs are counted from 0 and their control registers are not
 * contiguous, so kControl maps an index to its register. Several settings take two masked writes,
 * and the tests pin down their order and what a caller gets when one access fails. Which outputs
 * and features exist depends on the model id.
 */
#include "tests/card/card_fixture.h"
#include "tests/support/row_trace.h"

namespace {

using Writes = sim::RegisterWrites;

constexpr uint32_t kControl[] = {129, 130, 169, 170, 337, 475, 476, 477};

TEST(SdiConnectors, EachAccessorHasItsField) {
    CardOnBoard rig;
    // The first four connectors use bits 28 to 31 and the last four bits 24 to 27, so the bit is
    // not simply the index plus a base.
    const uint32_t directionBits[] = {28, 29, 30, 31, 24, 25, 26, 27};
    const uint32_t statusRegisters[] = {232, 232, 287, 287, 457, 457, 457, 457};
    // Conversion bits lie one byte apart. Registers 232 and 287 serve two inputs each, and 457
    // serves four.
    const uint32_t conversionBits[] = {2, 10, 2, 10, 2, 10, 18, 26};
    const uint32_t channelControl[] = {1, 5, 257, 260, 384, 388, 392, 396};
    for (uint32_t n = 0; n < 8; ++n) {
        rig.ExpectFields({
            FIELD(256, 1u << directionBits[n], bool, SetSdiConnectorDirection(n, value),
                  GetSdiConnectorDirection(n, value)),
            FIELD(kControl[n], 0x8, bool, SetSdiOut2Kx1080(n, value), GetSdiOut2Kx1080(n, value)),
            FIELD(kControl[n], 0x400000, bool, SetSdiOutBit22(n, value), GetSdiOutBit22(n, value)),
            FIELD(kControl[n], 0x800000, bool, SetSdiOutBit23(n, value), GetSdiOutBit23(n, value)),
            FIELD(kControl[n], 0x1000000, bool, SetSdiOut3GEnable(n, value), GetSdiOut3GEnable(n, value)),
            FIELD(kControl[n], 0x2000000, bool, SetSdiOut3GLevelB(n, value), GetSdiOut3GLevelB(n, value)),
            FIELD(statusRegisters[n], 1u << conversionBits[n], bool, SetSdiIn3GbTo3GaConversion(n, value),
                  GetSdiIn3GbTo3GaConversion(n, value)),
            FIELD(channelControl[n], 0x10000, uint32_t, SetChannelDither8BitInputs(Code{n}, value),
                  GetChannelDither8BitInputs(Code{n}, value)),
        });
    }
    // These whole-byte accessors cover the 3G enable and level B bits (24 and 25) and the payload
    // id insertion bits (26 and 27) of the same registers, so writing the byte replaces those
    // settings too.
    rig.ExpectFields({
        FIELD(129, 0xFF000000, uint32_t, SetSdiOut1ControlHighByte(value), GetSdiOut1ControlHighByte(&value)),
        FIELD(130, 0xFF000000, uint32_t, SetSdiOut2ControlHighByte(value), GetSdiOut2ControlHighByte(&value)),
    });
}

TEST(SdiConnectors, TheStandardIsThreeBitsAndTheWidth) {
    CardOnBoard rig;
    // The index is the standard and the entry is the low nibble stored for it. The low three bits
    // are the standard modulo 8, and bit 3 is the width, set for 6, 7, 9, 11 and 15. Standard 6
    // gives 0xE, while 14 gives 6.
    const uint32_t stored[] = {0, 1, 2, 3, 4, 5, 0xE, 0xF, 0, 0x9, 2, 0xB, 4, 5, 6, 0xF, 0};
    for (uint32_t standard = 0; standard < std::size(stored); ++standard) {
        // All eight low bits start set, so the result shows both that the old nibble is cleared
        // and that bits 4 to 7 survive.
        rig.board.Poke(475, 0xFF);
        EXPECT_TRUE(rig.card.SetSdiOutStandard(5, Code{standard}));
        EXPECT_EQ(rig.board.Peek(475), 0xF0 | stored[standard]) << standard;
    }

    ZYL4StandardCode standard{};
    // Reading is not the plain reverse of writing. The width bit turns 0 into 7 and 4 into 6, but
    // leaves 1 as it is, so a standard stored as 9 reads back as 1.
    for (const auto& [bits, expected] : {std::pair{0x0u, 0u}, {0x8, 7}, {0x4, 4}, {0xC, 6}, {0x9, 1}}) {
        ROW_TRACE(bits);
        rig.board.Poke(475, bits);
        EXPECT_TRUE(rig.card.GetSdiOutStandard(5, standard));
        EXPECT_EQ(standard, expected) << bits;
    }
    rig.board.FailRead(475);
    EXPECT_FALSE(rig.card.GetSdiOutStandard(5, standard));
    // A failed read overwrites the result with 16, which lies above the values a four-bit field
    // can hold.
    EXPECT_EQ(standard, 16u);
}

TEST(SdiConnectors, InsertsOnlyWhileThePayloadIdIsInPlace) {
    CardOnBoard rig;
    const uint32_t vpidRegisters[] = {234, 236, 271, 276, 338, 414, 423, 432};
    for (uint32_t output = 0; output < 8; ++output) {
        const uint32_t reg = vpidRegisters[output];
        const uint32_t control = kControl[output];
        EXPECT_TRUE(rig.card.SetSdiOutVpid(0x89CA0001, 0x89CA0041, output));
        // Both payload words are written before bits 27 and 26 switch insertion on, so the output
        // does not start inserting stale words.
        EXPECT_EQ(
            rig.TakeWrites(),
            (Writes{{reg, 0x89CA0001}, {reg + 1, 0x89CA0041}, {control, 1, 1 << 27, 27}, {control, 1, 1 << 26, 26}}));

        uint32_t a = 0;
        uint32_t b = 0;
        EXPECT_TRUE(rig.card.GetSdiOutVpid(a, b, output));
        EXPECT_EQ(a, 0x89CA0001);
        EXPECT_EQ(b, 0x89CA0041);

        // A zero first word means removal, whatever the second word holds. Insertion is switched
        // off first and only then are both words cleared.
        EXPECT_TRUE(rig.card.SetSdiOutVpid(0, 0x89CA0041, output));
        EXPECT_EQ(rig.TakeWrites(),
                  (Writes{{control, 0, 1 << 27, 27}, {control, 0, 1 << 26, 26}, {reg, 0}, {reg + 1, 0}}));
    }
}

TEST(SdiConnectors, HighRatesAreOnTheThirdOutputExceptOn8KCards) {
    for (const auto& [model, reg] : {std::pair{0x10710800u, 169u}, {0x10798402, 130}}) {
        ROW_TRACE(model, reg);
        CardOnBoard rig(model);
        rig.board.FailRead(50);  // the model is known from the opening
        EXPECT_TRUE(rig.card.Select12GOnSdiOut(1, true));
        // Bit 16 selects 6G and bit 17 selects 12G. The other rate's bit is cleared before the
        // wanted one is set, so the two are not both set in between.
        EXPECT_EQ(rig.TakeWrites(), (Writes{{reg, 0, 0x10000, 16}, {reg, 1, 0x20000, 17}}));
        EXPECT_TRUE(rig.card.Select6GOnSdiOut(1, true));
        EXPECT_EQ(rig.TakeWrites(), (Writes{{reg, 0, 0x20000, 17}, {reg, 1, 0x10000, 16}}));
        EXPECT_TRUE(rig.card.Select6GOnSdiOut(1, false));
        EXPECT_EQ(rig.TakeWrites(), (Writes{{reg, 0, 0x10000, 16}}));

        for (uint32_t bits = 0; bits < 4; ++bits) {
            rig.board.Poke(reg, bits << 16);
            bool is6G = false;
            bool is12G = false;
            EXPECT_TRUE(rig.card.Is6GOnSdiOut(1, is6G) && rig.card.Is12GOnSdiOut(1, is12G));
            // Bit 17 wins when both are set: 3 reads as 12G and not as 6G.
            EXPECT_EQ(is6G, bits == 1);
            EXPECT_EQ(is12G, bits >= 2);
        }
    }
}

TEST(SdiConnectors, A6GAnswerTakenFromOneBitIsReportedAsFailed) {
    CardOnBoard rig(0x10710800);
    rig.board.Poke(169, 0x30000);
    bool is6G = false;
    rig.board.FailRead(169, 1);
    EXPECT_FALSE(rig.card.Is6GOnSdiOut(0, is6G));
    // With both bits set the full answer would be false. When one of the two reads fails, the flag
    // rests on bit 16 alone, so a caller must check the return value before using it.
    EXPECT_TRUE(is6G) << "bit 16 alone";

    rig.board.Heal();
    rig.board.FailRead(169);
    EXPECT_FALSE(rig.card.Is6GOnSdiOut(0, is6G));
    EXPECT_FALSE(is6G);
}

TEST(SdiConnectors, ReportsEveryFailedAccess) {
    CardOnBoard rig;
    ZYL4StandardCode standard{};
    uint32_t word = 0;
    bool flag = false;
    rig.ExpectFailWithEachRequest({
        CARD_CALL(SetSdiOutStandard(0, Code{6})),
        CARD_CALL(GetSdiOutStandard(0, standard)),
        CARD_CALL(Select6GOnSdiOut(0, true)),
        CARD_CALL(Select12GOnSdiOut(0, true)),
        CARD_CALL(Is6GOnSdiOut(0, flag)),
        CARD_CALL(SetSdiOutVpid(1, 2, 0)),
        CARD_CALL(SetSdiOutVpid(0, 0, 0)),
        CARD_CALL(GetSdiOutVpid(word, word, 0)),
    });

    // Drops the requests logged by the failure runs above, so that the count below covers just the
    // two calls that follow.
    rig.board.ClearLog();
    rig.board.FailRegister(169);
    rig.card.SetSdiOutStandard(2, Code{6});
    rig.card.Select6GOnSdiOut(2, true);
    // Each call makes two writes to 169, and a rejected write is still logged, hence four.
    EXPECT_EQ(rig.TakeWrites().size(), 4u) << "a failed first write does not keep back the second";

    // Starts as true to show that a failed getter clears its result instead of leaving it alone.
    flag = true;
    EXPECT_FALSE(rig.card.GetSdiOutBit23(2, flag));
    EXPECT_FALSE(flag);
}

TEST(SdiConnectors, RefusesWhatTheCardLacks) {
    ZYL4StandardCode standard{};
    uint32_t word = 0;
    bool flag = false;
    // Index 4 is just past this model's outputs. 0x10000 would turn into a valid 0 if it were cut
    // to 16 bits.
    for (const uint32_t index : {4u, 0x10000u}) {
        CardOnBoard(0x10565400)
            .ExpectRefused({
                CARD_CALL(SetSdiOutStandard(index, Code{0})),
                CARD_CALL(GetSdiOutStandard(index, standard)),
                CARD_CALL(SetSdiOutVpid(1, 1, index)),
                CARD_CALL(GetSdiOutVpid(word, word, index)),
                CARD_CALL(SetSdiOutBit22(index, true)),
                CARD_CALL(SetSdiOutBit23(index, true)),
                CARD_CALL(SetSdiIn3GbTo3GaConversion(index, true)),
            });
    }
    CardOnBoard(0x10402100)
        .ExpectRefused({
            CARD_CALL(SetSdiOutBit22(0, true)),
            CARD_CALL(GetSdiOutBit22(0, flag)),
            CARD_CALL(SetSdiOutBit23(0, true)),
            CARD_CALL(GetSdiOutBit23(0, flag)),
            CARD_CALL(SetSdiIn3GbTo3GaConversion(0, true)),
            CARD_CALL(GetSdiIn3GbTo3GaConversion(0, flag)),
            CARD_CALL(SetSdiConnectorDirection(8, true)),
            CARD_CALL(Select12GOnSdiOut(8, true)),
            CARD_CALL(Is6GOnSdiOut(8, flag)),
            CARD_CALL(Is12GOnSdiOut(8, flag)),
            CARD_CALL(GetSdiOut1ControlHighByte(nullptr)),
        });
}

}  // namespace
