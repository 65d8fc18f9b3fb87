// How a pattern's frame reaches the card and goes on air.
#include "tests/device/remote/nub_server.h"

#include "tests/card/patterns/pattern_rig.h"
#include "tests/support/row_trace.h"

namespace {

using Words = std::vector<uint32_t>;

// Channel 1's output frame and access frame.
Words Frames(const PatternRig& rig) { return {rig.board.Peek(3), rig.board.Peek(2)}; }
// Drawing normally fills the access frame, 2, and then exchanges the two numbers so that the new
// frame goes on air.
const Words kUnswapped{1, 2};
const Words kSwapped{2, 1};

size_t DmaCount(const PatternRig& rig) { return rig.board.Requests(sim::kDmaRequest).size(); }

// Frame 2 is the access frame, and frame 0 is where a drawing ends up when the access frame number
// is beyond the card. Both must still be empty, and no register may have been written.
void ExpectNothingShown(PatternRig& rig) {
    EXPECT_EQ(rig.TakeWrites(), sim::RegisterWrites{});
    EXPECT_TRUE(AllAre(rig.board.ReadMemory(rig.board.FrameAddress(0), 64), 0));
    EXPECT_TRUE(AllAre(rig.board.ReadMemory(rig.board.FrameAddress(2), 64), 0));
}

TEST(TestPatterns, ANewCardKnowsThirteenByName) {
    PatternRig rig(k525);
    const std::vector<const char*>& names = rig.card.PatternNames();
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.end()),
              (std::vector<std::string>{"100% ColorBars", "75% ColorBars", "Ramp", "Multiburst", "Linesweep",
                                        "Check Field", "Flat Field", "Multi Pattern", "Black", "Border", "Slant Ramp",
                                        "Vertical Sweep", "Zone Plate"}));

    // Names are matched with their case, a null segment pattern is ignored, and index 13 is one
    // past the last name. None of these reaches the board, although DrawTestPattern still returns
    // true.
    rig.card.DrawTestPatternByName("flat field");
    rig.card.DrawSegmentPattern(nullptr);
    EXPECT_TRUE(rig.card.DrawTestPattern(13));
    EXPECT_TRUE(rig.board.Requests().empty());
    rig.card.DrawTestPatternByName(std::string("Flat Field"));
    EXPECT_EQ(rig.CardFrame(2).Pixel(485, 719), kGreyPixel);
}

TEST(TestPatterns, AFrameGoesInOneTransferAndIsThenShown) {
    PatternRig rig(k1080i);
    // The bit is set by hand because drawing has to clear it, which the last check confirms.
    rig.board.Poke(1, rig.board.Peek(1) | 1 << 10);
    rig.card.SetPatternGlobalBit27(true);
    EXPECT_TRUE(rig.card.DrawTestPattern(12));

    const Picture frame = rig.CardFrame(2);
    EXPECT_EQ(frame.Pixel(540, 960), kGreyPixel);
    EXPECT_EQ(frame.Pixel(540, 990), (YCbCr{785, 802, 802}));
    // A line of 1920 pixels takes 1280 words here, so this is the last word of the frame and shows
    // that the single transfer covered all of it.
    EXPECT_NE(frame.Word(1079, 1279), 0u);
    EXPECT_EQ(DmaCount(rig), 1u);
    EXPECT_EQ(Frames(rig), kSwapped);
    EXPECT_TRUE(Bit(rig.board.Peek(0), 27));
    EXPECT_FALSE(Bit(rig.board.Peek(1), 10));
}

