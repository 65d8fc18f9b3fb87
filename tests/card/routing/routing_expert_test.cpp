/*
 * Checks the static lookups that relate crosspoints, widgets and device ids, without needing a
 * card. Lookups that fill a set or a widget replace the caller's old contents and return false
 * when there is nothing to give. Name lookups return an empty string for a code they do not know.
 */
#include "card/routing/routing_expert.h"

#include <gtest/gtest.h>

#include "tests/card/routing/router_values.h"
#include "tests/support/row_trace.h"

TEST(RoutingExpert, NamesMostCrosspoints) {
    std::set<std::string> inputNames;
    std::set<std::string> outputNames;
    // Runs one step past both ends of the byte range, so codes outside it are tried as well.
    for (int code = -1; code <= 256; ++code) {
        inputNames.insert(RoutingExpert::GetInputXptName(In(code)));
        outputNames.insert(RoutingExpert::GetOutputXptName(Out(code)));
    }
    // Unknown codes collapse into one empty string per set. They are erased here, before the sizes
    // are compared, so the counts below cover real names only.
    EXPECT_EQ(inputNames.erase("") + outputNames.erase(""), 2u);
    EXPECT_EQ(inputNames.size(), 117u);
    EXPECT_EQ(outputNames.size(), 160u);

    EXPECT_EQ(RoutingExpert::GetInputXptName(In(101)), "HDMIOutQ1");
    EXPECT_EQ(RoutingExpert::GetInputXptName(In(130)), "");
    EXPECT_EQ(RoutingExpert::GetOutputXptName(Out(0)), "Black");
    EXPECT_EQ(RoutingExpert::GetOutputXptName(Out(239)), "425Mux4bRGB");
}

TEST(RoutingExpert, KnowsTheInputsOfEachWidget) {
    const std::pair<int, const char*> cases[] = {
        {0, "ZYL4_XptFrameBuffer1Input, ZYL4_XptFrameBuffer1BInput"},
        {10, ""},
        {18, "ZYL4_XptSDIOut3Input"},
        {60, "ZYL4_XptSDIOut5Input, ZYL4_XptSDIOut5InputDS2"},
        {106, ""},
        {110, "ZYL4_XptHDMIOutInput, ZYL4_XptHDMIOutQ2Input, ZYL4_XptHDMIOutQ3Input, ZYL4_XptHDMIOutQ4Input"},
    };
    ZYL4InputXptSet inputs;
    for (const auto& [widget, expected] : cases) {
        ROW_TRACE(widget);
        // The set is shared by the rows, so the empty result for widget 10 also shows that the
        // inputs of widget 0 were removed.
        EXPECT_EQ(RoutingExpert::GetWidgetInputs(static_cast<ZYL4WidgetCode>(widget), inputs), *expected != '\0');
        EXPECT_EQ(Concat(inputs), expected);
    }
}

TEST(RoutingExpert, ChoosesTheProducerThatTheDeviceHas) {
    ZYL4WidgetSet producers;
    EXPECT_TRUE(RoutingExpert::GetWidgetsForOutput(Out(1), producers));
    EXPECT_EQ(Concat(producers), "SDIIn1,3GSDIIn1,12GSDIIn1");

    const struct {
        int output;
        uint32_t device;
        uint32_t widget;
    } cases[] = {
        {1, 0xFFFFFFFF, 10}, {1, 0x10565400, 12}, {1, 0x10710800, 98}, {81, 0x10565400, 111}, {6, 0xFFFFFFFF, 111},
    };
    for (const auto& [output, device, expected] : cases) {
        ROW_TRACE(output, device);
        // Starts as a real widget so that a failed lookup must be seen to overwrite it.
        ZYL4WidgetCode widget = ZYL4_WgtFrameBuffer1;
        EXPECT_EQ(RoutingExpert::GetWidgetForOutput(Out(output), widget, device), expected != 111);
        EXPECT_EQ(widget, expected);
    }
}

TEST(RoutingExpert, ListsTheWidgetsOfADevice) {
    ZYL4WidgetSet widgets;
    EXPECT_TRUE(RoutingExpert::GetWidgetsForDevice(0x10798401, widgets));
    EXPECT_EQ(widgets.size(), 17u);
    EXPECT_TRUE(widgets.contains(ZYL4_WgtFrameBuffer1) && widgets.contains(ZYL4_WgtHDMIOut1v4));
    // An id without widgets empties the set filled by the call above.
    EXPECT_FALSE(RoutingExpert::GetWidgetsForDevice(0xFFFFFFFF, widgets));
    EXPECT_TRUE(widgets.empty());
}
