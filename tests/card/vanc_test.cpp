/*
 * Checks how the card turns VANC modes into frame geometries and back, with the geometry and
 * standard fields of register 0 as the shared state. Tests set a mode or a pair of flags, look at
 * the stored geometry, then read the mode back through the card. The rest covers warnings, refused
 * arguments, failed accesses and the effect on video limiting.
 */
#include "tests/card/card_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/row_trace.h"

namespace {

// The geometry sits in bits 3 to 6, just below the standard, and is found in register 0 for
// channel 4 as well as channel 1.
uint32_t StoredGeometry(const sim::Board& board) { return Bits(board.Peek(0), 3, 6); }

TEST(Vanc, AModeIsATallerGeometry) {
    // The given geometry may already be a VANC one: standard 4 with 13 still stores 10 for off.
    // Where a raster has no taller form, tall is stored and reads back as 1, as with standard 1.
    const struct {
        uint32_t standard, given;
        uint32_t stored[3], readBack[3];  // for off, tall and taller
    } cases[] = {
        {0, 4, {0, 8, 4}, {0, 1, 2}},    {4, 13, {10, 13, 5}, {0, 1, 2}}, {7, 0, {10, 13, 5}, {0, 1, 2}},
        {1, 0, {1, 9, 9}, {0, 1, 1}},    {2, 0, {2, 6, 14}, {0, 1, 2}},   {3, 0, {3, 7, 15}, {0, 1, 2}},
        {5, 0, {11, 12, 12}, {0, 1, 1}}, {0, 9, {9, 9, 9}, {0, 0, 0}},    {0, 17, {10, 10, 10}, {0, 0, 0}},
        {8, 18, {0, 0, 0}, {0, 0, 0}},
    };
    CardOnBoard rig;
    for (const auto& c : cases) {
        // Reading back needs the standard on the board: geometry 9 means tall under standard 1 but
        // off under standard 0.
        rig.board.Poke(0, (c.standard & 7) << 7);
        for (uint32_t mode = 0; mode < 3; ++mode) {
            SCOPED_TRACE(Concat("standard ", c.standard, ", geometry ", c.given, ", mode ", mode));
            ZYL4VancModeCode found{};
            EXPECT_TRUE(rig.card.SetVANCMode(Code{mode}, Code{c.standard}, Code{c.given}, ZYL4_CHANNEL4));
            EXPECT_EQ(StoredGeometry(rig.board), c.stored[mode]);
            EXPECT_TRUE(rig.card.GetVANCMode(found, ZYL4_CHANNEL4));
            EXPECT_EQ(found, c.readBack[mode]);
        }
    }
}

TEST(Vanc, AModeThatARasterLacksIsWarnedOf) {
    CardOnBoard rig;
    LogCapture log(kLogUnitCard);
    const std::pair<uint32_t, const char*> cases[] = {
        {1, "'taller' mode requested for 720p -- using 'tall' geometry instead"},
        {5, "'taller' mode requested for 2K standard 'ZYL4_STANDARD_2K' -- using 'tall' instead"},
        {12, "'tall' or 'taller' mode requested for 'ZYL4_STANDARD_7680' -- using non-VANC geometry instead"},
    };
    for (const auto& [standard, warning] : cases) {
        ROW_TRACE(standard, warning);
        // The call succeeds even though it stores a lesser mode than asked for; the warning is the
        // only sign.
        EXPECT_TRUE(rig.card.SetVANCMode(ZYL4_VANCMODE_TALLER, Code{standard}, Code{0}, ZYL4_CHANNEL1));
        const std::string line = log.Take().at(0);
        EXPECT_TRUE(line.starts_with("warning") && line.ends_with(warning)) << line;
    }
}

TEST(Vanc, TheFlagFormsFollowTheChannelsRaster) {
    CardOnBoard rig;
    ASSERT_TRUE(rig.card.SetVideoFormat(ZYL4_FORMAT_525i_5994, false, false, ZYL4_CHANNEL1));
    const uint32_t cases[][3] = {{true, true, 14}, {true, false, 6}, {false, false, 2}};
    for (const auto& [vanc, taller, geometry] : cases) {
        ROW_TRACE(vanc, taller, geometry);
        bool foundVanc = false;
        bool foundTaller = false;
        EXPECT_TRUE(rig.card.EnableVanc(vanc, taller, ZYL4_CHANNEL1));
        EXPECT_EQ(StoredGeometry(rig.board), geometry);
        EXPECT_TRUE(rig.card.GetVancFlags(foundVanc, foundTaller, ZYL4_CHANNEL1));
        EXPECT_EQ(foundVanc, vanc != 0);
        EXPECT_EQ(foundTaller, taller != 0);
        // Either pointer may be null on its own; two nulls are refused, as the next test but
        // one... shows.
        EXPECT_TRUE(rig.card.GetVancFlags(&foundVanc, nullptr, ZYL4_CHANNEL1));
    }
    ASSERT_TRUE(rig.card.SetVideoFormat(ZYL4_FORMAT_4x1920x1080p_2500, false, false, ZYL4_CHANNEL1));
    // This quad format has no VANC geometry, so enabling fails, while turning VANC off still
    // succeeds.
    EXPECT_FALSE(rig.card.EnableVanc(true, false, ZYL4_CHANNEL1));
    EXPECT_TRUE(rig.card.EnableVanc(false, false, ZYL4_CHANNEL1));
}

TEST(Vanc, BadArgumentsAndFailedAccessesFail) {
    CardOnBoard rig;
    ZYL4VancModeCode mode{};
    rig.ExpectRefused({
        CARD_CALL(SetVANCMode(Code{3}, Code{0}, Code{0}, Code{0})),
        CARD_CALL(SetVANCMode(Code{1}, Code{16}, Code{0}, Code{0})),
        CARD_CALL(SetVANCMode(Code{1}, Code{0}, Code{0}, Code{8})),
        CARD_CALL(EnableVancFor(false, true, Code{0}, Code{0}, Code{0})),
        CARD_CALL(GetVancFlags(nullptr, nullptr, Code{0})),
        CARD_CALL(SetVideoLimiting(Code{3})),
    });
    rig.ExpectFailWithEachRequest({CARD_CALL(EnableVanc(true, false, Code{2})), CARD_CALL(GetVANCMode(mode, Code{2}))},
                                  {1});
    // The variable started at zero, so the invalid value was written by the failed call.
    EXPECT_EQ(mode, ZYL4_VANCMODE_INVALID);
}

TEST(Vanc, AnUnknownModelStopsLimitingWhileItHasVancLines) {
    CardOnBoard rig(0x12345678);
    EXPECT_TRUE(rig.card.EnableVancFor(true, false, Code{0}, Code{0}, ZYL4_CHANNEL1));
    // The limiting field is mask 0x1800, so 0x800 is code 1. Switching VANC off puts the field
    // back to 0.
    EXPECT_EQ(rig.board.Peek(9), 0x800u);
    EXPECT_TRUE(rig.card.EnableVanc(false, false, ZYL4_CHANNEL1));
    EXPECT_EQ(rig.board.Peek(9), 0u);
    rig.ExpectFields(
        {FIELD(9, 0x1800, ZYL4VideoLimitingCode, SetVideoLimiting(value), GetVideoLimiting(value)).UpTo(2)});
}

}  // namespace
