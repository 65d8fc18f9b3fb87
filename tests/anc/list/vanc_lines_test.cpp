/*
 * Checks how a packet list is laid into the VANC rows of a video frame, and how words read from a
 * row become a packet again. Tests add packets to the fixture's list and call Write, which builds
 * a layout, a small frame filled with 0x55 and the rows in it. Row and Samples then read the rows
 * back as bytes or as 10-bit samples. Bytes still holding the fill value prove that nothing was
 * written there.
 */
#include "anc/list/vanc_lines.h"

#include <gtest/gtest.h>

#include <optional>

#include "anc/list/packet_list.h"
#include "tests/anc/packets.h"
#include "tests/support/guarded_buffer.h"
#include "tests/support/row_trace.h"

namespace {

// The order is three flag words, DID, SDID, data count, three data words and the checksum. Bits 8
// and 9 of the words after the flag hold parity, or in the checksum its ninth bit and the inverse.
const Words10 kCaptionWords = {0x000, 0x3FF, 0x3FF, 0x161, 0x102, 0x203, 0x18C, 0x194, 0x12C, 0x2B2};
// In an 8-bit frame the low eight bits of each word are kept, so 0x161 becomes 0x61.
const Bytes kCaptionBytes = {0x00, 0xFF, 0xFF, 0x61, 0x02, 0x03, 0x8C, 0x94, 0x2C, 0xB2};

// What a frame filled with the byte 0x55 holds.
constexpr uint16_t kUntouched = 0x155;

// HD rows alternate between the channels: even samples are chroma and odd ones luma, so first is 0
// for C and 1 for Y. The last index, first + 2 * (count - 1), must lie within the samples.
template <class Sample>
std::vector<Sample> EveryOther(const std::vector<Sample>& samples, size_t first, size_t count) {
    std::vector<Sample> picked;
    for (size_t i = 0; i < count; ++i) picked.push_back(samples[first + 2 * i]);
    return picked;
}

QORAncillaryData OnChroma(QORAncillaryData packet) {
    packet.SetLocationDataChannel(QORAncillaryDataChannel_C);
    return packet;
}

class VancLines : public testing::Test {
protected:
    // The buffer holds only the first lines of the frame, and ends at a guard page.
    QORStatus Write(ZYL4VideoFormatCode format, ZYL4FbfCode pixelFormat, uint32_t lines = 40) {
        layout = ZYL4RasterLayout(format, pixelFormat, ZYL4_VANCMODE_TALL);
        // Each call replaces the buffer, so no earlier result can show through. Anything holding a
        // pointer into the old one must not be used afterwards.
        memory.emplace(lines * layout.RowBytes(0));
        frame.Attach(memory->data(), memory->size());
        frame.FillBytes(0x55);
        return list.GetVANCTransmitData(frame, layout);
    }

    Bytes Row(uint32_t line) const {
        const uint8_t* start = memory->data() + line * layout.RowBytes(0);
        return {start, start + layout.RowBytes(0)};
    }

    Words10 Samples(uint32_t line) const {
        Words10 samples;
        // Frame words are little-endian, hence the swap after a big-endian read. Each holds three
        // samples, lowest bits first, with the top two bits unused; 0x55555555 therefore reads as
        // three times 0x155.
        for (const uint32_t word : Swapped(BigEndianWords(Row(line)))) {
            for (const unsigned shift : {0, 10, 20}) samples.push_back(word >> shift & 0x3FF);
        }
        return samples;
    }

    bool IsUntouched() const { return Bytes(memory->begin(), memory->end()) == Bytes(memory->size(), 0x55); }

