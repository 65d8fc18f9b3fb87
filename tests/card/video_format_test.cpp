#include "card/input_raster.h"
#include "foundation/models/capabilities.h"
#include "foundation/video/video_formats.h"
#include "tests/card/card_fixture.h"
#include "tests/support/row_trace.h"

namespace {

constexpr uint32_t kIndependent = 1 << 16;
constexpr uint32_t kGlobalControl[] = {0, 377, 378, 379, 380, 381, 382, 383};
constexpr uint32_t kTiming[] = {14, 478, 479, 480, 481, 482, 483, 484};

bool SetFormat(CZYL4Card& card, uint32_t format, uint32_t channel = 0, bool keepTiming = false) {
    return card.SetVideoFormat(Code{format}, keepTiming, false, Code{channel});
}

TEST(VideoFormat, SharedChannelsAllTakeTheFormat) {
    CardOnBoard rig;
    rig.board.FillRegisters(0);
    EXPECT_TRUE(SetFormat(rig.card, 17, 3));
    for (uint32_t channel = 0; channel < 8; ++channel) {
        ROW_TRACE(channel);
        EXPECT_EQ(rig.board.Peek(kGlobalControl[channel]), 0x00400088u);
        EXPECT_EQ(rig.board.Peek(10401 + channel), 17u);
        EXPECT_EQ(rig.board.Peek(kTiming[channel]), 0x08001000u);
    }
    EXPECT_EQ(rig.board.Peek(10260), 1u);
}

TEST(VideoFormat, AnIndependentChannelLeavesTheOthersAlone) {
    CardOnBoard rig;
    rig.board.FillRegisters(0);
    rig.board.Poke(267, kIndependent);
    EXPECT_TRUE(SetFormat(rig.card, 120, 5));  // 2048 x 1080p59.94, level B
    for (uint32_t channel = 0; channel < 8; ++channel) {
        ROW_TRACE(channel);
        EXPECT_EQ(rig.board.Peek(kGlobalControl[channel]), channel == 5 ? 0x54u : 0u);
        EXPECT_EQ(rig.board.Peek(10401 + channel), channel == 5 ? 120u : 0u);
        EXPECT_EQ(rig.board.Peek(kTiming[channel]), channel == 5 ? 0x08001000u : 0u);
    }
    EXPECT_EQ(rig.board.Peek(267), kIndependent | 1 << 14);
}

TEST(VideoFormat, EveryFormatThatACardAcceptsReadsBack) {
    for (const uint32_t model : DeviceIDsWithFeatures(kAllDevices)) {
        ROW_TRACE(model);
        CardOnBoard rig(model);
        rig.board.SetLogging(false);
        std::set<ZYL4VideoFormatCode> accepted;
        ASSERT_TRUE(rig.card.GetSupportedVideoFormats(accepted));
        ASSERT_FALSE(accepted.empty());
        std::vector formats(accepted.begin(), accepted.end());
        formats.insert(formats.end(), accepted.rbegin(), accepted.rend());
        for (const ZYL4VideoFormatCode format : formats) {
            ROW_TRACE(format);
            ZYL4VideoFormatCode found = ZYL4_FORMAT_UNKNOWN;
            EXPECT_TRUE(SetFormat(rig.card, format) && rig.card.GetVideoFormat(found, ZYL4_CHANNEL2));
            EXPECT_EQ(found, format) << std::hex << model;
        }
    }
}

TEST(VideoFormat, LevelBAt4kIsStoredAsIts1080Quadrant) {
    CardOnBoard rig;
    EXPECT_TRUE(SetFormat(rig.card, 24));
    EXPECT_TRUE(SetFormat(rig.card, 301));
    EXPECT_EQ(rig.board.Peek(0), 0x8004u);
    EXPECT_EQ(rig.board.Peek(267), 0xF0E000u);
}

TEST(VideoFormat, WhatCannotBeSetWritesNothing) {
    {
        CardOnBoard rig;
        for (const uint32_t format : {0, 31, 216, 415, 210})
            rig.ExpectRefused({CARD_CALL(SetVideoFormat(Code{format}, false, false, Code{0}))});
        rig.ExpectRefused({CARD_CALL(SetVideoFormat(Code{2}, false, false, Code{8}))});
        EXPECT_TRUE(SetFormat(rig.card, 250)) << "only the UHD rasters are checked against the model";
        rig.card.Close();
        EXPECT_FALSE(SetFormat(rig.card, 2));
    }
    CardOnBoard(0x10293000)
        .ExpectRefused({CARD_CALL(SetVideoFormat(Code{83}, false, false, Code{0})),
                        CARD_CALL(SetFrameBufferGeometry(Code{18}, false, Code{0}))});
}

TEST(VideoFormat, AFailedPartFailsTheFormatButAFailedModeOrTimingDoesNot) {
    CardOnBoard rig;
    rig.board.Poke(267, kIndependent);
    const struct {
        uint32_t reg, after;
        bool succeeds;
    } cases[] = {{378, 0, false},   {378, 1, false},   {378, 2, false}, {378, 3, false}, {267, 0, false},
                 {10403, 0, false}, {10260, 0, false}, {267, 1, true},  {479, 0, true}};
    for (const auto& c : cases) {
        ROW_TRACE(c.reg, c.after, c.succeeds);
        rig.board.FailWrite(c.reg, c.after);
        EXPECT_EQ(SetFormat(rig.card, 2, 2), c.succeeds) << c.reg << " after " << c.after;
        EXPECT_GT(rig.board.FaultsStruck(), 0u);
        rig.board.Heal();
    }
}

TEST(VideoFormat, TimingIsKeptOnRequestAndUnderTheDriversService) {
    CardOnBoard rig;
    const uint32_t cases[][3] = {{true, 2, 0x08051010}, {false, 1, 0x08051010}, {false, 2, 0x08001000}};
    ASSERT_TRUE(SetFormat(rig.card, 1));
    for (const auto& [keepTiming, taskMode, timing] : cases) {
        ROW_TRACE(keepTiming, taskMode, timing);
        rig.board.Poke(14, 0x08051010);
        rig.board.Poke(10270, taskMode);
        EXPECT_TRUE(SetFormat(rig.card, 2, 0, keepTiming));
        EXPECT_EQ(rig.board.Peek(14), timing);
    }
}

TEST(VideoFormat, ThePartsHaveTheirFieldsByTheSharedChannelRule) {
    CardOnBoard rig;
    const uint32_t levelB[][2] = {{0, 0x8000}, {267, 0x2000}, {267, 0x4000}, {267, 0x8000}};
    for (const bool independent : {true, false}) {
        for (uint32_t channel = 0; channel < 8; ++channel) {
            const uint32_t owner = independent ? channel : 0;
            const uint32_t reg = kGlobalControl[owner];
            const Code ch{channel};
            rig.ExpectFields(
                {
                    FIELD(reg, 0x380, ZYL4StandardCode, SetChannelStandard(value, ch), GetChannelStandard(value, ch))
                        .UpTo(5),
                    FIELD(reg, 0x78, ZYL4GeometryCode, SetFrameBufferGeometry(value, false, ch),
                          GetFrameBufferGeometry(value, ch)),
                    FIELD(reg, 0x300000, ZYL4RegWriteCode, SetRegisterWriteMode(value, ch),
                          GetRegisterWriteMode(value, ch)),
                    FIELD(levelB[owner / 2][0], levelB[owner / 2][1], uint32_t, SetLinkB1080pMode(value, ch),
                          GetLinkB1080pMode(value, ch)),
                },
                {{267, independent ? kIndependent : 0, 0xF11008}});
        }
    }
}

TEST(VideoFormat, StandardsAndGeometriesAreFoldedToAQuadrantAndScaledBack) {
    CardOnBoard rig(0x10798401);
    const uint32_t standards[][2] = {{6, 4},  {7, 0},  {8, 4},  {9, 4},  {10, 4},
                                     {11, 4}, {12, 4}, {14, 0}, {15, 0}, {13, 4}};
    for (const auto& [standard, stored] : standards) {
        ROW_TRACE(standard, stored);
        EXPECT_TRUE(rig.card.SetChannelStandard(Code{standard}, ZYL4_CHANNEL1));
        EXPECT_EQ(rig.board.Peek(0), stored << 7);
    }
    const uint32_t geometries[][2] = {{16, 0}, {17, 10}, {18, 0}, {19, 10}};
    for (const auto& [geometry, stored] : geometries) {
        ROW_TRACE(geometry, stored);
        EXPECT_TRUE(rig.card.SetFrameBufferGeometry(Code{geometry}, false, ZYL4_CHANNEL1));
        EXPECT_EQ(rig.board.Peek(0), 4 << 7 | stored << 3);
    }

    // The channel's own mode makes 4K; channel 1's makes 8K.
    rig.board.Poke(267, kIndependent);
    const uint32_t modes[][4] = {{0, 0, 4, 10}, {1, 0, 8, 17}, {1, 0x4, 12, 19}, {0, 0x8, 8, 17}};
    for (const auto& [tsi, quadQuad, expectedStandard, expectedGeometry] : modes) {
        ROW_TRACE(tsi, quadQuad);
        rig.board.Poke(378, rig.board.Peek(0) | tsi << 24);
        rig.board.Poke(108, quadQuad);
        ZYL4StandardCode standard{};
        ZYL4GeometryCode geometry{};
        EXPECT_TRUE(rig.card.GetChannelStandard(standard, ZYL4_CHANNEL3) &&
                    rig.card.GetFrameBufferGeometry(geometry, ZYL4_CHANNEL3));
        EXPECT_EQ(standard, expectedStandard);
        EXPECT_EQ(geometry, expectedGeometry);
    }
}

TEST(VideoFormat, ActiveDimensionsLeaveOutVancLinesExceptAt2k) {
    CardOnBoard rig(0x10798401);
    const struct {
        uint32_t format, width, height, lines;
        bool progressive, sd;
    } cases[] = {
        {2, 1920, 1080, 1080, false, false},  {13, 2048, 1080, 1080, true, false},
        {4, 1280, 720, 720, true, false},     {32, 720, 486, 486, false, true},
        {33, 720, 576, 576, false, true},     {67, 2048, 1588, 1556, false, false},
        {203, 3840, 2160, 2160, true, false}, {250, 4096, 2160, 2160, false, false},
        {350, 7680, 4320, 4320, true, false}, {400, 8192, 4320, 4320, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        ASSERT_TRUE(SetFormat(rig.card, c.format));
        rig.card.EnableVanc(true, false, ZYL4_CHANNEL1);  // where there is such a thing
        ZYL4FrameDimensions dimensions;
        uint32_t lines = 0;
        bool progressive = false;
        bool sd = false;
        EXPECT_TRUE(rig.card.HasActiveFrameDimensions(dimensions, ZYL4_CHANNEL1) &&
                    rig.card.GetActiveLineCount(lines) && rig.card.IsProgressiveStandard(progressive, ZYL4_CHANNEL1) &&
                    rig.card.IsSDStandard(sd, ZYL4_CHANNEL1));
        EXPECT_EQ(std::tie(dimensions.width, dimensions.height, lines, progressive, sd),
                  std::tie(c.width, c.height, c.lines, c.progressive, c.sd));
    }
    rig.board.Poke(17, ~0x200u);
    EXPECT_EQ(rig.card.GetActiveFrameDimensions(ZYL4_CHANNEL1), ZYL4FrameDimensions{});
}

TEST(VideoFormat, CopyingMovesOnlyTheFormatsFields) {
    CardOnBoard rig;
    rig.board.FillRegisters(0);
    rig.board.Poke(0, 0xFFFFFFFF);
    rig.board.Poke(10401, 77);
    EXPECT_TRUE(rig.card.CopyChannelFormat(Code{0}, Code{6}, Code{6}));
    EXPECT_TRUE(rig.card.CopyChannelFormat(Code{0}, Code{9}, Code{8}));
    EXPECT_EQ(rig.TakeWrites(), (sim::RegisterWrites{{382, 7, 0x380, 7},
                                                     {382, 7, 0x7, 0},
                                                     {382, 1, 0x400000, 22},
                                                     {267, 1, 0x8000, 15},
                                                     {382, 15, 0x78, 3},
                                                     {10407, 77}}));
    rig.ExpectRefused({CARD_CALL(CopyChannelFormat(Code{8}, Code{0}, Code{1})),
                       CARD_CALL(CopyChannelFormat(Code{0}, Code{7}, Code{8}))});
}

TEST(VideoFormat, NoFailedAccessIsHidden) {
    CardOnBoard rig(0x10798401);
    rig.board.Poke(267, kIndependent);
    ASSERT_TRUE(SetFormat(rig.card, 203, 1));
    ZYL4VideoFormatCode format{};
    ZYL4FrameDimensions dimensions;
    uint32_t lines = 0;
    bool flag = false;
    rig.ExpectFailWithEachRequest({
        CARD_CALL(GetVideoFormat(format, ZYL4_CHANNEL2)),
        CARD_CALL(HasActiveFrameDimensions(dimensions, ZYL4_CHANNEL2)),
        CARD_CALL(GetActiveLineCount(lines)),
        CARD_CALL(IsProgressiveStandard(flag, ZYL4_CHANNEL2)),
        CARD_CALL(IsSDStandard(flag, ZYL4_CHANNEL2)),
        CARD_CALL(SetChannelStandard(ZYL4_STANDARD_720, ZYL4_CHANNEL2)),
        CARD_CALL(SetChannelFrameRate(ZYL4_FRAMERATE_5000, ZYL4_CHANNEL2)),
        CARD_CALL(CopyChannelFormat(ZYL4_CHANNEL2, ZYL4_CHANNEL3, ZYL4_CHANNEL4)),
    });
}

TEST(InputRaster, TwoFieldSignalsAreToldApartByTheirFlags) {
    const struct {
        uint32_t rate, scanCode;
        bool levelB, psf;
        uint32_t format;
    } cases[] = {
        {3, 4, true, true, 20},   {3, 4, false, true, 30},  {3, 4, true, false, 3},    {4, 8, true, true, 19},
        {4, 4, false, true, 29},  {4, 4, false, false, 2},  {5, 4, true, true, 18},    {5, 8, true, true, 27},
        {5, 8, false, false, 27}, {5, 4, false, true, 28},  {5, 4, true, false, 1},    {6, 8, true, false, 118},
        {6, 4, true, false, 0},   {6, 8, false, false, 16}, {6, 4, false, false, 7},   {7, 8, true, false, 117},
        {7, 4, true, false, 0},   {7, 8, false, true, 15},  {7, 4, false, true, 6},    {1, 4, false, false, 0},
        {4, 1, false, true, 36},  {4, 1, false, false, 32}, {5, 2, false, true, 37},   {5, 2, false, false, 33},
        {10, 3, false, false, 0}, {8, 3, false, false, 17}, {14, 9, false, false, 64}, {4, 5, false, false, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VideoFormatFromInputScan(Code{c.rate}, c.scanCode, false, c.levelB, c.psf), c.format) << &c - cases;
    }
    EXPECT_EQ(VideoFormatFromInputScan(Code{11}, 4, true, false, false), 109u);
}

TEST(InputRaster, EveryOtherFormatIsFoundFromItsOwnParts) {
    uint32_t found = 0;
    for (uint32_t code = 0; code <= kLastVideoFormat; ++code) {
        ROW_TRACE(code);
        const ZYL4VideoFormatCode format = Code{code};
        ZYL4StandardCode standard = StandardOfVideoFormat(format, true);
        // Inputs report high frame rates under the plain standards, and have no 720p25 and no 4K above 60.
        if (standard == ZYL4_STANDARD_3840HFR || standard == ZYL4_STANDARD_4096HFR) standard = Code{standard - 2};
        const ZYL4FrameRateCode rate = FrameRateOfVideoFormat(format);
        if (!IsValidStandard(standard) || IsLevelBFormat(format) || code == 22 || rate == 11 || rate == 12) continue;

        const uint32_t scanCode = ActiveWidthOfVideoFormat(format) == 2048 ? 8 : 4;
        EXPECT_EQ(VideoFormatFromInputRaster(rate, standard, false, scanCode, IsPsfFormat(format), code < 200), format);
        ++found;
    }
    EXPECT_EQ(found, 118u);
}

}  // namespace
