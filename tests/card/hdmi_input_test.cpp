/*
 * Checks the HDMI input accessors of simulated cards against the registers and bits they use. Each
 * test puts one model on a board, then compares field tables, refused calls or poked registers
 * with the card's answers. FieldsOfInput serves both the card with four inputs and the card with
 * one, because the bits sit at the same places and only the register numbers differ.
 */
#include "tests/card/card_fixture.h"
#include "tests/support/row_trace.h"

namespace {

constexpr uint32_t kNoInput = 0x10798400;
constexpr uint32_t kOneInput = 0x10710800;
constexpr uint32_t kFourInputs = 0x10767400;
constexpr uint32_t kLockedOnlyWhenStable = 0x10266401;

// The control register directly follows the status register, so one number places both: input 0 of
// the four has status 7445 and control 7446.
std::vector<FieldCase> FieldsOfInput(uint32_t input, uint32_t status) {
    const uint32_t control = status + 1;
    return {
        READ_ONLY_FIELD(status, ~0u, uint32_t, ReadHdmiInStatus(value, input)),
        READ_ONLY_FIELD(status, 0x1, bool, GetHdmiInLocked(value, input)),
        READ_ONLY_FIELD(status, 0x4, uint32_t, GetHdmiInColorSpace(value, input)),
        READ_ONLY_FIELD(status, 0x8, uint32_t, GetHdmiInBitDepth(value, input)),
        READ_ONLY_FIELD(status, 0x8000000, uint32_t, GetHdmiInProtocol(value, input)),
        READ_ONLY_FIELD(control, 0x80000000, uint32_t, GetHdmiInAviFullRange(value, input)),
    };
}

TEST(HdmiInput, EachOfFourInputsHasItsOwnRegisters) {
    CardOnBoard rig(kFourInputs);
    // The gaps are 2048, 1790 and 1024, so no base and stride could replace this list.
    const uint32_t statusRegisters[] = {7445, 9493, 11283, 12307};
    for (uint32_t input = 0; input < 4; ++input) rig.ExpectFields(FieldsOfInput(input, statusRegisters[input]));
    EXPECT_TRUE(rig.card.HdmiInCodeIsThreeOrMore(3, 3));

    uint32_t word = 77;
    // Index 4 is one past the last input and code 2 is below three. The last four calls name input
    // 1, which exists, yet these audio and range controls are refused there all the same.
    rig.ExpectRefused({
        CARD_CALL(ReadHdmiInStatus(word, 4)),
        CARD_CALL(GetHdmiInColorSpace(word, 4)),
        CARD_CALL(GetHdmiInAviFullRange(word, 4)),
        CARD_CALL(HdmiInCodeIsThreeOrMore(3, 4)),
        CARD_CALL(HdmiInCodeIsThreeOrMore(2, 0)),
        CARD_CALL(SetHdmiInRgbRange(1, 1)),
        CARD_CALL(SetHdmiInAudioOptions(1, 1)),
        CARD_CALL(SetHdmiIn8ChannelAudio(true, 1)),
        CARD_CALL(GetHdmiInAudioChannels(word, 1)),
    });
    // These refusals leave the output alone, unlike those of a card with no input, where word
    // becomes 0.
    EXPECT_EQ(word, 77u);
}

TEST(HdmiInput, ASingleInputUsesTheBaseRegisters) {
    CardOnBoard rig(kOneInput);
    rig.ExpectFields(FieldsOfInput(0, 126));
    rig.ExpectFields({
        READ_ONLY_FIELD(126, 0x1000, uint32_t, GetHdmiInAudioChannels(value, 0)).Inverted(),
        FIELD(127, 0x10, bool, SetHdmiIn8ChannelAudio(value, 0), GetHdmiIn8ChannelAudio(value, 0)).Inverted(),
        FIELD(127, 0x30, uint32_t, SetHdmiInAudioOptions(value, 0), GetHdmiInAudioOptions(value, 0)),
        FIELD(127, 0x10000000, uint32_t, SetHdmiInRgbRange(value, 0), GetHdmiInRgbRange(value, 0)),
        // These two do not look at the index here.
        READ_ONLY_FIELD(126, 0x4, uint32_t, GetHdmiInColorSpace(value, 1)),
        READ_ONLY_FIELD(127, 0x80000000, uint32_t, GetHdmiInAviFullRange(value, 5)),
    });
    uint32_t status = 0;
    rig.ExpectRefused({CARD_CALL(ReadHdmiInStatus(status, 1))});
}

TEST(HdmiInput, OneModelIsLockedOnlyWhenAlsoStable) {
    CardOnBoard rig(kLockedOnlyWhenStable);
    for (uint32_t status = 0; status < 4; ++status) {
        ROW_TRACE(status);
        bool locked = false;
        // Of 0 to 3 only status 3 has both bit 0 and bit 1 set. On the models checked with
        // FieldsOfInput, bit 0 decides alone.
        rig.board.Poke(126, status);
        EXPECT_TRUE(rig.card.GetHdmiInLocked(locked, 0));
        EXPECT_EQ(locked, status == 3);
    }
}

TEST(HdmiInput, WithoutAnInputTheAnswersAreUnknown) {
    CardOnBoard rig(kNoInput);
    // The starting values differ from the expected answers, so the checks below show that a
    // refused getter still writes its output. The protocol and depth fields are one bit wide,
    // which leaves 2 and 3 free to stand for unknown.
    bool locked = true;
    uint32_t protocol = 0;
    uint32_t depth = 0;
    uint32_t word = 1;
    rig.ExpectRefused({
        CARD_CALL(GetHdmiInLocked(locked, 0)),
        CARD_CALL(GetHdmiInProtocol(protocol, 0)),
        CARD_CALL(GetHdmiInBitDepth(depth, 0)),
        CARD_CALL(GetHdmiInColorSpace(word, 0)),
        CARD_CALL(SetHdmiInRgbRange(1, 0)),
        CARD_CALL(GetHdmiInAudioOptions(word, 0)),
        CARD_CALL(GetHdmiInStatusRegister(word, 0)),
    });
    EXPECT_FALSE(locked);
    EXPECT_EQ(protocol, 2u);
    EXPECT_EQ(depth, 3u);
    EXPECT_EQ(word, 0u);

    EXPECT_TRUE(rig.card.SetHdmiIn8ChannelAudio(true, 0));  // asks for no input
    rig.board.FailRead(126);
    EXPECT_FALSE(rig.card.GetHdmiInAudioChannels(word, 0));
    EXPECT_EQ(word, 2u);
}

}  // namespace
