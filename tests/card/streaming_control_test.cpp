/*
 * Drives the card's streaming calls against a simulated board and checks what the driver is sent:
 * ring setup, the search for free frames, control commands and queries. Tests typically preset
 * registers with Poke, make the call, then read the recorded requests back by byte offset.
 * Channels count from zero in the calls, while most requests carry a selector that also encodes
 * direction: channel 3 is 6 as output and 8 as input. An interceptor has to go in after any setup
 * whose requests it should not see.
 */
#include <future>
#include <map>

#include "device/records/circulate_command.h"
#include "device/records/circulate_messages.h"
#include "foundation/system/lock.h"
#include "tests/card/card_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/log_capture.h"
#include "tests/support/row_trace.h"

namespace {

using namespace std::chrono_literals;
using Words = std::vector<uint32_t>;
using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;

constexpr auto kNoAudio = ZYL4_AUDIOSYSTEM_INVALID;

// The zero frame count makes the card take the range first to last as given. The channel is
// zero-based, so 2 is ZYL4_CHANNEL3.
bool InitOutput(CZYL4Card& card, uint32_t channel, uint16_t first, uint16_t last, uint32_t options = 0) {
    return card.RiduZerevizedInitForOutput(Code{channel}, 0, kNoAudio, options, 1, first, last);
}

// Each line's severity and message, without the names in between.
Lines Messages(LogCapture& log) {
    Lines lines = log.Take();
    // Leaves, for example, "error" joined to ": Zero frames requested". In a line without the "':
    // " marker, npos + 1 wraps to 0, the count becomes huge and only the severity survives.
    for (std::string& line : lines) line.erase(line.find(':'), line.find("': ") + 1 - line.find(':'));
    return lines;
}

// Comparing rows ties flags to bytes: 0x0C and 0x14 share 0x04 and byte 2, so 0x08 is byte 3 and
// 0x10 is byte 4. Byte 0 stays 0 in the rows with audio system 8, the invalid one, but also for
// flags 0x81 with audio system 2.
TEST(StreamingInit, OptionFlagsBecomeOptionBytes) {
    const struct {
        uint32_t model, audioSystem, flags;
        Bytes optionBytes;
    } cases[] = {
        {0x10538200, 2, 0x40, {1, 0, 0, 0, 0, 0, 1, 0}}, {0x10538200, 2, 0x81, {0, 1, 0, 0, 0, 0, 0, 0}},
        {0x10538200, 8, 0x02, {0, 0, 0, 0, 0, 0, 0, 1}}, {0x10538200, 8, 0x0C, {0, 0, 1, 1, 0, 0, 0, 0}},
        {0x10538200, 8, 0x14, {0, 0, 1, 0, 1, 0, 0, 0}}, {0x10538200, 8, 0xC20, {0, 0, 0, 0, 0, 1, 0, 0}},
        {0x10646706, 8, 0x01, {0, 1, 0, 0, 0, 0, 1, 0}},  // ST 2110 needs the inserter for timecode
    };
    for (const auto& c : cases) {
        ROW_TRACE(c.model, c.audioSystem, c.flags, c.optionBytes);
        CardOnBoard rig(c.model);
        EXPECT_TRUE(rig.card.RiduZerevizedInitForOutput(ZYL4_CHANNEL3, 0, Code{c.audioSystem}, c.flags, 1, 10, 19));
        const sim::Request request = rig.board.Requests(0x221818).at(0);
        // From byte 24: command 0, selector 6, first and last frame, audio system. These five
        // words end at byte 44, where the option bytes begin.
        EXPECT_EQ(request.Words(24, 5), (Words{0, 6, 10, 19, c.audioSystem}));
        EXPECT_EQ(Bytes(request.bytes.begin() + 44, request.bytes.begin() + 52), c.optionBytes) << c.flags;
    }
}

TEST(StreamingInit, TheOptionWordAndChannelCountTakeTheExtendedRequest) {
    CardOnBoard rig(0x10646706);
    EXPECT_TRUE(InitOutput(rig.card, 1, 10, 19, 0x300));
    EXPECT_TRUE(rig.card.RiduZerevizedInitForInput(ZYL4_CHANNEL3, 0, kNoAudio, 0x301, 2, 20, 29));
    const auto requests = rig.board.Requests(0x221848);
    ASSERT_EQ(requests.size(), 2u);
    // The last word holds the options. Output passes 0x300 whole, while 0x301 for input arrives as
    // 0x100.
    EXPECT_EQ(requests[0].Words(28, 7), (Words{1, 10, 19, 8, 1, 0, 0x300}));
    EXPECT_EQ(requests[1].Words(28, 7), (Words{8, 20, 29, 8, 2, 0, 0x100}));
    EXPECT_EQ(requests[1].U8(78), 0) << "only output turns the inserter on";
}

// Ranges are inclusive, so 10-10 is a single frame. Five calls are refused but three lines are
// logged: two of the refusals are silent.
TEST(StreamingInit, ARingNeedsTwoFrames) {
    CardOnBoard rig;
    LogCapture log(kLogUnitRiduZerevized);
    rig.ExpectRefused({
        CARD_CALL(RiduZerevizedInitForOutput(Code{8}, 0, kNoAudio, 0, 1, 0, 9)),
        CARD_CALL(RiduZerevizedInitForOutput(Code{0}, 0, kNoAudio, 0, 0, 0, 9)),
        CARD_CALL(RiduZerevizedInitForOutput(Code{0}, 0, kNoAudio, 0, 1, 0, 0)),
        CARD_CALL(RiduZerevizedInitForInput(Code{0}, 0, kNoAudio, 0, 1, 10, 10)),
        CARD_CALL(RiduZerevizedInitForOutput(Code{0}, 0, kNoAudio, 0, 1, 10, 9)),
    });
    EXPECT_EQ(Messages(log), (Lines{"error: Zero frames requested", "error: Frames 10-10 < 2 frames",
                                    "error: End frame (9) < Start frame (10)"}));
}

TEST(StreamingInit, AFrameCountOverridesTheRangeAndConflictsOnlyWarn) {
    CardOnBoard rig;
    ASSERT_TRUE(InitOutput(rig.card, 1, 0, 4));
    rig.board.Poke(0, 8 << 3);  // tall VANC
    // Registers 257 and 384 control channels 3 and 5. All three channels name frame 7, inside the
    // new ring, but only the one that is both enabled and capturing may raise the overlap warning.
    for (const auto& [control, bits] : {std::pair{257, 0x01}, {260, 0x81}, {384, 0x00}}) {
        rig.board.Poke(control, bits);  // capturing; disabled; displaying
        rig.board.Poke(control + 2, 7);
    }
    LogCapture log(kLogUnitRiduZerevized);
    // The count of 3 wins over 20-29. Channel 2 holds frames 0-4, so the lowest free block is 5-7.
    EXPECT_TRUE(rig.card.RiduZerevizedInitForOutput(ZYL4_CHANNEL1, 3, kNoAudio, RIDUZEREVIZED_WITH_ANC, 1, 20, 29));
    EXPECT_EQ(rig.board.Stream(0).startFrame, 5u);
    EXPECT_EQ(rig.board.Stream(0).endFrame, 7u);

    Lines lines = Messages(log);
    std::erase_if(lines, [](const std::string& line) { return line.starts_with("debug"); });
    EXPECT_EQ(
        lines,
        (Lines{"warning: Start and End frame numbers (20, 29) specified with non-zero frame count (3)",
               "warning: FrameStore 3 is writing frame 7 -- will corrupt RiduZerevized channel 1 output frames 5-7",
               "warning: FrameStore 1 has RIDUZEREVIZED_WITH_ANC set, but also has ZYL4_VANCMODE_TALL set -- "
               "this may cause anc insertion problems",
               "info: Channel 1 initialized using frames 5-7"}));
}

// Takes frames 0 to 4 at the last moment, while it holds the allocation lock.
CHILD_ROLE(AllocateFrames) {
    sim::Card board(sim::kJoinParent);
    CZYL4Card card;
    QORLock lock(kFrameAllocationLockName);
    const QORAutoLock held(&lock);
    parent.Signal();
    // Awaiting the parent first keeps frames 0-4 free until it has seen its own call block. The
    // lock is released only after the init, when held goes out of scope.
    return parent.Await() && card.Open(0) && InitOutput(card, 1, 0, 4) ? 0 : 1;
}

TEST(StreamingInit, WaitsWhileAnotherProcessAllocates) {
    CardOnBoard rig;
    // Declared before the child so that it is destroyed after it: a future from std::async blocks
    // in its destructor until the call returns, and that call needs the lock the child holds.
    std::future<bool> init;
    ChildProcess child("AllocateFrames");
    ASSERT_TRUE(child.Await());
    init = std::async(std::launch::async,
                      [&] { return rig.card.RiduZerevizedInitForOutput(ZYL4_CHANNEL1, 3, kNoAudio, 0, 1, 0, 0); });
    EXPECT_EQ(init.wait_for(50ms), std::future_status::timeout);
    child.Signal();
    EXPECT_EQ(child.Join(), 0);
    EXPECT_TRUE(init.get());
    // Frame 5 proves that the search ran after the wait; a search made earlier would have found
    // 0-2 free.
    EXPECT_EQ(rig.board.Stream(0).startFrame, 5u);
}

TEST(FreeFrames, TheLowestBlockThatFitsBelowTheFrameCountWins) {
    using Rings = std::map<uint32_t, Words>;  // by selector
    // A quad ring keeps its first frame but covers four times its length: 2-3 becomes 2-9, which
    // leaves 0-1 too short for three frames and gives 10-12. The ring 0-0x3FFF grows to 0x10000
    // frames, which would wrap to 0 in 16 bits, and 65535 frames starting at 10 would also end
    // past 16 bits; both must find nothing. In the third row 2-4 lies inside 0-9 and must not pull
    // the search back to 5.
    const struct {
        uint32_t model, quadBits;
        Rings rings;
        uint16_t count;
        Words found;
    } cases[] = {
        {0x10538200, 0, {{0, {10, 12}}, {1, {0, 4}}}, 5, {5, 9}},
        {0x10538200, 0, {{0, {10, 12}}, {1, {0, 4}}}, 6, {13, 18}},
        {0x10538200, 0, {{0, {0, 9}}, {13, {2, 4}}}, 2, {10, 11}},
        {0x10538200, 0x8, {{0, {0, 1}}, {1, {8, 9}}}, 2, {10, 11}},  // 4K: four times the length, on channels 1 and 5
        {0x10538200, 0x1000, {{10, {2, 3}}}, 3, {10, 12}},
        {0x10538200, 0x8, {{0, {0, 0x3FFF}}}, 2, {}},
        {0x10538200, 0, {{0, {0, 9}}}, 65535, {}},
        {0x10538200, 0, {}, 0, {}},
        {0x10352300, 0, {{0, {0, 12}}}, 3, {13, 15}},
        {0x10352300, 0, {{0, {0, 12}}}, 4, {}},
        {0x12345678, 0, {}, 2, {}},
    };
    for (const auto& c : cases) {
        ROW_TRACE(c.model, c.quadBits, c.rings, c.count, c.found);
        CardOnBoard rig(c.model);
        rig.board.Poke(267, c.quadBits);
        rig.board.Intercept([&](sim::Request& request) {
            // Only status queries for a selector in this row are answered here, with the ring's
            // ends at bytes 40 and 44; everything else goes to the board.
            if (!request.IsMessage("stat") || !c.rings.contains(request.U32(32))) return sim::Verdict::kServe;
            const Words& ring = c.rings.at(request.U32(32));
            request.SetU32(36, 5);
            request.SetU32(40, ring[0]);
            request.SetU32(44, ring[1]);
            return sim::Verdict::kSucceed;
        });
        // Starting from 1 shows that a failed search writes zeros to both.
        uint16_t first = 1;
        uint16_t last = 1;
        EXPECT_EQ(rig.card.FindUnallocatedFrames(c.count, first, last), !c.found.empty());
        EXPECT_EQ((Words{first, last}), c.found.empty() ? (Words{0, 0}) : c.found) << &c - cases;
    }
}

// Some parameters never reach the wire, so the commands are taken where the card hands them over.
struct CommandRecordingCard : CZYL4Card {
    // Never calls the base, so no command travels further. The result is settable so that a test
    // can take the caller down its success and its failure path.
    bool RiduZerevized(const ZYL4CirculateCommand& c) override {
        commands.push_back(
            {static_cast<uint32_t>(c.command), c.channelDir, c.param1, c.param2, c.optionBytes[0], c.optionBytes[1]});
        return accepting;
    }

