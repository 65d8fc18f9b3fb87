/*
 * Checks how CResourceTable numbers the reservable units of a card model as bits of a 64-bit mask,
 * and how it answers questions about such masks. Each table is built from a simulated card, and
 * widget flags are then turned into masks. The bits run upward from 0, one kind of unit after
 * another, so the same widget can have a different bit on another model. The expected masks
 * therefore hold just for the model named beside them.
 */
#include "filter/playout/resource_table.h"

#include <gtest/gtest.h>

#include "card/device_scanner.h"
#include "filter/format/supported_devices.h"
#include "sim/simulator.h"

namespace {

// The simulated card is gone once this returns, so the lookups rely on what Build stored in the
// table.
CResourceTable TableOf(uint32_t model) {
    const sim::Card board(model);
    CResourceTable table;
    EXPECT_TRUE(table.Build(CZYL4DeviceScanner().DeviceList().at(0)));
    return table;
}

uint64_t MaskOf(const CResourceTable& table, std::initializer_list<uint32_t> widgets) {
    // Widget numbers index this array directly and must stay below 115.
    std::array<uint8_t, 115> flags{};
    for (const uint32_t widget : widgets) flags[widget] = 1;
    return table.MaskFromWidgetUse(flags);
}

TEST(ResourceTable, TurnsWidgetsIntoBits) {
    const CResourceTable table = TableOf(0x10538200);
    EXPECT_EQ(MaskOf(table, {3, 57, 23}), 0x00800808u);
    // Two generations of the first output, and the input on the same connector.
    EXPECT_EQ(MaskOf(table, {16, 20, 12}), 0x00100000u);
    // This model has no HDMI, and widget 6 is nothing that can be reserved.
    EXPECT_EQ(MaskOf(table, {0, 110}), 1u);
    // One widget that cannot be reserved voids the whole mask, including the bit of widget 0.
    EXPECT_EQ(MaskOf(table, {0, 6}), 0u);
}

TEST(ResourceTable, OutputOnlyConnectorsFollowTheInputs) {
    // Two frame stores, two usable converters and the DV converter; two SDI inputs, two outputs and a monitor output;
    // HDMI in and out; analog audio out; AES out.
    const CResourceTable table = TableOf(0x10478350);
    const std::pair<uint32_t, int> bitOfWidget[] = {{1, 1},  {5, 3},   {39, 4},  {13, 6},   {20, 7},  {21, 8},
                                                    {60, 9}, {92, 10}, {93, 11}, {112, 12}, {114, 13}};
    for (const auto& [widget, bit] : bitOfWidget) EXPECT_EQ(MaskOf(table, {widget}), 1ull << bit) << widget;

    // 0x160 is bits 5, 6 and 8. The SDI outputs own bits 7 and 8, so their unit 1 is the one
    // found, and the result is 1 << 1.
    EXPECT_EQ(table.UnitsOfKind(kKindSdiOutput, 0x160), 2u);
    // Outputs 2 and 3 are bits 7 and 8, output 4 is the monitor's bit 9, and output 1 is HDMI's
    // bit 11.
    EXPECT_TRUE(table.IsVideoOutputFree(2, 0x160));
    EXPECT_FALSE(table.IsVideoOutputFree(3, 0x160));
    EXPECT_TRUE(table.IsVideoOutputFree(4, 0x1FF));
    EXPECT_FALSE(table.IsVideoOutputFree(4, 0x200));
    EXPECT_FALSE(table.IsVideoOutputFree(1, 0x800));
    // Numbers without a single connector behind them are not free, even when nothing is reserved.
    for (const int32_t output : {0, 5, 10, -1}) EXPECT_FALSE(table.IsVideoOutputFree(output, 0)) << output;
}

TEST(ResourceTable, OnlyBidirectionalConnectorsShareABitOnAnyModel) {
    for (const uint32_t model : SupportedDevices()) {
        const CResourceTable table = TableOf(model);
        const auto all = [&table](uint32_t kind) { return table.MaskOfUnits(WidgetKind{kind}, ~0ull); };
        uint64_t taken = 0;
        for (uint32_t kind = 0; kind <= 18; ++kind) {
            // The input kind directly precedes its output kind, hence kind - 1 below.
            const bool hasInputTwin = kind == kKindSdiOutput || kind == kKindAnalogAudioOutput;
            EXPECT_EQ(all(kind) & taken & ~(hasInputTwin ? all(kind - 1) : 0), 0u) << std::hex << model << ' ' << kind;
            taken |= all(kind);
        }
        // Zero when the bits are contiguous from bit 0: 0b0111 & 0b1000 is 0, but 0b1011 & 0b1100
        // leaves 0b1000.
        EXPECT_EQ(taken & (taken + 1), 0u) << "a gap in " << std::hex << model;
    }
    const CResourceTable table = TableOf(0x10710800);
    EXPECT_EQ(MaskOf(table, {111}), MaskOf(table, {112}));
}

TEST(ResourceTable, AnswersForTheUnitsOfAKind) {
    const CResourceTable table = TableOf(0x10538200);
    // The converters start at bit 8, so bit 10, the lowest of theirs in 0x3401, is unit 2.
    EXPECT_EQ(table.LowestUnit(kKindCsc, 0x3401), 2u);
    EXPECT_FALSE(table.LowestUnit(kKindFrameStore, 0x3400));
    // The four units are bits 16 to 19: 0x70000 leaves bit 19 free, 0xF0000 none.
    EXPECT_TRUE(table.AnyUnitFree(kKindTsiMux, 0x70000));
    EXPECT_FALSE(table.AnyUnitFree(kKindTsiMux, 0xF0000));
    EXPECT_FALSE(table.AnyUnitFree(kKindDvConverter, 0));
    EXPECT_FALSE(table.CanReserve(kKindFrameStore, 0x100, 0));

    int32_t lowest = 0;
    // Bits 2 and 5 are the frame stores in 0xFF24, and the span from 2 to 5 counts the gap: 4.
    EXPECT_EQ(table.FrameStoreSpan(0xFF24, lowest), 4u);
    EXPECT_EQ(lowest, 2);
    EXPECT_EQ(table.FrameStoreSpan(0xFF00, lowest), 0u);
    EXPECT_EQ(lowest, -1);
}

}  // namespace