TEST(TestPatterns, ThePatternsChannelHasItsOwnRasterAndFrames) {
    PatternRig rig(k1080i);
    ASSERT_TRUE(rig.card.SetIndependentChannelMode(true));
    ASSERT_TRUE(rig.card.SetVideoFormat(Code{k525}, false, false, ZYL4_CHANNEL2));
    ASSERT_TRUE(rig.card.EnableVanc(true, false, ZYL4_CHANNEL2));
    rig.card.SetPatternChannel(ZYL4_CHANNEL2);
    Words layout(4);
    EXPECT_EQ(rig.card.PatternBufferBytes(&layout[0], &layout[1], &layout[2], &layout[3]), 508u * 1920);
    EXPECT_EQ(layout, (Words{720, 508, 1920, 22}));

    // The count is one past the last frame number, so drawing falls back to frame 0.
    rig.board.Poke(6, rig.card.GetFrameBufferCount());
    EXPECT_TRUE(rig.card.DrawTestPattern(6));
    EXPECT_EQ(rig.CardFrame(0).Pixel(507, 719), kGreyPixel) << "in place of a frame that the card lacks";
    EXPECT_EQ(rig.board.Peek(6), 0u);
    // Channel 1 keeps its frames, since the drawing used the registers of channel 2.
    EXPECT_EQ(Frames(rig), kUnswapped);
}

TEST(TestPatterns, WhatIsShownDependsOnThePatternAndTheSettings) {
    // For pattern 0 a client buffer takes the place of the card's frame, so the pixel format is
    // not set, and the flag alone decides on the swap. Pattern 8 sets the format but still obeys
    // the flag. Patterns 9 to 12 set the format and swap even with the flag off.
    const struct {
        uint16_t index;
        bool clientBuffer, swapFlag, formatSet, swapped;
    } cases[] = {
        {0, false, true, true, true},   {0, false, false, true, false}, {0, true, true, false, true},
        {0, true, false, false, false}, {8, true, true, true, true},    {8, true, false, true, false},
        {9, true, false, true, true},   {10, true, false, true, true},  {11, true, false, true, true},
        {12, true, false, true, true},
    };
    for (const auto& [index, clientBuffer, swapFlag, formatSet, swapped] : cases) {
        SCOPED_TRACE(testing::Message() << "pattern " << index << " " << clientBuffer << swapFlag);
        PatternRig rig(k525);
        rig.card.SetPatternPixelFormat(ZYL4_FBF_8BIT_YCBCR_YUY2);
        rig.card.SetPatternFlagB(swapFlag);
        std::vector<uint8_t> buffer(rig.card.PatternBufferBytes());
        EXPECT_TRUE(rig.card.DrawTestPatternWithBuffer(index, clientBuffer ? buffer.data() : nullptr));
        // The buffer is borrowed for one call only; a pointer kept longer could outlive the
        // caller's memory.
        EXPECT_EQ(rig.card.GetPatternClientBuffer(), nullptr);
        EXPECT_EQ(DmaCount(rig), clientBuffer ? 0u : 1u);
        EXPECT_EQ(Bits(rig.board.Peek(1), 1, 4), formatSet ? 5u : 0u);
        EXPECT_EQ(Frames(rig), swapped ? kSwapped : kUnswapped);
    }
}

TEST(TestPatterns, BlackWithoutASwapGoesStraightOnAir) {
    PatternRig rig(k525);
    rig.card.SetPatternFlagB(false);
    EXPECT_TRUE(rig.card.DrawBlack());
    // Without a swap, black is drawn into the output frame itself, so it lands in frame 1 and not
    // in access frame 2.
    EXPECT_EQ(rig.CardFrame(1).Pixel(485, 719), kBlackPixel);

    // Register 3 is written only to swap, so its failure goes unnoticed with the flag off and is
    // reported once the flag is on.
    rig.board.FailWrite(3);
    EXPECT_TRUE(rig.card.DrawBlack());
    rig.card.SetPatternFlagB(true);
    EXPECT_FALSE(rig.card.DrawBlack());
}

