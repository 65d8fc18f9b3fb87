/*
 * Drives CZYL4CardEx against a simulated card: a test pokes registers or memory, calls the class,
 * then peeks at what it left there. The simulator also adds up sleep, counts open handles and can
 * make reads fail, so waits and error paths are checked without hardware. The two tests of opening
 * build board and card themselves; the others start from OpenedCard, where OpenDevice has already
 * been called.
 */
#include "filter/playout/card_ex.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "filter/com/errors.h"
#include "sim/simulator.h"
#include "tests/support/row_trace.h"

namespace {

using namespace std::chrono_literals;

constexpr uint32_t kIpModel = 0x10646706;

// The board is declared first, so it exists before the card is opened and outlives it at
// destruction. Binding with `auto [board, card]` keeps the whole object, and so that order, to the
// end of the scope.
struct OpenedCard {
    explicit OpenedCard(uint32_t model = sim::kDefaultModel, bool usePtp = false) : board(model) {
        EXPECT_EQ(card.OpenDevice(0, usePtp), S_OK);
    }

    sim::Card board;
    CZYL4CardEx card;
};

TEST(CardEx, RefusesACardThatItMustNotUse) {
    const struct {
        uint32_t model;
        uint32_t reg;
        uint32_t value;
        uint32_t result;
        std::chrono::milliseconds waited;
    } cases[] = {
        {0x10798402, 10055, 0, 0x8A7A0006, 0s},
        {0x10538200, 10055, 1, 0x8A7A0003, 0s},
        {kIpModel, 0x4000C, 3, 0x8A7A0001, 0s},
        {kIpModel, 0x40005, 0, 0x8A7A0001, 120s},
    };
    for (const auto& c : cases) {
        ROW_TRACE(c.model, c.reg, c.value, c.waited);
        sim::Card board(c.model);
        board.Poke(c.reg, c.value);
        CZYL4CardEx card;
        EXPECT_EQ(card.OpenDevice(1, false), E_FAIL);
        EXPECT_EQ(card.OpenDevice(0, false), static_cast<HRESULT>(c.result));
        EXPECT_EQ(card.Model(), 0xFFFFFFFF);
        EXPECT_EQ(board.OpenHandles(), 0u);
        // Time that the test really takes counts towards the limit too.
        EXPECT_LE(board.Slept(), c.waited + 1s);
        // The lower bound proves that the last row really waits: 120 s allows 90 s to 121 s of
        // simulated sleep.
        EXPECT_GE(board.Slept(), c.waited * 3 / 4);
    }
}

TEST(CardEx, WaitsForTheIpControllerToStart) {
    sim::Card board(kIpModel);
    // The register turns to 1 once three simulated seconds have been slept. The exact 3 s below
    // needs a poll at that moment and no sleep after it.
    board.OnRead(0x40005, [&] { return board.Slept() >= 3s ? 1 : 0; });
    CZYL4CardEx card;
    EXPECT_EQ(card.OpenDevice(0, false), S_OK);
    EXPECT_EQ(board.Slept(), 3s);
}

TEST(CardEx, PreparationClearsWhatEarlierUsersLeft) {
    auto [board, card] = OpenedCard(0x10518400);
    board.Poke(10270, 1);
    board.Poke(138, 0x08080808);
    board.Poke(267, 0x00F01008);
    board.Poke(24, 0x00040008);  // 96 kHz and loopback on the first audio system
    // All four start at 7, which tells the registers that preparation rewrites on this model (14,
    // 478 and 480) from the one it leaves alone (481).
    for (const uint32_t timing : {14, 478, 480, 481}) board.Poke(timing, 7);

    uint32_t previous = 0;
    ASSERT_EQ(card.PrepareForPlayout(&previous), S_OK);
    EXPECT_EQ(previous, 1u);
    EXPECT_EQ(board.Peek(10270), 2u);
    EXPECT_EQ(board.Slept(), 500ms);
    EXPECT_EQ(board.Peek(138), 0u);
    EXPECT_EQ(board.Peek(267), 0x00010000u);
    // The mask keeps bits 20, 18 and 3: preparation must set the first and clear the other two,
    // which were poked as 1.
    EXPECT_EQ(board.Peek(24) & 0x00140008, 0x00100000u);
    for (const uint32_t timing : {14, 478, 480}) EXPECT_EQ(board.Peek(timing), 0x08001000u) << timing;
    EXPECT_EQ(board.Peek(481), 7u);

    for (uint32_t index = 0; index < 4; ++index) {
        ROW_TRACE(index);
        ZYL4AudioSystemCode first{};
        ZYL4AudioSystemCode second{};
        card.GetSdiOutAudioSystem(index, first);
        card.GetSdiOutAudioSystemDS2(index, second);
        EXPECT_EQ(first, index);
        EXPECT_EQ(second, index);
    }

    ASSERT_EQ(card.PrepareForPlayout(&previous), S_OK);
    // Sleep adds up over the board's life, so an unchanged 500 ms means that the second
    // preparation, which finds 2 in register 10270, did not wait again.
    EXPECT_EQ(board.Slept(), 500ms);
    board.FailRead(10270);
    EXPECT_EQ(card.PrepareForPlayout(&previous), E_FAIL);
}

TEST(CardEx, AnIpCardNeedsItsLinksConfigured) {
    for (const bool usePtp : {false, true}) {
        ROW_TRACE(usePtp);
        auto [board, card] = OpenedCard(kIpModel, usePtp);
        uint32_t previous = 0;
        EXPECT_EQ(card.PrepareForPlayout(&previous), static_cast<HRESULT>(0x8A7A000A));
        board.Poke(0x4001A, 0x80000000);
        EXPECT_EQ(card.PrepareForPlayout(&previous), S_OK);
        ZYL4ReferenceCode reference{};
        card.ReadReferenceSource(reference);
        EXPECT_EQ(reference, usePtp ? 12u : 3u);
        // OpenDevice waits on this same register. When it drops to 0 after opening, preparation
        // reports its own code, not the 0x8A7A0001 of a refused opening.
        board.Poke(0x40005, 0);
        EXPECT_EQ(card.PrepareForPlayout(&previous), static_cast<HRESULT>(0x8A7A0009));
    }
}

TEST(CardEx, AReferenceMustReadBack) {
    auto [board, card] = OpenedCard();
    board.Poke(14, 7);
    EXPECT_FALSE(card.SetReferenceAndTiming(ZYL4_REFERENCE_HDMI_INPUT));
    ASSERT_TRUE(card.SetReferenceAndTiming(ZYL4_REFERENCE_INPUT2));
    EXPECT_EQ(board.Peek(0) >> 10 & 3, 2u);
    EXPECT_EQ(board.Peek(14), 0x08001000u);

    // From here register 0 reads as 0 whatever is written, so the requested source cannot read
    // back and the call must fail.
    board.OnRead(0, [] { return 0; });
    EXPECT_FALSE(card.SetReferenceAndTiming(ZYL4_REFERENCE_INPUT1));
}

TEST(CardEx, SetsAndReadsTheAnalogOutput) {
    auto [board, card] = OpenedCard(0x10518400);
    ASSERT_TRUE(card.SetAnalogOutput(kAnalog525Smpte, ZYL4_FORMAT_720p_5000, ZYL4_FBF_ARGB));
    EXPECT_EQ(board.Peek(128), 12u << 21 | 1u << 13);

    // Line standard, coding, format.
    const uint32_t cases[][3] = {{1, 12, 11}, {4, 13, 9}, {4, 9, 12}, {4, 1, 15}, {5, 12, 15}};
    for (const auto& [standard, coding, format] : cases) {
        board.Poke(128, coding << 21 | standard << 13);
        EXPECT_EQ(card.GetAnalogOutputFormat(), format) << standard << ' ' << coding;
    }
}

TEST(CardEx, ReadsAChannelsFormatWholeOrNotAtAll) {
    auto [board, card] = OpenedCard();
    board.Poke(267, 0x00010000);
    board.Poke(377, 0 << 7 | 8 << 3 | 5);  // 1080 lines with VANC at 25 frames
    board.Poke(5, 3 << 1);                 // a pixel format that the filter does not play

    ZYL4VideoFormatCode format{};
    ZYL4GeometryCode geometry{};
    ZYL4FbfCode pixels{};
    ASSERT_TRUE(card.GetChannelFormat(1, &format, &geometry, &pixels));
    EXPECT_EQ((std::array<uint32_t, 3>{format, geometry, pixels}), (std::array<uint32_t, 3>{1, 8, 1}));
    board.Poke(10260, 1);
    EXPECT_EQ(card.GetChannelVideoFormat(1), 28u);

    board.FailRead(5);
    EXPECT_FALSE(card.GetChannelFormat(1, &format, &geometry, &pixels));
    // One failed read resets all three results, including the two that come from another register,
    // so the caller never gets a mixture.
    EXPECT_EQ((std::array<uint32_t, 3>{format, geometry, pixels}), (std::array<uint32_t, 3>{0, 20, 32}));
    EXPECT_TRUE(card.GetChannelFormat(1, &format, &geometry, nullptr));
}

TEST(CardEx, TheSerialNumberMustBeText) {
    auto [board, card] = OpenedCard();
    board.Poke(54, 0x2D206241);
    // Characters run from the low byte up: 0x2D206241 holds 41 62 20 2D, which is "Ab -".
    board.Poke(55, 0x395A7A30);
    BSTR text = nullptr;
    ASSERT_TRUE(card.GetSerialNumberText(&text));
    EXPECT_EQ(std::wstring(text, SysStringLen(text)), L"Ab -0zZ9");
    SysFreeString(text);

    // One value ends in a zero byte, the other in an underscore. On the first pass `text` still
    // holds the freed pointer, so the null check proves that a failing call clears it.
    for (const uint32_t high : {0x005A7A30, 0x5F5A7A30}) {
        ROW_TRACE(high);
        board.Poke(55, high);
        EXPECT_FALSE(card.GetSerialNumberText(&text));
        EXPECT_EQ(text, nullptr);
    }
}

TEST(CardEx, TheInserterNeedsARecentDriver) {
    {
        auto [board, card] = OpenedCard();
        // The major version starts at bit 22 and the minor at bit 16: 12.2 is too old whatever its
        // low bits, 12.3 and 13.0 will do. A bare 1 is refused, yet 0 is accepted.
        const std::pair<uint32_t, bool> cases[] = {
            {12 << 22 | 2 << 16 | 0x405, false}, {12 << 22 | 3 << 16, true}, {13 << 22, true}, {1, false}, {0, true}};
        for (const auto& [version, usable] : cases) {
            board.Poke(10000, version);
            EXPECT_EQ(card.IsAncInserterUsable(), usable) << std::hex << version;
        }
    }
    EXPECT_FALSE(OpenedCard(0x10293000).card.IsAncInserterUsable());
}

TEST(CardEx, BlacksFramesAndSilencesTheAudio) {
    auto [board, card] = OpenedCard();
    // A v210 row of 1280 pixels takes 27 groups of 48 pixels, 27 * 128 = 3456 bytes. The read at
    // 3456 * 720 - 4 therefore covers the last four bytes of the frame, in the padding, and the
    // first byte after it.
    board.Poke(0, 1 << 7 | 1 << 3 | 2);  // 720p, which has padded rows in v210
    uint32_t audioAddress = 0;
    card.GetAudioMemoryAddress(0, audioAddress, ZYL4_AUDIOSYSTEM_2);
    // The two bytes straddle the end of the cleared audio: offset 0xFEFFF must become 0 and offset
    // 0xFF000 must keep its 1.
    board.WriteMemory(audioAddress + 0xFEFFF, std::array<uint8_t, 2>{1, 1});

    card.FillBlackFrames(1, 15, 2);
    const std::vector<uint8_t> blackThenNothing{0x40, 0x00, 0x08, 0x04, 0};
    for (const uint32_t frame : {15, 16}) {
        ROW_TRACE(frame);
        EXPECT_EQ(board.ReadMemory(board.FrameAddress(frame) + 3456 * 720 - 4, 5), blackThenNothing);
    }
    EXPECT_EQ(board.ReadMemory(board.FrameAddress(17), 4), std::vector<uint8_t>(4));
    EXPECT_EQ(board.ReadMemory(audioAddress + 0xFEFFF, 2), (std::vector<uint8_t>{0, 1}));
    EXPECT_EQ(board.Peek(7), 15u);
}

TEST(CardEx, SharesFrameMemoryBetweenChannels) {
    const struct {
        uint32_t model;
        uint32_t first;
        int32_t span;
        bool result;
        uint32_t start;
        uint32_t count;
    } cases[] = {
        // 60 units, so 30 frames with VANC lines, between four channels.
        {0x10402100, 1, 1, true, 8, 7},    {0x10402100, 0, 4, true, 0, 30}, {0x10402100, 2, 2, true, 15, 15},
        {0x10402100, 3, -1, true, 15, 15}, {0x10402100, 3, 2, false, 0, 0}, {0x10402100, 0, 3, false, 99, 99},
        {0x10244800, 0, -1, true, 0, 16},
    };
    // Channel 1 of four would own frames 7.5 to 15 of 30; the start rounds up to 8, which leaves
    // 7. Running past the last channel zeroes the results, while a span of three leaves them at
    // 99.
    for (const auto& c : cases) {
        auto [board, card] = OpenedCard(c.model);
        board.Poke(0, 8 << 3 | 5);
        uint32_t start = 99;
        uint32_t count = 99;
        EXPECT_EQ(card.FramesAvailable(c.first, c.span, &start, &count), c.result) << "case " << &c - cases;
        EXPECT_EQ(std::pair(start, count), std::pair(c.start, c.count)) << "case " << &c - cases;
    }
}

}  // namespace
