// What the simulated driver accepts and answers, its log, and its faults and hooks.
#include <gtest/gtest.h>

#include <array>
#include <numeric>

#include "sim/simulator.h"
#include "tests/sim/driver_client.h"
#include "tests/support/row_trace.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Words = std::vector<uint32_t>;

class Requests : public testing::Test {
protected:
    bool Dma(uint32_t flags, uint32_t frame, uint32_t offset, Bytes& host) {
        return client.Send(Property(0x221814, 64, flags, {7, AddressOf(host.data()), frame, host.size(), offset}));
    }

    sim::Card board;
    DriverClient client;
};

TEST_F(Requests, StartsLikeAHealthyCard) {
    const std::pair<uint32_t, uint32_t> expected[] = {
        {0, 0},           {1, 0x00200000},     {14, 0x08001000}, {17, 0x200}, {50, 0x10538200}, {54, 0x304D4953},
        {55, 0x41303030}, {10000, 0x03C50402}, {10055, 0},       {10270, 2},  {10392, 0x8000},  {10393, 0x4000},
    };
    for (const auto& [reg, value] : expected) EXPECT_EQ(client.Read(reg), value) << reg;
}

TEST_F(Requests, AppliesMaskAndShift) {
    board.Poke(137, 0xAABBCCDD);
    ASSERT_TRUE(client.Write(137, 0x1205, 0xFF00, 8));
    EXPECT_EQ(board.Peek(137), 0xAABB05DDu);
    EXPECT_EQ(client.Read(137, 0x00F00000, 20), 0xBu);
    EXPECT_FALSE(client.Read(137, 1, 32));
    EXPECT_FALSE(client.Write(0x100000, 1));

    board.FillRegisters(0xFFFFFFFF);
    EXPECT_EQ(client.Read(10401), 0xFFFFFFFFu);
    EXPECT_EQ(client.Read(50), 0x10538200u);
}

TEST_F(Requests, LineCounterMovesAndComesRound) {
    const auto first = client.Read(18);
    int reads = 1;
    while (client.Read(18) != first && reads < 2000) ++reads;
    EXPECT_EQ(reads, 1125);
}

TEST_F(Requests, ReadsTakeAndFreeTheMailbox) {
    for (const uint32_t release : {10460, 10461}) {
        ROW_TRACE(release);
        EXPECT_EQ(client.Read(10459), 1u);
        EXPECT_EQ(client.Read(10459), 0u);
        EXPECT_TRUE(board.IsMailboxClaimed());
        EXPECT_EQ(client.Read(release), 1u);
        EXPECT_FALSE(board.IsMailboxClaimed());
    }
}

