#include "filter/captions/cc_handler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "foundation/video/video_formats.h"
#include "tests/support/guarded_buffer.h"
#include "tests/support/row_trace.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Words = std::vector<uint32_t>;

constexpr int kV210 = 0, kUyvy = 1, kYuy2 = 5;
// The low byte of a pair goes out first and gains odd parity: 0x14 has two bits set and becomes
// 0x94, while 0x2C has three and stays.
constexpr CaptionPairs kField1Only{0x2C14, 0};
constexpr CaptionPairs kBothFields{0x2C14, 0x4241};

// In types, 1 selects waveforms, 2 the 608 packets and 4 the distribution packet. Geometry matters
// to EncodeToVanc, so the EncodeToAnc tests can mostly leave it at 0.
CCHandler Handler(int format, uint32_t types, int geometry = 0, int pixelFormat = kUyvy) {
    CCHandler handler;
    EXPECT_EQ(handler.SetFormat({ZYL4VideoFormatCode(format), ZYL4GeometryCode(geometry), ZYL4FbfCode(pixelFormat)}),
              S_OK);
    handler.SetTypes(types);
    return handler;
}

// With a step of 2 this picks the luma or the chroma bytes out of packed 4:2:2 rows. A read past
// the end throws instead of returning stray memory.
Bytes Slice(const Bytes& bytes, size_t first, size_t count, size_t step = 1) {
    Bytes slice;
    for (size_t i = 0; i < count; ++i) slice.push_back(bytes.at(first + i * step));
    return slice;
}

Words WordsAt(const Bytes& bytes, size_t first, size_t count) {
    Words words(count);
    std::memcpy(words.data(), &bytes.at(first), 4 * count);
    return words;
}

// Packs three ten-bit samples into a word, the first in the lowest bits; the top two bits stay
// zero.
constexpr uint32_t V210(uint32_t a, uint32_t b, uint32_t c) { return a | b << 10 | c << 20; }

class CaptionInserter : public testing::Test {
protected:
    HRESULT Encode(CCHandler& handler, CaptionPairs pairs, bool captionFrame = true) {
        field1 = field2 = Bytes(2048, 0xEE);
        return handler.EncodeToAnc(pairs, captionFrame, field1, field2);
    }

    Bytes field1, field2;
};

TEST_F(CaptionInserter, SendsADistributionPacketAndA608Packet) {
    // The packet is 80 bytes: 6 of header, 73 of data and a checksum. In 0xF4 the low five bits
    // give 20 triplets, two for the fields and 18 of padding. The 0x03 near the end brings the sum
    // of the 73 data bytes to 6400, a multiple of 256.
    Bytes expected = {0xFF, 0xA0, 0x0B, 0x61, 0x01, 0x49, 0x96, 0x69, 0x49, 0x4F, 0x43,
                      0x00, 0x00, 0x72, 0xF4, 0xFC, 0x94, 0x2C, 0xF9, 0x80, 0x80};
    for (int i = 0; i < 18; ++i) expected.insert(expected.end(), {0xFA, 0x00, 0x00});
    expected.insert(expected.end(), {0x74, 0x00, 0x00, 0x03, 0xAB});
    // The checksum is the low byte of the sum from 0x61 on: 0x1B2 gives 0xB2. A zero ends the
    // data, and 0xEE after it is untouched.
    expected.insert(expected.end(), {0xFF, 0xA0, 0x0B, 0x61, 0x02, 0x03, 0x8C, 0x94, 0x2C, 0xB2, 0x00, 0xEE});

    CCHandler handler = Handler(2, 7);
    ASSERT_EQ(Encode(handler, kField1Only), S_OK);
    EXPECT_EQ(Slice(field1, 0, expected.size()), expected);
    EXPECT_EQ(field2[0], 0);

    EXPECT_EQ(Encode(handler, {}), S_FALSE);
    EXPECT_EQ(field1[0], 0);

    ASSERT_EQ(Encode(handler, {0, 0x4241}), S_OK);
    // The sequence number is 1, so the empty call in between did not use one up. The absent field
    // 1 is filled with 0x80 0x80, a null pair with parity.
    EXPECT_EQ(Slice(field1, 11, 10), (Bytes{0x00, 0x01, 0x72, 0xF4, 0xFC, 0x80, 0x80, 0xFD, 0xC1, 0xC2}));
    EXPECT_EQ(Slice(field1, 75, 3), (Bytes{0x74, 0x00, 0x01}));
    EXPECT_EQ(Slice(field1, 90, 9), (Bytes{0xFF, 0xA0, 0x0B, 0x61, 0x02, 0x03, 0x0C, 0xC1, 0xC2}));
}

