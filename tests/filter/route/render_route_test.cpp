/*
 * Checks that routes built by QORRender's route class reach the card and come off it again. A
 * builder picks the widgets and connects them, ApplyToCard lets each widget write its settings and
 * then writes the crosspoints, and Disconnect sets them back to black. A crosspoint register holds
 * four inputs of one byte, each naming its source. Most tests start from stale register values, to
 * show what a route has to clear. The last tests try the builders on the supported models, where a
 * builder may refuse a shape that the model lacks.
 */
#include "filter/route/render_route.h"

#include <gtest/gtest.h>

#include "filter/format/supported_devices.h"
#include "foundation/models/capabilities.h"
#include "foundation/system/bits.h"
#include "foundation/system/text.h"
#include "sim/ip/network.h"
#include "tests/filter/route/route_rig.h"
#include "tests/support/row_trace.h"

namespace {

// The analog format is fixed, and `mode4K` matters to the 4K routes and the 12G output.
QORRouteContext ContextFor(uint32_t videoFormat, uint32_t geometry, uint32_t pixelFormat, uint32_t mode4K = 7) {
    QORRouteContext context;
    context.format = {static_cast<ZYL4VideoFormatCode>(videoFormat), static_cast<ZYL4GeometryCode>(geometry),
                      static_cast<ZYL4FbfCode>(pixelFormat)};
    context.real4KMode = mode4K;
    context.analogFormat = kAnalog625Composite;
    return context;
}

}  // namespace

TEST(RenderRoute, AppliesAnHdRoute) {
    RouteRig rig(kEightChannels);
    auto& [board, card, route] = rig;
    ASSERT_TRUE(card.SetIndependentChannelMode(true));
    board.Poke(1, BitMask(7));    // the frame store is disabled
    board.Poke(24, BitMask(18));  // 96 kHz
    board.Poke(130, BitMask(23) | BitMask(0, 2));

    ASSERT_EQ(route.BuildHDRoute(0, -1, 3, false), S_OK);
    EXPECT_TRUE(route.ApplyToCard(ContextFor(2, 0, 1), true));
    // Output 3 has the third byte of this register, and 08 is the first frame store's YCbCr
    // source.
    EXPECT_EQ(board.Peek(138), 0x00080000u);
    EXPECT_EQ(board.Peek(1) & 0x800000FF, 0x80000002u);  // enabled, UYVY, VANC shifted
    EXPECT_EQ(Bits(board.Peek(0), 0, 9), 4u);
    EXPECT_EQ(board.Peek(24) & 0x00140000, 0x00100000u);  // 16 channels at 48 kHz
    EXPECT_EQ(board.Peek(256), BitMask(29));
    // The output's stale bits 0 to 2 and 23 are gone: its standard is 0 and it uses the first
    // audio system.
    EXPECT_EQ(board.Peek(130), 0u);
    EXPECT_EQ(board.Messages("regW").size(), 1u);

    ASSERT_EQ(route.BuildHDRoute(1, 1, 2, false), S_OK);
    EXPECT_TRUE(route.ApplyToCard(ContextFor(4, 1, 4), true));
    EXPECT_EQ(board.Peek(140), 0x008F0000u);
    // Output 2 takes 10, the second converter, in the second byte, while the first route's 08
    // stays in the third.
    EXPECT_EQ(board.Peek(138), 0x00081000u);
    // The pixel format starts at bit 1, so format 4 reads as 4 << 1 = 8.
    EXPECT_EQ(board.Peek(5) & 0x800000FF, 0x00000008u);
    EXPECT_EQ(board.Peek(129), 0x40000001u);  // 720p with the second audio system
}