TEST_F(Requests, RefusesAnyFlawInTheForm) {
    ASSERT_TRUE(client.Init(0, 0, 20));
    const Bytes picture(16);
    sim::Request transfer = TransferMessage(0);
    Attach(transfer, 32, picture);
    const struct {
        sim::Request good;
        std::vector<size_t> checkedWords;
    } cases[] = {
        {Property(0x221800, 40, kGet, {50, 0, 0xFFFFFFFF, 0}), {0, 4, 8, 12, 16, 20}},
        {Message("stat", 120, 108), {0, 4, 16, 20, 32, 108, 112}},
        {transfer, {32, 152, 156, 168, 208, 224, 400, 404, 424, 428, 584, 588, 592}},
        {sim::Request{0x221854, Bytes{1, 0, 0, 0, 24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 24},
         {4}},
    };
    for (const auto& [good, checkedWords] : cases) {
        SCOPED_TRACE(good.bytes.size());
        EXPECT_TRUE(client.Send(sim::Request(good)));
        for (const size_t offset : checkedWords) {
            sim::Request bad = good;
            bad.SetU32(offset, bad.U32(offset) ^ 0x100);
            EXPECT_FALSE(client.Send(bad)) << offset;
        }
        for (const size_t size : {size_t{3}, good.bytes.size() - 4, good.bytes.size() + 8}) {
            sim::Request bad = good;
            bad.bytes.resize(size);
            bad.outputBytes = size;
            EXPECT_FALSE(client.Send(bad)) << size;
        }
        sim::Request shortOutput = good;
        shortOutput.outputBytes -= 4;
        EXPECT_FALSE(client.Send(shortOutput));
    }
    EXPECT_FALSE(client.Send(Property(0x221818, 56, kGet, {2, 0})));
    EXPECT_FALSE(client.Send(Property(0x221804, 40, kGet, {})));
}

TEST_F(Requests, DmaReachesSparseMemory) {
    Bytes data(100);
    std::iota(data.begin(), data.end(), 1);
    ASSERT_TRUE(Dma(kSet, 100, 0x7FFFF0, data));  // Across the end of a frame.
    EXPECT_EQ(board.ReadMemory(101 * 0x800000 - 16, 100), data);

    // More places than there are windows onto the memory.
    for (uint32_t frame = 0; frame < 100; ++frame) board.WriteMemory(frame * 0x800000, Bytes{uint8_t(frame)});
    Bytes fetched(2);
    ASSERT_TRUE(Dma(kGet, 0, 3 * 0x800000, fetched));
    EXPECT_EQ(fetched, (Bytes{3, 0}));

    EXPECT_TRUE(Dma(kGet, 127, 0x7FFFFE, fetched));
    EXPECT_FALSE(Dma(kGet, 127, 0x7FFFFF, fetched));

    const Bytes rows{1, 2, 9, 3, 4, 9};
    ASSERT_TRUE(client.Send(Property(0x221834, 72, kSet, {7, AddressOf(rows.data()), 1, 2, 1, 0, 0, 0, 2, 3, 4})));
    EXPECT_EQ(board.ReadMemory(0x800001, 7), (Bytes{1, 2, 0, 0, 3, 4, 0}));
}

TEST_F(Requests, FrameSizeFollowsTheFormat) {
    board.Poke(267, 1 << 12);  // Channels 4 to 7 make one 4K picture.
    board.Poke(5, 0x40);       // 48-bit RGB on channel 1.
    EXPECT_EQ(board.FrameAddress(1, 0), 0x800000u);
    EXPECT_EQ(board.FrameAddress(1, 1), 0x1000000u);
    EXPECT_EQ(board.FrameAddress(1, 4), 0x2000000u);
    board.Poke(1, 0x00100000);
    EXPECT_EQ(board.FrameAddress(3), 0xC00000u);
}

TEST_F(Requests, MapsMemoryAndLocksBuffers) {
    sim::Request frames = Property(0x221808, 40, kGet, {0, 0, 0});
    sim::Request registers = Property(0x221808, 40, kGet, {0, 0, 1});
    ASSERT_TRUE(client.Send(frames) && client.Send(registers));
    reinterpret_cast<uint8_t*>(frames.U32(24))[0x800005] = 7;
    EXPECT_EQ(board.ReadMemory(0x800005, 1), Bytes{7});
    EXPECT_EQ(reinterpret_cast<uint32_t*>(registers.U32(24))[50], 0x10538200u);
    EXPECT_FALSE(client.Send(Property(0x221808, 40, kSet, {frames.U32(24), 0, 1})));
    EXPECT_TRUE(client.Send(Property(0x221808, 40, kSet, {frames.U32(24), 0, 0})));
    EXPECT_EQ(board.Mappings(), 1u);

    const Bytes buffer(8);
    sim::Request lock = Message("bflk", 200, 188);
    Attach(lock, 32, buffer);
    lock.SetU32(56, 1);
    ASSERT_TRUE(client.Send(lock));
    ASSERT_TRUE(client.Send(Property(0x221814, 64, kGet, {0, 0x1000, 0, 8})));
    EXPECT_EQ(board.LockedBuffers(), 2u);
    EXPECT_TRUE(client.Send(Property(0x221814, 64, kSet, {0, 0x1000})));
    EXPECT_FALSE(client.Send(Property(0x221814, 64, kSet, {0, 0x1000})));
    sim::Request unlockAll = Message("bflk", 200, 188);
    unlockAll.SetU32(56, 2);
    ASSERT_TRUE(client.Send(unlockAll));
    EXPECT_EQ(board.LockedBuffers(), 0u);
}

TEST_F(Requests, RegisterListsReportEachEntry) {
    board.FailRegister(201);
    const uint32_t accesses[] = {200, 5, 0xF0, 4, 201, 1, 0xFFFFFFFF, 0, 202, 9, 0xFFFFFFFF, 0};
    std::array<uint16_t, 3> failed{};
    sim::Request write = Message("regW", 104, 96);
    write.SetU32(32, 3);
    Attach(write, 40, accesses);
    Attach(write, 72, failed);
    ASSERT_TRUE(client.Send(write));
    EXPECT_EQ(write.U32(64), 1u);
    EXPECT_EQ(failed[0], 1);
    EXPECT_EQ(board.Writes(), (sim::RegisterWrites{{200, 5, 0xF0, 4}, {201, 1}, {202, 9}}));

    const Words wanted{200, 201, 202};
    Words good(3), values(3);
    sim::Request read = Message("regR", 128, 120);
    read.SetU32(32, 3);
    Attach(read, 40, wanted);
    Attach(read, 72, good);
    Attach(read, 96, values);
    ASSERT_TRUE(client.Send(read));
    EXPECT_EQ(read.U32(64), 2u);
    EXPECT_EQ(good, (Words{200, 202, 0}));
    EXPECT_EQ(values, (Words{0x50, 9, 0}));

    read.SetU32(32, 4);
    EXPECT_FALSE(client.Send(read));
}

// Register 301 in two banks, chosen by register 300.
struct TwoBanks : sim::RegisterModel {
    explicit TwoBanks(sim::Board owner) : board(owner) {}

    std::optional<uint32_t> Read(uint32_t reg) override { return reg == 301 ? std::optional(Bank()) : std::nullopt; }
    bool Write(uint32_t reg, uint32_t bits, uint32_t mask) override {
        if (reg == 301) Bank() = sim::Merged(Bank(), bits, mask);
        return reg == 301;
    }
    uint32_t& Bank() { return banks.at(board.Peek(300)); }

    sim::Board board;
    std::array<uint32_t, 2> banks{0x11, 0x22};
};

TEST_F(Requests, ModelsStandBehindRegisters) {
    const TwoBanks& model = board.Install<TwoBanks>(board);
    Words select{300, 1, 0xFFFFFFFF, 0}, banked{301, 7, 0xF0, 4};
    sim::Request message = Message("bnkS", 96, 88);
    Attach(message, 40, select);
    Attach(message, 64, banked);
    message.SetU32(32, 1);
    ASSERT_TRUE(client.Send(message));
    EXPECT_EQ(model.banks, (std::array<uint32_t, 2>{0x11, 0x72}));
    EXPECT_EQ(board.Peek(301), 0u);

    select[1] = 0;
    message.SetU32(32, 0);
    ASSERT_TRUE(client.Send(message));
    EXPECT_EQ(banked[1], 1u);

    board.OnRead(301, [] { return 0xAB; });
    board.OnWrite(58, [&](uint32_t value) { board.Poke(61, value + 1); });
    EXPECT_EQ(client.Read(301), 0xABu);
    client.Write(58, 1, 0xF0, 4);
    EXPECT_EQ(board.Peek(58), 0x10u);
    EXPECT_EQ(board.Peek(61), 0x11u);
}

TEST_F(Requests, KeepsTaggedDataAndCountsInputFrames) {
    const auto tagged = [&](uint32_t tag, bool isWrite, Bytes& data) {
        sim::Request message = Message("vdat", 72, 64);
        message.SetU32(32, tag);
        message.SetU32(36, isWrite);
        Attach(message, 40, data);
        return client.Send(message);
    };
    Bytes first{1, 2, 3}, second{4}, fetched(4, 9);
    ASSERT_TRUE(tagged(7, true, first) && tagged(8, true, second));
    ASSERT_TRUE(tagged(7, false, fetched));
    EXPECT_EQ(fetched, (Bytes{1, 2, 3, 9}));
    EXPECT_FALSE(tagged(9, false, fetched));

    board.Step(3);
    Words records(8 * 7);
    sim::Request statistics = Message("sdiS", 64, 56);
    Attach(statistics, 32, records);
    ASSERT_TRUE(client.Send(statistics));
    EXPECT_EQ(records[7 * 7], 3u);
    sim::Request stamp = Message("stmp", 200, 192);
    ASSERT_TRUE(client.Send(stamp));
    EXPECT_EQ(stamp.U32(112), 1'001'000u);
}

TEST_F(Requests, LogsRequestsAsTheyWereSent) {
    board.FailRequest(2);
    client.Read(50);
    client.Write(137, 5, 0xFF00, 8);
    client.Level();
    const auto log = board.Requests();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].Words(16, 6), (Words{0, 1, 50, 0, 0xFFFFFFFF, 0}));
    EXPECT_TRUE(log[0].succeeded);
    EXPECT_FALSE(log[1].succeeded);
    EXPECT_EQ(board.Requests(sim::kRegisterRequest).size(), 2u);
    EXPECT_EQ(board.Messages("stat").size(), 1u);
    EXPECT_EQ(board.Reads(), Words{50});

    board.SetLogging(false);
    board.ClearLog();
    client.Write(137, 5);
    client.Read(137);
    EXPECT_TRUE(board.Requests().empty() && board.Writes().empty() && board.Reads().empty());
    EXPECT_EQ(board.Used().requests, 5u);
    EXPECT_GT(board.Used().serving.count(), 0);
}

