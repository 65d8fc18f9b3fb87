/*
 * Drives CDeviceWrap on simulated cards: the fixture binds, opens and routes a controller, and the
 * tests read back registers, stream state and frame memory. Controllers on one card meet in a
 * shared block of four words, of which the first three hold the number of instances, the task mode
 * found before preparation and the reservation bits. A format is stored, checked against what
 * other instances hold and written to the card; after that InitCirculate and StartCirculate can
 * run a stream. The tests repeat this path with several instances, with injected failures and with
 * a second process.
 */
#include "filter/playout/device_wrap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <future>
#include <thread>

#include "filter/com/class_ids.h"
#include "filter/playout/card_ex.h"
#include "tests/filter/playout/controller_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/row_trace.h"

namespace {

using Words = std::vector<uint32_t>;

// kBusy answers a change to something the whole card shares, such as timing or reference, while
// another instance depends on it. kReserved answers a request for a channel or output that another
// instance holds.
constexpr auto kBusy = static_cast<HRESULT>(0x8A7A0003);
constexpr auto kReserved = static_cast<HRESULT>(0x8A7A0004);
constexpr auto kNoDevice = static_cast<HRESULT>(0x80040274);

constexpr uint32_t kSharedTimingModel = 0x10402100;
// The last number is the frame duration in units of 100 ns: 10,000,000 / 166833 is 59.94 frames a
// second.
constexpr QORMediaFormat kMediaUhd{DS_FCC_V210, 3840, 2160, 0, 166833};

// Video format, geometry and frame-buffer format, as the card has them.
Words OutputOf(CDeviceWrap& controller) {
    // Property starts from -1, so a property that is not filled in shows up here as 0xFFFFFFFF and
    // fails the comparison.
    Words format;
    for (const QORRenProp property : {QORRP_VideoFormat, QORRP_FrameGeometry, QORRP_FrameBufferFormat}) {
        format.push_back(Property(controller, property));
    }
    return format;
}

// What another application leaves running when it dies.
void LeaveStreamBehind(ZYL4ChannelCode channel) {
    // Uses the card class directly, with no controller involved. A failing ASSERT here leaves only
    // this helper; the calling test carries on.
    CZYL4CardEx stranger;
    ASSERT_EQ(stranger.OpenDevice(0, false), S_OK);
    ASSERT_TRUE(stranger.RiduZerevizedInitForOutput(channel, 0, ZYL4_AUDIOSYSTEM_INVALID, 0, 1, 20, 23));
    ASSERT_TRUE(stranger.RiduZerevizedStart(channel));
}

TEST(DeviceWrap, TheClassMustBeRegisteredForTheBoardThatIsThere) {
    const sim::Machine machine({0x10244800, 0x10565400});
    // BindController has already run the check once without looking at its result; this second
    // call is the one that is judged.
    const auto check = [](uint32_t index) { return BindController(index)->CheckDeviceClass(); };
    // The high digit of an index is the board and the low digit the channel, so 0x13 is channel 3
    // of board 1, written "1:3" in the registered name.
    const std::wstring key = L"CLSID\\" + FormatGuidText(MakeFilterClassId(0x13));
    const auto registerAs = [&key](const std::wstring& name) {
        // The size is in bytes and includes the terminating null, at two bytes a character.
        RegSetKeyValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, REG_SZ, name.c_str(), 2 * (name.size() + 1));
    };