TEST(RenderRoute, TheFirstUserOfAnHdRouteTimesEveryChannel) {
    // -1 builds the route without a converter, 0 with the first one.
    for (const int csc : {-1, 0}) {
        SCOPED_TRACE(csc);
        RouteRig rig(kEightChannels);
        auto& [board, card, route] = rig;
        ASSERT_TRUE(card.SetIndependentChannelMode(true));
        ASSERT_EQ(route.BuildHDRoute(0, csc, 2, false), S_OK);
        EXPECT_TRUE(route.ApplyToCard(ContextFor(2, 0, 1), true));

        for (uint32_t number : {0, 377, 378, 379, 380, 381, 382, 383}) {
            ROW_TRACE(number);
            EXPECT_EQ(Bits(board.Peek(number), 0, 2), 4u);
        }
        for (uint32_t number = 10401; number <= 10408; ++number) {
            ROW_TRACE(number);
            EXPECT_EQ(board.Peek(number), 2u);
        }
        EXPECT_NE(board.Peek(256) & BitMask(28), 0u);
        if (csc < 0) {
            EXPECT_EQ(Bits(board.Peek(138), 8, 15), 8u);
        } else {
            // 136 is 0x88, the frame store's 08 with bit 7 set for RGB. It goes into the
            // converter, whose own source 5 then feeds the output.
            EXPECT_EQ(Bits(board.Peek(136), 8, 15), 136u);
            EXPECT_EQ(Bits(board.Peek(138), 8, 15), 5u);
        }
    }
}

TEST(RenderRoute, SetsUpEveryKindOfOutput) {
    RouteRig rig(kFullyEquipped);
    auto& [board, card, route] = rig;
    // Leftovers that the route has to clear; the word at 354 tells the down converter that its
    // source is RGB.
    board.Poke(125, BitMask(30) | BitMask(8));  // DVI, RGB
    board.Poke(354, 1);

    ASSERT_EQ(route.Build4KRoute(2, 2, false, false, 10, false, nullptr), S_OK);
    ASSERT_TRUE(card.SetIndependentChannelMode(true));
    EXPECT_TRUE(route.ApplyToCard(ContextFor(85, 16, 0, 2), true));  // 3840x2160p25
    EXPECT_EQ(board.Peek(125), 5u << 9 | 8u);
    EXPECT_EQ(board.Peek(358), 0x6u);         // four inputs, interleaved
    EXPECT_EQ(board.Peek(190), 0x9800BA98u);  // the third audio system on HDMI and all AES groups
    // Bit 21 is the interleaved pair of channels 2 and 3, the one this route starts on.
    EXPECT_EQ(board.Peek(267) & 0xF01008, 0x200000u);
    EXPECT_EQ(card.analogOutput, std::tuple(8, 85, 0));

    ASSERT_EQ(route.Build4KRoute(0, 6, false, false, 1, false, nullptr), S_OK);
    EXPECT_TRUE(route.ApplyToCard(ContextFor(85, 16, 0, 6), true));
    EXPECT_EQ(board.Peek(358), 0u);
    // In this mode four frame stores feed four inputs directly, one source per byte, starting with
    // 08 in the lowest.
    EXPECT_EQ(board.Peek(356), 0x25240F08u);
    EXPECT_EQ(board.Peek(354), 0u);
}

TEST(RenderRoute, TellsTheDownConverterOfAnRgbSource) {
    RouteRig rig(kFullyEquipped);
    CWidget& downConverter = *rig.route.WidgetAt(44);
    // 186, 232, 212 and 240 are 0xBA, 0xE8, 0xD4 and 0xF0. Bit 7 is set in all four, so it cannot
    // tell RGB by itself here.
    for (const auto& [source, isRgb] : {std::pair(186, 1u), {232, 0u}, {212, 1u}, {240, 0u}}) {
        ROW_TRACE(source, isRgb);
        downConverter.ConnectInput(2, static_cast<ZYL4OutputXptCode>(source));
        // The context stays empty, so the answer has to come from the connected source.
        EXPECT_TRUE(downConverter.ApplyToDevice(&rig.card, {}, true));
        EXPECT_EQ(rig.board.Peek(354), isRgb);
    }
}

