/*
 * Checks the card's audio-system calls against a simulated board. Each test opens a rig on a
 * chosen model, calls the card, then compares the register bits, the log of writes or the computed
 * address with literal numbers. Checks of single fields go through ExpectFields, refusals through
 * ExpectRefused and driver failures through ExpectFailWithEachRequest. TakeWrites empties the log,
 * so a comparison covers just the calls since the log was last cleared.
 */
#include "foundation/models/capabilities.h"
#include "tests/card/card_fixture.h"
#include "tests/support/row_trace.h"

namespace {

using Writes = sim::RegisterWrites;

constexpr uint32_t kFourSystems = 0x10565400;
constexpr uint32_t kTwoSystemsNoReservedFrames = 0x10293000;
constexpr uint32_t kIpCard = 0x10646706;

TEST(AudioSystems, EachAccessorHasItsFieldInEverySystem) {
    // One row per system. The numbers follow no single step: system 0 starts at 24, system 1 at
    // 240, and the registers of systems 2 and 3 interleave from 278, so they are written out
    // instead of computed.
    const struct {
        uint32_t control, source, lastOut, lastIn, delay;
    } systems[] = {{24, 25, 26, 27, 19},      {240, 241, 242, 243, 87},  {278, 280, 283, 284, 304},
                   {279, 281, 285, 286, 305}, {440, 441, 442, 443, 492}, {444, 445, 446, 447, 493},
                   {448, 449, 450, 451, 494}, {452, 453, 454, 455, 495}};
    CardOnBoard rig;
    for (uint32_t index = 0; index < 8; ++index) {
        const Code s{index};
        const auto& regs = systems[index];
        // Bits 8 and 9 of the control register are each listed twice, as the reset flag and,
        // inverted, as the running flag, because a system runs while its reset bit is 0. The delay
        // register holds two 13-bit values, capture in bits 0 to 12 and playout in bits 16 to 28.
        // Register 267 is shared, with one bit per system: index 3 gives 0x10 << 3 = 0x80.
        // Register 28 is the same for all eight.
        rig.ExpectFields({
            FIELD(regs.control, 0x1, bool, SetAudioCaptureEnable(s, value), GetAudioCaptureEnable(s, value)),
            READ_ONLY_FIELD(regs.control, 0x8, uint32_t, GetAudioLoopback(value, s)),
            FIELD(regs.control, 0x100, bool, SetAudioInputReset(s, value), GetAudioInputReset(s, value)),
            READ_ONLY_FIELD(regs.control, 0x100, bool, IsAudioInputRunning(s, value)).Inverted(),
            FIELD(regs.control, 0x200, bool, SetAudioOutputReset(s, value), GetAudioOutputReset(s, value)),
            READ_ONLY_FIELD(regs.control, 0x200, bool, IsAudioOutputRunning(s, value)).Inverted(),
            FIELD(regs.control, 0x800, bool, SetAudioOutputPause(s, value), GetAudioOutputPause(s, value)),
            FIELD(regs.control, 0x40000, ZYL4AudioRateCode, SetAudioRateBit(value, s), GetAudioRateBit(value, s)),
            FIELD(regs.control, 0x80000, uint32_t, SetAesRateConverterDisabled(value, s),
                  GetAesRateConverterDisabled(value, s)),
            FIELD(regs.control, 0x60000000, uint32_t, SetAudioControlBits29To30(value, s),
                  GetAudioControlBits29To30(value, s)),
            FIELD(regs.source, ~0u, uint32_t, WriteAudioSourceRegister(value, s), ReadAudioSourceRegister(value, s)),
            FIELD(regs.lastOut, ~0u, uint32_t, WriteAudioLastOut(value, s), ReadAudioLastOut(value, s)),
            READ_ONLY_FIELD(regs.lastIn, ~0u, uint32_t, ReadAudioLastIn(value, s)),
            FIELD(regs.delay, 0x1FFF, uint32_t, SetAudioCaptureDelay(s, value), GetAudioCaptureDelay(s, value)),
            FIELD(regs.delay, 0x1FFF0000, uint32_t, SetAudioPlayoutDelay(s, value), GetAudioPlayoutDelay(s, value)),
            FIELD(267, 0x10u << index, bool, SetAudioPlayCaptureMode(s, value), GetAudioPlayCaptureMode(s, value)),
            READ_ONLY_FIELD(28, ~0u, uint32_t, ReadAudioSampleCounter(value, s)),
        });
    }
    // The mask covers the whole register, but the value is a bool. UpTo(1) keeps the tried values
    // to 0 and 1, since a larger one would turn into 1 on the way in and could not be read back.
    rig.ExpectFields({FIELD(10374, ~0u, bool, SetSuspendSystemAudio(value), GetSuspendSystemAudio(value)).UpTo(1)});
}

TEST(AudioSystems, OnlyAnIpCardHasTheIpControlBit) {
    {
        // The inner scope ends this rig before the next one opens, because two simulated boards
        // can't exist at once.
        CardOnBoard rig(kIpCard);
        rig.ExpectFields(
            {FIELD(240, 0x4, bool, SetIpAudioControlBit(Code{1}, value), GetIpAudioControlBit(Code{1}, value))});
    }
    CardOnBoard rig;
    bool set = false;
    rig.ExpectRefused({CARD_CALL(SetIpAudioControlBit(Code{1}, true)), CARD_CALL(GetIpAudioControlBit(Code{1}, set))});
}

TEST(AudioSystems, StartingClearsTheResetBit) {
    CardOnBoard rig;
    // The && keeps the order: a stop runs only after its start succeeded. Starting writes 0 to the
    // reset bit and stopping writes 1, in bit 9 for output and bit 8 for input.
    EXPECT_TRUE(rig.card.StartAudioOutput(Code{1}) && rig.card.StopAudioOutput(Code{1}));
    EXPECT_TRUE(rig.card.StartAudioInput(Code{2}) && rig.card.StopAudioInput(Code{2}));
    EXPECT_EQ(rig.TakeWrites(),
              (Writes{BitWrite(240, 9, 0), BitWrite(240, 9, 1), BitWrite(278, 8, 0), BitWrite(278, 8, 1)}));
}

TEST(AudioSystems, TheSixteenChannelBitOverridesTheEightChannelBit) {
    CardOnBoard rig;
    // The rows depend on their order. The row for 16 runs with bit 16 still set by the row for 8,
    // writes bit 20 alone, and the getter must answer 16 all the same. The row for 6 then has to
    // clear both bits.
    const struct {
        uint32_t count;
        Writes writes;
    } steps[] = {
        {8, {BitWrite(240, 20, 0), BitWrite(240, 16, 1)}},
        {16, {BitWrite(240, 20, 1)}},
        {6, {BitWrite(240, 20, 0), BitWrite(240, 16, 0)}},
    };
    for (const auto& [count, writes] : steps) {
        ROW_TRACE(count);
        uint32_t found = 0;
        EXPECT_TRUE(rig.card.SetAudioChannelCount(count, Code{1}));
        EXPECT_EQ(rig.TakeWrites(), writes);
        EXPECT_TRUE(rig.card.GetAudioChannelCount(found, Code{1}));
        EXPECT_EQ(found, count);
    }
}

TEST(AudioSystems, LoopbackTakesItsClockFromTheReference) {
    CardOnBoard rig;
    EXPECT_TRUE(rig.card.EnableAudioLoopback(1, Code{2}));
    // Turning loopback on first clears bit 22 in the source register of system 2 (280), then sets
    // the loopback bit in its control register (278). Turning it off clears the loopback bit and
    // leaves the source register alone.
    EXPECT_EQ(rig.TakeWrites(), (Writes{BitWrite(280, 22, 0), BitWrite(278, 3, 1)}));
    EXPECT_TRUE(rig.card.EnableAudioLoopback(0, Code{2}));
    EXPECT_EQ(rig.TakeWrites(), (Writes{BitWrite(278, 3, 0)}));
}

TEST(AudioSystems, TheBufferSizeBitGivesSizeAndLimit) {
    CardOnBoard rig(kTwoSystemsNoReservedFrames);
    rig.ExpectFields({FIELD(240, 0x80000000, uint32_t, SetAudioBufferSizeBit(value, Code{1}),
                            GetAudioBufferSizeBit(value, Code{1}))});

    // Pokes the whole control register and returns size and limit. The first value below sets all
    // bits but 31 and the second sets bit 31 alone, which shows that no other bit counts. The
    // limit is the size less 1/256 of it: 0x100000 - 0x1000 = 0xFF000, and 0x400000 - 0x4000 =
    // 0x3FC000.
    const auto extent = [&](uint32_t control) {
        rig.board.Poke(240, control);
        std::pair<uint32_t, uint32_t> found;
        EXPECT_TRUE(rig.card.GetAudioBufferSizeBytes(found.first, Code{1}));
        EXPECT_TRUE(rig.card.GetAudioBufferLimit(found.second, Code{1}));
        return found;
    };
    EXPECT_EQ(extent(0x7FFFFFFF), std::pair(0x100000u, 0xFF000u));
    EXPECT_EQ(extent(0x80000000), std::pair(0x400000u, 0x3FC000u));
}

TEST(AudioSystems, ReservedFramesHoldLargeBuffersDownFromTheTopOfMemory) {
    CardOnBoard rig(kFourSystems);
    rig.ExpectRefused({CARD_CALL(SetAudioBufferSizeBit(0, Code{0}))});
    EXPECT_TRUE(rig.card.SetAudioBufferSizeBit(1, Code{0}));

    // System n starts (n + 1) * 0x800000 below the top, so system 3 lies 4 * 0x800000 = 0x2000000
    // down and system 4 lies 0x2800000 down.
    const uint32_t top = ZYL4DeviceFrameMemoryBytes(DEVICE_ID_10565400);
    uint32_t address = 0;
    EXPECT_TRUE(rig.card.GetAudioMemoryAddress(0x100, address, Code{3}));
    EXPECT_EQ(address, top - 0x2000000 + 0x100);
    // Index 4 is one past the model's four systems. The call fails and zeroes the address until
    // the mixer bit in register 267 brings a fifth system.
    EXPECT_FALSE(rig.card.GetAudioMemoryAddress(0, address, Code{4}));
    EXPECT_EQ(address, 0u);
    rig.board.Poke(267, kAudioMixerPresent);
    EXPECT_TRUE(rig.card.GetAudioMemoryAddress(0, address, Code{4}));
    EXPECT_EQ(address, top - 0x2800000);

    rig.board.FailRead(50);  // the model is known from the opening
    EXPECT_TRUE(rig.card.GetAudioMemoryAddress(0, address, Code{0}));
    EXPECT_EQ(address, top - 0x800000);
}

TEST(AudioSystems, OtherwiseTheBufferIsTheLastFrame) {
    CardOnBoard rig(kTwoSystemsNoReservedFrames);
    uint32_t address = 0;
    EXPECT_TRUE(rig.card.GetAudioMemoryAddress(0x40, address, Code{1}));
    // The DMA tests find system 1 of this model at 504 MB, which is frame 63 of 64 at 8 MB each,
    // so the address here comes to 0x1F800000 + 0x40.
    EXPECT_EQ(address, (rig.card.GetFrameCountFor(Code{0}, Code{0}) - 1) * 0x800000 + 0x40);
}

// The filter passes a frame store's number for these two, and a card may have more of those than of systems.
TEST(AudioSystems, ChannelCountAndRateAcceptASystemThatTheCardLacks) {
    CardOnBoard rig(kTwoSystemsNoReservedFrames);
    // Index 7 is the highest these calls take, whatever the model has, and 452 is its control
    // register. An index of 8 is refused by the channel count in the next test.
    EXPECT_TRUE(rig.card.SetAudioChannelCount(16, Code{7}));
    EXPECT_TRUE(rig.card.SetAudioRateBit(Code{0}, Code{7}));
    EXPECT_EQ(rig.TakeWrites(), (Writes{BitWrite(452, 20, 1), BitWrite(452, 18, 0)}));
}

TEST(AudioSystems, RefusesWhatTheCardLacks) {
    CardOnBoard rig(kTwoSystemsNoReservedFrames);
    // With the mixer bit set, index 2 must still be refused by the start, pause and enable calls
    // below, although it is just one past this model's two systems.
    rig.board.Poke(267, kAudioMixerPresent);
    uint32_t word = 0;
    uint32_t loopback = 0;
    bool flag = false;
    // 0x10000 has zeros in its low 16 bits, so a check made on a number cut to 16 bits would take
    // it for system 0. The two delay calls use a system that exists and are refused because of the
    // model.
    rig.ExpectRefused({
        CARD_CALL(SetAudioChannelCount(12, Code{0})),
        CARD_CALL(SetAudioChannelCount(8, Code{8})),
        CARD_CALL(SetAudioRateBit(Code{0}, Code{0x10000})),
        CARD_CALL(EnableAudioLoopback(2, Code{0})),
        CARD_CALL(EnableAudioLoopback(1, Code{8})),
        CARD_CALL(GetAudioLoopback(loopback, Code{8})),
        CARD_CALL(GetAudioBufferLimit(word, Code{8})),
        CARD_CALL(ReadAudioSampleCounter(word, Code{8})),
        CARD_CALL(GetAudioMemoryAddress(0, word, Code{0x10000})),
        CARD_CALL(StartAudioOutput(Code{2})),
        CARD_CALL(StopAudioInput(Code{0x10000})),
        CARD_CALL(IsAudioOutputRunning(Code{2}, flag)),
        CARD_CALL(IsAudioInputRunning(Code{8}, flag)),
        CARD_CALL(SetAudioOutputPause(Code{2}, true)),
        CARD_CALL(SetAudioCaptureEnable(Code{2}, true)),
        CARD_CALL(SetAudioPlayCaptureMode(Code{2}, true)),
        CARD_CALL(SetAudioCaptureDelay(Code{0}, 1)),
        CARD_CALL(GetAudioPlayoutDelay(Code{0}, word)),
    });
    // The refused getter still writes its output: 2, which is neither off (0) nor on (1).
    EXPECT_EQ(loopback, 2u);
}

TEST(AudioSystems, NoFailedAccessIsHidden) {
    CardOnBoard rig;
    uint32_t word = 0;
    rig.ExpectFailWithEachRequest({
        CARD_CALL(SetAudioChannelCount(8, Code{0})),
        CARD_CALL(GetAudioChannelCount(word, Code{0})),
        CARD_CALL(EnableAudioLoopback(1, Code{0})),
        CARD_CALL(GetAudioBufferSizeBytes(word, Code{0})),
    });

    word = 99;
    rig.board.ClearLog();
    // A failed read leaves the caller's 99 in place. The setter still sends its second bit write
    // after the first has failed, and the log keeps failed writes, so two are counted.
    rig.board.FailRegister(24);
    EXPECT_FALSE(rig.card.GetAudioChannelCount(word, Code{0}));
    EXPECT_EQ(word, 99u);
    EXPECT_FALSE(rig.card.SetAudioChannelCount(8, Code{0}));
    EXPECT_EQ(rig.TakeWrites().size(), 2u);
}

}  // namespace
