#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "filter/format/supported_devices.h"
#include "foundation/system/text.h"
#include "tests/filter/route/route_rig.h"
#include "tests/support/row_trace.h"

namespace {

constexpr HRESULT kNotSupported = 0x8A7A0006;
constexpr bool kRgb = true;
constexpr bool kYCbCr = false;
constexpr bool kDownConvert = true;

using Builder = std::function<HRESULT(CRenderRoute&)>;

Builder Hd(int channel, int csc, int output, bool dv = false) {
    return [=](CRenderRoute& route) { return route.BuildHDRoute(channel, csc, output, dv); };
}

Builder Uhd(int channel, uint32_t mode, bool rgb, int output, bool downConvert = false) {
    return [=](CRenderRoute& route) {
        return route.Build4KRoute(channel, mode, rgb, false, output, downConvert, nullptr);
    };
}

Builder Key(uint32_t mode, bool downConvert = false) {
    return [=](CRenderRoute& route) { return route.BuildKeyRoute(mode, downConvert); };
}

// Each used widget as its ID, the sources of its slots in brackets if it has any, and "@" with its audio system.
std::string Describe(CRenderRoute& route) {
    std::string text;
    for (const CWidget* widget : route.UsedWidgets()) {
        std::string sources;
        for (uint32_t slot = 0; slot < widget->GetInputSlotCount(); ++slot) {
            sources += Concat(slot == 0 ? "" : ",", widget->GetInputSlot(slot).source);
        }
        while (sources.ends_with(",0")) sources.resize(sources.size() - 2);
        text += Concat(text.empty() ? "" : " ", widget->WidgetID());
        if (sources != "" && sources != "0") text += "(" + sources + ")";
        if (widget->GetOutputMode() != 8) text += Concat("@", widget->GetOutputMode());
    }
    return text;
}

// Every source that the route reads must be one of its own widgets and, unless it is a frame store, be fed in turn.
void ExpectEverySourceIsFed(CRenderRoute& route) {
    std::set<uint32_t> live;
    for (const CWidget* widget : route.UsedWidgets()) {
        bool fed = widget->GetInputSlot(0).source != 0;
        if (widget->Kind() == kKindTsiMux || widget->Kind() == kKind4KDownConverter) {
            for (uint32_t slot = 1; slot < widget->GetInputSlotCount(); ++slot)
                fed &= widget->GetInputSlot(slot).source != 0;
        }
        if (!fed && widget->Kind() != kKindFrameStore) continue;
        for (uint32_t output = 0; output < widget->GetOutputCount(); ++output)
            live.insert(widget->GetOutputCrosspoint(output));
    }
    for (const CWidget* widget : route.UsedWidgets()) {
        std::set<uint32_t> seen;
        for (uint32_t slot = 0; slot < widget->GetInputSlotCount(); ++slot) {
            const uint32_t source = widget->GetInputSlot(slot).source;
            if (source == 0) continue;
            EXPECT_TRUE(live.contains(source)) << source << " is unfed in " << Describe(route);
            EXPECT_TRUE(seen.insert(source).second) << source << " is repeated in " << Describe(route);
        }
    }
}

struct Shape {
    uint32_t model;
    Builder build;
    const char* expected;
};

void ExpectShapes(std::initializer_list<Shape> shapes) {
    for (const auto& [model, build, expected] : shapes) {
        ROW_TRACE(model, expected);
        RouteRig rig(model);
        EXPECT_EQ(build(rig.route), S_OK) << expected;
        EXPECT_EQ(Describe(rig.route), expected);
        EXPECT_TRUE(rig.board.Requests().empty());
    }
}

}  // namespace

TEST(RouteBuilders, HdRoutes) {
    ExpectShapes({
        {kFullyEquipped, Hd(0, -1, 10), "0 20(8)@0 21(8)@0 22(8)@0 23(8)@0 59(8)@0 32(8) 114@0"},
        {kFullyEquipped, Hd(2, 2, 10), "2 56(164) 22(58)@2 59(58)@2 32(58) 114@2"},
        {kFullyEquipped, Hd(1, -1, 0), "1 32(15) 114@1"},
        {kFullyEquipped, Hd(1, -1, 1), "1 59(15)@1"},
        {kEightChannels, Hd(7, 7, 4), "91 82(212) 22(93)@7"},
        // Without bidirectional connectors every channel plays on SDI 1.
        {0x10294700, Hd(1, -1, 10, true), "1 20(7)@1 35(7)@1 32(7) 114@1 39(15)"},
        // Each connector is the widget of its own generation: plain, 12G and monitor outputs.
        {0x10244800, Hd(0, -1, 2), "0 16(8)@0"},
        {0x10710800, Hd(0, -1, 10), "0 20(8)@0 21(8)@0 23(8)@0 104(8)@0 60(8)@0 110(8)@0 112@0"},
        {0x10478350, Hd(0, -1, 4), "0 60(8)@0"},
    });
}