    registerAs(L"QOR Tarvex Model10565400 - 1:3");
    EXPECT_EQ(check(0x13), S_OK);
    registerAs(L"QOR Tarvex Model10538200 - 1:3");
    EXPECT_EQ(check(0x13), REGDB_E_CLASSNOTREG);
    RegDeleteTreeW(HKEY_CLASSES_ROOT, key.c_str());
    EXPECT_EQ(check(0x13), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));

    // These have no key either, yet the result is not the file-not-found above: channel 4 of this
    // board and board 2 are turned down for another reason than a missing key.
    EXPECT_EQ(check(0x14), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(check(0x20), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(check(0x80), E_FAIL);
    // Opening works although the class is no longer registered; the check and the opening are
    // separate steps.
    EXPECT_EQ(Property(*OpenController(0x13), QORRP_NumBoards), 2);
}

TEST(DeviceWrap, OnlyTheFirstInstancePreparesTheCard) {
    sim::Card board;
    board.Poke(10270, 1);
    auto first = OpenController(0);
    board.ClearLog();
    EXPECT_EQ(first->OpenBoard(), S_OK);
    auto second = OpenController(1);
    EXPECT_EQ(board.Writes(), sim::RegisterWrites{});
    // The count is 2, not 3: opening an instance that is already open does not count it again. The
    // 1 is the task mode that was in register 10270 before preparation.
    EXPECT_EQ(SharedBlock(), (Words{2, 1, 0, 0}));

    first.reset();
    second->CloseBoard();
    EXPECT_EQ(SharedBlock(), Words{});
    EXPECT_EQ(board.OpenHandles(), 0u);
    // The mode set by preparation stays after the last instance has gone.
    EXPECT_EQ(board.Peek(10270), 2u);
}

TEST(DeviceWrap, AnInstanceWaitingOnAFailedPreparationTriesItself) {
    sim::Card board;
    const auto failing = BindController(0);
    const auto waiting = BindController(1);
    // Declared after both controllers and so destroyed before them. A future from std::async waits
    // in its destructor, so the other thread cannot outlive the controller it is opening.
    std::future<HRESULT> waitingResult;

    // The first request of the preparation fails, once the second instance has read its last register before the mutex.
    board.Poke(10270, 1);
    const auto failingThread = std::this_thread::get_id();
    board.Intercept([&](sim::Request&) {
        // Serves requests of the second thread, requests after that thread was started, and those
        // before the shared block exists. What is left is a single request, the first one the
        // failing instance makes once it has attached.
        if (std::this_thread::get_id() != failingThread || waitingResult.valid() || SharedBlock().empty())
            return sim::Verdict::kServe;
        board.ClearLog();
        waitingResult = std::async(std::launch::async, [&] { return waiting->OpenBoard(); });
        // Register 10000 is the last one read before the mutex, so seeing it as the newest read,
        // after 10055, shows that the second instance has got that far while the first still holds
        // the lock.
        EXPECT_TRUE(board.WaitUntil([&] {
            const Words reads = board.Reads();
            return std::ranges::count(reads, 10055) != 0 && reads.back() == 10000;
        }));
        return sim::Verdict::kFail;
    });
    EXPECT_EQ(failing->OpenBoard(), E_FAIL);
    EXPECT_EQ(waitingResult.get(), S_OK);
    EXPECT_FALSE(failing->IsOpen());
    // The count is 1 because the failed instance has withdrawn, and the task mode is the one that
    // the second instance saved when it prepared the card.
    EXPECT_EQ(SharedBlock(), (Words{1, 1, 0, 0}));
}

// A block that outlives the instance that was preparing the card when it died: its count is still in it, and no task
// mode is saved. One whose creator died before writing it: all zeros. And a card whose own task mode reads as "none
// saved", which must not be prepared twice.
TEST(DeviceWrap, PreparesTheCardUntilAnInstanceHasFinishedPreparingIt) {
    enum class Left : uint8_t { kNothing, kDeadPreparer, kUnwrittenBlock };
    const struct {
        const char* name;
        Left left;
        uint32_t taskMode;
        Words block;
    } cases[] = {
        {"after a preparer that died", Left::kDeadPreparer, 1, {2, 1, 0, 0}},
        {"after a creator that died before writing the block", Left::kUnwrittenBlock, 1, {1, 1, 0, 0}},
        {"with a task mode of 255", Left::kNothing, 255, {1, 0xFFFFFFFF, 0, 0}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        sim::Card board;
        board.Poke(10270, row.taskMode);
        CDeviceReservation deadPreparer;
        UniqueHandle unwritten;
        if (row.left == Left::kDeadPreparer) {
            // Attach returns with the lock held. Unlocking without preparing leaves a count of 1
            // and no saved mode, and the object lives to the end of the row, which keeps the block
            // in place.
            ASSERT_EQ(deadPreparer.Attach(0), S_OK);
            deadPreparer.Unlock();
        } else if (row.left == Left::kUnwrittenBlock) {
            unwritten = UnwrittenBlock();
            ASSERT_TRUE(unwritten);
        }
        const auto first = OpenController(0);
        EXPECT_EQ(board.Peek(10270), 2u);
        // The dead preparer still counts, hence 2 in its row. A task mode of 255 is entered as
        // 0xFFFFFFFF, which keeps it apart from the mark for "none saved".
        EXPECT_EQ(SharedBlock(), row.block);

        board.ClearLog();
        const auto second = OpenController(1);
        EXPECT_EQ(board.Writes(), sim::RegisterWrites{});
    }
}

TEST(DeviceWrap, DoesNothingWithoutABoard) {
    CDeviceWrap controller;
    // Starts as true so that the check below proves that a failing ApplyFormat clears it.
    bool touched = true;
    int32_t value = 1;
    EXPECT_EQ(controller.ApplyFormat(&touched), kNoDevice);
    EXPECT_FALSE(touched);
    EXPECT_EQ(controller.CheckMediaFormat(kMedia625i, true), kNoDevice);
    EXPECT_EQ(controller.SetMediaFormat(kMedia625i, false), kNoDevice);
    EXPECT_EQ(controller.SetProperty(QORRP_PsfMode, 1, true), kNoDevice);
    EXPECT_EQ(controller.GetProperty(QORRP_PsfMode, &value), kNoDevice);
    EXPECT_EQ(controller.LoadSettings(nullptr), kNoDevice);
    EXPECT_EQ(controller.StopIfChannelReleased(), 0u);
    // The chain stops at the first call that returns true, so it is false only if each of them was
    // made and refused.
    EXPECT_FALSE(controller.InitCirculate() || controller.StartCirculate() || controller.PauseCirculate() ||
                 controller.FlushCirculate() || controller.HasQueueRoom() || controller.AwaitOutputVertical());
    controller.StopCirculate();
    EXPECT_EQ(controller.ReadCardTime(), std::nullopt);
}

TEST(DeviceWrap, ExtendsTheCardsCounterAcrossAWrap) {
    sim::Card board;
    const auto controller = OpenController();
    board.Poke(28, 0xFFFFFFF0);
    // Register 28 counts 48,000 ticks a second, and times are in 100 ns: 4,294,967,280 ticks are
    // 89,478.485 s.
    EXPECT_EQ(controller->ReadCardTime(), 894784850000);
    board.Poke(28, 0x10);
    // A reading below the previous one counts as a wrap. From 0xFFFFFFF0 to 0x10 is 32 ticks, or
    // 6666 units after truncation, and the time goes on rising.
    EXPECT_EQ(controller->ReadCardTime(), 894784856666);
    controller->SetCardTimeOffset(894784850000);
    EXPECT_EQ(controller->ReadCardStreamTime(), 6666);
    board.FailRead(28);
    EXPECT_EQ(controller->ReadCardTime(), std::nullopt);
}

TEST(DeviceWrap, RoutesReservesAndReleases) {
    sim::Card board;
    const auto controller = OpenController(3);
    board.ClearLog();
    EXPECT_EQ(controller->CheckMediaFormat(kMedia1080i5994, true), S_OK);
    EXPECT_EQ(controller->SetMediaFormat({DS_FCC_UYVY, 16, 16, 0, 333667}, true), E_FAIL);
    // Without the apply flag the format is only stored. ApplyFormat below brings it to the card,
    // which is why the log must still be empty here.
    EXPECT_EQ(controller->SetMediaFormat(kMedia1080i5994, false), S_OK);
    EXPECT_EQ(board.Writes(), sim::RegisterWrites{});

    bool touched = false;
    ASSERT_EQ(controller->ApplyFormat(&touched), S_OK);
    EXPECT_TRUE(touched);
    EXPECT_EQ(OutputOf(*controller), (Words{2, 0, 1}));
    EXPECT_EQ(SourceOfSdi(board, 4), 37u);
    // Bit 3 is the channel with index 3 and bit 23 is SDI output 4: outputs start at bit 20.
    EXPECT_EQ(ReservedBits(), 0x00800008u);
    // These two bytes are black in UYVY, so routing has blacked the frame before anything is
    // played.
    EXPECT_EQ(board.ReadMemory(board.FrameAddress(45), 2), (std::vector<uint8_t>{0x80, 0x10}));

    ASSERT_EQ(controller->SetMediaFormat({DS_FCC_ARGB, 1280, 720, 0, 200000}, true), S_OK);
    EXPECT_EQ(OutputOf(*controller), (Words{17, 1, 2}));
    EXPECT_EQ(SourceOfSdi(board, 4), 60u);
    // The ARGB picture reaches the output from another source, 60 instead of 37, and reserves bit
    // 11 on top of the channel and the output.
    EXPECT_EQ(ReservedBits(), 0x00800808u);

    controller->ReleaseRoute();
    EXPECT_EQ(SourceOfSdi(board, 4), 0u);
    EXPECT_EQ(ReservedBits(), 0u);
}

TEST(DeviceWrap, GivesAChannelAtMostTwelveFramesOfItsShare) {
    const struct {
        uint32_t model;
        uint32_t channel;
        QORMediaFormat media;
        uint32_t first;
        uint32_t last;
    } cases[] = {
        {0x10538200, 3, kMedia525i, 45, 56}, {0x10798401, 3, kMedia525i, 360, 371}, {0x10538200, 4, kMediaUhd, 15, 21}};
    for (const auto& c : cases) {
        ROW_TRACE(c.model, c.channel);
        sim::Card board(c.model);
        const auto controller = RouteController(c.channel, c.media);
        ASSERT_TRUE(controller->InitCirculate());
        // Both ends are inclusive: 45 to 56 is twelve frames. The 4K row gets 15 to 21, just
        // seven, because its share is smaller than the limit.
        EXPECT_EQ(board.Stream(c.channel).startFrame, c.first);
        EXPECT_EQ(board.Stream(c.channel).endFrame, c.last);
    }
}

TEST(DeviceWrap, PlaysFourKOnlyWhileItsResourcesAreFree) {
    sim::Card board;
    const auto controller = RouteController(0, kMediaUhd);
    EXPECT_EQ(OutputOf(*controller), (Words{101, 16, 0}));
    EXPECT_EQ(Property(*controller, QORRP_Real4KMode), 3);
    // Besides its own channel, 4K takes the second one (bits 0 and 1), the four SDI outputs (bits
    // 20 to 23) and bits 16 and 17.
    EXPECT_EQ(ReservedBits(), 0x00F30003u);

    controller->ReleaseRoute();
    const auto neighbour = RouteController(1, kMedia720p5994);
    // The neighbour now holds the second channel, which the 4K route needs. The request still
    // succeeds, but with a different geometry and mode.
    ASSERT_EQ(controller->SetMediaFormat(kMediaUhd, true), S_OK);
    EXPECT_EQ(Property(*controller, QORRP_FrameGeometry), 10);
    EXPECT_EQ(Property(*controller, QORRP_Real4KMode), 7);
}

TEST(DeviceWrap, ReportsFourKInTheFormThatTheModelRuns) {
    const sim::Card board(0x10798401);
    // The temporary controller lives to the end of the statement, so its route is still there when
    // the properties are read. The default model reports the same media as 101 and 16.
    EXPECT_EQ(OutputOf(*RouteController(0, kMediaUhd)), (Words{263, 17, 0}));
}

TEST(DeviceWrap, SettingsAndMediaShapeTheFormat) {
    sim::Card board(0x10518450);
    const auto controller = RouteController(0, {DS_FCC_UYVY, 1440, 1080, 0x5, 400000});
    EXPECT_EQ(OutputOf(*controller), (Words{1, 0, 11}));
    EXPECT_EQ(SourceOfSdi(board, 1), 7u);

    // The neighbour finds the DV converter taken.
    EXPECT_EQ(OutputOf(*RouteController(1, {DS_FCC_UYVY, 1440, 1080, 0x5, 400000})), (Words{1, 0, 1}));

    // From here on each step keeps the settings made before it, so the order of the calls is part
    // of the test.
    controller->SetMediaFormat({DS_FCC_V210, 1920, 1114, 0, 400000}, true);
    EXPECT_EQ(OutputOf(*controller), (Words{10, 0, 0}));
    controller->SetProperty(QORRP_PsfMode, 1, true);
    EXPECT_EQ(OutputOf(*controller), (Words{28, 0, 0}));
    controller->SetProperty(QORRP_CaptionsActive, 1, true);
    EXPECT_EQ(OutputOf(*controller), (Words{28, 0, 0}));
    // Captions change the geometry only when they are active and the carrier is 0; switching them
    // on alone changed nothing.
    controller->SetProperty(QORRP_CaptionCarrier, 0, true);
    EXPECT_EQ(OutputOf(*controller), (Words{28, 8, 0}));
    controller->SetProperty(QORRP_VANC, 1, true);
    EXPECT_EQ(OutputOf(*controller), (Words{28, 4, 0}));
    // With this pixel format the geometry falls back to 0, although the VANC and caption settings
    // are still on.
    controller->SetMediaFormat({DS_FCC_AB10, 1920, 1114, 0, 400000}, true);
    EXPECT_EQ(OutputOf(*controller), (Words{28, 0, 4}));
}

TEST(DeviceWrap, FollowsTheInstanceThatCameFirst) {
    sim::Card board;
    // Without media and without another instance the controller uses its default format. The
    // temporary is gone before the next statement, so the channel is free again.
    EXPECT_EQ(OutputOf(*RouteController(1, {})), (Words{33, 3, 1}));

    const auto first = RouteController(2, kMedia1080i5994);
    const auto second = RouteController(1, {});
    EXPECT_EQ(second->GetReservedChannelFormat(), 2u);
    EXPECT_EQ(second->MediaFormatOrDefault().frameDuration, 333667);
    EXPECT_EQ(OutputOf(*second), (Words{2, 0, 1}));

    // Into the first one's family of rates and, since the card is set for interlaced pictures, as segmented frames.
    ASSERT_EQ(second->SetMediaFormat({DS_FCC_UYVY, 1280, 720, 0, 200000}, true), S_OK);
    // On its own, 720 lines at 50 frames a second gave format 17 in RoutesReservesAndReleases;
    // next to the first instance the same request becomes 4.
    EXPECT_EQ(board.Peek(10402), 4u);
    ASSERT_EQ(second->SetMediaFormat({DS_FCC_UYVY, 1920, 1080, 0, 400000}, true), S_OK);
    EXPECT_EQ(board.Peek(10402), 29u);
}

// A later channel takes the raster and rate of the lowest channel that another instance holds, unless the card runs its
// channels apart: register 267 bit 16, which the first instance sets on the models that have it. The reference is
// the card's in either mode.
TEST(DeviceWrap, ChannelsShareTheFirstOnesTimingUnlessTheCardRunsThemApart) {
    constexpr uint32_t kApart = 0x10000;
    const struct {
        const char* name;
        uint32_t model;
        bool apart;           // the bit as the later channel finds it
        Words output;         // of the later channel: video format, geometry, frame-buffer format
        uint32_t timing;      // its global-control register's standard, geometry and rate bits
        HRESULT otherFormat;  // a default video format other than the first channel's, with the output configured
    } cases[] = {
        {"a model without the mode", kSharedTimingModel, false, {2, 0, 0}, 0x004, kBusy},
        {"the mode turned off since", 0x10538200, false, {2, 0, 0}, 0x004, kBusy},
        // Its own raster, but in the first channel's family of rates.
        {"the mode on", 0x10538200, true, {4, 1, 0}, 0x08A, S_OK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim::Card board(c.model);
        const auto first = RouteController(0, kMedia1080i5994);
        // Opening the first instance switched the mode on, so it has to be turned off after that
        // and before the second instance looks at it.
        if (!c.apart) board.Poke(267, board.Peek(267) & ~kApart);
        EXPECT_EQ(board.Peek(267) & kApart, c.apart ? kApart : 0);

        const auto second = RouteController(1, {DS_FCC_V210, 1280, 720, 0, 200000});
        EXPECT_EQ(OutputOf(*second), c.output);
        EXPECT_EQ(board.Peek(10402), c.output[0]);
        // 0x08A is 1 << 7 | 1 << 3 | 2: standard 1, geometry 1, rate 2. 0x004 is the first
        // channel's raster, standard 0 and geometry 0, at rate 4.
        EXPECT_EQ(board.Peek(377) & 0x004003FF, c.timing);
        EXPECT_EQ(OutputOf(*first), (Words{2, 0, 1}));
        const uint32_t reserved = ReservedBits();

        EXPECT_EQ(second->SetProperty(QORRP_DefaultVideoFormat, 17, true), c.otherFormat);
        // A refused value is not stored: the property still reads 0. Format 2 is accepted next in
        // each row, since it is the one the first channel runs.
        EXPECT_EQ(Property(*second, QORRP_DefaultVideoFormat), SUCCEEDED(c.otherFormat) ? 17 : 0);
        EXPECT_EQ(second->SetProperty(QORRP_DefaultVideoFormat, 2, true), S_OK);

        // Stored while nothing is configured, and refused when the output is.
        ASSERT_EQ(second->SetProperty(QORRP_DefaultVideoFormat, 17, false), S_OK);
        // Starts as true, so a refusal has to clear it. It must also come before the card is
        // written, which the unchanged output and reservations confirm.
        bool touched = true;
        EXPECT_EQ(second->ApplyFormat(&touched), c.otherFormat);
        EXPECT_EQ(touched, SUCCEEDED(c.otherFormat));
        if (FAILED(c.otherFormat)) {
            EXPECT_EQ(OutputOf(*second), c.output);
            EXPECT_EQ(ReservedBits(), reserved);
        }

        ASSERT_TRUE(first->InitCirculate() && first->StartCirculate());
        // The second instance has no stream; the first one's is enough to refuse the change, even
        // with the apply flag off and in either timing mode.
        EXPECT_EQ(second->SetProperty(QORRP_ReferenceSource, 1, false), kBusy);
        EXPECT_EQ(board.Peek(0) >> 10 & 7, 0u);
        first->StopCirculate();
        EXPECT_EQ(second->SetProperty(QORRP_ReferenceSource, 1, false), S_OK);
        EXPECT_EQ(board.Peek(0) >> 10 & 7, 1u);
    }
}

TEST(DeviceWrap, ANewRouteBringsTheStreamBackAsItWas) {
    sim::Card board;
    const auto controller = RouteController(0, kMedia525i);
    ASSERT_TRUE(controller->InitCirculate() && controller->StartCirculate());
    // Half a second in 100 ns units. The offset has to survive the new route below, where the
    // stream time must be the card time plus 5,000,000.
    controller->SetCardTimeOffset(-5'000'000);

    ASSERT_EQ(controller->SetProperty(QORRP_VideoOutput, 3, true), S_OK);
    EXPECT_EQ(SourceOfSdi(board, 1), 0u);
    EXPECT_EQ(SourceOfSdi(board, 2), 8u);
    EXPECT_EQ(board.Stream().state, sim::kStarting);
    EXPECT_TRUE(controller->TakeRestart());
    // Asking takes the flag with it, so one restart is reported once.
    EXPECT_FALSE(controller->TakeRestart());
    EXPECT_EQ(controller->ReadCardStreamTime(), controller->ReadCardTime().value() + 5'000'000);

    std::array<uint8_t, 64> picture{};
    ASSERT_TRUE(controller->TransferFrame(picture, nullptr, controller->IsCaptionFrame(), {}, false));
    board.Step();
    ASSERT_TRUE(controller->PauseCirculate());
    ASSERT_EQ(controller->SetMediaFormat(kMedia625i, true), S_OK);
    EXPECT_EQ(board.Stream().state, sim::kStarting) << "a paused stream starts again, to be paused on its first frame";
    EXPECT_TRUE(controller->TakeRestart());

    ASSERT_TRUE(controller->InitCirculate());
    // A fresh InitCirculate drops the old offset, unlike the restart after a change of route.
    EXPECT_EQ(controller->ReadCardStreamTime(), controller->ReadCardTime().value());
    ASSERT_EQ(controller->SetMediaFormat(kMedia525i, true), S_OK);
    // The stream comes back only as far as it had got: initialised but not started, with no
    // restart to report. After StopCirculate below, a new route leaves it idle.
    EXPECT_EQ(board.Stream().state, sim::kInitialised);
    EXPECT_FALSE(controller->TakeRestart());
    controller->StopCirculate();
    ASSERT_EQ(controller->SetMediaFormat(kMedia525i, true), S_OK);
    EXPECT_EQ(board.Stream().state, sim::kIdle);
    EXPECT_EQ(board.Subscriptions(), 0u);
}

TEST(DeviceWrap, AFailureAfterTheCardWasTouchedLeavesNoRoute) {
    const std::function<void(sim::Board&)> faults[] = {
        [](sim::Board& board) { board.FailWrite(1); },
        [](sim::Board& board) { board.FailMessage("stat"); },
        [](sim::Board& board) { board.FailCode(sim::kExtendedInitRequest), board.FailCode(sim::kControlRequest); },
    };
    for (const auto& fault : faults) {
        ROW_TRACE_AT(faults, fault);
        sim::Card board;
        const auto controller = RouteController(0, kMedia525i);
        ASSERT_TRUE(controller->InitCirculate() && controller->StartCirculate());
        // The fault comes in once the stream runs, so the change of output fails after it has
        // begun to alter the card.
        fault(board);

        EXPECT_EQ(controller->SetProperty(QORRP_VideoOutput, 3, true), E_FAIL) << &fault - faults;
        // The new setting is kept although the route is lost. Reservations, both SDI sources and
        // the queue must all be given up, so no half-made route stays behind.
        EXPECT_EQ(Property(*controller, QORRP_VideoOutput), 3);
        EXPECT_EQ(ReservedBits(), 0u);
        EXPECT_EQ(SourceOfSdi(board, 1) | SourceOfSdi(board, 2), 0u);
        EXPECT_FALSE(controller->HasQueueRoom());
    }
}

TEST(DeviceWrap, StopsAStreamLeftBehindWithoutAdoptingIt) {
    sim::Card board;
    LeaveStreamBehind(ZYL4_CHANNEL1);
    const auto controller = OpenController();
    // Opening the controller stops the foreign stream. A stream of the controller's own would be
    // started again by a new route, but this one must end up idle.
    EXPECT_EQ(board.Stream().state, sim::kIdle);

    controller->SetProperty(QORRP_AudioActive, 1, false);
    LeaveStreamBehind(ZYL4_CHANNEL1);
    ASSERT_EQ(controller->SetMediaFormat(kMedia525i, true), S_OK);
    EXPECT_EQ(board.Stream().state, sim::kIdle);
    // The setting made before the route still holds: nothing of the foreign stream replaced it.
    EXPECT_EQ(Property(*controller, QORRP_AudioActive), 1);

    // A 4K route takes the second channel as well.
    LeaveStreamBehind(ZYL4_CHANNEL2);
    ASSERT_EQ(controller->SetMediaFormat(kMediaUhd, true), S_OK);
    EXPECT_EQ(board.Stream(1).state, sim::kIdle);
}

TEST(DeviceWrap, AnInstanceThatWasRefusedTheChannelLeavesItsOwnerOnAir) {
    sim::Card board;
    const auto owner = RouteController(0, kMedia525i);
    ASSERT_TRUE(owner->InitCirculate() && owner->StartCirculate());

    auto rival = OpenController(0);
    // Opening a second instance on the same index is allowed; the refusal comes when it asks for
    // the route.
    EXPECT_EQ(rival->SetMediaFormat(kMedia525i, true), kReserved);
    EXPECT_FALSE(rival->InitCirculate() || rival->StartCirculate() || rival->FlushCirculate() || rival->HasQueueRoom());
    rival->StopCirculate();
    // Neither StopCirculate nor the destructor of the refused instance may touch the channel, as
    // the stream, source and reservation bits of the owner show.
    rival.reset();
    EXPECT_EQ(board.Stream().state, sim::kStarting);
    EXPECT_EQ(SourceOfSdi(board, 1), 8u);
    EXPECT_EQ(ReservedBits(), 0x00100001u);
}

// Runs in the child process on the parent's simulated card. Each exit code names the step that
// failed, and the parent prints it when the child ends before signalling.
CHILD_ROLE(PlayOnTheSecondChannel) {
    const sim::Card board(sim::kJoinParent);
    const auto controller = OpenController(1);
    if (controller->SetProperty(QORRP_VideoOutput, 5, false) != S_OK) return 1;
    // Output value 5 is SDI output 4, which the parent holds. The format itself is fine; only the
    // check with the flag set looks at what others have reserved.
    if (controller->CheckMediaFormat(kMedia525i, false) != S_OK) return 2;
    if (controller->CheckMediaFormat(kMedia525i, true) != kReserved) return 3;
    if (controller->SetMediaFormat(kMedia525i, true) != kReserved) return 4;
    if (!board.Writes().empty()) return 5;

    if (controller->SetProperty(QORRP_VideoOutput, 3, false) != S_OK) return 6;
    if (controller->SetMediaFormat(kMedia525i, true) != S_OK || !controller->InitCirculate()) return 7;
    parent.Signal();
    // Waiting here keeps the controller, and so its reservation and stream, alive while the parent
    // looks at them.
    return parent.Await() ? 0 : 8;
}

TEST(DeviceWrap, SharesTheCardWithAnotherProcess) {
    sim::Card board;
    const auto controller = RouteController(3, kMedia1080i5994);
    ChildProcess child("PlayOnTheSecondChannel");
    ASSERT_TRUE(child.Await()) << child.Join();

    // Two instances; the reservation is 0x00800008 of the parent plus 0x00200002 of the child, its
    // channel with index 1 and SDI output 2.
    EXPECT_EQ(SharedBlock(), (Words{2, 2, 0x00A0000A, 0}));
    EXPECT_EQ(SourceOfSdi(board, 2), 15u);
    EXPECT_EQ(SourceOfSdi(board, 4), 37u);
    EXPECT_EQ(controller->SetProperty(QORRP_VideoOutput, 3, true), kReserved);
    // The child's stream is initialised but was never started, and that is already enough to hold
    // the reference.
    EXPECT_EQ(controller->SetProperty(QORRP_ReferenceSource, 1, true), kBusy);

    child.Signal();
    EXPECT_EQ(child.Join(), 0);
    EXPECT_EQ(SharedBlock(), (Words{1, 2, 0x00800008, 0}));
    // The child returns without calling StopCirculate, so the end of its controller must have
    // stopped the stream and released output 2, which the parent can now take.
    EXPECT_EQ(board.Stream(1).state, sim::kIdle);
    EXPECT_EQ(controller->SetProperty(QORRP_VideoOutput, 3, true), S_OK);
}

}  // namespace
