#include "filter/playout/output_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "tests/filter/playout/controller_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kOutputFrameRegister = 3;

// Drives the stream through a controller, as the render worker does.
class OutputStreamTest : public testing::Test {
protected:
    void Start(const QORMediaFormat& media = kMedia525i) {
        ASSERT_EQ(controller->SetMediaFormat(media, true), S_OK);
        ASSERT_TRUE(controller->InitCirculate());
        ASSERT_TRUE(controller->StartCirculate());
    }

    // Asks for the caption frame as the worker does, and returns what the transfer learnt.
    TransferRecord Record(const CaptionPairs* pairs = nullptr, bool showFrame = false) {
        const std::optional<TransferRecord> learnt =
            controller->TransferFrame(picture, pairs, controller->IsCaptionFrame(), audio, showFrame);
        EXPECT_TRUE(learnt);
        return learnt.value_or(TransferRecord{.newlyDropped = 99});
    }

    // Returns the frames newly dropped.
    uint32_t Send(const CaptionPairs* pairs = nullptr, bool showFrame = false) {
        return Record(pairs, showFrame).newlyDropped;
    }

    uint32_t FillQueue() {
        while (controller->HasQueueRoom()) Send();
        return board.Stream().level;
    }

    // Moves the card on, and checks for room as the worker does after a wait; returns the repeats that the check
    // counted.
    uint32_t CheckAfter(uint32_t verticals) {
        board.Step(verticals);
        controller->ForgetTransferAnswer();  // as a wait for a vertical does
        board.ClearLog();
        EXPECT_TRUE(controller->HasQueueRoom());
        return controller->RepeatsSinceNewestFrame();
    }

    // A vertical at a time, with the queue kept full.
    void PlayFor(uint32_t verticals) {
        for (uint32_t vertical = 0; vertical < verticals; ++vertical) {
            board.Step();
            FillQueue();
        }
    }

    // The driver's answer to a question for the card's count of a kind of interrupt.
    static bool IsCountRequest(const sim::Request& request) {
        constexpr uint32_t kAskedForCount = 12;
        return request.code == sim::kSubscriptionRequest && request.U32(28) == kAskedForCount;
    }

    // Those after the run's first answer that show how the card's count of its verticals follows the stream's.
    static constexpr uint32_t kVerticalsToScale = 10;

    // With the first frame on air and that many more queued.
    void PauseWith(uint32_t queued) {
        for (uint32_t frame = 0; frame <= queued; ++frame) Send();
        board.Step();
        ASSERT_TRUE(controller->PauseCirculate());
    }

    // The user data of the CEA-608 packet that goes out with the pairs, on a frame gathered as a caption frame or not.
    Bytes Play608(const CaptionPairs* pairs, std::optional<bool> captionFrame = {}) {
        EXPECT_TRUE(controller->TransferFrame(picture, pairs, captionFrame.value_or(controller->IsCaptionFrame()),
                                              audio, false));
        board.Step();
        const Bytes anc = board.Played().back().anc1;
        return anc.size() > 9 && anc[0] == 0xFF ? Bytes(anc.begin() + 6, anc.begin() + 9) : Bytes{};
    }

    sim::Card board;
    std::unique_ptr<CDeviceWrap> controller = OpenController();
    Bytes picture = Bytes(64, 0x55);
    Bytes audio;
};

TEST_F(OutputStreamTest, GoesThroughTheStatesOfTheCard) {
    ASSERT_EQ(controller->SetMediaFormat(kMedia525i, true), S_OK);
    EXPECT_FALSE(controller->StartCirculate());
    ASSERT_TRUE(controller->InitCirculate());
    EXPECT_EQ(board.Stream().audioSystem, 8u);
    EXPECT_EQ(board.ReadMemory(board.FrameAddress(11), 2), (Bytes{0x80, 0x10}));
    EXPECT_FALSE(controller->HasQueueRoom());

    ASSERT_TRUE(controller->StartCirculate());
    EXPECT_EQ(board.Subscriptions(), 1u);
    EXPECT_FALSE(controller->PauseCirculate());
    EXPECT_EQ(FillQueue(), 2u);
    board.Step();
    EXPECT_TRUE(controller->AwaitOutputVertical());
    EXPECT_TRUE(controller->StartCirculate());

    ASSERT_TRUE(controller->PauseCirculate() && controller->PauseCirculate());
    uint32_t level = 0;
    EXPECT_EQ(controller->GetCirculateState(&level), 3u);
    EXPECT_EQ(level, 1u);
    ASSERT_TRUE(controller->StartCirculate());
    EXPECT_EQ(board.Stream().state, sim::kRunning);

    controller->StopCirculate();
    EXPECT_EQ(board.Stream().state, sim::kIdle);
    EXPECT_EQ(SourceOfSdi(board, 1), 8u);
}

