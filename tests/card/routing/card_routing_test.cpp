/*
 * Checks how a card turns crosspoint connections into register writes and back. A routing register
 * holds four inputs, one byte lane each, and the lane's value is the output crosspoint that feeds
 * the input, with 0 for none. Tests poke or write lanes, then query single connections, whole
 * routers or one channel's chain. Failures are injected to show which results are cleared, kept or
 * partly filled.
 */
#include <gtest/gtest.h>

#include "tests/card/card_fixture.h"
#include "tests/card/routing/router_values.h"
#include "tests/support/log_capture.h"
#include "tests/support/row_trace.h"

TEST(CardRouting, ConnectionsChangeOnlyTheirLane) {
    CardOnBoard rig(0x10538200);
    auto& [board, card] = rig;
    // Input 18 owns the top byte (0xAA), 47 the next (0xBB), 45 the next (0xCC) and 117 the lowest
    // (0xDD).
    board.Poke(138, 0xAABBCCDD);
    EXPECT_TRUE(card.Connect(In(45), Out(8), false));
    EXPECT_TRUE(card.Connect(In(18), Out(0), true));
    EXPECT_FALSE(card.Connect(In(47), Out(8), true));
    EXPECT_EQ(board.Writes(), (sim::RegisterWrites{{138, 8, 0xFF00, 8}, {138, 0, 0xFF000000, 24}}));
    // Masked writes change one lane without the card reading the register first.
    EXPECT_TRUE(board.Reads().empty());

    bool connected = false;
    EXPECT_TRUE(card.IsConnectedTo(In(47), Out(0xBB), connected) && connected);
    EXPECT_TRUE(card.IsConnectedTo(In(47), Out(8), connected) && !connected);
    EXPECT_TRUE(card.IsConnected(In(45), connected) && connected);
    // Output 0 counts as not connected, though the query itself succeeds.
    EXPECT_TRUE(card.IsConnected(In(18), connected) && !connected);

    ZYL4InputXptCode input{};
    EXPECT_TRUE(card.GetConnectedInput(Out(0xDD), input));
    EXPECT_EQ(input, 117);
    EXPECT_TRUE(card.GetConnectedInput(Out(15), input));
    // An output that feeds nothing is a successful answer here, with -1 as the input, whereas
    // GetConnectedInputs returns false for the same case.
    EXPECT_EQ(input, -1);

    board.FailRegister(138);
    EXPECT_FALSE(card.Connect(In(45), Out(8), false));
    EXPECT_FALSE(card.Disconnect(In(45)));
    connected = true;
    EXPECT_FALSE(card.IsConnected(In(45), connected));
    EXPECT_TRUE(connected) << "left as it was";
    EXPECT_FALSE(card.IsConnectedTo(In(45), Out(8), connected));
    // On failure IsConnectedTo clears its flag, while IsConnected leaves the caller's value in
    // place.
    EXPECT_FALSE(connected);
}

TEST(CardRouting, ListsEveryInputThatAnOutputFeeds) {
    CardOnBoard rig;
    rig.board.Poke(138, 0xFF080805);
    std::set<ZYL4InputXptCode> inputs;
    EXPECT_TRUE(rig.card.GetConnectedInputs(Out(8), inputs));
    EXPECT_EQ(inputs, (std::set{In(45), In(47)}));
    EXPECT_FALSE(rig.card.GetConnectedInputs(Out(15), inputs));
    EXPECT_TRUE(inputs.empty());
    // 0 and 255 are refused as outputs to search for, even though the top lane holds 255 at this
    // point.
    rig.ExpectRefused({CARD_CALL(GetConnectedInputs(Out(0), inputs)), CARD_CALL(GetConnectedInputs(Out(255), inputs))});
}

TEST(CardRouting, InputsWithoutARegisterOnThisModelFailUntouched) {
    CardOnBoard rig(0x10294700);  // its registers end at 255
    auto& [board, card] = rig;
    for (int input : {-1, 41, 109}) {
        ROW_TRACE(input);
        ZYL4OutputXptCode output{};
        EXPECT_FALSE(card.Connect(In(input), Out(8), false));
        EXPECT_FALSE(card.Disconnect(In(input)));
        EXPECT_FALSE(card.GetConnectedOutput(In(input), output));
        // The failing getter still overwrites its result, with 255.
        EXPECT_EQ(output, 255u);
    }
    EXPECT_TRUE(board.Requests().empty());
}

