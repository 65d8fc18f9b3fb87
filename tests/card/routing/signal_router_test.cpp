/*
 * Checks a map from crosspoint inputs to outputs: how it is edited, turned into masked register
 * writes, rebuilt from register reads, compared and printed. The tests build a router from number
 * pairs of input and output and turn results back into such pairs. Diff also feeds the source
 * dump: its three maps go into the dump options, which then mark new, changed and deleted lines.
 */
#include "card/routing/signal_router.h"

#include <gtest/gtest.h>

#include "tests/card/routing/router_values.h"

TEST(SignalRouter, AnInputKeepsItsFirstSourceUntilThatIsDropped) {
    CZYL4SignalRouter router = RouterOf({{45, 8}});
    // Adding a second output to input 45 is accepted, yet output 8 stays until that exact pair is
    // dropped. Output 0 is also the answer for an input without a connection, so it does not count
    // as one.
    EXPECT_TRUE(router.AddConnection(In(45), Out(5)));
    EXPECT_FALSE(router.DropConnection(In(45), Out(5)));
    EXPECT_FALSE(router.ContainsConnection(In(47), Out(0)));
    EXPECT_EQ(router.OutputForInput(In(45)), 8u);
    EXPECT_TRUE(router.DropConnection(In(45), Out(8)));
    EXPECT_TRUE(router.HasNoConnections());
    EXPECT_EQ(router.OutputForInput(In(45)), 0u);
}

TEST(SignalRouter, GivesOneMaskedWriteForEachConnectionOrNone) {
    std::vector<ZYL4RegisterAccess> writes(1);
    EXPECT_TRUE(RouterOf({{16, 5}, {1, 1}}).GetRegisterWrites(writes));
    // Writes come in input order, not in the order given. Input 1 fills byte 0 of register 137,
    // input 16 byte 3 of register 509.
    EXPECT_EQ(writes, (std::vector<ZYL4RegisterAccess>{{137, 1, 0xFF, 0}, {509, 5, 0xFF000000, 24}}));
    // One connection that cannot be written, here that of input 41, fails the whole call and
    // empties the list.
    EXPECT_FALSE(RouterOf({{1, 1}, {41, 8}}).GetRegisterWrites(writes));
    EXPECT_TRUE(writes.empty());
}

TEST(SignalRouter, RebuildsFromTheFirstValueOfEachRegister) {
    CZYL4SignalRouter router = RouterOf({{3, 3}});
    // In 0x000F8877, byte 1 is 0x88 for input 45 and byte 2 is 0x0F for input 47. The mask and
    // shift of a read play no part, and a zero byte, as for input 1, makes no connection.
    const std::vector<ZYL4RegisterAccess> reads = {{137, 0x00000100}, {138, 0x000F8877, 0xFF, 4}, {138, 0xFFFFFFFF}};
    EXPECT_TRUE(router.RebuildFromRegisterValues({In(1), In(9), In(41), In(45), In(47)}, reads));
    EXPECT_EQ(ValuesOf(router), (Connections{{45, 0x88}, {47, 0x0F}}));
}

TEST(SignalRouter, DiffSortsTheDifferences) {
    const CZYL4SignalRouter newer = RouterOf({{1, 8}, {3, 15}, {7, 1}});
    const CZYL4SignalRouter older = RouterOf({{1, 9}, {5, 8}, {7, 1}});
    ZYL4XptConnectionMap added, changed, deleted;
    EXPECT_FALSE(newer.Diff(older, added, changed, deleted));
    EXPECT_EQ(ValuesOf(added), (Connections{{3, 15}}));
    // The changed map keeps the older output, 9 and not 8.
    EXPECT_EQ(ValuesOf(changed), (Connections{{1, 9}}));
    EXPECT_EQ(ValuesOf(deleted), (Connections{{5, 8}}));
    EXPECT_TRUE(newer.Diff(newer, added, changed, deleted));

    EXPECT_FALSE(newer.Diff(CZYL4SignalRouter(), added, added, added));
    EXPECT_TRUE(newer.DiffersFrom(older));
    EXPECT_TRUE(newer.SameAs(RouterOf(ValuesOf(newer))));
}

TEST(SignalRouter, DumpsInBothForms) {
    const CZYL4SignalRouter router = RouterOf({{45, 8}, {124, 136}});
    EXPECT_EQ(Concat(router), "SDIOut1 <== FB1\n <== FB1RGB\n");
    TextStream compact;
    router.Dump(compact, true);
    EXPECT_EQ(compact.str(), "2 routing entries:\nSDI Out 1 <== FB 1 YUV\nWater Marker 1 <== FB 1 RGB\n");
}

TEST(SignalRouter, DumpsAsSource) {
    std::string text = "stale";
    EXPECT_TRUE(RouterOf({{45, 8}}).DumpAsSource(text, {}));
    EXPECT_EQ(text, ".Connect (ZYL4_XptSDIOut1Input, ZYL4_XptFrameBuffer1YUV);");

    ZYL4SourceDumpOptions options;
    options.withComments = options.withDeclaration = options.forRouter = true;
    options.commentOpen = "/*";
    options.commentClose = "*/";
    options.declarationPrefix = "static ";
    options.typeSuffix = "&";
    options.variablePrefix = "<";
    options.variableSuffix = ">";
    options.crosspointPrefix = "[";
    options.crosspointSuffix = "]";
    options.methodPrefix = "{";
    options.methodSuffix = "}";
    options.cardVariableName = "card";
    options.routerVariableName = "r";
    options.lineEnd = "\n";
    options.commentSeparator = " ";
    const CZYL4SignalRouter router = RouterOf({{33, 1}, {34, 1}, {35, 1}});
    // Input 33 is new, 34 changed from 2 to 1, 35 is equal, and 36 exists in the older router
    // alone, so it can appear just as a commented line.
    router.Diff(RouterOf({{34, 2}, {35, 1}, {36, 2}}), options.newConnections, options.changedConnections,
                options.deletedConnections);
    router.DumpAsSource(text, options);
    EXPECT_EQ(text, "/*3 routing entries:*/\n"
                    "static CZYL4SignalRouter&\t<r>;\n"
                    "<r>.{AddConnection} ([ZYL4_XptLUT1Input], [ZYL4_XptSDIIn1]); /*New*/\n"
                    "<r>.{AddConnection} ([ZYL4_XptLUT2Input], [ZYL4_XptSDIIn1]); /*Changed from ZYL4_XptSDIIn2*/\n"
                    "<r>.{AddConnection} ([ZYL4_XptLUT3Input], [ZYL4_XptSDIIn1]);\n"
                    "/*r.AddConnection (ZYL4_XptLUT4Input, ZYL4_XptSDIIn2);*/ /*Deleted*/\n");

    options.forRouter = false;
    RouterOf({{36, 1}}).DumpAsSource(text, options);
    EXPECT_EQ(text, "/*1 routing entry:*/\nstatic CZYL4Card&\t<card>;\n"
                    "<card>.{Connect} ([ZYL4_XptLUT4Input], [ZYL4_XptSDIIn1]);\n");
}
