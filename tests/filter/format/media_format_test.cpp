/*
 * Checks how DirectShow media types become QORMediaFormat values and which damaged or impossible
 * ones are refused. The tests build a TestMediaType, alter its format block in place, pass it to
 * the reader or one of the checks and compare the result as a whole. Where a refused check must
 * leave its output alone, that output starts from a sentinel. The last test goes the other way and
 * derives a media format from the card's own format codes.
 */
#include "filter/format/media_format.h"

#include <gtest/gtest.h>

#include <dvdmedia.h>

#include <functional>

#include "tests/filter/support/media_types.h"
#include "tests/support/guarded_buffer.h"
#include "tests/support/mutator.h"
#include "tests/support/row_trace.h"

namespace {

// The fourcc 1 is no subtype used here, so an output still equal to this shows that a refused call
// wrote nothing.
constexpr QORMediaFormat kUntouched{.fourcc = 1, .width = 2, .height = 3};

// The reference points into the format bytes, so it dangles once they are resized, and it needs a
// block that holds a whole VIDEOINFOHEADER2.
VIDEOINFOHEADER2& HeaderOf(TestMediaType& type) { return *reinterpret_cast<VIDEOINFOHEADER2*>(type.format.data()); }

// Replaces the block with a zeroed VIDEOINFOHEADER, which has no fields for scan or aspect ratio,
// so a reader has to supply both.
TestMediaType PlainType(int width, int height, REFERENCE_TIME duration) {
    TestMediaType type = VideoType(0, 0, 0);
    type.record.formattype = FORMAT_VideoInfo;
    type.format.assign(sizeof(VIDEOINFOHEADER), 0);
    auto& header = *reinterpret_cast<VIDEOINFOHEADER*>(type.format.data());
    header.bmiHeader.biWidth = width;
    header.bmiHeader.biHeight = height;
    header.AvgTimePerFrame = duration;
    return type;
}

TEST(MediaFormat, NeedsAWholeFormatBlock) {
    // The byte counts are the structure sizes with tail padding: the one-byte sequence header of
    // the MPEG-1 block ends at 97, and 8-byte alignment rounds that up to 104.
    const struct {
        GUID formatType;
        size_t bytes;
        bool mpeg;
    } kinds[] = {{FORMAT_VideoInfo, 88, false},
                 {FORMAT_VideoInfo2, 112, false},
                 {FORMAT_MPEGVideo, 104, true},
                 {FORMAT_MPEG2Video, 136, true}};
    for (const auto& kind : kinds) {
        ROW_TRACE(kind.bytes, kind.mpeg);
        TestMediaType type = Video720p50();
        type.record.formattype = kind.formatType;
        type.format.resize(kind.bytes);
        EXPECT_TRUE(IsVideoInfoMediaType(type, true));
        EXPECT_EQ(IsVideoInfoMediaType(type, false), !kind.mpeg);
        // One byte short, 87 instead of 88 for the first kind, must already be refused.
        type.format.pop_back();
        EXPECT_FALSE(IsVideoInfoMediaType(type, true));
    }
    EXPECT_FALSE(IsVideoInfoMediaType(AudioType(), true));
    EXPECT_FALSE(IsVideoInfoMediaType(nullptr, true));
}

TEST(MediaFormat, ASourceRectangleNarrowsTheWidthButNotTheStride) {
    TestMediaType type = VideoType(2048, -1080, 400000, 0x25);
    HeaderOf(type).rcSource = {0, 0, 1920, 1080};
    HeaderOf(type).dwPictAspectRatioX = 17;
    HeaderOf(type).dwPictAspectRatioY = 9;

    QORMediaFormat format;
    ASSERT_EQ(CheckVideoMediaType(type, &format), S_OK);
    // The width comes from the rectangle, but rows still lie 2048 pixels apart in memory: 2048 * 2
    // bytes of UYVY give the stride of 4096.
    EXPECT_EQ(format, (QORMediaFormat{0x59565955, 1920, -1080, 0x25, 400000, 17, 9, 4096}));

    // The plain reader does not apply the rectangle. It reports the full 2048 and hands the
    // rectangle back separately.
    RECT source{};
    ASSERT_TRUE(ReadVideoFormatFromMediaType(type, &format, &source));
    EXPECT_EQ(format.width, 2048u);
    EXPECT_EQ(source.right, 1920);

    // Unlike CheckVideoMediaType, the reader clears both outputs when it fails, so old values do
    // not survive the call.
    EXPECT_FALSE(ReadVideoFormatFromMediaType(AudioType(), &format, &source));
    EXPECT_EQ(format, QORMediaFormat{});
    EXPECT_EQ(source.right, 0);
}

TEST(MediaFormat, KnowsTheRowsOfOtherSubtypesToo) {
    // Subtype, aligned width and row bytes of 101 pixels.
    const uint32_t cases[][3] = {{0x30313276, 144, 384}, {0x32595559, 102, 204}, {0x36315242, 101, 606},
                                 {0x43594448, 102, 204}, {0x3231564E, 102, 102}, {0x39555659, 104, 104},
                                 {0xE436EB7D, 101, 304}, {0x2F8BB76D, 101, 404}, {0x36315241, 101, 808},
                                 {0x12345678, 101, 0}};
    for (const auto& [fourcc, width, rowBytes] : cases) {
        // An example is v210: 101 pixels round up to 144, a multiple of 48, and 144 * 8 / 3 gives
        // 384 bytes. RGB24 keeps 101 pixels but pads 303 bytes to 304. An unknown subtype keeps
        // its width and has 0 row bytes.
        const QORMediaFormat format{.fourcc = fourcc, .width = 101};
        EXPECT_EQ(format.AlignedWidth(), width) << std::hex << fourcc;
        EXPECT_EQ(format.RowBytes(), rowBytes) << std::hex << fourcc;
    }
}

TEST(MediaFormat, RefusesImpossibleSizes) {
    const std::function<void(VIDEOINFOHEADER2&)> damages[] = {
        [](auto& h) { h.bmiHeader.biWidth = 0; },
        [](auto& h) { h.bmiHeader.biHeight = 0; },
        [](auto& h) { h.bmiHeader.biWidth = -1280; },
        [](auto& h) {
            // Doubled in 32 bits this width wraps to 1280, exactly the row of a 640-pixel
            // rectangle, so a check on wrapped numbers would accept it.
            h.bmiHeader.biWidth = INT32_MIN + 640, h.rcSource = {0, 0, 640, 720};
        },
        [](auto& h) { h.bmiHeader.biWidth = 0x40000000, h.bmiHeader.biHeight = 1; },
        [](auto& h) { h.bmiHeader.biHeight = INT32_MIN; },
        [](auto& h) { h.bmiHeader.biHeight = 838861; },
        [](auto& h) {
            h.rcSource = {0, 0, 1282, 720};
        },
        [](auto& h) {
            // Right minus left wraps to 640 in 32 bits, so the edges have to be compared or
            // widened before subtracting.
            h.rcSource = {INT32_MAX, 0, INT32_MIN + 639, 720};
        },
        [](auto& h) {
            h.rcSource = {0, 720, 1280, 0};
        },
        [](auto& h) { h.AvgTimePerFrame = -1; },
    };
    for (const auto& damage : damages) {
        ROW_TRACE_AT(damages, damage);
        TestMediaType type = Video720p50();
        damage(HeaderOf(type));
        QORMediaFormat format = kUntouched;
        EXPECT_EQ(CheckVideoMediaType(type, &format), VFW_E_INVALIDMEDIATYPE) << &damage - damages;
        EXPECT_EQ(format, kUntouched);
    }
    // The largest height that passes: 2560 * 838860 is 2147481600, just below INT32_MAX, while
    // 838861 lines exceed it. The output pointer may be null when only the verdict matters.
    EXPECT_EQ(CheckVideoMediaType(VideoType(1280, 838860, 0), nullptr), S_OK);
}

TEST(MediaFormat, ThePinChecksTheSubtypeAndFillsInDefaults) {
    QORMediaFormat format;
    ASSERT_EQ(CheckVideoMediaTypeForPin(PlainType(720, 486, 0), &format, false), S_OK);
    // The -2 means that no scan was given. The default aspect ratio is not the quotient of the
    // sizes, since 720 by 486 gets 4:3 and the narrower 524 by 720 gets 16:9.
    EXPECT_EQ(format, (QORMediaFormat{0x59565955, 720, 486, -2, 400000, 4, 3, 1440}));
    ASSERT_EQ(CheckVideoMediaTypeForPin(PlainType(524, -720, 0), &format, false), S_OK);
    EXPECT_EQ(format, (QORMediaFormat{0x59565955, 524, -720, -2, 333667, 16, 9, 1048}));

    TestMediaType type = Video720p50();
    // With true as the last argument the pin refuses a subtype that the plain check accepts, and
    // takes ARGB32 instead.
    EXPECT_EQ(CheckVideoMediaTypeForPin(type, &format, true), VFW_E_INVALIDSUBTYPE);
    type.record.subtype = MEDIASUBTYPE_ARGB32;
    EXPECT_EQ(CheckVideoMediaTypeForPin(type, &format, true), S_OK);
    // What a splitter offers for the AVI files of 24-bit and 32-bit RGB.
    for (const GUID& subtype : {MEDIASUBTYPE_RGB32, MEDIASUBTYPE_RGB24}) {
        type.record.subtype = subtype;
        EXPECT_EQ(CheckVideoMediaTypeForPin(type, &format, false), VFW_E_INVALIDSUBTYPE);
    }
}

TEST(MediaFormat, DamagedFormatBlocksAreRefusedOrSafe) {
    Mutator mutator(117);
    const TestMediaType good = Video1080i5994();
    int accepted = 0;
    for (int round = 0; round < 2000; ++round) {
        const GuardedBuffer block(mutator.Mutate(good.format));
        // A shallow copy that keeps the type and subtype intact. Its format pointer is redirected
        // to the mutated block, which must outlive the call.
        AM_MEDIA_TYPE type = *good.Get();
        type.pbFormat = block.data();
        type.cbFormat = block.size();

        QORMediaFormat format = kUntouched;
        if (FAILED(CheckVideoMediaTypeForPin(&type, &format, false))) {
            ASSERT_EQ(format, kUntouched);
            continue;
        }
        ++accepted;
        // Both products are widened to 64 bits first, as a wrapped product could slip under its
        // limit.
        ASSERT_LE(uint64_t{format.width} * 2, format.rowStride);
        ASSERT_LE(uint64_t{format.rowStride} * format.Lines(), uint64_t{INT32_MAX});
        ASSERT_GT(format.frameDuration, 0);
    }
    // Both outcomes must occur often enough, otherwise one branch of the loop would prove nothing.
    EXPECT_GT(accepted, 100);
    EXPECT_LT(accepted, 1900);
}

TEST(MediaFormat, FollowsFromAVideoFormat) {
    const auto derive = [](uint32_t video, uint32_t pixels, uint32_t vanc, QORMediaFormat* out) {
        return MediaFormatFromVideoFormat(static_cast<ZYL4VideoFormatCode>(video), static_cast<ZYL4FbfCode>(pixels),
                                          static_cast<ZYL4VancModeCode>(vanc), out);
    };
    QORMediaFormat format;
    ASSERT_EQ(derive(33, 1, 0, &format), S_OK);
    EXPECT_EQ(format, (QORMediaFormat{0x59565955, 720, 576, 0xA5, 400000, 4, 3, 0}));
    ASSERT_EQ(derive(32, 5, 2, &format), S_OK);
    // VANC mode 2 adds 28 lines to 486. The flags differ from 0xA5 above by the bit 0x04, field 1
    // first, because format 32 starts with the second field.
    EXPECT_EQ(format, (QORMediaFormat{0x32595559, 720, 514, 0xA1, 333667, 4, 3, 0}));
    ASSERT_EQ(derive(4, 0, 1, &format), S_OK);
    // For v210 the width is the padded one, 1280 rounded up to 1296, and VANC mode 1 adds 20 lines
    // to 720.
    EXPECT_EQ(format, (QORMediaFormat{0x30313276, 1296, 740, 0, 166833, 16, 9, 0}));

    EXPECT_EQ(derive(31, 1, 0, &format), E_INVALIDARG);
    EXPECT_EQ(derive(33, 3, 0, &format), E_INVALIDARG);
    EXPECT_EQ(derive(33, 1, 3, &format), E_INVALIDARG);
    EXPECT_EQ(derive(33, 1, 0, nullptr), E_POINTER);
}

}  // namespace
