/*
 * Checks how timecode packets spread a clock, its flags and the binary groups over nibbles, and
 * how frame counts become such a clock and return. NibblesOf folds the eight time digits into one
 * word, so a table row can state digits and flags together. The last tests go on to the
 * sixteen-byte ATC payload, which is encoded, decoded and printed, and to the payload type with
 * the line number it brings.
 */
#include <gtest/gtest.h>

#include "anc/types/atc.h"
#include "tests/anc/packets.h"
#include "tests/support/row_trace.h"

namespace {

using Atc = QORAncillaryData_Timecode_ATC;

// The eight time nibbles with their flags, tens of hours first.
uint32_t NibblesOf(const QORAncillaryData_Timecode& packet) {
    uint32_t word = 0;
    for (uint32_t i = 0; i < 8; ++i) {
        uint8_t nibble = 0;
        packet.FetchDigitAt(i, nibble);
        // Digit 0, the units of the frames, lands in the lowest nibble, so 23:59:59:29 without
        // flags reads 0x23595929.
        word |= uint32_t{nibble} << 4 * i;
    }
    return word;
}

TEST(TimecodePacket, EachRateClassHasItsLastFrameAndItsFieldMark) {
    // Classes above 30 frames store half the frame number and mark the odd frame of a pair. Frame
    // 59 is stored as 29 with 8 added to the tens of seconds, turning 5 into D. In the 50 class
    // frame 49 becomes 24 and the mark goes to the tens of hours, turning 2 into A.
    const struct {
        QORTimeBaseRate rate;
        uint32_t rateClass, lastFrame, nibbles;
    } cases[] = {
        {QOR_RATE_5994, 1, 59, 0x2359D929}, {QOR_RATE_5000, 2, 49, 0xA3595924}, {QOR_RATE_4800, 3, 47, 0x2359D923},
        {QOR_RATE_2997, 4, 29, 0x23595929}, {QOR_RATE_2500, 5, 24, 0x23595924}, {QOR_RATE_2398, 6, 23, 0x23595923},
    };
    for (const auto& test : cases) {
        ROW_TRACE(test.rate, test.rateClass, test.lastFrame, test.nibbles);
        const QORTimecodeRateClass rateClass = Atc::RateClassFromTimeBase(QORTimeBase(test.rate));
        EXPECT_EQ(rateClass, test.rateClass);

        Atc packet;
        EXPECT_EQ(packet.StoreClock(rateClass, 23, 59, 59, test.lastFrame), QOR_STATUS_SUCCESS);
        EXPECT_EQ(packet.StoreClock(rateClass, 0, 0, 0, test.lastFrame + 1), QOR_STATUS_RANGE);
        EXPECT_EQ(packet.StoreClock(rateClass, 24, 0, 0, 0), QOR_STATUS_RANGE);
        EXPECT_EQ(packet.StoreClock(QORTimecodeRateClass_None, 0, 0, 0, 0), QOR_STATUS_RANGE);
        // Read after the three refused stores, so it also shows that they changed no digit.
        EXPECT_EQ(NibblesOf(packet), test.nibbles);

        TimecodeLabel time;
        // The way back joins the halved number and the mark again: 29 with a mark gives 59.
        packet.FetchClock(rateClass, time.hours, time.minutes, time.seconds, time.frames);
        EXPECT_EQ(time.ToText(false), Concat("23:59:59:", test.lastFrame));
    }
}

TEST(TimecodePacket, FlagsHaveTheirPlacesAndOutliveTheDigits) {
    // Flags 1 and 4 move with the rate class because the field mark does. At 30, flag 1 sits in
    // the tens of minutes and flag 4 in the tens of hours; in the 25 and 50 classes they sit in
    // the tens of seconds and of minutes, which leaves the tens of hours to the mark. Flag 2 stays
    // put.
    const struct {
        QORTimecodeRateClass rateClass;
        uint8_t flags;
        uint32_t nibbles;
    } cases[] = {
        {QORTimecodeRateClass_30, 1, 0x00800000}, {QORTimecodeRateClass_30, 2, 0x40000000},
        {QORTimecodeRateClass_30, 4, 0x80000000}, {QORTimecodeRateClass_25, 1, 0x00008000},
        {QORTimecodeRateClass_25, 2, 0x40000000}, {QORTimecodeRateClass_50, 4, 0x00800000},
    };
    for (const auto& test : cases) {
        ROW_TRACE(test.rateClass, test.flags, test.nibbles);
        Atc packet;
        packet.StoreGroupFlagBits(test.flags, test.rateClass);
        EXPECT_EQ(NibblesOf(packet), test.nibbles);
        uint8_t flags = 0;
        packet.FetchGroupFlagBits(flags, test.rateClass);
        EXPECT_EQ(flags, test.flags);
    }

    Atc packet;
    packet.StoreDropFrameMark(true);
    // Each tens digit is cut to the bits it owns: 0xD to 1, 0xA to 2, 0xB to 3 and 0x9 to 1. The
    // drop-frame mark, 4 in the tens of frames, survives and makes that nibble 5.
    packet.StoreAllDigits(0xD, 0, 0xA, 0, 0xB, 0, 0x9, 2);
    EXPECT_EQ(NibblesOf(packet), 0x10203052u);
    packet.StoreColorFrameMark(true);
    // Neither rate class 7 nor digit 8 exists. Both stores must leave the word as it was, with
    // only the colour-frame mark added: 5 + 8 = 0xD.
    EXPECT_EQ(packet.StoreFieldMark(true, static_cast<QORTimecodeRateClass>(7)), QOR_STATUS_RANGE);
    EXPECT_EQ(packet.StoreDigitAt(8, 1), QOR_STATUS_RANGE);
    EXPECT_EQ(NibblesOf(packet), 0x102030D2u);
    EXPECT_EQ(packet.TimecodeText(), "10:20:30:12");
}

TEST(TimecodePacket, FrameCountsPassBothWaysAndPairsAreHalvedOnce) {
    // At 60 a second, 223436 is 3723 seconds and 56 frames: 01:02:03 and pair 28, while 223437
    // adds the mark. With drop-frame, 1800 at 29.97 skips two numbers and reads 00:01:00:02. At
    // 120, the nibbles of 118 hold 29 with a mark, which is 59 or half the count.
    const struct {
        QORTimeBaseRate rate;
        bool dropFrame;
        uint32_t count, nibbles;
    } cases[] = {
        {QOR_RATE_5994, false, 223436, 0x01020328}, {QOR_RATE_5994, false, 223437, 0x01028328},
        {QOR_RATE_5994, true, 3601, 0x00018042},    {QOR_RATE_5000, false, 99, 0x80000124},
        {QOR_RATE_4795, false, 47, 0x00008023},     {QOR_RATE_2997, true, 1800, 0x00010042},
        {QOR_RATE_2500, false, 49, 0x00000124},     {QOR_RATE_12000, false, 118, 0x00008029},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.count);
        const QORTimeBase timeBase(test.rate);
        QORTimeCode timecode;
        timecode.SetFrameCount(test.count);
        Atc packet;
        EXPECT_EQ(packet.LoadFromTimeCode(timecode, timeBase, test.dropFrame), QOR_STATUS_SUCCESS);
        EXPECT_EQ(NibblesOf(packet), test.nibbles);

        QORTimeCode saved;
        packet.SaveToTimeCode(saved, timeBase);
        // The count must come back exactly, so saving has to undo both the dropped numbers and the
        // halving.
        EXPECT_EQ(saved.FrameCount(), test.count);
    }

