/*
 * Checks how the card answers yes-or-no and numeric capability queries, and which frame counts it
 * gives for the open model. Flag and Count wrap the two queries and turn a refusal into nullopt,
 * so one expression can compare an answer or a refusal. Answers come from the model, from the
 * mixer bit in register 267, or from a register that a derived card names.
 */
#include <optional>

#include "tests/card/card_fixture.h"
#include "tests/support/row_trace.h"

namespace {

std::optional<bool> Flag(const CZYL4Card& card, uint32_t selector) {
    // The output starts at a value that a refusal must not leave behind, true here and 99 in
    // Count, so a query that fails without resetting it is caught.
    bool answer = true;
    if (card.QueryBoolCapability(Code{selector}, answer)) return answer;
    EXPECT_FALSE(answer);
    return std::nullopt;
}

std::optional<uint32_t> Count(const CZYL4Card& card, uint32_t selector) {
    uint32_t answer = 99;
    if (card.QueryNumericCapability(Code{selector}, answer)) return answer;
    EXPECT_EQ(answer, 0u);
    return std::nullopt;
}

TEST(CardCapabilities, EverySelectorInRangeIsAnswered) {
    CardOnBoard rig(0x10478300);
    // The loop runs past both ends: flags stop at 47 and counts at 43, so 48 and 49 must be
    // refused by both queries.
    for (uint32_t selector = 0; selector < 50; ++selector) {
        ROW_TRACE(selector);
        EXPECT_EQ(Flag(rig.card, selector).has_value(), selector < 48);
        EXPECT_EQ(Count(rig.card, selector).has_value(), selector < 44);
    }
    for (const uint32_t selector : {0, 3, 5, 6, 17, 40, 41}) EXPECT_EQ(Flag(rig.card, selector), true) << selector;
    for (const uint32_t selector : {23, 24, 26, 44, 47}) EXPECT_EQ(Flag(rig.card, selector), false) << selector;
    const uint32_t counts[][2] = {{0, 0x37800000}, {9, 4}, {19, 4}, {26, 0}, {29, 1}, {33, 2}, {39, 5}};
    for (const auto& [selector, count] : counts) EXPECT_EQ(Count(rig.card, selector), count) << selector;
}

TEST(CardCapabilities, TheAudioMixerCountsAsAnAudioSystem) {
    CardOnBoard rig(0x10478350);
    EXPECT_TRUE(rig.card.IsHdmiDeviceWithoutMixer());
    rig.board.Poke(267, 1 << 18);
    EXPECT_EQ(Count(rig.card, 19), 3u);
    EXPECT_EQ(Count(rig.card, 9), 2u);
    EXPECT_FALSE(rig.card.IsHdmiDeviceWithoutMixer());
}

TEST(CardCapabilities, ADerivedCardMayAnswerFromARegister) {
    struct CardWithFeatureRegister : CZYL4Card {
        bool FindCapabilityRegister(ZYL4CapFlagCode selector, ZYL4RegisterAccess& field) const override {
            // The field is filled in whatever the selector, so the returned bool alone says
            // whether it applies.
            field = {.registerNumber = 67, .mask = 0x6, .shift = 1};
            return selector == 100u;
        }
        bool FindCapabilityRegister(ZYL4CapCountCode selector, ZYL4RegisterAccess& field) const override {
            field = {.registerNumber = 67, .mask = 0xF0, .shift = 4};
            return selector == kCapCountMixers;
        }
    };
    sim::Card board;
    CardWithFeatureRegister card;
    ASSERT_TRUE(card.Open(0));
    // 0x174 & 0x6 is 4, which shifts to 2 and counts as true. 0x174 & 0xF0 is 0x70, which shifts
    // to 7. Selector 39 has no register here, so the model answers it.
    board.Poke(67, 0x174);
    EXPECT_EQ(Flag(card, 100), true);
    EXPECT_EQ(Count(card, 33), 7u);
    EXPECT_EQ(Count(card, 39), 8u);
    // A failed register read refuses the query and doesn't fall back on the model's answer.
    board.FailRead(67);
    EXPECT_EQ(Flag(card, 100), std::nullopt);
    EXPECT_EQ(Count(card, 33), std::nullopt);
}

TEST(CardCapabilities, FrameCountsAreThoseOfTheOpenModel) {
    CardOnBoard rig;
    EXPECT_EQ(rig.card.GetFrameCount(), 120u);
    EXPECT_EQ(rig.card.GetFrameCountLessTwo(), 118u);
    EXPECT_EQ(rig.card.GetFrameCountLessAudio(), 112u);
    // Frames of 0x2000000 bytes are four times the usual 8 MB, so the 120 frames become 30.
    EXPECT_EQ(rig.card.GetFrameBytesFor(Code{16}, Code{0}), 0x2000000u);
    EXPECT_EQ(rig.card.GetFrameCountFor(Code{16}, Code{0}), 30u);
    EXPECT_EQ(rig.card.GetFrameCountForLessOne(Code{16}, Code{0}), 29u);
    EXPECT_EQ(rig.card.GetFrameCountForLessTwo(Code{16}, Code{0}), 28u);
    EXPECT_TRUE(rig.card.AcceptsVideoFormat(Code{2}));
    rig.card.Close();
    EXPECT_EQ(rig.card.GetFrameCount(), 0u);
    EXPECT_FALSE(rig.card.AcceptsVideoFormat(Code{2}));
}

}  // namespace
