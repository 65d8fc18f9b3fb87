// Two applications share one card.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/child_process.h"
#include "tests/system/playout_graph.h"

namespace {

constexpr HRESULT kReserved = static_cast<HRESULT>(0x8A7A0004);
constexpr int kFramesTogether = 25;
constexpr int kChildsFirstPicture = 5000;

TestMediaType Video1080i50() { return VideoType(1920, 1080, 400000, kInterlacedUpperFirst); }

// The parent has registered the classes, and it moves the card's time.
struct ChildApplication {
    explicit ChildApplication(uint32_t channel) : playout(Create(channel), board, channel) {}

    ComPtr<IBaseFilter> Create(uint32_t channel) const {
        ComPtr<IBaseFilter> renderer;
        EXPECT_EQ(server.Create(channel, renderer), S_OK);
        return renderer;
    }

    ComApartment apartment;
    sim::Card board{sim::kJoinParent};
    Server server;
    PlayoutGraph playout;
};

int ChildResult() { return testing::UnitTest::GetInstance()->Failed() ? 1 : 0; }

// Tops its pins up whenever the parent asks.
CHILD_ROLE(PlayOnSecondChannel) {
    {
        ChildApplication application(1);
        PlayoutGraph& playout = application.playout;
        playout.Connect(Video1080i50());
        playout.video.next = kChildsFirstPicture;
        EXPECT_EQ(playout.control->Pause(), S_OK);
        playout.TopUp();
        EXPECT_HRESULT_SUCCEEDED(playout.control->Run());
        EXPECT_TRUE(application.board.WaitForLevel(2, 1));
        for (int frame = 0; frame <= kFramesTogether; ++frame) {
            playout.TopUp();
            parent.Signal();
            if (!parent.Await()) return 1;
        }
    }
    return ChildResult();
}

CHILD_ROLE(AskForWhatIsTaken) {
    {
        ChildApplication application(argument == "channel" ? 0 : 1);
        PlayoutGraph& playout = application.playout;
        if (argument == "connector") {
            EXPECT_EQ(playout.As<IQORTarvex>()->SetVideoOutput(2), kReserved);
        }

        // Without a reservation the clash shows only when the graph starts.
        EXPECT_EQ(playout.As<IQORRenderFilter>()->ReserveBoard(0), S_OK);
        EXPECT_EQ(playout.As<IQORTarvex>()->SetVideoOutput(2), S_OK);
        EXPECT_EQ(playout.ConnectVideo(Video1080i50()), S_OK);
        EXPECT_EQ(playout.control->Pause(), kReserved);
        playout.control->Stop();
        playout.renderer->Stop();
        EXPECT_EQ(application.board.Writes(), sim::RegisterWrites{});
    }
    return ChildResult();
}

class TwoProcesses : public testing::Test {
protected:
    void SetUp() override {
        server.RegisterName(1);
        playout.Connect(Video625i50());
        playout.Cue();
        playout.Run();
        previous = playout.Play(15).back();
    }

    // This process's programme goes on as if nothing had happened.
    void PlayUndisturbed() {
        const sim::OutputFrame frame = playout.Play(1).at(0);
        ASSERT_EQ(PictureNumber(frame), PictureNumber(previous) + 1);
        ASSERT_EQ(frame.time - previous.time, sim::Duration(400000));
        ASSERT_EQ(SampleNumbers(frame).at(0), SampleNumbers(previous).back() + 1);
        ASSERT_EQ(board.Peek(138) >> 8 & 0xFF, 8u) << "SDI 1 is fed by frame store 1";
        previous = frame;
    }

    ComApartment apartment;
    sim::Card board;
    Server server;
    PlayoutGraph playout{server.CreateFilter(0), board};
    sim::OutputFrame previous;
};

TEST_F(TwoProcesses, PlayOnTwoChannels) {
    const SharedBlockView block;
    const uint64_t ownResources = block.ReservedMask();
    ChildProcess child("PlayOnSecondChannel");
    std::vector<sim::OutputFrame> childs;
    for (int frame = 0; frame < kFramesTogether; ++frame) {
        ASSERT_TRUE(child.Await());
        ASSERT_TRUE(board.WaitUntilBlocked(1));
        ASSERT_NO_FATAL_FAILURE(PlayUndisturbed());
        ASSERT_TRUE(board.WaitUntilBlocked(1));
        childs.push_back(board.Played(1).at(0));
        child.Signal();
    }
    ASSERT_TRUE(child.Await());
    EXPECT_EQ(board.Peek(138) >> 16 & 0xFF, 15u) << "SDI 2 is fed by frame store 2";
    EXPECT_EQ(board.Stream(1).dropped, 0u);
    EXPECT_EQ(childs.back().pictureBytes, 1920u * 1080 * 2);
    const int start = std::ranges::count(childs, kChildsFirstPicture, PictureNumber) - 1;
    EXPECT_LT(start, kFramesTogether / 2);
    for (int i = 0; i < kFramesTogether; ++i) {
        EXPECT_EQ(PictureNumber(childs[i]), kChildsFirstPicture + std::max(i - start, 0));
    }

    child.Signal();
    EXPECT_EQ(child.Join(), 0);
    EXPECT_EQ(block.ReservedMask(), ownResources);
    for (int frame = 0; frame < 15; ++frame) ASSERT_NO_FATAL_FAILURE(PlayUndisturbed());
}

TEST_F(TwoProcesses, AClashIsRefusedAndDisturbsNothing) {
    for (const char* taken : {"channel", "connector"}) {
        SCOPED_TRACE(taken);
        EXPECT_EQ(ChildProcess("AskForWhatIsTaken", taken).Join(), 0);
        for (int frame = 0; frame < 15; ++frame) ASSERT_NO_FATAL_FAILURE(PlayUndisturbed());
    }
}

}  // namespace