TEST_F(CaptionInserter, HighRatesAlternateTheFields) {
    CCHandler handler = Handler(24, 7);
    ASSERT_EQ(Encode(handler, kBothFields, true), S_OK);
    // 0xEA announces ten triplets, which leaves one for a 608 pair per frame. The captionFrame
    // flag picks field 1 when true and field 2 when false.
    EXPECT_EQ(Slice(field1, 14, 5), (Bytes{0xEA, 0xFC, 0x94, 0x2C, 0xFA}));
    EXPECT_EQ(Slice(field1, 56, 5), (Bytes{0x8C, 0x94, 0x2C, 0xB2, 0x00}));

    ASSERT_EQ(Encode(handler, kBothFields, false), S_OK);
    EXPECT_EQ(Slice(field1, 14, 5), (Bytes{0xEA, 0xFD, 0xC1, 0xC2, 0xFA}));
    EXPECT_EQ(Slice(field1, 56, 5), (Bytes{0x0C, 0xC1, 0xC2, 0xF5, 0x00}));

    // This frame belongs to field 2, which has no pair, so nothing is sent.
    EXPECT_EQ(Encode(handler, kField1Only, false), S_FALSE);
}

TEST_F(CaptionInserter, EachRateHasItsCodeAndLength) {
    const struct {
        int format;
        // Thirteen bytes surround the triplets, so a length of 88 holds 25 of them, 85 holds 24,
        // 73 holds 20, 49 holds 12 and 43 holds 10.
        uint8_t length, rate, sourceLine;
    } cases[] = {{11, 88, 0x1F, 0x8C}, {12, 88, 0x2F, 0x8C}, {1, 85, 0x3F, 0x90}, {8, 73, 0x4F, 0x8C},
                 {3, 73, 0x5F, 0x8C},  {17, 49, 0x6F, 0x90}, {4, 43, 0x7F, 0x8C}, {25, 43, 0x8F, 0x8C}};
    for (const auto& c : cases) {
        ROW_TRACE(c.format, c.length, c.rate, c.sourceLine);
        CCHandler handler = Handler(c.format, 6);
        ASSERT_EQ(Encode(handler, kField1Only), S_OK);
        EXPECT_EQ(Slice(field1, 5, 5), (Bytes{c.length, 0x96, 0x69, c.length, c.rate})) << c.format;
        // The distribution packet takes length + 7 bytes; the byte checked is the first data byte
        // of the 608 packet behind it.
        EXPECT_EQ(field1[c.length + 7 + 6], c.sourceLine) << c.format;
    }

    // This format gets no distribution packet although types asks for one, so the 608 packet comes
    // first.
    CCHandler at48 = Handler(116, 7);
    ASSERT_EQ(Encode(at48, kField1Only), S_OK);
    EXPECT_EQ(Slice(field1, 3, 8), (Bytes{0x61, 0x02, 0x03, 0x8C, 0x94, 0x2C, 0xB2, 0x00}));

    EXPECT_EQ(at48.SetFormat({ZYL4_FORMAT_4x2048x1080p_12000, ZYL4_FG_4x2048x1080, ZYL4_FBF_8BIT_YCBCR}), E_INVALIDARG);
    // A refused format also ends the use of the previous one.
    EXPECT_EQ(Encode(at48, kField1Only), E_FAIL);
}

