/*
 * Checks waiting for verticals and fields, the event subscriptions and the interrupt requests sent
 * to the driver. Tests about the number of waits use WaitRecordingCard, which replaces the
 * driver's wait, so the sequence can be compared exactly. The others run on a simulated board and
 * look at its counters, slept time or request log. The tables of Vertical give the event type and
 * field bit for each channel.
 */
#include "tests/card/card_fixture.h"
#include "tests/support/row_trace.h"

namespace {

using namespace std::chrono_literals;

// Records the waits and lets all but the `failing`-th succeed.
struct WaitRecordingCard : CZYL4Card {
    bool WaitForInterruptEvent(ZYL4EventType type, uint32_t timeoutMs) override {
        EXPECT_EQ(timeoutMs, 50u);
        waits.push_back(type);
        // The size is taken after the push, so failing counts from 1 over the card's whole life,
        // and 0 never matches.
        return waits.size() != failing;
    }

    std::vector<uint32_t> waits;
    size_t failing = 0;
};

struct Vertical {
    uint32_t type, fieldRegister, fieldBit;
};
// Both tables are in channel order. Channels 1 to 4 have their field bit in register 21 and the
// rest in 265, and the type codes do not run on evenly, as in 0 and then 34.
constexpr Vertical kOutputs[] = {{0, 21, 23},  {34, 21, 5},  {35, 21, 3},  {36, 21, 1},
                                 {37, 265, 9}, {38, 265, 7}, {39, 265, 5}, {40, 265, 3}};
constexpr Vertical kInputs[] = {{2, 21, 21},   {3, 21, 19},   {24, 265, 21}, {25, 265, 19},
                                {29, 265, 17}, {30, 265, 15}, {31, 265, 13}, {32, 265, 11}};

TEST(Interrupts, AFieldWaitTakesASecondVerticalOnlyInTheWrongField) {
    sim::Card board;
    WaitRecordingCard card;
    ASSERT_TRUE(card.Open(0));
    for (const bool output : {true, false}) {
        ROW_TRACE(output);
        for (uint32_t channel = 0; channel < 8; ++channel) {
            const Vertical& vertical = (output ? kOutputs : kInputs)[channel];
            board.FillRegisters(0);
            // Only this channel's bit is set, so looking at any other bit would read field 0 and
            // swap the expected counts.
            board.Poke(vertical.fieldRegister, 1 << vertical.fieldBit);
            for (const uint32_t field : {0, 1}) {
                ROW_TRACE(field);
                card.waits.clear();
                EXPECT_TRUE(output ? card.AwaitOutputField(field, Code{channel})
                                   : card.AwaitInputField(field, Code{channel}));
                // The bit stays at field 1. Asking for field 1 ends after one wait; asking for
                // field 0 takes a second wait and then succeeds without the field being checked
                // again.
                EXPECT_EQ(card.waits, std::vector<uint32_t>(field == 1 ? 1 : 2, vertical.type)) << channel;
            }
        }
    }
}

TEST(Interrupts, AWaitForSeveralVerticalsEndsAtTheFirstThatFails) {
    WaitRecordingCard card;
    // Zero verticals and a channel past the last are refused before any wait, so none of these
    // three calls leaves an entry in waits.
    EXPECT_FALSE(card.AwaitOutputVerticals(ZYL4_CHANNEL1, 0));
    EXPECT_FALSE(card.AwaitInputVerticals(Code{8}, 1));
    EXPECT_FALSE(card.AwaitOutputField(0, Code{8}));
    EXPECT_TRUE(card.AwaitInputVerticals(ZYL4_CHANNEL2, 2));
    // Two waits are already recorded, so the fourth is the second of the five asked for here, and
    // the other three are not tried.
    card.failing = 4;
    EXPECT_FALSE(card.AwaitOutputVerticals(ZYL4_CHANNEL2, 5));
    EXPECT_EQ(card.waits, (std::vector<uint32_t>{3, 3, 34, 34}));
}

TEST(Interrupts, ASubscriptionCountsTheVerticalsWaitedFor) {
    CardOnBoard rig(sim::kDefaultModel, sim::Pace::kOnDemand);
    uint32_t count = 0;
    // These verticals come before the subscription. The interrupt count includes them, 2 + 3 = 5,
    // while the event count goes from the 10 set below to 13.
    rig.board.Step(2, 2);
    ASSERT_TRUE(rig.card.StartOutputVerticalSubscription(ZYL4_CHANNEL3));
    EXPECT_TRUE(rig.card.SetOutputVerticalEventCount(10, ZYL4_CHANNEL3));
    EXPECT_TRUE(rig.card.AwaitOutputVerticals(ZYL4_CHANNEL3, 3));
    EXPECT_TRUE(rig.card.GetEventCount(Code{35}, count));
    EXPECT_EQ(count, 13u);
    EXPECT_TRUE(rig.card.GetInputVerticalEventCount(count, ZYL4_CHANNEL3));
    EXPECT_EQ(count, 0u);
    EXPECT_TRUE(rig.card.GetOutputVerticalInterruptCount(count, ZYL4_CHANNEL3));
    EXPECT_EQ(count, 5u);

    EXPECT_TRUE(rig.card.StopOutputVerticalSubscription(ZYL4_CHANNEL3));
    EXPECT_EQ(rig.board.Subscriptions(), 0u);
    EXPECT_FALSE(rig.card.AwaitOutputVerticals(ZYL4_CHANNEL3, 3));
    // Three verticals were asked for, but the first timeout of 50 ms ends the call.
    EXPECT_EQ(rig.board.Slept(), 50ms);
}

TEST(Interrupts, VerticalInterruptsAreNeverTurnedOff) {
    CardOnBoard rig;
    EXPECT_TRUE(rig.card.EnableOutputVerticalIrq(ZYL4_CHANNEL2));
    EXPECT_TRUE(rig.card.EnableInputVerticalIrq(ZYL4_CHANNEL8));
    EXPECT_TRUE(rig.card.DisableOutputVerticalIrq(ZYL4_CHANNEL2));
    EXPECT_TRUE(rig.card.DisableInputVerticalIrq(ZYL4_CHANNEL8));
    EXPECT_TRUE(rig.card.DisableInterruptType(Code{4}));

    // Five calls lead to three requests. Disabling a vertical reports success but sends nothing;
    // only type 4 goes out with command 2, while 1 is the command to enable.
    std::vector<std::array<uint32_t, 2>> sent;
    for (const sim::Request& request : rig.board.Requests(sim::kInterruptRequest)) {
        sent.push_back({request.U32(20), request.U32(28)});
    }
    EXPECT_EQ(sent, (std::vector<std::array<uint32_t, 2>>{{1, 34}, {1, 32}, {2, 4}}));
}

TEST(Interrupts, ABadChannelOrTypeIsRefused) {
    uint32_t count = 7;
    CardOnBoard().ExpectRefused({
        CARD_CALL(EnableInterruptType(Code{41})),
        CARD_CALL(DisableInterruptType(Code{41})),
        CARD_CALL(DisableOutputVerticalIrq(Code{8})),
        CARD_CALL(EnableInputVerticalIrq(Code{8})),
        CARD_CALL(StartSubscription(Code{41})),
        CARD_CALL(StopInputVerticalSubscription(Code{8})),
        CARD_CALL(GetInputVerticalInterruptCount(count, Code{8})),
        CARD_CALL(GetOutputVerticalEventCount(count, Code{9})),
        CARD_CALL(SetInputVerticalEventCount(1, Code{8})),
    });
    // The count started at 7, so a refused counter read leaves 0 and not an old value.
    EXPECT_EQ(count, 0u);
}

}  // namespace