TEST_F(OutputStreamTest, AFrameIsOneRequestWithPictureAndAudio) {
    controller->SetProperty(QORRP_AudioActive, 1, false);
    Start();
    audio = {1, 0, 0, 0, 0, 0, 0, 2};
    board.ClearLog();
    Send();
    EXPECT_EQ(board.Messages("xfer").size(), 1u);
    EXPECT_EQ(board.Writes(), sim::RegisterWrites{});

    board.Step();
    ASSERT_EQ(board.Played().size(), 1u);
    EXPECT_EQ(board.Played()[0].picture, picture);
    EXPECT_EQ(board.Played()[0].audio, (std::vector<int32_t>{1, 0x02000000}));

    EXPECT_FALSE(controller->TransferFrame({}, nullptr, true, audio, false));
    board.FailMessage("xfer");
    EXPECT_FALSE(controller->TransferFrame(picture, nullptr, true, audio, false));
}

// The transfer's answer carries the state and level that a status request would give.
TEST_F(OutputStreamTest, TheRoomCheckAfterATransferTakesItsAnswerAndOnlyThatOne) {
    Start();
    const auto statusRequestsOfCheck = [&](bool room) {
        board.ClearLog();
        EXPECT_EQ(controller->HasQueueRoom(), room);
        return board.Messages("stat").size();
    };
    EXPECT_EQ(statusRequestsOfCheck(true), 1u) << "the first";
    Send();
    EXPECT_EQ(statusRequestsOfCheck(true), 0u) << "after a transfer";
    Send();
    EXPECT_EQ(statusRequestsOfCheck(false), 0u) << "after a transfer that fills the queue";
    EXPECT_EQ(statusRequestsOfCheck(false), 1u) << "the second after it";

    board.Step();
    Send();
    board.Step();
    EXPECT_TRUE(controller->AwaitOutputVertical());
    EXPECT_EQ(statusRequestsOfCheck(true), 1u) << "after a wait";
    EXPECT_EQ(statusRequestsOfCheck(true), 0u) << "with room found and nothing sent since";

    board.FailMessage("xfer");
    EXPECT_FALSE(controller->TransferFrame(picture, nullptr, true, audio, false));
    board.Heal();
    EXPECT_EQ(statusRequestsOfCheck(true), 1u) << "after a failed transfer";

    Send();
    controller->PauseCirculate();
    EXPECT_EQ(statusRequestsOfCheck(false), 1u) << "after a command";
}

TEST_F(OutputStreamTest, TheQueueDeepensEachTimeTheCardRunsDry) {
    Start();
    FillQueue();
    board.Step(5);
    const TransferRecord learnt = Record();
    EXPECT_EQ(learnt.newlyDropped, 3u);
    EXPECT_EQ(learnt.framesDropped, 3u);
    EXPECT_EQ(learnt.framesProcessed, 2u);
    EXPECT_EQ(learnt.bufferLevel, 1u);
    EXPECT_EQ(Property(*controller, QORRP_CurrentFrame), 2);
    EXPECT_EQ(Property(*controller, QORRP_DroppedFrames), 3);
    EXPECT_EQ(Property(*controller, QORRP_BufferLevel), 1);
    EXPECT_EQ(Send(), 0u);
    EXPECT_EQ(FillQueue(), 3u);

    for (int round = 0; round < 11; ++round) {
        board.Step(13);
        FillQueue();
    }
    EXPECT_EQ(board.Stream().level, 12u);

    // A pause starts afresh, and what was dropped before it is not held against the stream.
    board.Step(13);
    controller->PauseCirculate();
    EXPECT_EQ(Send(), 0u);
    EXPECT_EQ(FillQueue(), 2u);
    controller->StartCirculate();
    board.Step();
    EXPECT_EQ(FillQueue(), 2u);
}

