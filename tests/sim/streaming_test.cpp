// The streaming engine, the verticals that drive it, and the recording.
#include <gtest/gtest.h>

#include <thread>

#include "sim/simulator.h"
#include "tests/sim/driver_client.h"
#include "tests/support/row_trace.h"

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;
using Words = std::vector<uint32_t>;
using Kind = sim::OutputFrame::Kind;

enum Command : uint32_t { kStart = 1, kStop = 2, kPause = 3, kFlush = 6 };

class Streaming : public testing::Test {
protected:
    void Start(uint32_t frames = 4) {
        ASSERT_TRUE(client.Init(0, 10, 10 + frames - 1));
        ASSERT_TRUE(client.Control(kStart));
    }

    // The first picture byte of every vertical.
    Bytes Shown() {
        Bytes shown;
        for (const auto& frame : board.Output()) shown.push_back(frame.picture.at(0));
        return shown;
    }

    sim::Card board;
    DriverClient client;
    Event vertical{Event::Mode::AutoReset};
};

TEST_F(Streaming, GoesThroughItsStates) {
    const auto status = [&](uint32_t selector) {
        sim::Request message = Message("stat", 120, 108);
        message.SetU32(32, selector);
        EXPECT_TRUE(client.Send(message));
        return Words{message.U32(36), message.U32(40), message.U32(44), message.U32(96), message.U32(104)};
    };
    EXPECT_FALSE(client.Control(kStart, 6));
    EXPECT_FALSE(client.Transfer(1, 6));
    EXPECT_FALSE(client.Init(6, 10, 128));

    board.Poke(257, 0x43);
    ASSERT_TRUE(client.Init(6, 10, 19));
    EXPECT_EQ(board.Peek(257), 0x42u);
    EXPECT_EQ(status(6), (Words{1, 10, 19, 0, 2}));
    EXPECT_EQ(status(8), (Words{0, 0, 0, 0, 8}));
    EXPECT_FALSE(client.Init(6, 10, 19));

    ASSERT_TRUE(client.Control(kStart, 6));
    board.Step(2);
    ASSERT_TRUE(client.Transfer(1, 6));
    EXPECT_EQ(status(6), (Words{2, 10, 19, 1, 2}));
    board.Step();
    EXPECT_EQ(status(6), (Words{5, 10, 19, 0, 2}));
    EXPECT_EQ(board.Stream(2).dropped, 0u);
    EXPECT_EQ(board.Peek(258), 10u);

    ASSERT_TRUE(client.Control(kPause, 6));
    EXPECT_EQ(status(6)[0], 3u);
    ASSERT_TRUE(client.Control(kPause, 6, 1));
    ASSERT_TRUE(client.Control(kStop, 8));
    EXPECT_EQ(status(6)[0], 5u);
    ASSERT_TRUE(client.Control(kStop, 6));
    EXPECT_EQ(status(6), (Words{0, 0, 0, 0, 8}));
}

TEST_F(Streaming, RecordsFramesInOrderAndCountsDrops) {
    Start();
    ASSERT_TRUE(client.Transfer(0));
    for (uint8_t number = 1; number <= 100; ++number) {
        ROW_TRACE(number);
        ASSERT_TRUE(client.Transfer(number));
        board.Step();
    }
    const auto played = board.Played();
    ASSERT_EQ(played.size(), 100u);
    for (uint8_t number = 0; number < 100; ++number) {
        ROW_TRACE(number);
        const sim::OutputFrame& frame = played[number];
        EXPECT_EQ(frame.frame, 10u + number % 4);
        EXPECT_EQ(frame.picture, Bytes(64, number));
        EXPECT_EQ(frame.digest, sim::Digest(Bytes(1000, number)));
        EXPECT_EQ(frame.audio, (std::vector<int32_t>{number, -1}));
        EXPECT_EQ(frame.anc1, (Bytes{number, 1}));
        EXPECT_EQ(frame.anc2, (Bytes{number, 2, 2}));
    }
    EXPECT_NE(played[0].digest, played[1].digest);

    board.ClearOutput();
    board.Step(3);
    EXPECT_EQ(Shown(), (Bytes{100, 100, 100}));
    EXPECT_EQ(board.Output()[2].kind, Kind::kDropped);
    EXPECT_TRUE(board.Output()[2].audio.empty());
    sim::Request transfer = TransferMessage(0);
    ASSERT_TRUE(client.Send(transfer));
    EXPECT_EQ(transfer.Words(152 + 32, 5), (Words{5, 11, 1, 101, 2}));
}

