/*
 * Checks that getters taking a pointer match their forms taking a reference, and pins the failure
 * rules of a few other calls. The CHECK macros expand the TARVEX_POINTER_FORMS lists into calls of
 * ExpectPointerForm, which runs both forms on one board and compares success, value and registers
 * read. The remaining tests cover calls that the lists don't suit.
 */
#include "tests/card/card_fixture.h"

namespace {

// `get` calls either form of one getter. Equal reads show that the index arrived.
template <typename Result, typename Get>
void ExpectPointerForm(CardOnBoard& rig, const char* name, Get get) {
    SCOPED_TRACE(name);
    Result byReference{};
    rig.board.ClearLog();
    const bool succeeded = get(byReference);
    const std::vector<uint32_t> reads = rig.board.Reads();

    Result byPointer{};
    // The null call runs after the log is cleared, so a register read made by it would show up as
    // an extra in the last comparison.
    rig.board.ClearLog();
    EXPECT_FALSE(get(nullptr));
    // Success isn't required: a getter that fails on this model must fail in both forms and leave
    // equal results.
    EXPECT_EQ(get(&byPointer), succeeded);
    EXPECT_TRUE(byPointer == byReference);
    EXPECT_EQ(rig.board.Reads(), reads);
}

TEST(ConvenienceForms, APointerFormIsTheReferenceFormOrRefusesNull) {
    CardOnBoard rig(0x10710800);
    // All ones make many results differ from the zero they start with, so a pointer form that
    // stored nothing would be noticed.
    rig.board.FillRegisters(0xFFFFFFFF);
    rig.board.OnRead(18, [] { return 21u; });  // holds the line counter still
// The lambda takes auto&&, so one call expression accepts a reference, a null pointer or an
// address, and overload resolution picks the form. Index 1 is used because a lost index would most
// likely show as 0.
#define CHECK_FORM(Name, Result, ...) \
    ExpectPointerForm<Result>(rig, #Name, [&](auto&& result) { return rig.card.Name(__VA_ARGS__); });
#define CHECK_PLAIN(Name, Result) CHECK_FORM(Name, Result, result)
#define CHECK_INDEX_LAST(Name, Result, Index) CHECK_FORM(Name, Result, result, static_cast<Index>(1))
#define CHECK_INDEX_FIRST(Name, Index, Result) CHECK_FORM(Name, Result, static_cast<Index>(1), result)
    TARVEX_POINTER_FORMS(CHECK_PLAIN)
    TARVEX_POINTER_FORMS_INDEX_LAST(CHECK_INDEX_LAST)
    TARVEX_POINTER_FORMS_INDEX_FIRST(CHECK_INDEX_FIRST)
}

TEST(ConvenienceForms, SomePointerFormsAskForTheFirstInput) {
    CardOnBoard rig(0x10478300);
    // The options field, 0x30, includes bit 4, which the eight-channel flag reads inverted.
    rig.ExpectFields({
        READ_ONLY_FIELD(127, 0x10, bool, GetHdmiIn8ChannelAudio(&value)).Inverted(),
        READ_ONLY_FIELD(127, 0x30, uint32_t, GetHdmiInAudioOptions(&value)),
        READ_ONLY_FIELD(127, 0x10000000, uint32_t, GetHdmiInRgbRange(&value)),
    });
    rig.ExpectRefused({
        CARD_CALL(GetLtcInputPresent(nullptr)),
        CARD_CALL(GetHdmiIn8ChannelAudio(nullptr)),
        CARD_CALL(GetHdmiInAudioOptions(nullptr)),
        CARD_CALL(GetHdmiInRgbRange(nullptr)),
        CARD_CALL(GetChannel4kMode(nullptr, Code{0})),
        CARD_CALL(GetRP188Filter(Code{0}, nullptr)),
    });
}

TEST(ConvenienceForms, AWideFlagIsUntouchedOnFailureButTheFilterIsZeroed) {
    CardOnBoard rig(0x10798402);
    rig.board.Poke(108, 0x4);
    // The filter is the top byte of register 29, so this reads back as 0xAB.
    rig.board.Poke(29, 0xAB000000);
    using Results = std::array<uint32_t, 3>;
    const auto read = [&](bool succeeds) {
        // None of the getters gives 7 here, so a 7 afterwards means untouched and a 0 means
        // cleared.
        Results results{7, 7, 7};
        EXPECT_EQ(rig.card.GetChannel4kMode(&results[0], Code{0}), succeeds);
        EXPECT_EQ(rig.card.GetChannelQuadQuadMode(results[1], Code{0}), succeeds);
        EXPECT_EQ(rig.card.GetRP188Filter(Code{0}, &results[2]), succeeds);
        return results;
    };
    EXPECT_EQ(read(true), (Results{1, 1, 0xAB}));
    for (const uint32_t reg : {29u, 108u, 267u}) rig.board.FailRead(reg);
    EXPECT_EQ(read(false), (Results{7, 7, 0}));
}

TEST(ConvenienceForms, LocksTheCallersOwnMemory) {
    CardOnBoard rig;
    std::vector<uint8_t> memory(4096);
    std::span<uint8_t> locked;
    rig.board.Observe([&](const sim::Request& request) {
        if (request.IsMessage("bflk")) locked = request.Buffer(32);
    });
    EXPECT_TRUE(rig.card.DmaBufferLock(memory.data(), 4096));
    EXPECT_EQ(locked.data(), memory.data());
    EXPECT_EQ(locked.size(), 4096u);
    // The observer writes to a local that is destroyed before the rig, so it is taken off first.
    rig.board.Observe(nullptr);
}

TEST(ConvenienceForms, ThePatternHasThreeComponents) {
    CZYL4Card card;
    // Only the low three bits are kept: 0xFFFD & 7 = 5. No card needs to be open.
    EXPECT_EQ(card.SetPatternComponentMask(0xFFFD), 5);
    EXPECT_EQ(card.GetPatternComponentMask(), 5);
}

}  // namespace