    QORAncillaryList list;
    ZYL4RasterLayout layout;
    std::optional<GuardedBuffer> memory;
    ZYL4HostBuffer frame;
};

// With tall VANC, 1080i's line 9 is buffer line 8 and its line 572 buffer line 9.
TEST_F(VancLines, HdPacketsFollowOneAnotherOnTheirChannel) {
    list.AddAncillaryData(Cea608Sample());
    list.AddAncillaryData(Packet(0x61, 0x01, {}));
    list.AddAncillaryData(OnChroma(Cea608Sample()));
    list.AddAncillaryData(Packet(0x61, 0x02, {0x8C, 0x94, 0x2C}, 572));

    ASSERT_EQ(Write(ZYL4_FORMAT_1080i_5994, ZYL4_FBF_10BIT_YCBCR), QOR_STATUS_SUCCESS);
    EXPECT_EQ(EveryOther(Samples(8), 1, 10), kCaptionWords);
    // The first caption takes ten luma samples, so the next packet starts at sample 1 + 2 * 10 =
    // 21. Its seven words are followed by untouched samples, since HD rows get no padding.
    EXPECT_EQ(EveryOther(Samples(8), 21, 8), (Words10{0x000, 0x3FF, 0x3FF, 0x161, 0x101, 0x200, 0x262, kUntouched}));
    EXPECT_EQ(EveryOther(Samples(8), 0, 10), kCaptionWords);
    EXPECT_EQ(EveryOther(Samples(9), 1, 10), kCaptionWords);
    // Nothing was placed on chroma in this row, so none of its 1920 samples may change.
    EXPECT_EQ(EveryOther(Samples(9), 0, 1920), Words10(1920, kUntouched));

    ASSERT_EQ(Write(ZYL4_FORMAT_1080i_5994, ZYL4_FBF_8BIT_YCBCR), QOR_STATUS_SUCCESS);
    EXPECT_EQ(EveryOther(Row(8), 1, 10), kCaptionBytes);
    EXPECT_EQ(EveryOther(Row(8), 21, 8), (Bytes{0x00, 0xFF, 0xFF, 0x61, 0x01, 0x00, 0x62, 0x55}));
    EXPECT_EQ(EveryOther(Row(8), 0, 10), kCaptionBytes);
    EXPECT_EQ(EveryOther(Row(9), 0, 10), Bytes(10, 0x55));
}

// In 525 lines, line 12 is buffer line 5, and line 21 buffer line 23.
TEST_F(VancLines, SdPacketsShareOneStreamAndKeepTheirTails) {
    const QORAncillaryData caption = Packet(0x61, 0x02, {0x8C, 0x94, 0x2C}, 12);
    list.AddAncillaryData(caption);
    list.AddAncillaryData(OnChroma(caption));
    list.AddAncillaryData(RawPacket(Ramp(14), 21));

    ASSERT_EQ(Write(ZYL4_FORMAT_525i_5994, ZYL4_FBF_10BIT_YCBCR), QOR_STATUS_SUCCESS);
    EXPECT_EQ(Slice(Samples(5), 0, 10), kCaptionWords);
    // In SD the channels do not get separate samples: the chroma packet directly follows the luma
    // one in a single run.
    EXPECT_EQ(Slice(Samples(5), 10, 10), kCaptionWords);
    // Samples go out in groups of twelve, so 20 are filled up to 24 with 0x040. The 14 raw samples
    // below are likewise padded to 24.
    EXPECT_EQ(Slice(Samples(5), 20, 5), (Words10{0x040, 0x040, 0x040, 0x040, kUntouched}));
    EXPECT_EQ(Slice(Samples(23), 11, 4), (Words10{12, 13, 14, 0x040}));

    ASSERT_EQ(Write(ZYL4_FORMAT_525i_5994, ZYL4_FBF_8BIT_YCBCR), QOR_STATUS_SUCCESS);
    EXPECT_EQ(Slice(Row(5), 10, 10), kCaptionBytes);
    // The 8-bit form needs no groups, so the byte after the second packet keeps its old value.
    EXPECT_EQ(Row(5)[20], 0x55);
    EXPECT_EQ(Slice(Row(23), 0, 14), Ramp(14));
}

// 720p has 1280 samples to a channel, in a row with room for 1296. Line 9 is buffer line 3.
TEST_F(VancLines, APacketThatDoesNotFitItsLineIsLeftOutWhole) {
    // Each of these takes 255 + 7 = 262 samples, so four use 1048 of 1280 and leave 232. The next
    // needs 233 and is dropped; the last needs exactly 232.
    for (int i = 0; i < 4; ++i) list.AddAncillaryData(Packet(0x50, 1, Ramp(255)));
    list.AddAncillaryData(Packet(0x50, 2, Ramp(226)));
    list.AddAncillaryData(Packet(0x50, 3, Ramp(225)));

    ASSERT_EQ(Write(ZYL4_FORMAT_720p_5994, ZYL4_FBF_10BIT_YCBCR, 4), QOR_STATUS_SUCCESS);
    const Words10 luma = EveryOther(Samples(3), 1, 1281);
    // The last packet begins at sample 1048, right after the fourth, so the dropped one leaves no
    // gap.
    EXPECT_EQ(Slice(luma, 4 * 262 + 3, 2), (Words10{0x250, 0x203}));
    // Payload and checksum end at sample 1279. Sample 1280 lies in the spare room of the row and
    // must stay untouched.
    EXPECT_EQ(Slice(luma, 1278, 3), (Words10{0x2E1, Packet(0x50, 3, Ramp(225)).ComputeChecksum9(), kUntouched}));

    ASSERT_EQ(Write(ZYL4_FORMAT_720p_5994, ZYL4_FBF_8BIT_YCBCR, 4), QOR_STATUS_SUCCESS);
    // Luma sample 1278 is byte 1 + 2 * 1278 = 2557, the last payload byte.
    EXPECT_EQ(Row(3)[2557], 0xE1);
}

TEST_F(VancLines, FailsOnlyWhenSomethingFailedAndNothingWasWritten) {
    QORAncillaryData hanc = Cea608Sample();
    // The offset 0xFFE places the packet in HANC, which this writer passes over without calling it
    // a failure.
    hanc.SetLocationHorizOffset(0xFFE);
    const struct {
        QORAncillaryData packet;
        ZYL4VideoFormatCode format;
        uint32_t lines;
        QORStatus status;
    } cases[] = {
        {hanc, ZYL4_FORMAT_1080i_5994, 40, QOR_STATUS_SUCCESS},
        {Packet(1, 2, {3}, 21), ZYL4_FORMAT_1080i_5994, 40, QOR_STATUS_SUCCESS},
        {Cea608Sample(), ZYL4_FORMAT_1080i_5994, 8, QOR_STATUS_FAIL},
        {RawPacket(Ramp(720), 21), ZYL4_FORMAT_1080i_5994, 40, QOR_STATUS_FAIL},
        {RawPacket(Ramp(720), 21), ZYL4_FORMAT_525i_5994, 23, QOR_STATUS_FAIL},
        {RawPacket(Ramp(1441), 21), ZYL4_FORMAT_525i_5994, 24, QOR_STATUS_FAIL},
        {RawPacket(Ramp(720), 3), ZYL4_FORMAT_525i_5994, 40, QOR_STATUS_FAIL},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.packet.ToCompactString());
        list.Clear();
        list.AddAncillaryData(test.packet);
        for (const ZYL4FbfCode pixelFormat : {ZYL4_FBF_10BIT_YCBCR, ZYL4_FBF_8BIT_YCBCR}) {
            ROW_TRACE(pixelFormat);
            EXPECT_EQ(Write(test.format, pixelFormat, test.lines), test.status);
            // Applies to the successful rows too: success there means that nothing had to be
            // written.
            EXPECT_TRUE(IsUntouched());
        }
    }
}