TEST_F(CaptionInserter, WaveformsGoOutInThreeChunksEach) {
    CCHandler handler = Handler(32, 3, 2);
    ASSERT_EQ(Encode(handler, kBothFields), S_OK);
    EXPECT_EQ(Slice(field1, 0, 3), (Bytes{0xFF, 0xA0, 12}));
    // Two 608 packets of 10 bytes each come before the waveform.
    EXPECT_EQ(Slice(field1, 20, 7), (Bytes{0xFF, 0xE0, 21, 0, 0, 255, 16}));
    EXPECT_EQ(Slice(field2, 0, 6), (Bytes{0xFF, 0xE2, 0x1C, 0, 0, 255}));
    EXPECT_EQ(Slice(field2, 261, 7), (Bytes{0, 0xFF, 0xE2, 0x1C, 0, 0, 255}));
    // The 720 samples are split as 255 + 255 + 210. Each chunk adds 6 bytes of header and one at
    // the end, so chunks start at 0, 262 and 524.
    EXPECT_EQ(Slice(field2, 523, 7), (Bytes{0, 0xFF, 0xE2, 0x1C, 0, 0, 210}));
    EXPECT_EQ(Slice(field2, 739, 4), (Bytes{16, 0, 0, 0xEE}));

    // The three chunks need 720 + 3 * 7 = 741 bytes. The closing zero is left out when the buffer
    // is exactly full.
    const GuardedBuffer exact(741), tooSmall(740);
    EXPECT_EQ(handler.EncodeToAnc(kBothFields, true, field1, exact), S_OK);
    EXPECT_EQ(handler.EncodeToAnc(kBothFields, true, field1, tooSmall), E_FAIL);
}

TEST(CaptionVanc, TheWaveformHasRunInStartBitAndData) {
    CCHandler handler = Handler(32, 7, 2);
    Bytes frame(1440 * 486, 0xEE);
    ASSERT_EQ(handler.EncodeToVanc(kField1Only, true, frame), S_OK);
    // Just one row changes: this geometry has no lines for packets, so only the waveform is drawn.
    EXPECT_EQ(std::ranges::count(frame, 0xEE), 1440 * 485);
    EXPECT_EQ(Slice(frame, 1440, 720, 2), Bytes(720, 128));

    const Bytes luma = Slice(frame, 1441, 720, 2);
    EXPECT_EQ(Slice(luma, 27, 7, 27), Bytes(7, 125));
    // The start bit rises around sample 250 and falls 27 samples later, 27 being the width of one
    // bit.
    EXPECT_EQ(Slice(luma, 248, 5), (Bytes{16, 36, 71, 106, 126}));
    EXPECT_EQ(Slice(luma, 275, 5), (Bytes{126, 106, 71, 36, 16}));
    // Samples the middle of each bit, lowest bit first: 0x94 reads 0 0 1 0 1 0 0 1, then 0x2C
    // reads 0 0 1 1 0 1 0 0.
    EXPECT_EQ(Slice(luma, 291, 16, 27), (Bytes{16, 16, 126, 16, 126, 16, 16, 126, 16, 16, 126, 126, 16, 126, 16, 16}));
    EXPECT_EQ(Slice(luma, 708, 12), Bytes(12, 16));

    handler = Handler(32, 1, 2, kV210);
    frame.assign(1920 * 486, 0xEE);
    ASSERT_EQ(handler.EncodeToVanc(kBothFields, true, frame), S_OK);
    EXPECT_EQ(WordsAt(frame, 2 * 1920 + 40, 2), (Words{V210(512, 68, 512), V210(88, 512, 116)}));
}