    QORTimeCode frame33;
    frame33.SetFrameCount(33);
    // The last frame of a 34-frame second is refused instead of being stored as some other number.
    EXPECT_EQ(Atc().LoadFromTimeCode(frame33, QORTimeBase(34, 1), false), QOR_STATUS_RANGE);
}

TEST(AtcPacket, PayloadHoldsDigitsGroupsAndDistributedBits) {
    // Time digits and binary groups alternate in the upper nibbles, lowest digit first. Bit 3
    // carries one distributed bit per byte: DBB1 over the first eight bytes, DBB2 over the rest.
    // DBB1 = 0x01 turns 0x40 into 0x48, and DBB2 = 0x82 sets the bit in bytes 9 and 15, giving
    // 0x58 and 0xF8.
    const Bytes payload = {0x48, 0x10, 0x00, 0x20, 0x30, 0x30, 0x00, 0x40,
                           0x20, 0x58, 0x00, 0x60, 0x10, 0x70, 0x00, 0xF8};
    Atc sent;
    sent.StoreClock(QORTimecodeRateClass_30, 1, 2, 3, 4);
    sent.StoreAllGroups(15, 7, 6, 5, 4, 3, 2, 1);
    sent.StoreDBB2(0x82);
    sent.SetAtcPayloadType(1);
    ASSERT_EQ(sent.EncodePayload(), QOR_STATUS_SUCCESS);
    EXPECT_EQ(PayloadOf(sent), payload);
    EXPECT_EQ(sent.ToCompactString(), "[Dig|A|DS1|Y|L9|HANC|x60x60|CS38|DC=16|SMPTE-12M ATC Timecode]");

    Atc received(Packet(0, 0, payload));
    ASSERT_EQ(received.DecodePayload(), QOR_STATUS_SUCCESS);
    const std::string details = DetailsOf(received);
    EXPECT_TRUE(details.starts_with("SMPTE-12M ATC Timecode(Dig)\nType:"));
    // Cut from "Valid:" on, so the general packet lines before it need not be spelled out here.
    EXPECT_EQ(details.substr(details.find("Valid:")),
              "Valid:\t\tYes\nBase Timecode Info:\nTime: 01:02:03:04\nField ID Flag: f0\nDrop Frame Flag: Non-drop\n"
              "Color Frame: Off\nBinary Group: F7:65:43:21\nBG Flag: 0\nDBB1: 0x01\nDBB2: 0x82");

    received.ReplacePayload(Slice(payload, 0, 15));
    EXPECT_EQ(received.DecodePayload(), QOR_STATUS_FAIL);
    EXPECT_FALSE(received.HasValidPayload());
    // The failed decode sets both distributed bytes back to zero, although the earlier one had
    // filled them.
    EXPECT_TRUE(DetailsOf(received).ends_with("DBB1: 0x00\nDBB2: 0x00"));
}

TEST(AtcPacket, PayloadTypes) {
    for (const auto& [stored, reported, line] : {std::array{0, 0, 9}, {2, 2, 571}, {5, 255, 9}, {127, 127, 9}}) {
        ROW_TRACE(stored, reported, line);
        Atc packet;
        // Starting from 571 proves that the 9 in the other rows is written by SetAtcPayloadType
        // and is not a leftover. Type 5 shows that a stored value can be reported as 255.
        packet.SetLocationLineNumber(571);
        packet.SetAtcPayloadType(stored);
        int32_t type = -1;
        packet.GetAtcPayloadType(type);
        EXPECT_EQ(type, reported);
        EXPECT_EQ(packet.QueryLocationLineNumber(), line);
    }
}

}  // namespace