// A picture's digest is taken as its transfer writes it; whatever writes over it later still shows.
TEST_F(Streaming, DigestsShowWritesAfterTheTransfer) {
    Start();
    const auto digestOnAir = [&](uint8_t number) {
        board.ClearOutput();
        EXPECT_TRUE(client.Transfer(number));
        board.Step();
        return board.Output().at(0).digest;
    };
    EXPECT_EQ(digestOnAir(1), sim::Digest(Bytes(1000, 1)));

    Bytes overwritten(1000, 2);
    EXPECT_TRUE(client.Transfer(2));
    board.WriteMemory(board.FrameAddress(11) + 996, Bytes{7});
    overwritten[996] = 7;
    board.ClearOutput();
    board.Step();
    EXPECT_EQ(board.Output().at(0).digest, sim::Digest(overwritten)) << "written by the test";

    // With no frame queued the picture stays on air: its digest, now taken from memory, holds until it is written over.
    board.ClearOutput();
    board.Step();
    EXPECT_EQ(board.Output().at(0).digest, sim::Digest(overwritten)) << "on air again";
    board.WriteMemory(board.FrameAddress(11) + 4, Bytes{8});
    overwritten[4] = 8;
    board.ClearOutput();
    board.Step();
    EXPECT_EQ(board.Output().at(0).digest, sim::Digest(overwritten)) << "written over while on air";

    // A client that maps the frame buffers writes where the driver cannot see it.
    sim::Request map = Property(0x221808, 40, kGet, {0, 0, 0});
    ASSERT_TRUE(client.Send(map));
    EXPECT_TRUE(client.Transfer(3));
    reinterpret_cast<uint8_t*>(map.U32(24))[board.FrameAddress(12)] = 9;
    overwritten.assign(1000, 3);
    overwritten[0] = 9;
    board.ClearOutput();
    board.Step();
    EXPECT_EQ(board.Output().at(0).digest, sim::Digest(overwritten)) << "written through a mapping";
}

TEST_F(Streaming, RefusesAFullRingAndPlaysOnlyWhatInitAskedFor) {
    ASSERT_TRUE(client.Send(Property(0x221848, 88, kSet, {0, 0, 10, 11, 8})));
    ASSERT_TRUE(client.Transfer(1) && client.Transfer(2));
    EXPECT_FALSE(client.Transfer(3));
    ASSERT_TRUE(client.Control(kStart));
    board.Step();
    const sim::OutputFrame frame = board.Played().at(0);
    EXPECT_EQ(frame.picture[0], 1);
    EXPECT_TRUE(frame.audio.empty() && frame.anc1.empty() && frame.anc2.empty());
}

TEST_F(Streaming, PausedShowsTheOutputFrameAndFlushGoesOnFromIt) {
    Start();
    ASSERT_TRUE(client.Transfer(1) && client.Transfer(2) && client.Transfer(3));
    board.Step();
    ASSERT_TRUE(client.Control(kPause));
    board.Step();
    ASSERT_TRUE(client.Write(3, 11) && client.Control(kFlush) && client.Transfer(4));
    board.Step();
    ASSERT_TRUE(client.Control(kPause, 0, 1));
    board.Step();
    EXPECT_EQ(Shown(), (Bytes{1, 1, 2, 4}));
    EXPECT_EQ(board.Output()[2].kind, Kind::kPaused);
    EXPECT_EQ(board.Output()[3].frame, 12u);
    EXPECT_EQ(board.Stream().dropped, 0u);
}

TEST_F(Streaming, StartsAtATimeWithPrerolledFrames) {
    ASSERT_TRUE(client.Init(0, 10, 13));
    EXPECT_FALSE(client.Send(Property(0x221818, 56, kSet, {7, 0, 5})));
    ASSERT_TRUE(client.Send(Property(0x221818, 56, kSet, {7, 0, 2})));
    ASSERT_TRUE(client.Send(Property(0x221818, 56, kSet, {10, 0, 0, 1'000'000})));
    board.Step(2);
    EXPECT_EQ(board.Stream().state, sim::kStarting);
    board.Step();
    EXPECT_EQ(board.Stream().state, sim::kRunning);
    EXPECT_EQ(board.Stream().level, 1u);
}

TEST_F(Streaming, CapturesWhatTheRingHolds) {
    ASSERT_TRUE(client.Init(2, 10, 11) && client.Control(kStart, 2));
    EXPECT_EQ(board.Peek(1), 0x00200001u);
    board.WriteMemory(board.FrameAddress(10), Bytes{7, 8});
    Bytes picture(2);
    sim::Request transfer = TransferMessage(2);
    Attach(transfer, 32, picture);
    EXPECT_FALSE(client.Send(transfer));
    board.Step(3);
    ASSERT_TRUE(client.Send(transfer));
    EXPECT_EQ(picture, (Bytes{7, 8}));
    EXPECT_EQ(transfer.Words(152 + 32, 5), (Words{5, 10, 1, 2, 1}));
}

