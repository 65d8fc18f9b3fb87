/*
 * Checks loading, reading and bank selection of the card's lookup tables on two hardware
 * generations. A load gives the host access to a table, picks one of its two banks, writes three
 * planes of 1024 entries and takes the access away again. A plane fills 512 registers, from 512,
 * 1024 or 1536, with two 10-bit entries in each, so a complete load is 1539 writes. Bank codes are
 * twice the table number plus the bank on both generations, but the registers behind them differ.
 */
#include <limits>

#include "tests/card/card_fixture.h"
#include "tests/support/row_trace.h"

namespace {

using Writes = sim::RegisterWrites;

constexpr uint32_t kGeneration2 = 0x10565400;
constexpr uint32_t kFiveOfGeneration1 = 0x10478300;

// Pads to the 1024 entries a plane must have; entries not given are 0.
std::vector<double> Plane(std::vector<double> firstValues = {}) {
    firstValues.resize(1024);
    return firstValues;
}

TEST(LookupTables, EachAccessorHasItsField) {
    CardOnBoard rig;
    for (uint32_t lut = 0; lut < 8; ++lut) {
        const ZYL4ChannelCode channel = Code{lut};
        const uint32_t correction = lut == 0 ? 68 : 69;
        rig.ExpectFields({
            WRITE_ONLY_FIELD(376, 1u << lut, bool, SetLutV2HostAccess(value, lut)),
            WRITE_ONLY_FIELD(376, 0x100u << lut, uint32_t, SetLutHostAccessBank(2 * lut + value)),
            FIELD(376, 0x10000u << lut, uint32_t, SetLutBankSelect(lut, value), GetLutBankSelect(lut, value)),
            FIELD(correction, 0x3FF, uint32_t, SetColorCorrectionBits0To9(channel, value),
                  GetColorCorrectionBits0To9(channel, value)),
            FIELD(correction, 0x60000, uint32_t, SetColorCorrectionBits17To18(channel, value),
                  GetColorCorrectionBits17To18(channel, value)),
        });
    }

    uint32_t code = 0;
    // 0x2000 is the bank bit of table 5, and 2 * 5 + 1 is 11.
    rig.board.Poke(376, 0x2000);
    EXPECT_TRUE(rig.card.GetLutHostAccessBank(code, 5));
    EXPECT_EQ(code, 11u);
}

TEST(LookupTables, ALoadHoldsHostAccessAroundThePlanes) {
    CardOnBoard rig(kGeneration2);
    rig.board.FailRead(50);  // the model is known from the opening
    std::vector<double> last = Plane();
    last.back() = 2;
    EXPECT_TRUE(rig.card.LoadLutTables(Plane({511.5, 1023.6, -3.2, 0.5}), Plane({7}), last, Code{2}, 1));
    const Writes writes = rig.TakeWrites();
    ASSERT_EQ(writes.size(), 1539u);
    // Entries are rounded, limited to 0 to 1023 and shifted to the top of their half: 511.5
    // becomes 512, stored as 0x8000, and 1023.6 becomes 1023, stored as 0xFFC0 in the upper half.
    // Then -3.2 gives 0 and 0.5 gives 1, so 513 is 0x00400000.
    EXPECT_EQ(Writes(writes.begin(), writes.begin() + 4),
              (Writes{{376, 1, 0x4, 2}, {376, 1, 0x400, 10}, {512, 0xFFC08000}, {513, 0x00400000}}));
    EXPECT_EQ(Writes(writes.end() - 2, writes.end()), (Writes{{2047, 0x00800000}, {376, 0, 0x4, 2}}));
    EXPECT_EQ(rig.board.Peek(1024), 0x1C0u);

    rig.board.FailWrite(513);
    EXPECT_FALSE(rig.card.LoadLutTables(last, last, last, Code{2}, 0));
    // The load stops at the first failed write, yet still ends by taking host access away.
    EXPECT_EQ(rig.TakeWrites(), (Writes{{376, 1, 0x4, 2}, {376, 0, 0x400, 10}, {512, 0}, {513, 0}, {376, 0, 0x4, 2}}));

    rig.board.Heal();
    rig.card.Close();
    EXPECT_FALSE(rig.card.LoadLutTables(last, last, last, Code{2}, 0));
}

TEST(LookupTables, OneTableFillsAllPlanesAndClampsAnyValue) {
    using Limits = std::numeric_limits<double>;
    CardOnBoard rig(kGeneration2);
    const auto table = Plane({1e30, -1e30, Limits::quiet_NaN(), Limits::infinity()});
    EXPECT_TRUE(rig.card.LoadLutTable(table.data(), Code{0}, 0));
    const Writes writes = rig.TakeWrites();
    ASSERT_EQ(writes.size(), 1539u);
    // One table goes to the three planes register by register, not plane after plane as above.
    // Huge values and infinity end at 0 or 1023, and NaN becomes 0.
    EXPECT_EQ(Writes(writes.begin() + 2, writes.begin() + 6),
              (Writes{{512, 0xFFC0}, {1024, 0xFFC0}, {1536, 0xFFC0}, {513, 0xFFC00000}}));

    rig.board.FailWrite(1024);
    EXPECT_FALSE(rig.card.WriteLutPlane(table.data()));
    EXPECT_EQ(rig.TakeWrites().size(), 2u);
}

TEST(LookupTables, ReadsPlanesUpToTheFirstFailure) {
    CardOnBoard rig;
    rig.board.Poke(512, 0xFFFF803F);
    rig.board.Poke(1025, 0x40);
    rig.board.Poke(2047, 0x00800000);
    std::vector<double> planes[3];
    EXPECT_TRUE(rig.card.ReadLutPlanes(planes[0], planes[1], planes[2]));
    // The lowest six bits of each half are ignored: 0x803F reads as 512 and 0xFFFF as 1023.
    EXPECT_EQ(planes[0], Plane({512, 1023}));
    EXPECT_EQ(planes[1], Plane({0, 0, 1}));
    EXPECT_EQ(planes[2].at(1023), 2);

    planes[2].clear();
    rig.board.FailRead(600);
    EXPECT_FALSE(rig.card.ReadLutPlanes(planes[0], planes[1], planes[2]));
    EXPECT_EQ(rig.board.Reads().back(), 600u);
    // The plane was emptied before the failed read, so it gets its full size even when reading
    // stops early.
    EXPECT_EQ(planes[2].size(), 1024u);
}

// The five tables have their bank bits spread over registers 68 and 69 with no regular step,
// unlike the single row of bits in 376.
TEST(LookupTables, Generation1HasItsOwnBankBits) {
    CardOnBoard(kFiveOfGeneration1)
        .ExpectFields({
            FIELD(68, 0x10000, uint32_t, SetLutBankSelect(0, value), GetLutBankSelect(0, value)),
            FIELD(69, 0x10000, uint32_t, SetLutBankSelect(1, value), GetLutBankSelect(1, value)),
            FIELD(69, 0x40000000, uint32_t, SetLutBankSelect(2, value), GetLutBankSelect(2, value)),
            FIELD(69, 0x80000000, uint32_t, SetLutBankSelect(3, value), GetLutBankSelect(3, value)),
            FIELD(68, 0x200000, uint32_t, SetLutBankSelect(4, value), GetLutBankSelect(4, value)),
            FIELD(68, 0x20000000, uint32_t, SetLutHostAccessGroup(value), GetLutHostAccessGroup(value)),
        });
}

// Tables 0 to 3 are reached as two groups of two: code 6 is group 1 with 2 left over, written to
// register 68 instead of 0. Codes 8 and 9 belong to the fifth table, so 9 selects it and sets its
// own bank bit. The first model gets no write for a fifth table at all.
TEST(LookupTables, Generation1ReachesABankByGroup) {
    const auto fifth = [](uint32_t on) { return sim::RegisterWrite{68, on, 0x10000000, 28}; };
    const auto group = [](uint32_t number) { return sim::RegisterWrite{68, number, 0x20000000, 29}; };
    const struct {
        uint32_t model;
        uint32_t code;
        Writes writes;
    } cases[] = {
        {0x10402100, 3, {group(0), {0, 3, 0xC0000000, 30}}},
        {0x10478350, 1, {fifth(0), group(0), {0, 1, 0xC0000000, 30}}},
        {kFiveOfGeneration1, 6, {fifth(0), group(1), {68, 2, 0xC0000000, 30}}},
        {kFiveOfGeneration1, 9, {group(0), {0, 0, 0xC0000000, 30}, fifth(1), {68, 1, 0x100000, 20}}},
    };
    for (const auto& test : cases) {
        ROW_TRACE(test.model, test.code);
        CardOnBoard rig(test.model);
        rig.board.FailRead(50);
        // Turning on host access succeeds here without a write, as the comparison of all writes
        // below shows.
        EXPECT_TRUE(rig.card.SetLutV2HostAccess(true, 0));
        EXPECT_TRUE(rig.card.SetLutHostAccessBank(test.code));
        EXPECT_EQ(rig.TakeWrites(), test.writes);

        uint32_t code = 0;
        EXPECT_TRUE(rig.card.GetLutHostAccessBank(code, test.code / 2));
        EXPECT_EQ(code, test.code);
        rig.ExpectFailWithEachRequest({CARD_CALL(SetLutHostAccessBank(test.code))});
    }
}

TEST(LookupTables, RefusesBadArguments) {
    const std::vector<double> whole = Plane();
    const std::vector<double> tooShort(1023);
    uint32_t value = 0;
    CardOnBoard(kGeneration2)
        .ExpectRefused({
            CARD_CALL(LoadLutTable(nullptr, Code{0}, 0)),
            CARD_CALL(LoadLutTable(whole.data(), Code{0}, 2)),
            CARD_CALL(LoadLutTable(whole.data(), Code{8}, 0)),
            CARD_CALL(LoadLutTables(whole, whole, tooShort, Code{0}, 0)),
            CARD_CALL(WriteLutPlanes(whole, tooShort, whole)),
            CARD_CALL(WriteLutPlane(nullptr)),
            CARD_CALL(SetLutHostAccessBank(16)),
        });
    // Five tables with two banks have codes 0 to 9, against 0 to 15 for eight tables, so 10 is the
    // first one refused.
    CardOnBoard(kFiveOfGeneration1)
        .ExpectRefused({
            CARD_CALL(SetLutHostAccessBank(10)),
            CARD_CALL(GetLutHostAccessBank(value, 5)),
            CARD_CALL(SetLutBankSelect(5, 0)),
            CARD_CALL(SetLutV2HostAccess(true, 8)),
        });
}

TEST(LookupTables, ACardWithoutTablesTakesALoadAndDoesNothing) {
    CardOnBoard rig(0x10244800);
    EXPECT_TRUE(rig.card.LoadLutTable(Plane().data(), Code{0}, 0));
    EXPECT_TRUE(rig.TakeWrites().empty());
}

}  // namespace