TEST(TestPatterns, WithoutDmaTheMappedFrameIsWritten) {
    PatternRig rig(k525);
    // Turning this option off sends the frame through mapped memory instead of DMA, so a refused
    // mapping leaves no way to the card.
    rig.card.SetPatternOptionFlag(false);
    const std::vector<uint8_t> bytes{1, 2, 3, 4, 5};
    rig.board.FailCode(sim::kMapRequest);
    for (uint16_t index = 0; index < 13; ++index) {
        ROW_TRACE(index);
        // DrawTestPattern returns true although nothing was drawn. A caller who must know whether
        // the frame arrived gets that answer from DrawBlack or DownloadClientPattern.
        EXPECT_TRUE(rig.card.DrawTestPattern(index));
    }
    EXPECT_FALSE(rig.card.DrawBlack());
    EXPECT_FALSE(rig.card.DownloadClientPattern(bytes.data(), 4));
    ExpectNothingShown(rig);

    rig.board.Heal();
    EXPECT_TRUE(rig.card.DrawTestPattern(6));
    EXPECT_EQ(rig.CardFrame(2).Pixel(485, 719), kGreyPixel);
    EXPECT_TRUE(rig.card.DownloadClientPattern(bytes.data(), 4));
    // The first drawing made frame 1 the access frame, so the client's bytes go there. Only four
    // were passed, so the fifth stays 0.
    EXPECT_EQ(rig.board.ReadMemory(rig.board.FrameAddress(1), 5), (std::vector<uint8_t>{1, 2, 3, 4, 0}));
    // The second drawing exchanges the numbers again, which brings back the first order.
    EXPECT_EQ(Frames(rig), kUnswapped) << "swapped twice";
    EXPECT_EQ(DmaCount(rig), 0u);
}

TEST(TestPatterns, TheMappedFrameIsNeverWrittenPastItsEnd) {
    PatternRig rig(k1080i);
    rig.card.SetPatternOptionFlag(false);
    // One byte more than a frame holds is refused as a whole, not cut short.
    const std::vector<uint8_t> bytes(rig.card.GetFrameBufferByteSize() + 1, 0x5A);
    EXPECT_FALSE(rig.card.DownloadClientPattern(bytes.data(), bytes.size()));
    EXPECT_EQ(Frames(rig), kUnswapped);
    EXPECT_TRUE(rig.card.DownloadClientPattern(bytes.data(), bytes.size() - 1));
    // The last byte of frame 2 is written and the first byte of frame 3 is not.
    EXPECT_EQ(rig.board.ReadMemory(rig.board.FrameAddress(3) - 1, 2), (std::vector<uint8_t>{0x5A, 0}));

    // A raster of 5.3 MB in frames of 4 MB.
    ASSERT_TRUE(rig.card.SetFrameBufferSizeOverride(ZYL4_FRAMESIZE_4MB));
    // 1080 lines of 5120 bytes make 5,529,600 bytes, which would run into the next frame.
    EXPECT_FALSE(rig.card.DrawBlack());
}

TEST(TestPatterns, NothingIsShownUnlessTheFrameGotThere) {
    PatternRig rig(k525);
    // The raster, the pixel format and the access frame.
    for (const uint32_t unreadable : {0, 1, 2}) {
        rig.board.FailRead(unreadable);
        // Each of these registers is needed to work out size or place, so one failed read has to
        // stop the drawing before any write.
        EXPECT_FALSE(rig.card.DrawBlack()) << unreadable;
        rig.board.Heal();
    }
    rig.board.FailCode(sim::kDmaRequest);
    EXPECT_FALSE(rig.card.DrawBlack());
    rig.card.DrawBorder();
    rig.board.Heal();
    rig.card.SetPatternPixelFormat(ZYL4_FBF_10BIT_ARGB);
    // This format cannot be drawn. The call returns true all the same, so only the untouched
    // frames and registers show it.
    EXPECT_TRUE(rig.card.DrawTestPattern(0));
    ExpectNothingShown(rig);

    for (const uint32_t pixelFormat : {9, 10, 11, 18}) {
        SCOPED_TRACE(pixelFormat);
        rig.SelectFormat(k525, pixelFormat);
        EXPECT_FALSE(rig.card.DrawBlack());
        EXPECT_TRUE(rig.card.DrawTestPattern(0));
        ExpectNothingShown(rig);
    }
    const uint32_t word = 1;
    EXPECT_FALSE(rig.card.DownloadClientPattern(&word, sizeof word));
    EXPECT_EQ(Frames(rig), kUnswapped);
}