TEST_F(Streaming, RecordsWholeOrTruncatedPicturesOrHandsThemOn) {
    board.Poke(267, 1 << 3);  // 4K, so that a picture spans several windows onto the memory.
    Start();
    Bytes picture(0x800003, 5);
    picture.back() = 6;
    sim::Request transfer = TransferMessage(0);
    Attach(transfer, 32, picture);
    ASSERT_TRUE(client.Send(transfer));
    board.KeepPictures();
    board.Step();
    EXPECT_TRUE(board.Played().at(0).picture == picture);
    EXPECT_EQ(board.Played().at(0).digest, sim::Digest(picture));

    std::vector<sim::OutputFrame> handed;
    board.SendOutputTo([&](const sim::OutputFrame& frame) { handed.push_back(frame); });
    board.TruncatePictures(2);
    ASSERT_TRUE(client.Transfer(9));
    board.Step();
    board.SendOutputTo(nullptr);
    board.Step();
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].picture, (Bytes{9, 9}));
    EXPECT_EQ(handed[0].pictureBytes, 1000u);
    EXPECT_EQ(board.ReadMemory(board.FrameAddress(11), 3), (Bytes{9, 9, 0}));
    EXPECT_EQ(board.Output().size(), 1u);
}

TEST_F(Streaming, EachChannelHasVerticalsAtItsOwnRate) {
    const auto interrupts = [&](uint32_t type) {
        sim::Request query = Property(0x22182C, 40, kGet, {0, 12, type});
        EXPECT_TRUE(client.Send(query));
        return query.U32(32);
    };
    board.Poke(0, 5);          // 25
    board.Poke(377, 1 << 22);  // 50
    board.Poke(378, 2);        // 59.94
    board.Advance(1s);
    EXPECT_EQ(interrupts(34), 25u);

    board.Poke(267, 1 << 16);
    board.Advance(10s);
    EXPECT_EQ((Words{interrupts(0), interrupts(34), interrupts(3), interrupts(35)}), (Words{275, 525, 525, 625}));
    EXPECT_EQ(client.Read(28), 11 * 48'000u);
}

TEST_F(Streaming, SignalsSubscribersUntilTheyLeave) {
    ASSERT_TRUE(client.Subscribe(34, vertical));
    EXPECT_FALSE(vertical.Wait(1));
    board.Step();
    EXPECT_TRUE(vertical.Wait(0));
    EXPECT_FALSE(client.Subscribe(35, vertical, kSet));
    ASSERT_TRUE(client.Subscribe(34, vertical, kSet));
    board.Step();
    EXPECT_FALSE(vertical.Wait(0));

    {
        const DriverClient other;
        ASSERT_TRUE(other.Subscribe(26, vertical));
        board.RaiseInterrupt(26);
        EXPECT_TRUE(vertical.Wait(0));
        EXPECT_EQ(board.Subscriptions(), 1u);
    }
    EXPECT_EQ(board.Subscriptions(), 0u);
}

TEST_F(Streaming, TheCounterWrapsAndTheCardDrifts) {
    board.Poke(28, 0xFFFFFFF0);
    board.Step(5);
    EXPECT_EQ(client.Read(28), 8008u - 0x10);

    const sim::Duration start = board.Now();
    EXPECT_EQ(board.HostNow(), start);
    board.SetDrift(100);
    board.Advance(10'001ms);
    EXPECT_EQ(board.HostNow() - start, 10s);
}

TEST_F(Streaming, LockstepNeverOutrunsAWorker) {
    constexpr uint32_t kFrames = 2000;
    Start();
    ASSERT_TRUE(client.Subscribe(0, vertical));
    const std::jthread worker([&](const std::stop_token& stop) {
        for (uint8_t number = 0; !stop.stop_requested();) {
            if (client.Level() < 1) {
                client.Transfer(number++);
            } else {
                vertical.Wait(50);
            }
        }
    });
    ASSERT_TRUE(board.WaitForLevel(1));
    ASSERT_TRUE(board.StepInLockstep(kFrames));
    EXPECT_EQ(board.Stream().transfers, kFrames + 1);
    EXPECT_EQ(board.Stream().dropped, 0u);
    EXPECT_EQ(board.Played().at(kFrames - 1).picture[0], (kFrames - 1) % 256);
    EXPECT_FALSE(board.WaitUntil([&] { return board.Stream().state == sim::kIdle; }, 1ms));
}

TEST_F(Streaming, OnDemandAWaitJumpsToItsVertical) {
    board.SetPace(sim::Pace::kOnDemand);
    board.Poke(0, 5);
    ASSERT_TRUE(client.Subscribe(0, vertical));
    EXPECT_TRUE(vertical.Wait(50) && vertical.Wait(50));
    EXPECT_EQ(board.Now(), 80ms);
}

TEST_F(Streaming, InRealTimeVerticalsComeByThemselvesAndNeverEarly) {
    board.Poke(0, 11);  // 120
    Start();
    ASSERT_TRUE(client.Transfer(1) && client.Transfer(2) && client.Transfer(3));
    const auto start = std::chrono::steady_clock::now();
    board.SetPace(sim::Pace::kRealTime);
    ASSERT_TRUE(board.WaitUntil([&] { return board.Stream().processed == 3; }));
    board.SetPace(sim::Pace::kStepped);
    const auto elapsed = std::chrono::steady_clock::now() - start;

    EXPECT_GE(client.Read(28), 1200u);
    EXPECT_LE(board.Now(), elapsed);
    const sim::Duration stopped = board.Now();
    Sleep(1);
    EXPECT_EQ(board.Now(), stopped);
}

}  // namespace