// A room check that finds the running card's queue empty counts the verticals that the card has repeated since the
// newest frame went on air, as the next transfer's answer will, at the cost of one request; any other check asks
// nothing more. It counts none before the run has shown how the card's count of its verticals follows the stream's, nor
// after a flush.
TEST_F(OutputStreamTest, ARoomCheckOnADryCardCountsItsRepeats) {
    Start();
    FillQueue();
    board.Step();
    EXPECT_EQ(CheckAfter(3), 0u) << "the stream has yet to answer as running";
    Send();  // the run's first answer
    EXPECT_EQ(CheckAfter(3), 0u) << "the run has yet to show how the card counts";
    EXPECT_EQ(Send(), 2u);
    PlayFor(kVerticalsToScale);

    EXPECT_EQ(CheckAfter(1), 0u) << "a frame is still queued";
    EXPECT_EQ(board.Requests(sim::kSubscriptionRequest).size(), 0u);
    const uint32_t queued = board.Stream().level;
    EXPECT_EQ(CheckAfter(queued + 4), 4u) << "the queued frames went on air, and the last then four times more";
    EXPECT_EQ(board.Requests().size(), 2u) << "the status and the card's count of its verticals";
    EXPECT_EQ(Send(), 4u);
    EXPECT_EQ(controller->RepeatsSinceNewestFrame(), 0u) << "once the frame has gone";

    FillQueue();
    board.Step(5);
    ASSERT_TRUE(controller->FlushCirculate());
    EXPECT_EQ(CheckAfter(0), 0u) << "after a flush";
}

// The card's count of its verticals is read just after an answer, and a vertical may pass between the two. The first
// round that finds the card dry then counts one repeat too few, never one too many, and reads the count again after
// its transfer, so that the next such round counts them all.
TEST_F(OutputStreamTest, AVerticalBeforeTheReadingsCostsOneRepeatOnce) {
    Start();
    FillQueue();
    board.Step();
    int lateReadings = 2;  // both of those that learn how the card counts
    board.Intercept([&](sim::Request& request) {
        if (IsCountRequest(request) && lateReadings > 0) {
            --lateReadings;
            board.Step();
        }
        return sim::Verdict::kServe;
    });
    Send();  // the run's first answer
    PlayFor(kVerticalsToScale);
    ASSERT_EQ(lateReadings, 0);
    const uint32_t queued = board.Stream().level;
    EXPECT_EQ(CheckAfter(queued + 3), 2u) << "three repeats";
    EXPECT_EQ(Send(), 3u);
    FillQueue();
    EXPECT_EQ(CheckAfter(board.Stream().level + 2), 2u) << "two repeats";
    EXPECT_EQ(Send(), 2u);
    board.Intercept(nullptr);
}

// Where the card raises an interrupt for each field of an interlaced frame, its count runs at twice the stream's, and
// the repeats are counted in frames all the same.
TEST_F(OutputStreamTest, RepeatsAreCountedInFramesWhereTheCardCountsFields) {
    Start();
    board.Intercept([&](sim::Request& request) {
        if (!IsCountRequest(request)) return sim::Verdict::kServe;
        const sim::StreamStatus stream = board.Stream();
        request.SetU32(32, 2 * (stream.processed + stream.dropped) + 7);
        return sim::Verdict::kSucceed;
    });
    FillQueue();
    board.Step();
    Send();  // the run's first answer
    PlayFor(kVerticalsToScale);
    const uint32_t queued = board.Stream().level;
    EXPECT_EQ(CheckAfter(queued + 3), 3u);
    EXPECT_EQ(Send(), 3u);
    board.Intercept(nullptr);
}

// The frames after a flush are timed afresh, so the repeats of a dry card before it must not move them on.
TEST_F(OutputStreamTest, WhatWasDroppedBeforeAFlushIsNotCountedAfterIt) {
    Start();
    FillQueue();
    board.Step(40);
    ASSERT_TRUE(controller->FlushCirculate());
    const TransferRecord learnt = Record();
    EXPECT_EQ(learnt.newlyDropped, 0u);
    EXPECT_EQ(learnt.framesDropped, 38u) << "the card's own count";
    EXPECT_EQ(FillQueue(), 2u) << "nor does the queue deepen for them";
    board.Step(4);
    EXPECT_EQ(Send(), 2u);
}

TEST_F(OutputStreamTest, TheFirstFrameAfterAFlushGoesOnAirWhilePaused) {
    Start();
    PauseWith(2);
    ASSERT_TRUE(controller->FlushCirculate());
    EXPECT_EQ(board.Stream().level, 0u);
    board.ClearLog();
    EXPECT_TRUE(controller->FlushCirculate());
    EXPECT_TRUE(board.Requests().empty());

    Send();
    EXPECT_EQ(board.Peek(kOutputFrameRegister), 1u);
    Send();
    EXPECT_EQ(board.Peek(kOutputFrameRegister), 1u);
    Send(nullptr, /*showFrame*/ true);
    EXPECT_EQ(board.Peek(kOutputFrameRegister), 3u);
}