TEST(RenderRoute, ChoosesTheRateOfThe12GOutput) {
    RouteRig rig(0x10710800);
    auto& [board, card, route] = rig;
    ASSERT_EQ(route.BuildHDRoute(0, -1, 10, false), S_OK);
    const struct { uint32_t format, mode, rateBits; } cases[] = {{85, 1, 1}, {101, 1, 2}, {101, 3, 0}};
    for (const auto& [format, mode, rateBits] : cases) {
        ROW_TRACE(format, mode, rateBits);
        EXPECT_TRUE(route.SdiOut(2).ApplyToDevice(&card, ContextFor(format, 16, 0, mode), true));
        EXPECT_EQ(Bits(board.Peek(169), 16, 17), rateBits);
        // Leaves bit 16 on for the next row, which expects 2 or 0 and so fails unless the output
        // clears it.
        board.Poke(169, BitMask(16));
    }
    // An HD picture after a 12G one leaves neither rate on.
    EXPECT_TRUE(route.SdiOut(2).ApplyToDevice(&card, ContextFor(101, 16, 0, 1), true));
    EXPECT_TRUE(route.SdiOut(2).ApplyToDevice(&card, ContextFor(2, 0, 0), true));
    EXPECT_EQ(Bits(board.Peek(169), 16, 17), 0u);

    EXPECT_TRUE(route.ApplyToCard(ContextFor(2, 0, 0), true));
    EXPECT_EQ(Bits(board.Peek(108), 0, 1), 1u);  // its analog audio is turned outward
}

TEST(RenderRoute, DisconnectClearsItsInputsAndWhateverItFeeds) {
    RouteRig rig(kEightChannels);
    auto& [board, card, route] = rig;
    ASSERT_EQ(route.BuildHDRoute(0, -1, 2, false), S_OK);
    // 0F is a source outside this route, and 08, 88, 70 and F0 come from its frame store.
    board.Poke(137, 0x0F0F0F01);  // the frame store's own input
    board.Poke(138, 0x080F0F0F);
    board.Poke(439, 0xF0007088);
    board.Poke(509, 0x08000F00);
    // A register that cannot be read must not stop the others from being cleared.
    board.FailRead(140);

    EXPECT_TRUE(route.Disconnect());
    EXPECT_EQ(board.Peek(137), 0x0F0F0F00u);
    // The second byte is the route's own output and goes black although 0F fed it. The top byte
    // goes because 08 did. The two 0F inputs elsewhere are kept.
    EXPECT_EQ(board.Peek(138), 0x000F000Fu);
    EXPECT_EQ(board.Peek(439), 0u);
    EXPECT_EQ(board.Peek(509), 0x00000F00u);
}

TEST(RenderRoute, DisconnectStaysWithinTheModelsRegisters) {
    RouteRig rig(0x10244800);
    ASSERT_EQ(rig.route.BuildHDRoute(0, -1, 2, false), S_OK);
    EXPECT_TRUE(rig.route.Disconnect());
    // The exact list shows that this small model is not asked for crosspoint registers it lacks.
    EXPECT_EQ(rig.board.Reads(), (std::vector<uint32_t>{136, 137, 138, 139, 140, 141}));
}

TEST(RenderRoute, NothingIsConnectedAfterAWidgetFails) {
    // One register for each kind of setting that the route writes, tried in turn on a new card.
    for (uint32_t failing : {1, 0, 10401, 377, 24, 256, 129, 125, 358, 190}) {
        ROW_TRACE(failing);
        RouteRig rig(kFullyEquipped);
        ASSERT_EQ(rig.route.BuildHDRoute(0, -1, 10, false), S_OK);
        rig.board.FailWrite(failing);
        EXPECT_FALSE(rig.route.ApplyToCard(ContextFor(2, 0, 0), true)) << failing;
        // The crosspoints come last, so a failed setting leaves the output without a source.
        EXPECT_EQ(rig.board.Peek(138), 0u) << failing;
    }
}

// The card must accept every index and audio system that a builder comes up with.
TEST(RenderRoute, AppliesOnEveryChannelThatHasAnAudioSystem) {
    for (uint32_t model : SupportedDevices()) {
        RouteRig rig(model);
        auto& [board, card, route] = rig;
        // IP cards need a network behind them for their streams to be set up; it has to last as
        // long as the routes are applied.
        const sim::Network network(board);
        // An IP card's monitor output has no stream, and fails any route that includes it.
        const auto applies = [&] {
            return !ZYL4DeviceOffersIPVideo(model) || rig.route.WidgetUseFlags()[ZYL4_WgtSDIMonOut1] == 0;
        };
        card.SetIndependentChannelMode(true);
        // The models differ in which form of 4K they accept, and a format the card refuses would
        // fail the route for the wrong reason.
        const uint32_t uhd = ZYL4DeviceAcceptsVideoFormat(model, ZYL4_FORMAT_4x1920x1080p_2500)
                                 ? ZYL4_FORMAT_4x1920x1080p_2500
                                 : ZYL4_FORMAT_3840x2160p_2500;
        for (int channel = 0; channel < ZYL4DeviceCountOfAudioSystems(model); ++channel) {
            SCOPED_TRACE(Concat(Hex(model), " channel ", channel));
            // A refusal by the builder is no failure: what counts is that a route it accepts can
            // be applied.
            if (route.BuildHDRoute(channel, -1, 10, false) == S_OK) {
                EXPECT_EQ(route.ApplyToCard(ContextFor(2, 0, 0), true), applies());
            }
            for (uint32_t mode = 2; mode <= 6; ++mode) {
                if (route.Build4KRoute(channel, mode, false, false, 10, false, nullptr) != S_OK) continue;
                EXPECT_EQ(route.ApplyToCard(ContextFor(uhd, 16, 0, mode), true), applies()) << "mode " << mode;
            }
        }
    }
}