TEST(RouteBuilders, TwoSampleInterleaveRoutes) {
    ExpectShapes({
        {kFullyEquipped, Uhd(0, 2, kYCbCr, 10),
         "0 1 94(8,112) 95(15,113) 20(104,105)@0 21(106,107)@1 22(104,105)@0 23(106,107)@1 59(104,105,106,107)@0 "
         "32(104) "
         "114@0"},
        {kFullyEquipped, Uhd(0, 3, kYCbCr, 10, kDownConvert),
         "0 1 94(8,112) 95(15,113) 20(104)@0 21(105)@0 22(106)@1 23(107)@1 59(104)@0 32(104) 114@0"},
        {kFullyEquipped, Uhd(2, 2, kRgb, 10),
         "2 3 4(236) 5(237) 56(238) 57(239) 96(164,242) 97(165,243) 22(5,16)@2 23(58,60)@3 59(5,16,58,60)@2 32(5) "
         "114@2"},
        {kFullyEquipped, Uhd(2, 2, kRgb, 1, kDownConvert), "2 3 56(236) 96(164,242) 59(58)@2"},
        // On one output, channel 3's links pass through the converters in another order.
        {kFullyEquipped, Uhd(2, 2, kRgb, 1),
         "2 3 4(237) 5(239) 56(236) 57(238) 96(164,242) 97(165,243) 59(58,5,60,16)@2"},
        {kEightChannels, Uhd(2, 3, kRgb, 6),
         "2 3 4(237) 5(239) 56(236) 57(238) 96(164,242) 97(165,243) 69(58)@2 70(5)@2 71(60)@3 72(16)@3"},
        {kEightChannels, Uhd(4, 2, kRgb, 4),
         "88 89 61(236) 80(237) 81(238) 82(239) 96(209,244) 97(210,245) 22(44,89)@4 23(91,93)@5"},
        {kEightChannels, Uhd(4, 3, kYCbCr, 10), "88 89 96(81,116) 97(82,117) 69(108)@4 70(109)@4 71(110)@5 72(111)@5"},
    });
}

TEST(RouteBuilders, SquareAndQuarterRoutes) {
    ExpectShapes({
        {kFullyEquipped, Uhd(0, 4, kYCbCr, 10),
         "0 1 2 3 20(8,15)@0 21(36,37)@2 22(8,15)@0 23(36,37)@2 59(8,15,36,37)@0 32(68) 114@0 64(8,15,36,37)"},
        {kFullyEquipped, Uhd(0, 4, kYCbCr, 4), "0 1 2 3 22(8,15)@0 23(36,37)@2"},
        {kFullyEquipped, Uhd(0, 5, kRgb, 1, kDownConvert),
         "0 1 2 3 4(136) 5(143) 56(164) 57(165) 59(68)@0 64(5,16,58,60)"},
        // No down-converter, and an HDMI output with one input.
        {0x10322950, Uhd(0, 5, kYCbCr, 10, kDownConvert),
         "0 1 2 3 20(8)@0 21(15)@1 22(36)@2 23(37)@3 35(8)@0 32(8) 114@0"},
        {kEightChannels, Uhd(4, 5, kYCbCr, 2), "88 89 90 91 20(81)@4 21(82)@5 22(83)@6 23(84)@7"},
        {kFullyEquipped, Uhd(0, 6, kYCbCr, 10),
         "0 1 2 3 20(68)@0 21(68)@0 22(68)@0 23(68)@0 59(68)@0 32(68) 114@0 64(8,15,36,37)"},
        {kFullyEquipped, Uhd(0, 6, kRgb, 3), "0 1 2 3 4(136) 5(143) 56(164) 57(165) 21(68)@0 64(5,16,58,60)"},
    });
}

TEST(RouteBuilders, FillAndKeyRoutes) {
    ExpectShapes({
        {kFullyEquipped, Key(7), "0 4(136) 20(5)@0 21(14)@0 22(5)@0 23(14)@0 59(5)@0 32(5) 114@0"},
        {kFullyEquipped, Key(2),
         "0 1 4(232) 5(233) 56(234) 57(235) 94(136,240) 95(143,241) 20(5,16)@0 21(58,60)@0 22(14,17)@0 23(59,61)@0 "
         "59(5,16,58,60)@0 32(5) 114@0"},
        {kFullyEquipped, Key(4, kDownConvert),
         "0 1 2 3 4(136) 5(143) 56(164) 57(165) 20(5,16)@0 21(58,60)@0 22(14,17)@0 23(59,61)@0 59(68)@0 32(68) 114@0 "
         "64(5,16,58,60)"},
        {kEightChannels, Key(4),
         "0 1 2 3 4(136) 5(143) 56(164) 57(165) 20(5,16)@0 21(58,60)@0 22(14,17)@0 23(59,61)@0 69(5,16)@0 70(58,60)@0 "
         "71(14,17)@0 72(59,61)@0"},
        {kEightChannels, Key(5),
         "0 1 2 3 4(136) 5(143) 56(164) 57(165) 20(5)@0 21(14)@0 22(16)@1 23(17)@1 69(58)@2 70(59)@2 71(60)@3 "
         "72(61)@3"},
    });
}

