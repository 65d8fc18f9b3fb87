/*
 * Checks the card's plain status accessors on an emulated board: which register bits they reach,
 * how raw values are converted, and what they answer when a read fails. Values are poked into
 * registers, the accessor is called, and its result is compared. Failures come from a pulled
 * board, from one failing register or from a fixture helper that fails the requests in turn. The
 * mailbox differs from the rest, since its reads change state.
 */
#include "tests/card/card_fixture.h"
#include "tests/support/row_trace.h"

namespace {

TEST(CardStatus, EachAccessorHasItsField) {
    // A row names the register, the mask, the value type and the calls that must reach that field;
    // read-only rows have no setter. Three rows share register 48, so a mask that is too wide
    // would pick up a neighbour.
    CardOnBoard().ExpectFields({
        FIELD(0, 0xFFFFFFFF, uint32_t, WriteGlobalControl(value), ReadGlobalControl(&value)),
        FIELD(0, 0xF0000, uint32_t, SetLedBits(value), ReadLedBits(value)),
        FIELD(48, 0x10, uint32_t, SetDmaControlBit4(value), GetDmaControlBit4(&value)),
        FIELD(128, 0x1F, uint32_t, SetAnalogOutLowField(value), GetAnalogOutLowField(value)),
        READ_ONLY_FIELD(48, 0x20, uint32_t, GetDmaControlBit5(&value)),
        READ_ONLY_FIELD(48, 0xFF00, uint16_t, ReadPciFirmwareRevision(value)),
        READ_ONLY_FIELD(17, 0xFFFFFFFF, uint32_t, ReadFlashProgramRegister(value)),
        READ_ONLY_FIELD(21, 0xFFFFFFFF, uint32_t, ReadStatusRegister(&value)),
        READ_ONLY_FIELD(265, 0xFFFFFFFF, uint32_t, ReadStatus2Register(&value)),
        READ_ONLY_FIELD(22, 0xFFFFFFFF, uint32_t, ReadInputStatusRegister(&value)),
        READ_ONLY_FIELD(288, 0xFFFFFFFF, uint32_t, ReadInputStatus2Register(&value)),
        READ_ONLY_FIELD(458, 0xFFFFFFFF, uint32_t, ReadInput56StatusRegister(&value)),
        READ_ONLY_FIELD(459, 0xFFFFFFFF, uint32_t, ReadInput78StatusRegister(&value)),
        READ_ONLY_FIELD(232, 0xFFFFFFFF, uint32_t, ReadSdiInput3GStatusRegister(&value)),
        READ_ONLY_FIELD(287, 0xFFFFFFFF, uint32_t, ReadSdiInput3GStatus2Register(&value)),
        READ_ONLY_FIELD(457, 0xFFFFFFFF, uint32_t, ReadSdi5678Input3GStatusRegister(&value)),
        READ_ONLY_FIELD(10371, 0xFFFFFFFF, uint32_t, ReadPciDeviceId(value)),
    });
}

TEST(CardStatus, DirectAnswersHaveAValueForAFailedRead) {
    CardOnBoard rig;
    rig.board.FillRegisters(0);
    rig.board.Poke(21, 0xF5);
    // Byte 1 of 0x1230A45 is 0x0A, printed in hex without a leading zero.
    rig.board.Poke(48, 0x1230A45);
    rig.board.Poke(22, 0x8);
    rig.board.Poke(81, 1);
    EXPECT_EQ(rig.card.ReadStatusLowNibble(), 5u);
    EXPECT_EQ(rig.card.GetDMAControlByte1Text(), "a");
    // Input 0 is looked up at bit 3 and input 1 at bit 11, so 0x8 concerns the first alone and
    // 0x800 the second.
    EXPECT_FALSE(rig.card.InputStatusBitClear(0));
    EXPECT_TRUE(rig.card.InputStatusBitClear(1));
    EXPECT_TRUE(rig.card.AnalogInputStatusBit0Set());
    EXPECT_FALSE(rig.card.HdmiInputStatusBit0Set());
    rig.board.Poke(22, 0x800);
    rig.board.Poke(126, 1);
    EXPECT_FALSE(rig.card.InputStatusBitClear(1));
    EXPECT_TRUE(rig.card.HdmiInputStatusBit0Set());

    // Reads fail from here on. A nibble cannot be 0xFFFFFFFF nor a byte ffff, so those answers
    // reveal the failure. InputStatusBitClear takes a failed read for a clear bit, but gives false
    // for index 2 even so.
    rig.board.Pull();
    EXPECT_EQ(rig.card.ReadStatusLowNibble(), 0xFFFFFFFFu);
    EXPECT_EQ(rig.card.GetDMAControlByte1Text(), "ffff");
    EXPECT_TRUE(rig.card.InputStatusBitClear(1));
    EXPECT_FALSE(rig.card.InputStatusBitClear(2));
    EXPECT_FALSE(rig.card.AnalogInputStatusBit0Set());
}

TEST(CardStatus, WhatTheCardLacksIsRefused) {
    uint32_t word = 0;
    std::string date, time;
    CardOnBoard(0x10402100)
        .ExpectRefused({
            CARD_CALL(ReadStatusRegister(nullptr)),
            CARD_CALL(GetDmaControlBit5(nullptr)),
            CARD_CALL(ReadIpWord4000B(word)),
            CARD_CALL(GetBitfileDateTimeText(date, time)),
        });
    CardOnBoard ip(0x10646700);
    ip.board.Poke(0x4000B, 77);
    EXPECT_TRUE(ip.card.ReadIpWord4000B(word));
    EXPECT_EQ(word, 77u);
}

TEST(CardStatus, TheBitfileDateAndTimeAreCheckedDecimalDigits) {
    CardOnBoard rig;
    const struct {
        uint32_t date, time;
        const char* text;
    } cases[] = {
        {0x20191205, 0xFF094107, "2019/12/05 09:41:07"},
        {0x20110131, 0x235959, "2011/01/31 23:59:59"},
        {0x20101205, 0, " "},
        {0x20191305, 0, " "},
        {0x20190005, 0, " "},
        {0x20191232, 0, " "},
        {0x20191200, 0, " "},
        {0x20191205, 0x240000, " "},
        {0x20191205, 0x6000, " "},
        {0x20191205, 0x60, " "},
    };
    for (const auto& c : cases) {
        ROW_TRACE(c.date, c.time, c.text);
        rig.board.Poke(88, c.date);
        rig.board.Poke(89, c.time);
        std::string date = "old", time = "old";
        const bool valid = rig.card.GetBitfileDateTimeText(date, time);
        EXPECT_EQ(date + " " + time, c.text);
        EXPECT_EQ(valid, !date.empty());
    }
}

TEST(CardStatus, TheSensorsConvertTheirReadings) {
    CardOnBoard rig;
    // Two ten-bit readings, 341 from bit 22 and 600 from bit 6, with ones in the bits below each
    // that must not count. The 600 comes to 295.298 kelvins; less 273.15 that is 22.148 degrees
    // Celsius, and times 1.8 it is 531.536.
    rig.board.Poke(119, 341 << 22 | 0x3F003F | 600 << 6);
    const double expected[] = {22.148, 71.866, 295.298, 531.536, 0};
    double value = 0;
    for (uint32_t scale = 0; scale < 5; ++scale) {
        ROW_TRACE(scale);
        // Scale 4 is refused, and the value is then set to 0.
        EXPECT_EQ(rig.card.GetDieTemperature(value, Code{scale}), scale < 4);
        EXPECT_NEAR(value, expected[scale], 0.001);
    }
    EXPECT_TRUE(rig.card.GetCoreVoltage(value));
    // The voltage is 341 * 3 / 1024.
    EXPECT_NEAR(value, 0.99902, 0.00001);
    rig.ExpectFailWithEachRequest({CARD_CALL(GetCoreVoltage(value)), CARD_CALL(GetDieTemperature(value, Code{0}))});
}

TEST(CardStatus, PciGroupBHasOneMoreMember) {
    CardOnBoard rig;
    const uint32_t cases[][3] = {
        {0xDB07, true, true}, {0xEB0E, true, true}, {0xEB0B, false, true}, {0xEB0F, false, false}};
    for (const auto& [id, inA, inB] : cases) {
        ROW_TRACE(id, inA, inB);
        rig.board.Poke(10371, id);
        EXPECT_EQ(rig.card.IsPciDeviceInGroupA(), inA != 0);
        EXPECT_EQ(rig.card.IsPciDeviceInGroupB(), inB != 0);
    }
}

TEST(CardStatus, FlashProgressFailsWithAnyOfItsReads) {
    CardOnBoard rig;
    for (uint32_t i = 0; i < 3; ++i) rig.board.Poke(10368 + i, 10 + i);
    ZYL4FlashProgress progress;
    EXPECT_TRUE(rig.card.GetFlashProgress(progress));
    EXPECT_EQ((std::array{progress.flashSize, progress.flashStatus, progress.flashState}), (std::array{10u, 11u, 12u}));
    rig.ExpectFailWithEachRequest({CARD_CALL(GetFlashProgress(progress))});
    EXPECT_EQ(progress.flashState, 5u);

    // A failed read does not keep the others from being read.
    rig.board.FailRead(10368);
    EXPECT_FALSE(rig.card.GetFlashProgress(progress));
    EXPECT_EQ((std::array{progress.flashSize, progress.flashStatus, progress.flashState}), (std::array{0u, 11u, 12u}));
}

TEST(CardStatus, TheMailboxIsClaimedAndFreedByReading) {
    CardOnBoard rig(0x10646700);
    EXPECT_TRUE(rig.card.ClaimMailbox());
    EXPECT_FALSE(rig.card.ClaimMailbox());
    EXPECT_TRUE(rig.card.FreeMailbox());
    EXPECT_TRUE(rig.card.ClaimMailbox());
    EXPECT_TRUE(rig.card.AbortMailbox());
    // Reading register 10459 takes the mailbox, so a second read of it is refused until a read of
    // 10460 frees it; 10461 aborts. The log must match exactly, because an extra read would itself
    // claim or free the mailbox.
    EXPECT_EQ(rig.board.Reads(), (std::vector<uint32_t>{10459, 10459, 10460, 10459, 10461}));
}

}  // namespace
