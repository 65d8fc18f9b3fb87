/*
 * Drives the relay and watchdog calls of a simulated card and compares register writes and the
 * resulting state. Register 310 holds the control, enable, position and status bits, and 311 the
 * timeout. A write to either follows two kick writes, 313 and then 312, so a state with five
 * values costs fifteen writes.
 */
#include "regdb/watchdog_kick.h"
#include "tests/card/card_fixture.h"

namespace {

TEST(BypassRelays, EachGetterHasItsField) {
    CardOnBoard().ExpectFields({
        READ_ONLY_FIELD(310, 0x1, uint32_t, GetSdiRelayControl12(value)),
        READ_ONLY_FIELD(310, 0x2, uint32_t, GetSdiRelayControl34(value)),
        READ_ONLY_FIELD(310, 0x10, bool, GetSdiRelayWatchdogEnable12(value)),
        READ_ONLY_FIELD(310, 0x20, bool, GetSdiRelayWatchdogEnable34(value)),
        READ_ONLY_FIELD(310, 0x100, uint32_t, GetSdiRelayPosition12(value)),
        READ_ONLY_FIELD(310, 0x200, uint32_t, GetSdiRelayPosition34(value)),
        READ_ONLY_FIELD(310, 0x1000, uint32_t, GetSdiWatchdogStatus(value)),
    });
}

TEST(BypassRelays, EveryWriteFollowsAKick) {
    CardOnBoard rig;
    // A control of 3 is written as 0, not cut down to its low bit, which would give 1. The timeout
    // goes out before the enables.
    const ZYL4SdiWatchdogState state{
        .relayControl12 = 1, .relayControl34 = 3, .watchdogEnable34 = true, .timeout = 125};
    EXPECT_TRUE(rig.card.SetSdiWatchdogState(state));

    sim::RegisterWrites expected;
    for (const auto& write :
         sim::RegisterWrites{{310, 1, 0x1, 0}, {310, 0, 0x2, 1}, {311, 125}, {310, 0, 0x10, 4}, {310, 1, 0x20, 5}}) {
        expected.insert(expected.end(), {{313, kWatchdogKick2Word}, {312, kWatchdogKick1Word}, write});
    }
    EXPECT_EQ(rig.TakeWrites(), expected);
    rig.ExpectFailWithEachRequest({CARD_CALL(SetSdiWatchdogState(state))});

    // A failed kick stops the call before the control write, so 310 keeps 0x21: relay control 12
    // and watchdog enable 34.
    rig.board.FailWrite(312);
    EXPECT_FALSE(rig.card.SetSdiRelayControl12(0));
    EXPECT_EQ(rig.board.Peek(310), 0x21u);
}

TEST(BypassRelays, TheStateIsReadWholeOrNotAtAll) {
    CardOnBoard rig;
    rig.board.Poke(310, 0x1212);
    rig.board.Poke(311, 0x80000001);
    const ZYL4SdiWatchdogState expected{0, 1, 0, 1, 1, true, false, 0x80000001};
    ZYL4SdiWatchdogState state;
    EXPECT_TRUE(rig.card.GetSdiWatchdogState(state));
    EXPECT_EQ(state, expected);

    // Register 310 can still be read and now differs, but the failed 311 must leave the whole old
    // state in place.
    rig.board.Poke(310, 0);
    rig.board.FailRead(311);
    EXPECT_FALSE(rig.card.GetSdiWatchdogState(state));
    EXPECT_EQ(state, expected);
}

}  // namespace