TEST_F(VancLines, ARawPacketYieldsToADigitalOne) {
    // The raw packet is added first and would cover 720 bytes, so byte 10 shows that it was left
    // out entirely, whatever the order in the list.
    list.AddAncillaryData(RawPacket(Ramp(720), 12));
    list.AddAncillaryData(Packet(0x61, 0x02, {0x8C, 0x94, 0x2C}, 12));
    ASSERT_EQ(Write(ZYL4_FORMAT_525i_5994, ZYL4_FBF_8BIT_YCBCR), QOR_STATUS_SUCCESS);
    EXPECT_EQ(Slice(Row(5), 0, 10), kCaptionBytes);
    EXPECT_EQ(Row(5)[10], 0x55);
}

TEST_F(VancLines, RefusesAFrameWithoutUsableVanc) {
    // No Write has run yet, so the frame has no memory attached.
    EXPECT_EQ(list.GetVANCTransmitData(frame, layout), QOR_STATUS_NULL);
    EXPECT_EQ(Write(ZYL4_FORMAT_1080i_5994, ZYL4_FBF_10BIT_YCBCR), QOR_STATUS_SUCCESS);
    EXPECT_EQ(Write(ZYL4_FORMAT_1080i_5994, ZYL4_FBF_ARGB), QOR_STATUS_UNSUPPORTED);
    EXPECT_EQ(list.GetVANCTransmitData(frame, {}), QOR_STATUS_BAD_PARAM);
    // Memory is attached by now, and this layout lacks just the tall VANC mode.
    EXPECT_EQ(list.GetVANCTransmitData(frame, {ZYL4_FORMAT_1080i_5994, ZYL4_FBF_10BIT_YCBCR}), QOR_STATUS_BAD_PARAM);
}

