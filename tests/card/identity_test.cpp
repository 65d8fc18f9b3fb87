/*
 * Checks what a card reports about itself: driver and bitfile texts, serial number, breakout box,
 * CPLD answers and connector limits. Most tests poke the raw registers and compare the decoded
 * answer, including the one given when a read fails or the model lacks the feature. The last test
 * follows a card's lifetime and expects its handle and subscription to be gone once it is
 * destroyed.
 */
#include <cstring>

#include "device/records/device_info.h"
#include "tests/card/card_fixture.h"
#include "tests/support/row_trace.h"

namespace {

TEST(CardIdentity, TheDriverVersionHasTwoPackingsAndABuildType) {
    CardOnBoard rig;
    const struct {
        uint32_t current, early;
        const char* text;
    } cases[] = {
        {0x03C50402, 0x00020153, "15.5.1.2"}, {0x43C50402, 0, "15.5.1b2"}, {0x83C50402, 0, "15.5.1a2"},
        {0xFFFFFFFF, 0, "127.63.63d1023"},    {0, 0x00020153, "5.3.1.2"},  {0, 0, "0.0.0.0"},
    };
    for (const auto& c : cases) {
        ROW_TRACE(c.current, c.early, c.text);
        rig.board.Poke(10000, c.current);
        rig.board.Poke(10002, c.early);
        EXPECT_EQ(rig.card.GetDriverVersionText(), c.text);
    }
    rig.board.FailRead(10000);
    EXPECT_EQ(rig.card.GetDriverVersionText(), "");
}

TEST(CardIdentity, TheSerialNumberSpellsATextOrIsInvalid) {
    // A zero byte ends the text, so the underscore behind it does no harm, whereas one inside the
    // text makes it invalid. An empty text is invalid too. Two of the models put a digit in front.
    const struct {
        uint32_t model;
        char bytes[9];
        const char* text;
    } cases[] = {
        {0x10538200, "1A2B3C4D", "1A2B3C4D"}, {0x10538200, "a- 9\0_", "a- 9"},   {0x10538200, "\0ABC", "INVALID?"},
        {0x10538200, "ABCDE_", "INVALID?"},   {0x10538200, "A\xC4", "INVALID?"}, {0x10710800, "AB12", "5AB12"},
        {0x10710851, "AB12", "6AB12"},
    };
    for (const auto& c : cases) {
        ROW_TRACE(c.model, c.bytes, c.text);
        CardOnBoard rig(c.model);
        uint32_t words[2];
        // Only eight of the nine bytes are copied, so a full-length serial has no terminator in
        // the registers and the decoder must stop by itself.
        std::memcpy(words, c.bytes, sizeof(words));
        rig.board.Poke(54, words[0]);
        rig.board.Poke(55, words[1]);
        std::string text;
        const bool valid = rig.card.GetSerialNumberText(text);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(valid, text != "INVALID?");
    }
}

TEST(CardIdentity, TheBreakoutBoxCodeGoesByModelAndPresenceBit) {
    const uint32_t cases[][3] = {{0x10266400, 1, 6}, {0x10352300, 1, 4}, {0x10798402, 2, 8}, {0x10538200, 0, 0}};
    for (const auto& [model, absent, present] : cases) {
        ROW_TRACE(model, absent, present);
        CardOnBoard rig(model);
        // All bits but 27 are set, so a test for any other bit would report the box as present.
        rig.board.Poke(24, ~0x08000000u);
        EXPECT_EQ(rig.card.GetBreakoutBoxCode(), absent);
        rig.board.Poke(24, 0x08000000);
        EXPECT_EQ(rig.card.GetBreakoutBoxCode(), present);
        // A failed read gives 0, even on models whose code for an absent box is 1 or 2.
        rig.board.FailRead(24);
        EXPECT_EQ(rig.card.GetBreakoutBoxCode(), 0u);
    }
}

TEST(CardIdentity, BitfileTextsEndWithTheirFields) {
    struct CardWithFullTexts : CZYL4Card {
        bool DriverGetBitFileInformation(ZYL4BitfileInfo& info, uint32_t) override {
            // No field gets a terminator, so a text that is not limited to its 16 bytes would run
            // on into the next member.
            std::memset(static_cast<void*>(&info), 't', sizeof(info));
            std::memset(info.dateText, 'd', sizeof(info.dateText));
            return true;
        }
    };
    sim::Card board;
    CardWithFullTexts card;
    EXPECT_EQ(card.GetBitfileDateTimeText(0), "Unavailable");
    ASSERT_TRUE(card.Open(0));
    EXPECT_EQ(card.GetBitfileDateTimeText(0), std::string(16, 'd') + " at " + std::string(16, 't'));
    // The override succeeds for any index, so it is the card that turns index 1 down.
    EXPECT_EQ(card.GetBitfileDateTimeText(1), "Unavailable");
}

TEST(CardIdentity, TheCpldAnswersOnlyWhereTheModelHasIt) {
    bool answer = true;
    {
        CardOnBoard rig(0x10798400);
        rig.ExpectFields({READ_ONLY_FIELD(63, 0x10, bool, IsFailSafeBitfileLoaded(value))});
        for (const uint32_t version : {2, 3}) {
            ROW_TRACE(version);
            // The high bits are set to show that they are ignored: 0xF2 allows a reload and 0xF3
            // does not.
            rig.board.Poke(63, 0xF0 | version);
            EXPECT_TRUE(rig.card.CanForceReload(answer));
            EXPECT_EQ(answer, version == 2);
        }
    }
    CardOnBoard(0x10402100)
        .ExpectRefused({CARD_CALL(IsFailSafeBitfileLoaded(answer)), CARD_CALL(CanForceReload(answer))});
}

TEST(CardIdentity, OnlyAMonitorOutputLiesBeyondTheSdiOutputs) {
    {
        CardOnBoard rig(0x10478350);  // three outputs and the monitor
        for (const uint32_t output : {0, 2, 4}) {
            ROW_TRACE(output);
            EXPECT_FALSE(rig.card.IsBadSdiOutput(output));
        }
        // Index 3 is the gap between the outputs and the monitor at 4. 0x10000 would pass as
        // output 0 if it were cut to 16 bits.
        for (const uint32_t output : {3, 5, 0x10000}) EXPECT_TRUE(rig.card.IsBadSdiOutput(output));
    }
    CardOnBoard rig(0x10565400);
    EXPECT_TRUE(rig.card.IsBadSdiOutput(4));
    EXPECT_FALSE(rig.card.IsBadSdiInput(3));
    EXPECT_TRUE(rig.card.IsBadSdiInput(4));
}

TEST(CardIdentity, ACardClosesWhenItGoes) {
    sim::Machine machine({0x10538200, 0x10565400});
    {
        CZYL4Card card;
        EXPECT_EQ(card.GetDeviceLabel(), "(Not Found) - 0");
        ASSERT_TRUE(card.Open(1));
        EXPECT_EQ(card.GetDeviceLabel(), "Model10565400 - 1");
        ASSERT_TRUE(card.StartOutputVerticalSubscription(ZYL4_CHANNEL2));
    }
    // Leaving the inner scope destroyed the card without an explicit close, while the machine
    // lives on to be asked.
    EXPECT_EQ(machine.OpenHandles(), 0u);
    EXPECT_EQ(machine[1].Subscriptions(), 0u);
}

}  // namespace