    std::vector<Words> commands;
    bool accepting = true;
};

TEST(StreamingControl, EachCommandGoesToTheChannelsPresentDirection) {
    // A nonzero start value switches from command 1 to 10 and is split high word first:
    // 0x100000002 becomes 1 and 2. Pause and resume share command 3 and differ in option byte 0.
    const struct {
        NamedCall call;
        Words command;
        const char *success, *failure;
    } cases[] = {
        {CARD_CALL(RiduZerevizedStart(Code{1}, 0)), {1, 1, 0, 0, 0, 0}, "Started channel 2", "start channel 2"},
        {CARD_CALL(RiduZerevizedStart(Code{4}, 0x100000002)),
         {10, 14, 1, 2, 0, 0},
         "Started channel 5",
         "start channel 5"},
        {CARD_CALL(RiduZerevizedPause(Code{7})), {3, 13, 0, 0, 0, 0}, "Paused channel 8", "pause channel 8"},
        {CARD_CALL(RiduZerevizedResume(Code{0}, false)), {3, 0, 0, 0, 1, 0}, "Resumed channel 1", "resume channel 1"},
        {CARD_CALL(RiduZerevizedResume(Code{0}, true)), {3, 0, 0, 0, 1, 1}, "Resumed channel 1", "resume channel 1"},
        {CARD_CALL(RiduZerevizedFlush(Code{0}, false)),
         {6, 0, 0, 0, 0, 0},
         "Flushed channel 1, retained drop count",
         "flush channel 1"},
        {CARD_CALL(RiduZerevizedFlush(Code{0}, true)),
         {6, 0, 0, 0, 1, 0},
         "Flushed channel 1, cleared drop count",
         "flush channel 1"},
        {CARD_CALL(RiduZerevizedPreRoll(Code{0}, 3)),
         {7, 0, 3, 0, 0, 0},
         "Prerolled 3 frame(s) on channel 1",
         "preroll 3 frame(s) on channel 1"},
        {CARD_CALL(RiduZerevizedSetActiveFrame(Code{0}, 9)),
         {15, 0, 9, 0, 0, 0},
         "Set active frame to 9 on channel 1",
         "set active frame to 9 on channel 1"},
    };
    sim::Card board;
    board.Poke(384, 1);  // channel 5 captures
    CommandRecordingCard card;
    LogCapture log(kLogUnitRiduZerevized);
    EXPECT_FALSE(card.RiduZerevizedPause(ZYL4_CHANNEL1)) << "closed";
    ASSERT_TRUE(card.Open(0));
    EXPECT_FALSE(card.RiduZerevizedPause(Code{8}));

    for (const auto& c : cases) {
        ROW_TRACE(c.call.name);
        for (const bool accepting : {true, false}) {
            ROW_TRACE(accepting);
            card.accepting = accepting;
            EXPECT_EQ(c.call.call(card), accepting);
            EXPECT_EQ(std::exchange(card.commands, {}), std::vector<Words>{c.command}) << c.call.name;
            EXPECT_EQ(Messages(log),
                      Lines{accepting ? Concat("info: ", c.success) : Concat("error: Failed to ", c.failure)});
        }
    }
}

TEST(StreamingControl, StopAddressesBothDirectionsAndAbortsWhatKeepsRunning) {
    using Commands = std::vector<Words>;
    // A plain stop sends command 2 to the input selector, 8, and then to the output selector, 6;
    // an abort sends 9 to both. One accepted command is enough, since the idle side may refuse. If
    // the stops are accepted but the stream is still not idle, aborts follow; if both are refused,
    // nothing more is sent.
    const Commands stops{{2, 8}, {2, 6}};
    const struct {
        const char* driver;
        std::function<sim::Verdict(uint32_t command, uint32_t selector)> verdict;
        bool abort, succeeds;
        Commands sent;
    } cases[] = {
        {"obeys", [](auto, auto) { return sim::Verdict::kServe; }, false, true, stops},
        {"obeys an abort", [](auto, auto) { return sim::Verdict::kServe; }, true, true, {{9, 8}, {9, 6}}},
        {"refuses the idle side",
         [](auto, auto selector) { return selector == 8 ? sim::Verdict::kFail : sim::Verdict::kServe; }, false, true,
         stops},
        {"refuses both", [](auto, auto) { return sim::Verdict::kFail; }, false, false, stops},
        {"ignores a stop",
         [](auto command, auto) { return command == 2 ? sim::Verdict::kSucceed : sim::Verdict::kServe; },
         false,
         true,
         {{2, 8}, {2, 6}, {9, 8}, {9, 6}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.driver);
        CardOnBoard rig;
        ASSERT_TRUE(InitOutput(rig.card, 2, 10, 19));
        Commands sent;
        // kServe lets the board carry a command out, while kSucceed reports success without doing
        // so, which is how a driver that ignores a stop is played.
        rig.board.Intercept([&](sim::Request& request) {
            if (request.code != sim::kControlRequest) return sim::Verdict::kServe;
            sent.push_back(request.Words(24, 2));
            return c.verdict(request.U32(24), request.U32(28));
        });
        EXPECT_EQ(rig.card.RiduZerevizedStop(ZYL4_CHANNEL3, c.abort), c.succeeds);
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(rig.board.Stream(2).state == sim::kIdle, c.succeeds);
        // A successful plain stop sleeps once, even if aborts follow it. An immediate abort or a
        // double refusal must not sleep.
        EXPECT_EQ(rig.board.Slept(), c.succeeds && !c.abort ? 50ms : 0ms) << "the field wait has no subscription";
    }
}

TEST(StreamingControl, QueriesNameWhatTheyAskAbout) {
    CardOnBoard rig;
    ASSERT_TRUE(InitOutput(rig.card, 2, 10, 19));

    CirculateStatusBlock status;
    EXPECT_TRUE(rig.card.LegacyCirculateStatus(ZYL4_CHANNELDIR_OUTPUT3, status));
    EXPECT_EQ(status.stateWords, (std::array<uint32_t, 4>{1, 10, 19, 0}));

    CirculateFrameBlock frame;
    EXPECT_TRUE(rig.card.LegacyCirculateFrameQuery(ZYL4_CHANNELDIR_OUTPUT3, 12, frame));
    EXPECT_EQ(rig.board.Requests(sim::kFrameQueryRequest).at(0).Words(24, 9), (Words{5, 6, 12, 0, 6, 0, 0, 0, 12}));

    ZYL4StampRecord stamp;
    EXPECT_TRUE(rig.card.QueryFrameStamp(ZYL4_CHANNEL3, 12, stamp));
    // This message names the channel by its index, 2, where the legacy queries above use selector
    // 6.
    EXPECT_EQ(rig.board.Messages("stmp").at(0).Words(32, 3), (Words{2, 0, 12}));

    ZYL4CirculateStatusMsg message;
    rig.ExpectFailWithEachRequest({CARD_CALL(RiduZerevizedGetStatus(ZYL4_CHANNEL3, message))});
    EXPECT_EQ(message.state, kCirculateIdle) << "a failed query leaves no old answer";
    rig.ExpectRefused({CARD_CALL(QueryFrameStamp(Code{8}, 0, stamp)), CARD_CALL(RiduZerevizedStop(Code{8}, false))});
}

}  // namespace