TEST_F(Requests, FailsOnDemand) {
    board.FailRequest(2);
    EXPECT_TRUE(client.Write(200, 1));
    EXPECT_FALSE(client.Write(200, 2));
    EXPECT_EQ(client.Read(200), 1u);

    board.FailRead(200, 1);
    EXPECT_TRUE(client.Read(200));
    EXPECT_FALSE(client.Read(200));
    EXPECT_FALSE(client.Read(200));
    EXPECT_TRUE(client.Write(200, 3));

    board.FailMessage("stat");
    board.FailCode(sim::kInterruptRequest);
    EXPECT_FALSE(client.Send(Message("stat", 120, 108)));
    EXPECT_TRUE(client.Send(Message("stmp", 200, 192)));
    EXPECT_FALSE(client.Send(Property(0x22180C, 32, kGet, {0, 4})));
    EXPECT_EQ(board.FaultsStruck(), 5u);

    const Event vertical(Event::Mode::AutoReset);
    ASSERT_TRUE(client.Subscribe(0, vertical));
    board.Pull();
    board.Step();
    EXPECT_FALSE(vertical.Wait(0));
    EXPECT_FALSE(client.Read(50));
    EXPECT_EQ(DriverClient().Handle(), nullptr);

    board.Heal();
    EXPECT_EQ(client.Read(200), 3u);
    EXPECT_TRUE(client.Send(Property(0x22180C, 32, kGet, {0, 4})));
}

TEST_F(Requests, HooksAnswerAndObserve) {
    Words seen;
    board.Observe([&](const sim::Request& request) { seen.push_back(request.succeeded ? request.U32(28) : 0xBAD); });
    board.Intercept([](sim::Request& request) {
        switch (request.U32(24)) {
            case 200: request.SetU32(28, 42); return sim::Verdict::kSucceed;
            case 201: return sim::Verdict::kFail;
            default: request.outputBytes = 32; return sim::Verdict::kServe;
        }
    });
    EXPECT_EQ(client.Read(200), 42u);
    EXPECT_FALSE(client.Read(201));
    sim::Request read = Property(0x221800, 40, kGet, {50, 0, 0xFFFFFFFF, 0});
    ASSERT_TRUE(client.Send(read));
    EXPECT_EQ(read.outputBytes, 32u);
    EXPECT_EQ(seen, (Words{42, 0xBAD, 0x10538200}));
}

}  // namespace