// The card's crosspoints hold every connection of the route, in every slot, and Disconnect takes each one back.
TEST(RenderRoute, EveryConnectionReachesTheCardAndDisconnectTakesItBack) {
    // Counts the routes compared, so that builders refusing everything could not let the test
    // pass.
    int applied = 0;
    for (uint32_t model : SupportedDevices()) {
        RouteRig rig(model);
        auto& [board, card, route] = rig;
        const sim::Network network(board);
        card.SetIndependentChannelMode(true);
        const uint32_t uhd = ZYL4DeviceAcceptsVideoFormat(model, ZYL4_FORMAT_4x1920x1080p_2500)
                                 ? ZYL4_FORMAT_4x1920x1080p_2500
                                 : ZYL4_FORMAT_3840x2160p_2500;
        const auto expectOnCard = [&](const QORRouteContext& context, const std::string& shape) {
            SCOPED_TRACE(Concat(Hex(model), " ", shape));
            if (!route.ApplyToCard(context, true)) return;  // an IP card's monitor output has no stream
            ++applied;
            // Collected before Disconnect, so that both passes over the card look at the same
            // slots.
            std::vector<InputSlot> connected;
            for (const CWidget* widget : route.UsedWidgets()) {
                for (uint32_t index = 0; index < widget->GetInputSlotCount(); ++index) {
                    // A source of 0 means that the slot is not connected.
                    if (widget->GetInputSlot(index).source != 0) connected.push_back(widget->GetInputSlot(index));
                }
            }
            const auto selected = [&](const InputSlot& slot) {
                ZYL4OutputXptCode output = ZYL4_XptBlack;
                // Black is also what `output` starts as, so a failed read would look like a
                // disconnected input without this check.
                EXPECT_TRUE(card.GetConnectedOutput(static_cast<ZYL4InputXptCode>(slot.input), output)) << slot.input;
                return output;
            };
            for (const InputSlot& slot : connected) EXPECT_EQ(selected(slot), slot.source) << slot.input;
            ASSERT_TRUE(route.Disconnect());
            for (const InputSlot& slot : connected) EXPECT_EQ(selected(slot), ZYL4_XptBlack) << slot.input;
        };
        for (const bool rgb : {false, true}) {
            if (route.BuildHDRoute(1, rgb ? 1 : -1, 10, false) == S_OK) {
                // The pixel format has to match the shape: 2 for the route through the converter,
                // 1 for the direct one.
                expectOnCard(ContextFor(2, 0, rgb ? 2 : 1), Concat("HD, RGB ", rgb));
            }
            for (uint32_t mode = 2; mode <= 6; ++mode) {
                for (const bool downConvert : {false, true}) {
                    // Combinations that a model cannot do are skipped, and do not count toward
                    // `applied`.
                    if (route.Build4KRoute(0, mode, rgb, false, 10, downConvert, nullptr) != S_OK) continue;
                    expectOnCard(ContextFor(uhd, 16, rgb ? 2 : 1, mode),
                                 Concat("4K mode ", mode, ", RGB ", rgb, ", down-converted ", downConvert));
                }
            }
        }
        for (const uint32_t mode : {2, 4, 5}) {
            if (route.BuildKeyRoute(mode, false) == S_OK)
                expectOnCard(ContextFor(uhd, 16, 2, mode), Concat("key ", mode));
        }
    }
    EXPECT_GT(applied, 200);
}