TEST(TestPatterns, AClientFrameIsShownInItsOwnFormat) {
    PatternRig rig(k525);
    rig.card.SetPatternOptionFlag(false);
    EXPECT_FALSE(rig.card.ShowClientFrame(ZYL4_CHANNEL2, nullptr, 0, ZYL4_FBF_8BIT_YCBCR));
    EXPECT_FALSE(rig.card.DownloadClientPattern(nullptr, 4));
    ExpectNothingShown(rig);

    const GuardedBuffer frame(std::vector<uint8_t>(486 * 1440, 0x5A));
    // Bits 0, 10 and 11 are set beforehand, and the block read below expects them cleared, with
    // only the new format left in the register.
    rig.board.Poke(5, 0xC01);
    rig.board.Poke(6, 4);
    EXPECT_TRUE(rig.card.ShowClientFrame(ZYL4_CHANNEL2, frame.data(), 0, ZYL4_FBF_8BIT_YCBCR));
    // Access frame 4 has become the output in register 7, and the old output, 0, is now the access
    // frame in register 6.
    EXPECT_EQ(rig.PeekBlock(5, {0, 1, 2}), (Words{0x002, 0, 4}));
    EXPECT_TRUE(std::ranges::equal(rig.CardFrame(4).bytes, frame));
    // The option that turns DMA off does not apply here: the client's frame still goes in one
    // transfer.
    EXPECT_EQ(DmaCount(rig), 1u);
    EXPECT_EQ(Bits(rig.board.Peek(1), 1, 4), 0u);

    rig.board.FailCode(sim::kDmaRequest);
    EXPECT_FALSE(rig.card.ShowClientFrame(ZYL4_CHANNEL2, frame.data(), 0, ZYL4_FBF_8BIT_YCBCR));
    // After a failed transfer the frame on air stays the same.
    EXPECT_EQ(rig.board.Peek(7), 4u);
}

TEST(TestPatterns, AQuadFrameSetsAllFourChannels) {
    PatternRig rig(kUhd);
    rig.card.SetPatternPixelFormat(ZYL4_FBF_8BIT_YCBCR_YUY2);
    const uint32_t word = 0x04030201;
    EXPECT_TRUE(rig.card.DownloadClientPattern(&word, sizeof word));
    // The quad raster is spread over four channels, so the pixel format must agree in all four
    // control registers. Register 384 lies outside the group and keeps its 0.
    for (const uint32_t control : {1, 5, 257, 260}) EXPECT_EQ(Bits(rig.board.Peek(control), 1, 4), 5u) << control;
    EXPECT_EQ(Bits(rig.board.Peek(384), 1, 4), 0u);
    EXPECT_EQ(rig.board.ReadMemory(rig.board.FrameAddress(2), 5), (std::vector<uint8_t>{1, 2, 3, 4, 0}));
}

TEST(TestPatterns, ARemoteCardsServerDoesTheDrawing) {
    NubServer server;
    server.registerValue = sim::kDefaultModel;
    CZYL4Card card;
    ASSERT_TRUE(card.Open(0, server.Host()));
    // Drops the queries made while opening, so that the next check sees only the drawing.
    server.TakeQueries();

    card.SetPatternChannel(ZYL4_CHANNEL3);
    card.SetPatternPixelFormat(ZYL4_FBF_10BIT_RGB);
    card.SetPatternComponentMask(5);
    EXPECT_TRUE(card.DrawTestPattern(12));
    // The settings made above are sent along with the pattern in a single query: channel code 2,
    // component mask 5 and pattern 12 can be found in its values.
    EXPECT_EQ(server.TakeQueries(), std::vector{WirePacket(3, 14, "DLTPQ", {7, 0, 2, 4, 5, 1, 12})});
    // With this reply the same call returns false, so for a remote card the result is the server's
    // answer and not the fixed true seen on a local one.
    server.Reply({3, 15, "DLTPR", {7, 0}});
    EXPECT_FALSE(card.DrawTestPattern(12));
}

}  // namespace