TEST(CaptionVanc, TenBitPacketsTakeLumaInHdAndAllSamplesInSd) {
    CCHandler handler = Handler(2, 2, 8, kV210);
    Bytes frame(5120 * 1112, 0xFF);
    ASSERT_EQ(handler.EncodeToVanc(kField1Only, true, frame), S_OK);
    // In HD the chroma samples and the two spare bits of each word must keep the fill value.
    const uint32_t top = 0xC0000000, kept = 0x3FF;
    EXPECT_EQ(WordsAt(frame, 12 * 5120, 8),
              (Words{top | V210(kept, 0x000, kept), top | V210(0x3FF, kept, 0x3FF), top | V210(kept, 0x161, kept),
                     top | V210(0x102, kept, 0x203), top | V210(kept, 0x18C, kept), top | V210(0x194, kept, 0x12C),
                     top | V210(kept, 0x2B2, kept), 0xFFFFFFFF}));

    handler = Handler(32, 2, 6, kV210);
    frame.assign(1920 * 508, 0);
    ASSERT_EQ(handler.EncodeToVanc(kField1Only, true, frame), S_OK);
    EXPECT_EQ(WordsAt(frame, 5 * 1920, 4),
              (Words{V210(0, 0x3FF, 0x3FF), V210(0x161, 0x102, 0x203), V210(0x18C, 0x194, 0x12C), 0x2B2}));
}

TEST(CaptionVanc, PacketsLandOnTheirFormatsLines) {
    const struct {
        int format, geometry, pixelFormat;
        // Offsets are in bytes. With a step of 2 the packet uses luma alone, which sits at odd
        // bytes in UYVY and even bytes in YUY2. Packets in a row start at multiples of 16 packet
        // bytes: in format 22 at 0, 96 and 112, hence 1, 193 and 225.
        size_t rowBytes, step, cdp, field1, field2;  // Where each packet's first byte is.
    } cases[] = {
        {2, 8, kUyvy, 3840, 2, 12 * 3840 + 1, 12 * 3840 + 161, 13 * 3840 + 1},
        {29, 4, kYuy2, 3840, 2, 14 * 3840, 14 * 3840 + 160, 15 * 3840},
        {8, 8, kUyvy, 3840, 2, 3840 + 1, 3840 + 161, 2 * 3840 + 1},
        {22, 9, kUyvy, 2560, 2, 5 * 2560 + 1, 5 * 2560 + 193, 5 * 2560 + 225},
        {32, 6, kUyvy, 1440, 1, 5 * 1440, 5 * 1440 + 80, 6 * 1440},
        {33, 7, kUyvy, 1440, 1, 2 * 1440, 2 * 1440 + 96, 3 * 1440},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        CCHandler handler = Handler(c.format, 6, c.geometry, c.pixelFormat);
        Bytes frame(c.rowBytes * LinesOfGeometry(ZYL4GeometryCode(c.geometry)), 0xEE);
        ASSERT_EQ(handler.EncodeToVanc(kBothFields, true, frame), S_OK);
        EXPECT_EQ(Slice(frame, c.cdp, 5, c.step), (Bytes{0x00, 0xFF, 0xFF, 0x61, 0x01}));
        EXPECT_EQ(Slice(frame, c.field1 + 7 * c.step, 2, c.step), (Bytes{0x94, 0x2C}));
        EXPECT_EQ(Slice(frame, c.field2 + 7 * c.step, 2, c.step), (Bytes{0xC1, 0xC2}));
    }
}

TEST(CaptionVanc, WritesNothingOutsideTheFrameOrIntoThePicture) {
    CCHandler sd = Handler(32, 7, 6, kV210);
    // The odd step of 61 cuts the frame at many positions within rows and words. Success starts at
    // 16 bytes into row 5, since a ten-sample packet fills four 32-bit words.
    for (size_t size = 1; size < 26 * 1920; size += 61) {
        const GuardedBuffer frame(size);
        ASSERT_EQ(sd.EncodeToVanc(kBothFields, true, frame), size < 5 * 1920 + 16 ? S_FALSE : S_OK) << size;
    }

    Bytes frame(3840 * 1112, 0xEE);
    EXPECT_EQ(Handler(2, 7, 0).EncodeToVanc(kBothFields, true, frame), S_FALSE);
    EXPECT_EQ(Handler(2, 7, 8, 2).EncodeToVanc(kBothFields, true, frame), S_FALSE);
    EXPECT_EQ(Handler(32, 6, 2).EncodeToVanc(kBothFields, true, frame), S_FALSE);
    EXPECT_EQ(std::ranges::count(frame, 0xEE), std::ssize(frame));
}

}  // namespace