TEST_F(OutputStreamTest, APausedStreamTellsWhatItHasQueuedAndPutsAQueuedFrameOnAir) {
    Start();
    PauseWith(2);
    std::optional<OutputStream::QueuedFrames> queue = controller->PausedQueue();
    ASSERT_TRUE(queue);
    EXPECT_EQ(queue->onAir, 0u);
    ASSERT_EQ(queue->count, 2u);
    EXPECT_EQ(queue->frames[0], 1u);
    EXPECT_EQ(queue->frames[1], 2u);

    ASSERT_TRUE(controller->ShowPausedFrame(1, /*flush*/ false));
    EXPECT_EQ(board.Peek(kOutputFrameRegister), 1u);
    EXPECT_EQ(board.Stream().level, 2u) << "the queue is kept";
    ASSERT_TRUE(controller->ShowPausedFrame(2, /*flush*/ true));
    EXPECT_EQ(board.Peek(kOutputFrameRegister), 2u);
    EXPECT_EQ(board.Stream().level, 0u);
    queue = controller->PausedQueue();
    ASSERT_TRUE(queue);
    EXPECT_EQ(queue->onAir, 2u);
    EXPECT_EQ(queue->count, 0u);

    // The stream goes on from the frame after the one on air.
    EXPECT_EQ(Record().frame, 3u);
    ASSERT_TRUE(controller->StartCirculate());
    EXPECT_FALSE(controller->PausedQueue());
    EXPECT_FALSE(controller->ShowPausedFrame(3, false));
}

TEST_F(OutputStreamTest, AtHighRatesEachPairOfFramesSharesItsCaptions) {
    controller->SetProperty(QORRP_CaptionsActive, 1, false);
    controller->SetCaptionOptions(0, true);
    Start(kMedia720p5994);
    // Chosen only while playing.
    controller->SetCaptionOptions(kCaptionType608, true);

    const CaptionPairs pairs{0x2C94, 0x2F15};
    const CaptionPairs later{0x2020, 0x2020};
    EXPECT_TRUE(controller->IsCaptionFrame());
    EXPECT_EQ(Play608(&pairs), (Bytes{0x8C, 0x94, 0x2C}));
    EXPECT_FALSE(controller->IsCaptionFrame());
    EXPECT_EQ(Play608(&later), (Bytes{0x0C, 0x15, 0x2F}));

    EXPECT_EQ(Play608(nullptr), Bytes{});
    EXPECT_EQ(Play608(&later), Bytes{});

    controller->SetCaptionOptions(kCaptionType608, /*cc1IsField1*/ false);
    EXPECT_EQ(Play608(&pairs), (Bytes{0x8C, 0x15, 0x2F}));

    // The transfer keeps to the answer that its frame was gathered with, and does not ask again.
    ASSERT_FALSE(controller->IsCaptionFrame());
    EXPECT_EQ(Play608(&later, /*captionFrame*/ true), (Bytes{0x8C, 0x20, 0x20}));
    ASSERT_TRUE(controller->IsCaptionFrame());
    EXPECT_EQ(Play608(&pairs, /*captionFrame*/ false), (Bytes{0x0C, 0x20, 0x20}));
}

TEST_F(OutputStreamTest, CaptionsGoIntoTheFrameWithoutTheInserterAndDoNotStayThere) {
    controller->SetProperty(QORRP_CaptionsActive, 1, false);
    controller->SetProperty(QORRP_CaptionCarrier, 0, false);
    controller->SetCaptionOptions(kCaptionType608 | kCaptionTypeLine21, true);
    Start();
    board.KeepPictures();
    const Bytes clean(1440 * 508, 0x55);
    picture = clean;

    const CaptionPairs pairs{0x2C94, 0x2F15};
    EXPECT_EQ(Play608(&pairs), Bytes{});
    EXPECT_TRUE(controller->IsCaptionFrame());
    const Bytes sent = board.Played().back().picture;
    const auto row = [&](int number, int bytes) {
        return Bytes(&sent.at(number * 1440), &sent[number * 1440 + bytes]);
    };
    EXPECT_EQ(row(5, 9), (Bytes{0x00, 0xFF, 0xFF, 0x61, 0x02, 0x03, 0x8C, 0x94, 0x2C}));
    EXPECT_EQ(row(6, 9), (Bytes{0x00, 0xFF, 0xFF, 0x61, 0x02, 0x03, 0x0C, 0x15, 0x2F}));
    EXPECT_EQ(row(23, 2), (Bytes{128, 16})) << "line 21";
    EXPECT_EQ(row(24, 2), (Bytes{128, 16})) << "line 284";

    Play608(nullptr);
    EXPECT_TRUE(board.Played().back().picture == clean) << "the same picture again, without a new pair";
}

}  // namespace
