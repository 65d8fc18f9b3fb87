#include <numeric>

#include "device/records/circulate_command.h"
#include "tests/device/local_device.h"
#include "tests/support/row_trace.h"

namespace {

// Every parameter and option byte is set, so that one which should not travel shows.
ZYL4CirculateCommand Command(uint32_t op) {
    ZYL4CirculateCommand command(static_cast<CirculateOp>(op), ZYL4_CHANNELDIR_OUTPUT3);
    command.param1 = 11;
    command.param2 = 12;
    command.param3 = 13;
    command.param4 = 1;
    command.optionBytes = {1, 2, 3, 4, 5, 6, 7, 8};
    return command;
}

Words Block(size_t bytes, uint32_t firstWord) {
    Words block(bytes / 4);
    std::iota(block.begin(), block.end(), firstWord);
    return block;
}

Words TransferBlock(uint32_t audioAddress, uint32_t audioBytes) {
    Words block = Block(144, 100);
    block[4] = audioAddress;
    block[5] = audioBytes;
    return block;
}

TEST_F(LocalDevice, ControlCommandsCarryOnlyTheirOwnParameters) {
    AnswerWithOffsets();
    const std::pair<uint32_t, Words> commands[] = {
        {0, {11, 12, 13, 0x04030201, 0x08070605}},
        {1, {}},
        {2, {}},
        {3, {0, 0, 0, 1}},
        {6, {}},
        {7, {11}},
        {9, {}},
        {10, {11, 12}},
    };
    for (const auto& [op, parameters] : commands) {
        ROW_TRACE(op, parameters);
        EXPECT_TRUE(device.RiduZerevized(Command(op)));
        ExpectRequest(0x221818, 2, 56, {{24, {op, 6}}, {32, parameters}});
    }
    EXPECT_TRUE(device.RiduZerevized(Command(15)));
    EXPECT_TRUE(device.RiduZerevized(Command(16)));
    EXPECT_TRUE(board.Requests().empty());
}

TEST_F(LocalDevice, AnInitWithFurtherParametersIsExtended) {
    AnswerWithOffsets();
    for (const Words& further : {Words{2, 0, 0}, Words{1, 5, 0}, Words{1, 0, 0x100}}) {
        ROW_TRACE(further);
        ZYL4CirculateCommand init = Command(0);
        init.param4 = further[0];
        init.param5 = further[1];
        init.param6 = further[2];
        EXPECT_TRUE(device.RiduZerevized(init));
        ExpectRequest(0x221848, 2, 88, {{24, {0, 6, 11, 12, 13}}, {44, further}, {72, {0x04030201, 0x08070605}}});
    }
}

TEST_F(LocalDevice, QueriesExchangeTheCallersBlocks) {
    AnswerWithOffsets();
    const auto send = [this](uint32_t op, Words* block1, Words* block2 = nullptr) {
        ZYL4CirculateCommand command = Command(op);
        command.block1 = block1->data();
        command.block2 = block2 ? block2->data() : nullptr;
        return device.RiduZerevized(command);
    };

    Words status = Block(80, 100);
    EXPECT_TRUE(send(4, &status));
    ExpectRequest(0x22181C, 1, 112, {{24, {4, 6}}});
    EXPECT_EQ(status, OffsetWords(32, 80));

    Words stamp = Block(128, 100);
    EXPECT_TRUE(send(5, &stamp));
    ExpectRequest(0x221820, 1, 168, {{24, {5, 6, 11}}, {40, Block(128, 100)}});
    EXPECT_EQ(stamp, OffsetWords(40, 128));

    stamp = Block(128, 100);
    Words task = Block(36, 200);
    EXPECT_TRUE(send(14, &task));
    ExpectRequest(0x221840, 2, 208, {{24, {14, 6}}, {168, Block(36, 200)}});
    EXPECT_TRUE(send(13, &stamp, &task));
    ExpectRequest(0x22183C, 1, 208, {{24, {13, 6, 11}}, {40, Block(128, 100)}, {168, Block(36, 200)}});
    EXPECT_EQ(stamp, OffsetWords(40, 128));
    EXPECT_EQ(task, OffsetWords(168, 36));
    EXPECT_TRUE(send(13, &stamp));
    ExpectRequest(0x22183C, 1, 208, {{24, {13, 6, 11}}, {40, stamp}});

    for (const uint32_t op : {4, 5, 8, 11, 12, 13, 14}) EXPECT_FALSE(device.RiduZerevized(Command(op))) << op;
    EXPECT_TRUE(board.Requests().empty());
}

TEST_F(LocalDevice, TransfersGrowWithTheirBlocks) {
    AnswerWithOffsets();
    Words transfer = TransferBlock(0x1000, 8);
    Words block3 = Block(516, 300);
    Words block4 = Block(36, 500);
    const auto send = [&](uint32_t op) {
        Words result(41);
        ZYL4CirculateCommand command = Command(op);
        command.block1 = transfer.data();
        command.block2 = result.data();
        command.block3 = block3.data();
        command.block4 = block4.data();
        EXPECT_TRUE(device.RiduZerevized(command));
        EXPECT_EQ(board.Requests().at(0).outputBytes, 160u);
        EXPECT_EQ(Words(result.begin(), result.end() - 1), OffsetWords(0, 160));
        EXPECT_EQ(result.back(), 0u);
    };
    send(8);
    ExpectRequest(0x221824, 1, 336, {{24, {8}}, {28, transfer}});
    send(11);
    ExpectRequest(0x221830, 1, 856, {{24, {11}}, {28, transfer}, {336, block3}});
    send(12);
    ExpectRequest(0x221838, 1, 888, {{24, {12}}, {28, transfer}, {336, block3}, {852, block4}});
}

TEST_F(LocalDevice, TransfersRefuseMisalignedAudioAndShowFailures) {
    Words result(40);
    const auto send = [&](Words transfer) {
        ZYL4CirculateCommand command = Command(12);
        command.block1 = transfer.data();
        command.block2 = result.data();
        return device.RiduZerevized(command);
    };
    EXPECT_FALSE(send(TransferBlock(0x1000, 6)));
    EXPECT_FALSE(send(TransferBlock(0x1002, 8)));
    EXPECT_TRUE(board.Requests().empty());
    EXPECT_EQ(board.MessageBoxes(), (Texts{"TransferRiduZerevized failed - audio buffer size not mod 4",
                                           "TransferRiduZerevized failed - audio buffer address not mod 4"}));

    board.FailRequest();
    testing::internal::CaptureStdout();
    EXPECT_FALSE(send(TransferBlock(0x1002, 0)));
    const std::string printed = testing::internal::GetCapturedStdout();
    const std::string reason = board.MessageBoxes().at(2);
    EXPECT_NE(reason, "");
    EXPECT_EQ(printed, "RiduZerevized transfer failed: " + reason + "\n");
    EXPECT_EQ(board.Requests().size(), 1u);
    EXPECT_EQ(result, Words(40));
}

}  // namespace
