// Before anything that includes windows.h.
#include "tests/device/remote/nub_server.h"

#include "device/records/circulate_messages.h"
#include "device/records/data_messages.h"
#include "device/records/register_messages.h"
#include "regdb/watchdog_kick.h"
#include "tests/card/card_fixture.h"

namespace {

using Values = std::map<uint32_t, uint32_t>;
using Accesses = std::vector<ZYL4RegisterAccess>;

// Each test runs with a driver that takes lists, and with one that does not.
struct RegisterLists : testing::TestWithParam<bool>, CardOnBoard {
    RegisterLists() {
        // Each register holds 0x100 plus its own number, so a value shows where it was read: 61
        // holds 0x13D. Failing the message request leaves single reads and writes working.
        for (const uint32_t reg : {3, 4, 7, 61}) board.Poke(reg, 0x100 + reg);
        if (!TakesLists()) board.FailCode(sim::kMessageRequest);
    }
    bool TakesLists() const { return GetParam(); }
};
INSTANTIATE_TEST_SUITE_P(, RegisterLists, testing::Bool());

TEST_P(RegisterLists, ASetIsReadOnlyWhenAllOfItIs) {
    Values values{{9, 9}};
    EXPECT_TRUE(card.ReadRegisters({7, 3}, values));
    EXPECT_EQ(values, (Values{{3, 0x103}, {7, 0x107}}));
    // With lists both registers travel in one request. Without them the refused message is
    // followed by one read for each register, which makes three.
    EXPECT_EQ(board.Requests().size(), TakesLists() ? 1u : 3u);

    board.FailRead(4);
    EXPECT_FALSE(card.ReadRegisters({3, 4, 7}, values));
    EXPECT_EQ(values, (Values{{3, 0x103}, {7, 0x107}}));

    // Register 61 can be had through the message but not through the single reads that replace it.
    EXPECT_EQ(card.ReadRegisters({3, 61}, values), TakesLists());
    EXPECT_EQ(values.contains(61), TakesLists());
    EXPECT_TRUE(card.ReadRegisters({}, values));
    EXPECT_TRUE(values.empty());
}

TEST_P(RegisterLists, AListIsReadWithoutItsMasks) {
    Accesses list{{7, 0, 0xF, 0}, {61, 5}, {3, 0, 0xF00, 8}};
    EXPECT_TRUE(card.ReadRegisters(list));
    // Values come back whole, with mask and shift left as they were: register 7 gives 0x107, not
    // 0x7. Without lists 61 keeps its 5 and the call still succeeds, unlike the map form, which
    // answers false for it.
    EXPECT_EQ(list, (Accesses{{7, 0x107, 0xF, 0}, {61, TakesLists() ? 0x13Du : 5u}, {3, 0x103, 0xF00, 8}}));
    board.FailRead(3);
    EXPECT_FALSE(card.ReadRegisters(list));
}

TEST_P(RegisterLists, WritingGoesOnPastAFailure) {
    EXPECT_TRUE(card.WriteRegisters(Accesses{}));
    EXPECT_TRUE(card.WriteRegisters(Accesses{{3, 0xA, 0xF0, 4}, {4, 1}}));
    // The empty list sent no request, or these counts would be higher. Register 3 goes from 0x103
    // to 0x1A3, because only the bits in 0xF0 take the 0xA, shifted left by 4.
    EXPECT_EQ(board.Requests().size(), TakesLists() ? 1u : 3u);
    EXPECT_EQ(board.Peek(3), 0x1A3u);

    board.FailWrite(4);
    EXPECT_FALSE(card.WriteRegisters(Accesses{{3, 1}, {4, 2}, {7, 3}}));
    EXPECT_EQ((std::array{board.Peek(3), board.Peek(4), board.Peek(7)}), (std::array{1u, 1u, 3u}));
}

// A refused message leads to single writes, and their outcome decides the result. Adding in the
// failure count left in the message would turn a completed write into a failure.
TEST(DriverData, FailuresCountedInAFailedMessageAreForgotten) {
    struct CardWhoseDriverGivesUp : CZYL4Card {
        bool SendDriverMessage(ZYL4MsgHeader& message) override {
            reinterpret_cast<ZYL4WriteRegsMsg&>(message).outNumFailures = 1;
            return false;
        }
    };
    sim::Card board;
    CardWhoseDriverGivesUp card;
    ASSERT_TRUE(card.Open(0));
    EXPECT_TRUE(card.WriteRegisters(Accesses{{3, 9}}));
    EXPECT_EQ(board.Peek(3), 9u);
}

// All three calls must be false for the joined condition to be false. The closed card also empties
// the map, so no old value can pass for a reading.
TEST(DriverData, AClosedCardRefusesEvenAnEmptyList) {
    CZYL4Card card;
    Values values{{1, 1}};
    Accesses none;
    EXPECT_FALSE(card.ReadRegisters({}, values) || card.ReadRegisters(none) || card.WriteRegisters(none));
    EXPECT_TRUE(values.empty());
}

// Selecting the bank in register 3 and reaching register 4 share one request, so two calls make
// two. Unlike a list read, this read applies mask and shift: 0xAB becomes 0xA.
TEST(DriverData, ABankedAccessIsOneMessage) {
    CardOnBoard rig;
    ZYL4RegisterAccess banked{4, 0, 0xF0, 4};
    EXPECT_TRUE(rig.card.WriteBankRegister({3, 1}, {4, 0xAB}));
    EXPECT_TRUE(rig.card.ReadBankRegister({3, 2}, banked));
    EXPECT_EQ(banked.value, 0xAu);
    EXPECT_EQ(rig.board.Requests().size(), 2u);
    EXPECT_EQ(rig.TakeWrites(), (sim::RegisterWrites{{3, 1}, {4, 0xAB}, {3, 2}}));
}

TEST(DriverData, TaggedDataAndStatisticsGoToTheDriver) {
    ZYL4SdiInputStatsMsg statistics;
    {
        CardOnBoard rig;
        const uint32_t stored = 0x12345678;
        uint32_t fetched = 0;
        EXPECT_TRUE(rig.card.WriteTaggedData(77, &stored, 4) && rig.card.ReadTaggedData(77, &fetched, 4));
        EXPECT_EQ(fetched, stored);
        EXPECT_EQ(rig.board.Messages("vdat").at(0).Words(32, 2), (std::vector<uint32_t>{77, 1}));
        rig.ExpectFailWithEachRequest({CARD_CALL(ReadSdiStatistics(statistics))});
    }
    statistics.inputStats.FillBytes(1);
    CardOnBoard(0x10402100).ExpectRefused({CARD_CALL(ReadSdiStatistics(statistics))});
    EXPECT_EQ(statistics.inputStats.Elements().back(), 0);
}

TEST(DriverData, TheWatchdogIsKickedBeforeItsControlIsWritten) {
    CardOnBoard rig;
    EXPECT_TRUE(rig.card.WriteWatchdogControl(1, 0x10, 4));
    EXPECT_EQ(rig.TakeWrites(),
              (sim::RegisterWrites{{313, kWatchdogKick2Word}, {312, kWatchdogKick1Word}, {310, 1, 0x10, 4}}));
    rig.ExpectFailWithEachRequest({CARD_CALL(WriteWatchdogControl(1, 0x10, 4))});
}

TEST(DriverData, ARemoteCardMakesDoWithSingleAccesses) {
    NubServer server;
    server.registerValue = 0x10538200;
    CZYL4Card card;
    ASSERT_TRUE(card.Open(0, server.Host()));
    server.TakeQueries();

    ZYL4RegisterAccess banked{4};
    EXPECT_TRUE(card.WriteBankRegister({3, 1}, {5, 2}));
    EXPECT_TRUE(card.ReadBankRegister({6, 1}, banked));
    EXPECT_EQ(banked.value, 0x10538200u);
    EXPECT_TRUE(card.WriteRegisters(Accesses{{7, 1}}));

    ZYL4SdiInputStatsMsg statistics;
    EXPECT_FALSE(card.ReadSdiStatistics(statistics) || card.ReadTaggedData(1, &banked, 4));

    std::vector<std::array<uint32_t, 2>> queries;  // 4 reads and 6 writes a register
    for (const WirePacket& query : server.TakeQueries())
        queries.push_back({query.Word(4), query.Word(query.BodyOffset() + 4)});
    // A banked access becomes a write to the bank register and then the access itself. The
    // statistics and tagged data calls fail without a query, so nothing follows the write to 7.
    EXPECT_EQ(queries, (std::vector<std::array<uint32_t, 2>>{{6, 3}, {6, 5}, {6, 6}, {4, 4}, {6, 7}}));

    ZYL4CirculateStatusMsg status;
    EXPECT_FALSE(card.RiduZerevizedGetStatus(ZYL4_CHANNEL1, status));
}

}  // namespace