TEST_F(VancLines, LinesAreWrittenInWholeGroupsAndNoFurtherThanTheirPixels) {
    Write(ZYL4_FORMAT_525i_5994, ZYL4_FBF_10BIT_YCBCR, 2);
    // Eleven samples do not make one group of twelve, so nothing can be written.
    EXPECT_FALSE(WriteFrameLine16Bit(Words10(11), frame, layout, 0));
    EXPECT_FALSE(WriteFrameLine16Bit(Words10(12), frame, layout, 2));
    EXPECT_FALSE(WriteFrameLine16Bit(Words10(12), frame, {ZYL4_FORMAT_525i_5994, ZYL4_FBF_8BIT_YCBCR}, 0));
    EXPECT_TRUE(IsUntouched());

    // Twenty-three samples hold one whole group; the eleven left over are dropped.
    Words10 samples(23);
    samples[0] = 0xFC01;
    samples[1] = 2;
    samples[11] = 0x3FF;
    EXPECT_TRUE(WriteFrameLine16Bit(samples, frame, layout, 0));
    // Samples are cut to ten bits, so 0xFC01 becomes 1, and 1 + (2 << 10) gives 0x801. The fifth
    // word still has the fill value, which proves that just sixteen bytes were written.
    EXPECT_EQ(Swapped(BigEndianWords(Slice(Row(0), 0, 20))), (Words32{0x801, 0, 0, 0x3FF00000, 0x55555555}));
    // A 525-line row has 720 * 2 = 1440 samples, or 1920 bytes. The surplus is cut off, which
    // matters on the buffer's last line, where it would run past the end.
    EXPECT_TRUE(WriteFrameLine16Bit(Words10(2000), frame, layout, 1));
    EXPECT_EQ(Row(1), Bytes(1920));
}

TEST_F(VancLines, WordsFromALineBecomeATypedPacket) {
    const QORAncPacketLocation location{QORAncillaryDataLink_B, QORAncillaryDataStream_1, QORAncillaryDataChannel_C,
                                        572};
    // Starting one word late breaks the three-word flag, while the next call has the flag but
    // lacks the checksum. Neither adds a packet, as the count of one below confirms.
    EXPECT_EQ(list.AddVancLinePacket(Slice(kCaptionWords, 1, 9), location), QOR_STATUS_FAIL);
    EXPECT_EQ(list.AddVancLinePacket(Slice(kCaptionWords, 0, 9), location), QOR_STATUS_RANGE);
    EXPECT_EQ(list.AddVancLinePacket(kCaptionWords, location), QOR_STATUS_SUCCESS);
    EXPECT_EQ(Concat(list),
              "1 pkts:\nPkt001: [Dig|B|DS1|C|L572|VANC|x61x02|CSB2|DC=3|FBVANC|SMPTE-334 SD CEA-608 CC]: 8C942C");
    EXPECT_EQ(list.PacketAt(0)->GetPacketKind(), 5u);
}

}  // namespace
