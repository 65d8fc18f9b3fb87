/*
 * Checks the sized messages sent to the driver: their word layout, what comes back to the caller,
 * and what a failure leaves behind. A message starts with six header words, type and total size in
 * bytes first, and the payload follows. Handlers on the emulated board alter the answer, while the
 * recorded request keeps the bytes as sent, so one call shows both directions.
 */
#include <numeric>

#include "tests/card/card_fixture.h"

namespace {

using Words = std::vector<uint32_t>;

// The driver answers with every payload byte inverted, and scribbles so even when it fails.
void AnswerInverted(sim::Board& board, sim::Verdict verdict) {
    board.Intercept([verdict](sim::Request& request) {
        // The six header words take 24 bytes and are left alone.
        for (size_t i = 24; i < request.bytes.size(); ++i) request.bytes[i] ^= 0xFF;
        return verdict;
    });
}

sim::Request LastMessage(const sim::Board& board) {
    const std::vector<sim::Request> messages = board.Requests(sim::kSizedMessageRequest);
    // Without a message the index wraps around and at() throws.
    return messages.at(messages.size() - 1);
}

Words LastMessageWords(const sim::Board& board) {
    const sim::Request message = LastMessage(board);
    return message.Words(0, message.bytes.size() / 4);
}

// The size includes the header, so 404 means a block of 380 bytes.
template <typename Block>
void ExpectBlockExchanged(bool (CZYL4Card::*send)(Block*), uint32_t type, uint32_t size) {
    SCOPED_TRACE(type);
    CardOnBoard rig;
    EXPECT_FALSE((rig.card.*send)(nullptr));
    EXPECT_TRUE(rig.board.Requests().empty());

    Block sent;
    // The bytes count from 1 and wrap to 0 after 255.
    std::iota(sent.begin(), sent.end(), uint8_t{1});
    Block block = sent;
    AnswerInverted(rig.board, sim::Verdict::kFail);
    EXPECT_FALSE((rig.card.*send)(&block));
    // The handler has already inverted the payload here, so the answer may be copied back only
    // after success.
    EXPECT_EQ(block, sent);

    AnswerInverted(rig.board, sim::Verdict::kServe);
    EXPECT_TRUE((rig.card.*send)(&block));
    const sim::Request message = LastMessage(rig.board);
    ASSERT_EQ(message.bytes.size(), size);
    EXPECT_EQ(message.Words(0, 6), (Words{type, size, 0, 0, 0, 0}));
    EXPECT_TRUE(std::ranges::equal(std::span(message.bytes).subspan(24), sent));
    EXPECT_TRUE(std::ranges::equal(block, sent, [](uint8_t answer, uint8_t byte) { return (answer ^ byte) == 0xFF; }));
}

TEST(SizedMessages, BlocksGoOutAndComeBackWhole) {
    ExpectBlockExchanged(&CZYL4Card::SendSizedMessage1, 1, 404);
    ExpectBlockExchanged(&CZYL4Card::SendSizedMessage3, 3, 200);
    ExpectBlockExchanged(&CZYL4Card::SendSizedMessage5, 5, 1152);
    ExpectBlockExchanged(&CZYL4Card::SendSizedMessage6, 6, 2624);
}

TEST(SizedMessages, WordsTravelAroundTheReservedOnes) {
    CardOnBoard rig;
    EXPECT_FALSE(rig.card.SendSizedMessage4(nullptr));

    ZYL4SizedMessageWords words;
    std::iota(words.begin(), words.end(), 1);
    AnswerInverted(rig.board, sim::Verdict::kFail);
    EXPECT_FALSE(rig.card.SendSizedMessage4(&words));
    AnswerInverted(rig.board, sim::Verdict::kServe);
    EXPECT_TRUE(rig.card.SendSizedMessage4(&words));
    // Zero words at positions 9, 17 and 23 split the fifteen values. Sending 1 to 15 here also
    // shows that the failed call left the words alone.
    EXPECT_EQ(LastMessageWords(rig.board),
              (Words{4, 96, 0, 0, 0, 0, 1, 2, 3, 0, 4, 5, 6, 7, 8, 9, 10, 0, 11, 12, 13, 14, 15, 0}));
    // The inverted zeros must be skipped on the way back: words[3] is ~4, not 0xFFFFFFFF.
    for (uint32_t i = 0; i < words.size(); ++i) EXPECT_EQ(words[i], ~(i + 1));
}

TEST(SizedMessages, AValueIsWrittenAndReadThroughDifferentWords) {
    CardOnBoard rig;
    EXPECT_FALSE(rig.card.SendSizedReadMessage(1, nullptr, 3, 4));
    EXPECT_TRUE(rig.board.Requests().empty());
    EXPECT_TRUE(rig.card.SendSizedWriteMessage(1, 2, 3, 4));
    EXPECT_EQ(LastMessageWords(rig.board), (Words{2, 48, 0, 0, 0, 0, 1, 2, 0, 3, 4, 0x0001}));

    uint32_t value = 9;
    AnswerInverted(rig.board, sim::Verdict::kFail);
    EXPECT_FALSE(rig.card.SendSizedWriteMessage(1, 2, 3, 4));
    EXPECT_FALSE(rig.card.SendSizedReadMessage(1, value, 3, 4));
    EXPECT_EQ(value, 9u);

    rig.board.Intercept([](sim::Request& request) {
        // Byte 32 is word 8, where the answer arrives; a value to write travels in word 7. The
        // last word is 0x0001 for a write and 0x0100 for a read.
        request.SetU32(32, 77);
        return sim::Verdict::kServe;
    });
    EXPECT_TRUE(rig.card.SendSizedReadMessage(1, &value, 3, 4));
    EXPECT_EQ(LastMessageWords(rig.board), (Words{2, 48, 0, 0, 0, 0, 1, 0, 0, 3, 4, 0x0100}));
    EXPECT_EQ(value, 77u);
}

}  // namespace