TEST(RouteBuilders, ARefusedRouteHoldsNothing) {
    const std::tuple<uint32_t, Builder, HRESULT> cases[] = {
        {kEightChannels, Uhd(6, 2, kYCbCr, 2), kNotSupported},  // no multiplexers are left for channel 7
        {0x10798401, Uhd(0, 5, kRgb, 2), kNotSupported},        // two converters for four quadrants
        {0x10798401, Key(4), kNotSupported},
        {kEightChannels, Hd(0, -1, 1), kNotSupported},
        {kEightChannels, Key(3), kNotSupported},
        {kFullyEquipped, Uhd(0, 2, kYCbCr, 0), E_INVALIDARG},
    };
    for (const auto& row : cases) {
        ROW_TRACE_AT(cases, row);
        const auto& [model, build, expected] = row;
        RouteRig rig(model);
        ASSERT_EQ(Hd(0, -1, 10)(rig.route), S_OK);
        EXPECT_EQ(build(rig.route), expected);
        EXPECT_EQ(Describe(rig.route), "");
    }
}

TEST(RouteBuilders, NeedAnOpenCard) {
    TestRouteCard closed;
    for (CRouteCard* card : {static_cast<CRouteCard*>(&closed), static_cast<CRouteCard*>(nullptr)}) {
        SCOPED_TRACE(card ? "a closed card" : "no card");
        CRenderRoute route(card, "[Test", false);
        for (const auto& [name, build] : {std::pair<const char*, Builder>{"Hd(0, -1, 2)", Hd(0, -1, 2)},
                                          {"Uhd(0, 2, kYCbCr, 2)", Uhd(0, 2, kYCbCr, 2)},
                                          {"Key(7)", Key(7)}}) {
            ROW_TRACE(name);
            EXPECT_EQ(build(route), E_FAIL);
        }
        EXPECT_FALSE(route.ApplyToCard({}, true));
        EXPECT_TRUE(route.FrameStore(0).IsNull() && route.SdiOut(0).IsNull() && route.HdmiOut().IsNull());
    }
}

TEST(RouteBuilders, A2Kx1556RasterStaysOffTheAnalogOutput) {
    RouteRig rig(kFullyEquipped, /*is2Kx1556=*/true);
    EXPECT_EQ(Hd(0, -1, 0)(rig.route), E_FAIL);
    for (const auto& [name, build] :
         {std::pair<const char*, Builder>{"Hd(0, -1, 10)", Hd(0, -1, 10)}, {"Key(7)", Key(7)}}) {
        ROW_TRACE(name);
        EXPECT_EQ(build(rig.route), S_OK);
        EXPECT_FALSE(rig.route.WidgetUseFlags()[32]);
    }
}

TEST(RouteBuilders, TheAutomaticModeIsReportedAndItsWidgetsFlagged) {
    RouteRig rig(kFullyEquipped);
    uint32_t mode = 7;
    EXPECT_EQ(rig.route.Build4KRoute(0, 0, kYCbCr, /*fourWire=*/true, 2, false, &mode), S_OK);
    EXPECT_EQ(mode, 3u);

    WidgetUseFlagArray expected{};
    for (int widgetID : {0, 1, 94, 95, 20, 21, 22, 23}) expected[widgetID] = 1;
    EXPECT_EQ(rig.route.WidgetUseFlags(), expected);
}

TEST(RouteBuilders, NullWidgetsIgnoreChangesAndAnswerForTheFirstInstance) {
    RouteRig rig(0x10244800);
    for (CWidget* widget : std::initializer_list<CWidget*>{&rig.route.Csc(3), &rig.route.SdiOut(1)}) {
        widget->SetUserMark(true);
        widget->ConnectInput(0, ZYL4_XptFrameBuffer1YUV);
        widget->SetOutputMode(ZYL4_AUDIOSYSTEM_1);
        EXPECT_TRUE(widget->IsUnused());
        EXPECT_EQ(widget->WidgetID(), 115u);
    }
    EXPECT_EQ(rig.route.Csc(3).GetOutputCrosspoint(0), 5u);
}

TEST(RouteBuilders, NoRouteOfAnyModelReadsAnUnfedSource) {
    int built = 0;
    for (uint32_t model : SupportedDevices()) {
        SCOPED_TRACE(Hex(model));
        RouteRig rig(model);
        const auto check = [&](const Builder& build) {
            if (build(rig.route) != S_OK) return;
            ++built;
            ExpectEverySourceIsFed(rig.route);
        };
        for (bool option : {false, true}) {
            for (uint32_t mode = 0; mode <= 8; ++mode) check(Key(mode, option));
            for (int channel = -1; channel <= 8; ++channel) {
                for (int output = -1; output <= 11; ++output) {
                    for (bool rgb : {kYCbCr, kRgb}) {
                        check(Hd(channel, rgb ? channel : -1, output, option));
                        for (uint32_t mode = 0; mode <= 7; ++mode) check(Uhd(channel, mode, rgb, output, option));
                    }
                }
            }
        }
    }
    EXPECT_GT(built, 2000);
}