TEST(CardRouting, ARouterTravelsAsOneList) {
    CardOnBoard rig(0x10538200);
    auto& [board, card] = rig;
    board.Poke(138, 0xAABBCCDD);
    // The router is refused as a whole: no write for input 45 shows up in the checks below,
    // although that connection is accepted in the next router.
    EXPECT_FALSE(card.WriteRouterToCard(RouterOf({{41, 8}, {45, 8}}), false));
    EXPECT_TRUE(card.WriteRouterToCard(RouterOf({{45, 8}, {47, 104}}), false));
    EXPECT_EQ(board.Messages("regW").size(), 1u);
    EXPECT_EQ(board.Writes(), (sim::RegisterWrites{{138, 8, 0xFF00, 8}, {138, 104, 0xFF0000, 16}}));
    // 104 is 0x68, so only the two middle bytes differ from the poked word.
    EXPECT_EQ(board.Peek(138), 0xAA6808DD);

    EXPECT_TRUE(card.WriteRouterToCard(RouterOf({{47, 15}}), true));
    // Passing true replaces the routing: the other lanes of 138 are cleared before 15 (0x0F) goes
    // into bits 16 to 23.
    EXPECT_EQ(board.Peek(138), 0x000F0000u);
    board.FailWrite(509);
    EXPECT_FALSE(card.WriteRouterToCard(RouterOf({{47, 15}}), true));
    // A failure while clearing ends the call before the new connection is written, so the old
    // routing is gone and nothing has replaced it.
    EXPECT_EQ(board.Peek(138), 0u);
}

TEST(CardRouting, ClearingCoversTheModelsRegistersAndReportsFailures) {
    CardOnBoard rig(0x10294700);
    auto& [board, card] = rig;
    board.FailWrite(137);
    EXPECT_FALSE(card.ClearRouting());
    sim::RegisterWrites expected;
    for (uint32_t number : {136, 137, 138, 139, 140, 141, 163, 164, 191, 193, 250, 251})
        expected.push_back({number, 0});
    // The failed write to 137 does not stop the loop, and the registers after it are still
    // cleared.
    EXPECT_EQ(board.Writes(), expected);

    board.Heal();
    EXPECT_TRUE(card.ClearRouting());
    card.Close();
    EXPECT_FALSE(card.ClearRouting());
}

TEST(CardRouting, ReadBackEndsOnALoopAndSkipsUnreadableInputs) {
    CardOnBoard rig(0x10565400);
    auto& [board, card] = rig;
    const Connections all = {{45, 5}, {17, 136}, {1, 133}, {47, 15}};
    ASSERT_TRUE(card.WriteRouterToCard(RouterOf(all), false));

    // Starts with an unrelated connection so that a getter which merely adds to the router would
    // be caught.
    CZYL4SignalRouter router = RouterOf({{3, 3}});
    EXPECT_TRUE(card.GetRoutingForChannel(ZYL4_CHANNEL1, router));
    // The walk goes back from SDIOut1 to CSC1 and FB1, whose source is CSC1 again. It ends there
    // because that input was already visited, and input 47 is left out as it is not on this chain.
    EXPECT_EQ(Concat(router), "FB1 <== CSC1RGB\nCSC1 <== FB1RGB\nSDIOut1 <== CSC1\n");
    EXPECT_TRUE(card.GetRouting(router));
    EXPECT_EQ(ValuesOf(router), all);

    board.FailRead(136);
    // Input 17 has its lane in 136 and simply goes missing from the result. The call still returns
    // true, so success does not promise a complete routing.
    EXPECT_TRUE(card.GetRouting(router));
    EXPECT_EQ(ValuesOf(router), (Connections{{45, 5}, {1, 133}, {47, 15}}));
    EXPECT_FALSE(card.GetRoutingForChannel(ZYL4_CHANNEL_INVALID, router));
    EXPECT_TRUE(router.HasNoConnections());

    // This model has no fifth frame store, so the chain ends at the output.
    ASSERT_TRUE(card.WriteRouterToCard(RouterOf({{47, 81}, {9, 1}}), false));
    EXPECT_TRUE(card.GetRoutingForChannel(ZYL4_CHANNEL2, router));
    EXPECT_EQ(ValuesOf(router), (Connections{{47, 81}}));

    card.Close();
    EXPECT_FALSE(card.GetRouting(router));
}

TEST(CardRouting, TheLogTellsWhatChanged) {
    CardOnBoard rig(0x10538200);
    auto& [board, card] = rig;
    LogCapture log(9);
    // Five calls give three lines: repeating 8 or 0 changes nothing and is not logged, and storing
    // 0 is logged as a disconnection from the previous source.
    for (int output : {8, 8, 5, 0, 0}) card.Connect(In(45), Out(output), false);

    const std::vector<std::string> lines = log.Take();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].ends_with(": Connected ZYL4_XptSDIOut1Input <== ZYL4_XptFrameBuffer1YUV -- was disconnected"));
    EXPECT_TRUE(lines[1].ends_with(" <== ZYL4_XptCSC1VidYUV -- was from ZYL4_XptFrameBuffer1YUV"));
    EXPECT_TRUE(lines[2].ends_with(": Disconnected ZYL4_XptSDIOut1Input <== ZYL4_XptCSC1VidYUV"));
}
