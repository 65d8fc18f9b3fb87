/*
 * Checks how a card's input status registers become signal properties and video formats. The first
 * tests read single fields: link and speed bits, rate and geometry, and the payload identifiers of
 * links A and B. The format tests go through ExpectFormats, where the outcome depends on the
 * model, the source, the registers and the PsF flag. In those tables source 5 is SDI input 0,
 * source 6 is input 1, and so on.
 */
#include <map>
#include <tuple>

#include "tests/card/card_fixture.h"
#include "tests/support/row_trace.h"

namespace {

using Registers = std::map<uint32_t, uint32_t>;

struct FormatCase {
    uint32_t model;
    Registers registers;
    uint32_t source;
    uint32_t format;
    bool psf = false;
};

// A new card for each row keeps registers from leaking into the next. The case number comes from
// the element's address, which works because test refers into the vector.
void ExpectFormats(const std::vector<FormatCase>& cases) {
    for (const FormatCase& test : cases) {
        CardOnBoard rig(test.model);
        rig.board.FailRead(50);  // the model is known from the opening
        for (const auto& [reg, value] : test.registers) rig.board.Poke(reg, value);
        EXPECT_EQ(rig.card.GetInputVideoFormat(Code{test.source}, test.psf), test.format)
            << "case " << &test - cases.data();
    }
}

TEST(InputDetection, EachInputHasItsStatusByte) {
    CardOnBoard rig;
    // The eight inputs share three registers at uneven steps, so input 3 is the second byte of 287
    // and its link B bit is 0x2000.
    const uint32_t registers[] = {232, 232, 287, 287, 457, 457, 457, 457};
    const uint32_t shifts[] = {0, 8, 0, 8, 0, 8, 16, 24};
    for (uint32_t input = 0; input < 8; ++input) {
        const uint32_t reg = registers[input];
        const uint32_t shift = shifts[input];
        rig.board.Poke(reg, 0x20u << shift);
        EXPECT_FALSE(rig.card.IsSdiInLinkAVpidValid(input));
        EXPECT_TRUE(rig.card.IsSdiInLinkBVpidValid(input));
        rig.board.Poke(reg, 0x10u << shift);
        EXPECT_TRUE(rig.card.IsSdiInLinkAVpidValid(input));
        EXPECT_FALSE(rig.card.IsSdiInLinkBVpidValid(input));
        rig.ExpectFields({
            READ_ONLY_FIELD(reg, 0x01u << shift, bool, IsSdiInput3G(value, input)),
            READ_ONLY_FIELD(reg, 0x02u << shift, bool, IsSdiInputLevelB(value, input)),
            READ_ONLY_FIELD(reg, 0x40u << shift, bool, IsSdiInput6G(value, input)),
            READ_ONLY_FIELD(reg, 0x80u << shift, bool, IsSdiInput12G(value, input)),
        });
    }
}

TEST(InputDetection, RateAndGeometryHaveAFourthBit) {
    CardOnBoard rig;
    const auto raster = [&](uint32_t input) {
        return std::tuple<uint32_t, uint32_t, bool>(rig.card.GetSdiInputFrameRate(input),
                                                    rig.card.GetSdiInputScanGeometry(input),
                                                    rig.card.IsSdiInputProgressive(input));
    };
    for (const auto& [input, reg] : {std::pair{0u, 22u}, {2, 288}, {4, 458}, {6, 459}}) {
        ROW_TRACE(input, reg);
        // An input has a byte with three rate bits, three geometry bits and the progressive bit;
        // the fourth bits sit at the top of the register. For the even input 0xC1 gives rate 1 and
        // geometry 4, and bit 28 lifts the rate to 9. For the odd one 0x16 gives 6 and 1, and bit
        // 31 lifts the geometry to 9.
        rig.board.Poke(reg, 0x90FF16C1);
        EXPECT_EQ(raster(input), std::tuple(9u, 4u, true));
        EXPECT_EQ(raster(input + 1), std::tuple(6u, 9u, false));
        rig.board.Poke(reg, 0x60008000);
        EXPECT_EQ(raster(input), std::tuple(0u, 8u, false));
        EXPECT_EQ(raster(input + 1), std::tuple(8u, 0u, true));
        rig.board.FailRead(reg);
        EXPECT_EQ(raster(input + 1), std::tuple(0u, 0u, false));
    }
    EXPECT_EQ(raster(8), std::tuple(0u, 20u, false));
}

TEST(InputDetection, PayloadIdsAreSwappedExceptOnOneModel) {
    const uint32_t registers[] = {188, 238, 306, 308, 410, 412, 421, 430};
    // Reversing the bytes of 0x89CA0001 gives 0x0100CA89. Link B carries the complement, which
    // stays a complement after the reversal, hence ~stored.
    for (const auto& [model, stored] : {std::pair{0x10538200u, 0x0100CA89u}, {0x10266400, 0x89CA0001}}) {
        ROW_TRACE(model, stored);
        CardOnBoard rig(model);
        rig.board.FailRead(50);
        for (const uint32_t reg : {232u, 287u, 457u}) rig.board.Poke(reg, 0x30303030);
        for (uint32_t input = 0; input < 8; ++input) {
            ROW_TRACE(input);
            EXPECT_TRUE(rig.card.WriteSdiInVpid(input, 0x89CA0001, ~0x89CA0001));
            EXPECT_EQ(rig.TakeWrites(),
                      (sim::RegisterWrites{{registers[input], stored}, {registers[input] + 1, ~stored}}));
            uint32_t a = 0;
            uint32_t b = 0;
            EXPECT_TRUE(rig.card.ReadSdiInVpid(input, a, b));
            EXPECT_EQ(std::pair(a, b), std::pair(0x89CA0001, ~0x89CA0001));
        }
    }
}

TEST(InputDetection, ALinkWithoutAPayloadIdGivesZero) {
    CardOnBoard rig;
    rig.board.Poke(238, 0x0100CA89);
    rig.board.Poke(239, 0x4100CA89);
    uint32_t a = 7;
    uint32_t b = 7;
    // Status 0x11 for input 1 marks link A alone, so b becomes 0 although 239 holds an identifier.
    // With link B alone, 0x20, the call fails and clears both.
    rig.board.Poke(232, 0x1100);
    EXPECT_TRUE(rig.card.ReadSdiInVpid(1, a, b));
    EXPECT_EQ(std::pair(a, b), std::pair(0x89CA0001, 0u));

    rig.board.Poke(232, 0x2000);
    EXPECT_FALSE(rig.card.ReadSdiInVpid(1, a, b));
    EXPECT_EQ(std::pair(a, b), std::pair(0u, 0u));

    rig.board.Poke(232, 0x3000);
    rig.board.FailRead(239);
    EXPECT_FALSE(rig.card.ReadSdiInVpid(1, a, b));
    EXPECT_EQ(a, 0u) << "nothing is stored after a failed read";
    rig.board.Heal();
    rig.ExpectFailWithEachRequest({CARD_CALL(ReadSdiInVpid(1, a, b)), CARD_CALL(WriteSdiInVpid(1, a, b))});
    rig.ExpectRefused({
        CARD_CALL(ReadSdiInVpid(8, a, b)),
        CARD_CALL(WriteSdiInVpid(8, a, b)),
        CARD_CALL(IsSdiInLinkAVpidValid(8)),
        CARD_CALL(IsSdiInLinkBVpidValid(8)),
        CARD_CALL(IsSdiInLocked(8)),
        CARD_CALL(GetInputVideoFormat(Code{13}, false)),
    });
}

// The raster byte 0x44 alone means format 2, or 29 as PsF; with the 3G bit PsF gives 19. A valid
// identifier that names a format wins, and one that names none falls back to the raster.
TEST(InputDetection, A3GInputTrustsThePayloadIdBeforeTheRaster) {
    ExpectFormats({
        {0x10565400, {{22, 0x4400}, {232, 0x1100}, {238, 0x0100CA89}}, 6, 24},
        {0x10565400, {{22, 0x4400}}, 6, 2},
        {0x10565400, {{22, 0x4400}, {232, 0x1000}}, 6, 2},  // an identifier that names nothing
        {0x10565400, {{22, 0x4400}}, 6, 29, true},
        {0x10565400, {{22, 0x4400}, {232, 0x100}}, 6, 19, true},
        {0x10565400, {{22, 0xC2}, {232, 0x80}}, 5, 24},  // no 12G on this input
        {0x10565400, {{458, 0x44}}, 9, 0},               // no such input
    });
}

// The raster describes one quarter of the picture: 0xC2 is format 24 as it stands and becomes 101
// with the 12G bit, 0x80, or 211 on the other model.
TEST(InputDetection, A12GInputScalesUpItsQuadrant) {
    ExpectFormats({
        {0x10710800, {{22, 0xC2}}, 5, 24},
        {0x10710800, {{22, 0xC2}, {232, 0x80}}, 5, 101},
        {0x10710800, {{22, 0xC4}, {232, 0x40}}, 5, 92},
        {0x10798402, {{22, 0xC2}, {232, 0x80}}, 5, 211},
        {0x10798402, {{22, 0xC2}, {232, 0x90}, {188, 0x0100CAD2}}, 5, 356},
    });
}

// The identifier settles the scan: with its second byte at 0x40 the progressive raster 0xC4 turns
// from 8 into 29, and with 0xC0 the interlaced 0x44 turns into 8.
TEST(InputDetection, APlainInputTakesOnlyTheScanFromThePayloadId) {
    ExpectFormats({
        {0x10244800, {{22, 0xC4}}, 5, 8},
        {0x10244800, {{22, 0x44}, {232, 0x1}}, 5, 29, true},
        {0x10244800, {{22, 0xC4}, {232, 0x10}, {188, 0x4085}}, 5, 29},
        {0x10244800, {{22, 0x44}, {232, 0x10}, {188, 0xC085}}, 5, 8},
        {0x10266401, {{22, 0x44}, {232, 0x1}}, 5, 19, true},
    });
}

// The same status, 0x21000041, is format 4 on one model and 24 on another, so a status value means
// nothing without its model.
TEST(InputDetection, HdmiStatusDependsOnTheGeneration) {
    ExpectFormats({
        {0x10266400, {{126, 0x21000041}}, 1, 4},
        {0x10266400, {{126, 0x05000001}}, 1, 25},
        {0x10478300, {{126, 0x21000041}}, 1, 24},
        {0x10478300, {{126, 0x20000061}}, 1, 111},
        {0x10478300, {{126, 0x20000081}}, 1, 101},
        {0x10478300, {{126, 0x20000040}}, 1, 0},  // no signal
        {0x10767400, {{12307, 0x20000011}}, 4, 4},
        {0x10538200, {{126, 0x20000041}}, 1, 0},  // no HDMI
    });
}

TEST(InputDetection, AnalogAndReferenceInputs) {
    ExpectFormats({{0x10266400, {{81, 0x53000001}}, 0, 33}, {0x10266400, {{81, 0x53000000}}, 0, 0}});

    CardOnBoard rig;
    // Bit 16 must be set, and bits 15 and 18 must agree: both clear give 32, both set give 33, and
    // one alone gives 0.
    for (const auto& [status, format] :
         {std::pair{0x10000u, 32u}, {0x58000, 33}, {0x18000, 0}, {0x50000, 0}, {0x48000, 0}}) {
        rig.board.Poke(81, status);
        EXPECT_EQ(rig.card.GetAnalogInputCompositeFormat(), format) << status;
    }
    rig.board.Poke(22, 0xC80000);
    EXPECT_EQ(rig.card.GetReferenceVideoFormat(), 23u);
    rig.board.Poke(22, 0x440000);
    EXPECT_EQ(rig.card.GetReferenceVideoFormat(), 2u);
}

TEST(InputDetection, ReceiverCountersNeedACardThatHasThem) {
    for (const auto& [model, hasCounters] : {std::pair{0x10538200u, true}, {0x10402100, false}}) {
        ROW_TRACE(model, hasCounters);
        CardOnBoard rig(model);
        // Input 3 has its registers from 2072, three steps of 8 above 2048. Bit 16 is the lock and
        // the low half the lock count; in 2073 the low half counts link A errors and the upper
        // half link B.
        rig.board.Poke(2072, 0x00018003);
        rig.board.Poke(2073, 0x80058004);
        rig.board.Poke(2048, 0x01000000);
        EXPECT_EQ(rig.card.IsSdiInLocked(3), hasCounters);
        EXPECT_EQ(rig.card.IsSdiInTrsErrorDetected(0), hasCounters);
        EXPECT_FALSE(rig.card.IsSdiInLocked(0) || rig.card.IsSdiInTrsErrorDetected(3));
        EXPECT_EQ(rig.card.GetSdiInLockCount(3), hasCounters ? 0x8003u : 0);
        EXPECT_EQ(rig.card.GetSdiInLinkACrcErrors(3), hasCounters ? 0x8004u : 0);
        EXPECT_EQ(rig.card.GetSdiInLinkBCrcErrors(3), hasCounters ? 0x8005u : 0);
    }
}

}  // namespace
