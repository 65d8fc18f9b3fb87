#include "tests/card/card_fixture.h"

namespace {

TEST(VideoMixer, EachAccessorHasItsField) {
    CardOnBoard rig;
    const uint32_t controlRegisters[] = {9, 247, 485, 488};
    const uint32_t coefficientRegisters[] = {11, 248, 486, 489};
    for (uint32_t mixer = 0; mixer < 4; ++mixer) {
        const uint32_t control = controlRegisters[mixer];
        rig.ExpectFields({
            FIELD(control, 0x2000, bool, SetMixerVancOutputFromForeground(mixer, value),
                  GetMixerVancOutputFromForeground(mixer, value)),
            FIELD(control, 0x40000, bool, SetMixerFGMatteEnabled(mixer, value), GetMixerFGMatteEnabled(mixer, value)),
            FIELD(control, 0x80000, bool, SetMixerBGMatteEnabled(mixer, value), GetMixerBGMatteEnabled(mixer, value)),
            FIELD(control, 0x300000, ZYL4MixerInputControlCode, SetMixerFGInputControl(mixer, value),
                  GetMixerFGInputControl(mixer, value)),
            FIELD(control, 0xC00000, ZYL4MixerInputControlCode, SetMixerBGInputControl(mixer, value),
                  GetMixerBGInputControl(mixer, value)),
            FIELD(control, 0x3000000, ZYL4MixerModeCode, SetMixerMode(mixer, value), GetMixerMode(mixer, value)),
            READ_ONLY_FIELD(control, 0x8000000, bool, GetMixerSyncStatus(mixer, value)).Inverted(),
            FIELD(coefficientRegisters[mixer], 0xFFFFFFFF, uint32_t, SetMixerCoefficient(mixer, value),
                  GetMixerCoefficient(mixer, value)),
        });
    }
}

TEST(VideoMixer, TheMatteHoldsLumaAboveBlack) {
    CardOnBoard rig;
    EXPECT_TRUE(rig.card.SetMixerMatteColor(2, {512, 940, 512}));
    EXPECT_TRUE(rig.card.SetMixerMatteColor(0, {0x401, 40, 0x402}));
    EXPECT_TRUE(rig.card.SetMixerMatteColor(1, {0, 65, 0}));
    EXPECT_EQ(rig.TakeWrites(), (sim::RegisterWrites{{487, 0x200DB200}, {13, 0x00200001}, {249, 0x400}}));

    ZYL4MatteColor color;
    rig.board.Poke(490, 0xC0200001);
    EXPECT_TRUE(rig.card.GetMixerMatteColor(3, color));
    EXPECT_EQ(color, (ZYL4MatteColor{.cb = 1, .y = 64, .cr = 2}));
}

TEST(VideoMixer, AMixerThatTheCardLacksIsRefused) {
    CardOnBoard rig(0x10266400);
    ZYL4MixerModeCode mode = ZYL4MIXERMODE_MIX;
    ZYL4MatteColor color{1, 2, 3};
    rig.ExpectRefused({
        CARD_CALL(SetMixerMode(1, ZYL4MIXERMODE_MIX)),
        CARD_CALL(SetMixerCoefficient(0x10000, 1)),
        CARD_CALL(SetMixerFGMatteEnabled(1, true)),
        CARD_CALL(SetMixerMatteColor(4, color)),
        CARD_CALL(GetMixerMode(1, mode)),
        CARD_CALL(GetMixerMatteColor(1, color)),
    });
    EXPECT_EQ(mode, ZYL4MIXERMODE_INVALID);
    EXPECT_EQ(color, ZYL4MatteColor{});
    rig.ExpectFailWithEachRequest({CARD_CALL(SetMixerMatteColor(0, color)), CARD_CALL(GetMixerMatteColor(0, color))});
}

}  // namespace
