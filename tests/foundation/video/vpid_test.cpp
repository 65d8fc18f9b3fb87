/*
 * Checks CZYL4VPID, which packs the description of a video signal into one 32-bit word and reads
 * it back. The tests begin with the single bit fields, go on to whole words built from a format
 * number and link options, then turn words back into format numbers and into text. Bits 24 to 31,
 * the standard byte, matter most: they decide where two other fields lie and which kind of link
 * the word describes. Expected words are written out in full, so moving a field breaks many rows
 * at once.
 */
#include "foundation/video/vpid.h"

#include <gtest/gtest.h>

#include "foundation/system/text.h"
#include "tests/support/row_trace.h"

namespace {

enum Option { kPlain = 0, kRgb = 1, k12Bit = 2, kLevelB = 4, kInterleave = 8 };

// Starting from all ones shows up any bit that BuildFromFormat fails to overwrite. The call is
// expected to return true even for a format or option it has no word for; such a case shows only
// as a word of 0.
CZYL4VPID Built(uint32_t format, int options, uint32_t channel = 0) {
    CZYL4VPID vpid(0xFFFFFFFF);
    EXPECT_TRUE(vpid.BuildFromFormat(ZYL4VideoFormatCode{format}, options & kRgb, options & k12Bit, options & kLevelB,
                                     options & kInterleave, channel));
    return vpid;
}

// Tests a field from both sides: all ones written into a clear word must set exactly the mask, and
// 0 written into a full word must clear exactly the mask. A setter that let a large value spill
// over, or that touched a neighbour, would fail one of the two.
template <typename Setter, typename Getter>
void ExpectField(Setter set, Getter get, uint32_t mask, uint32_t highest) {
    SCOPED_TRACE(Hex0x(mask, 8));
    CZYL4VPID vpid;
    (vpid.*set)(0xFFFFFFFF);
    EXPECT_EQ(vpid.Word(), mask);
    EXPECT_EQ((vpid.*get)(), highest);
    vpid.SetWord(0xFFFFFFFF);
    (vpid.*set)(0);
    EXPECT_EQ(vpid.Word(), ~mask);
    EXPECT_EQ((vpid.*get)(), 0u);
}

// Some masks overlap, so these fields cannot be set independently: the version bit is the top bit
// of the standard byte, and the 2-bit channel is the upper part of the 3-bit one.
TEST(Vpid, EachFieldOwnsItsBits) {
    using V = CZYL4VPID;
    ExpectField(&V::SetVersionBit, &V::VersionBit, 0x80000000, 1);
    ExpectField(&V::SetStandardByte, &V::StandardByte, 0xFF000000, 255);
    ExpectField(&V::SetTransportProgressive, &V::TransportIsProgressive, 0x00800000, 1);
    ExpectField(&V::SetPictureProgressive, &V::PictureIsProgressive, 0x00400000, 1);
    ExpectField(&V::SetXferCode, &V::XferCode, 0x00300000, 3);
    ExpectField(&V::SetRateCode, &V::RateCode, 0x000F0000, 15);
    ExpectField(&V::SetAspect16x9Flag, &V::Aspect16x9Flag, 0x00008000, 1);
    ExpectField(&V::SetColorimetryCode, &V::ColorimetryCode, 0x00003000, 3);
    ExpectField(&V::SetSamplingCode, &V::SamplingCode, 0x00000F00, 15);
    ExpectField(&V::SetLinkChannel2Bit, &V::LinkChannel2Bit, 0x000000C0, 3);
    ExpectField(&V::SetLinkChannel3Bit, &V::LinkChannel3Bit, 0x000000E0, 7);
    ExpectField(&V::SetLuminanceFlag, &V::LuminanceFlag, 0x00000010, 1);
    ExpectField(&V::SetDepthCode, &V::DepthCode, 0x00000003, 3);
}

TEST(Vpid, TheStandardByteDecidesBitPlacesAndLinkKind) {
    for (uint32_t byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE(Hex0x(byte));
        // Under these five standard bytes the upper colorimetry bit and the aspect flag trade
        // places, bits 13 and 15. Code 2 has only its upper bit set, so it gives 0x8000 here and
        // 0x2000 elsewhere; adding the aspect flag gives 0xA000 either way. The standard byte must
        // therefore be in place before either field is set.
        const bool moved = byte == 0x85 || byte == 0x87 || byte == 0x8A || byte == 0x96 || byte == 0x98;
        CZYL4VPID vpid(byte << 24);
        vpid.SetColorimetryCode(2);
        EXPECT_EQ(vpid.Word() & 0xFFFF, moved ? 0x8000u : 0x2000u);
        EXPECT_EQ(vpid.ColorimetryCode(), 2u);
        EXPECT_FALSE(vpid.Aspect16x9Flag());
        vpid.SetAspect16x9Flag(true);
        EXPECT_EQ(vpid.Word() & 0xFFFF, 0xA000u);

        EXPECT_EQ(vpid.IsLevelA3GStandard(), byte == 0x88 || byte == 0x89 || byte == 0x94 || byte == 0x97);
        EXPECT_EQ(vpid.IsTsiStandard(), byte >= 0x96 && byte <= 0x98);
        EXPECT_EQ(vpid.IsStandardD0OrD2(), byte == 0xD0 || byte == 0xD2);
    }
}

TEST(Vpid, BuildsTheWordOfEachLinkArrangement) {
    // The channel is cut to the width of its field: in the first row 6 & 3 = 2, which lands at
    // 0x80 and with depth code 1 makes the low byte 0x81. The last row asks for 12 bits without
    // RGB, for which there is no word.
    const struct {
        uint32_t format;
        int options;
        uint32_t channel, word;
    } cases[] = {
        {1, kPlain, 6, 0x85052081},
        {6, kPlain, 0, 0x85422001},
        {8, kLevelB, 0, 0x8CC62001},
        {8, kRgb | k12Bit, 0, 0x87C62202},
        {8, kRgb | kLevelB, 0, 0x8AC62201},
        {13, kPlain, 0, 0x85C24001},
        {4, kPlain, 0, 0x844A0001},
        {4, kLevelB, 0, 0x8BCA0001},
        {24, kPlain, 0, 0x89CA8001},
        {23, kLevelB, 0, 0x8AC92001},
        {23, kRgb, 0, 0x87C98201},
        {18, kPlain, 0, 0x89C58001},
        {18, kLevelB, 0, 0x8A452001},
        {32, kPlain, 0, 0x81060001},
        {33, kLevelB, 0, 0x8D050001},
        {92, kPlain, 1, 0x85C62041},
        {92, kInterleave, 1, 0x96C62045},
        {92, kInterleave | kLevelB | kRgb, 1, 0x98C62245},
        {100, kInterleave, 1, 0x97C98045},
        {100, kInterleave | kLevelB, 3, 0x98492065},
        {100, kLevelB, 0, 0x8AC92001},
        {260, kInterleave | kLevelB, 3, 0x98C440C5},
        {350, kInterleave, 0, 0xD0C28001},
        {350, kRgb, 0, 0xD2C28201},
        {350, kRgb | kLevelB, 0, 0xD2C22201},
        {355, kPlain, 0, 0xD2C98001},
        {400, kPlain, 0, 0xD0C24001},
        {8, k12Bit, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Hex(Built(c.format, c.options, c.channel).Word()), Hex(c.word)) << c.format << ' ' << c.options;
    }
    // Several of these lie just past a supported range, such as 34, 94, 108 and 117.
    for (uint32_t format : {0, 21, 34, 64, 94, 108, 117, 213, 265, 999})
        EXPECT_EQ(Built(format, kPlain).Word(), 0u) << format;
}

TEST(Vpid, BuildsFromAPixelFormatOrARecord) {
    const std::pair<ZYL4FbfCode, uint32_t> cases[] = {
        {ZYL4_FBF_10BIT_YCBCR, 0x85C62041}, {ZYL4_FBF_10BIT_DPX, 0x87C62241}, {ZYL4_FBF_48BIT_RGB, 0x87C62242}};
    // The pixel format supplies what the options gave above: the second row differs from the first
    // by sampling code 2, and the third also by depth code 2.
    for (const auto& [pixelFormat, word] : cases) {
        ROW_TRACE(pixelFormat, word);
        CZYL4VPID vpid;
        EXPECT_TRUE(vpid.BuildFromFormatSimple(ZYL4_FORMAT_1080p_2997, pixelFormat, true, true, 1));
        EXPECT_EQ(vpid.Word(), word);
    }

    const ZYL4VpidSpec spec{.videoFormat = ZYL4_FORMAT_720p_5000, .levelA = true};
    // The 7 must survive both refused calls, as a null argument on either side leaves the output
    // alone.
    uint32_t word = 7;
    EXPECT_FALSE(BuildVpidWord(nullptr, &spec));
    EXPECT_FALSE(BuildVpidWord(&word, nullptr));
    EXPECT_EQ(word, 7u);
    EXPECT_TRUE(BuildVpidWord(&word, &spec));
    EXPECT_EQ(word, 0x88C90001);
}

TEST(Vpid, DerivesTheFormatItWasBuiltFrom) {
    const struct {
        uint32_t first, last;
        Option option = kPlain;
    } ranges[] = {{1, 17},
                  {23, 30},
                  {32, 33},
                  {110, 116},
                  {350, 357},
                  {400, 409},
                  {80, 93, kInterleave},
                  {96, 97, kInterleave},
                  {100, 107, kInterleave}};
    // Without interleaving, format 92 gets standard byte 0x85, just as format 6 does, and with it
    // 0x96; the ranges from 80 to 107 are therefore built interleaved.
    for (const auto& range : ranges) {
        ROW_TRACE(range.first, range.last, range.option);
        for (uint32_t format = range.first; format <= range.last; ++format) {
            ROW_TRACE(format);
            EXPECT_EQ(Built(format, range.option).DeriveVideoFormat(), format);
        }
    }
}

TEST(Vpid, DerivesFormatsThatOnlyOtherEquipmentSends) {
    const std::pair<uint32_t, uint32_t> cases[] = {
        {0x854A0000, 19}, {0x8C444000, 117}, {0x85860000, 2},  {0x85064000, 0},   {0x8B020000, 21},
        {0x84020000, 0},  {0x88CA0000, 0},   {0xC0460000, 94}, {0xCE8B4000, 105}, {0x89CF0000, 0},
    };
    // A result of 0 means that no format fits. The standard byte alone does not settle it:
    // 0x85860000 gives 2 but 0x85064000 gives 0.
    for (const auto& [word, format] : cases) EXPECT_EQ(CZYL4VPID(word).DeriveVideoFormat(), format) << Hex(word);
}

TEST(Vpid, DescribesOnlyAVersion1Word) {
    // Traced: 0xEA holds both progressive flags, transfer code 2 (PQ) and rate code 10 (59.94);
    // 0xA2 holds the aspect flag, colorimetry 2 and sampling 2; 0xD2 holds channel bits 3, shown
    // as 4, the luminance flag and depth code 2.
    const CZYL4VPID vpid(0x97EAA2D2);
    LabelValuePairs pairs{{"kept", ""}};
    const LabelValuePairs expected{
        {"kept", ""},
        {"Version:", "1"},
        {"Standard:", "2160 Quad Link 3Ga"},
        {"Video Format:", "UHDp59.94"},
        {"Progressive Transport:", "Yes"},
        {"Progressive Picture:", "Yes"},
        {"Picture Rate:", "59.94"},
        {"Aspect Ratio:", "16x9"},
        {"Sampling:", "GBR 4:4:4"},
        {"Channel:", "4"},
        {"Bit Depth:", "12"},
        {"3Ga:", "Yes"},
        {"Two Sample Interleave:", "Yes"},
        {"Xfer Characteristics:", "PQ"},
        {"Colorimetry:", "UHDTV"},
        {"Luminance:", "ICtCp"},
    };
    EXPECT_EQ(vpid.Describe(pairs), expected);
    // The first call appended its rows to pairs itself. This word has the version bit clear, so it
    // must add nothing to them.
    EXPECT_EQ(CZYL4VPID(0x7FFFFFFF).Describe(pairs), expected);
    EXPECT_EQ(StandardByteText(0), "Unknown");
    EXPECT_EQ(StandardByteText(0x9C), "");
}

TEST(Vpid, SummarisesOnOneLine) {
    const auto summary = [](uint32_t word) {
        TextStream stream;
        // The 10 written after the summary must come out as 10 and not as a, so decimal output
        // follows although hex was set before.
        CZYL4VPID(word).WriteSummary(stream << std::hex) << '|' << 10;
        return stream.str();
    };
    EXPECT_EQ(summary(0x00ABCDEF), "VPID 0x00ABCDEF|10");
    EXPECT_EQ(summary(0x85062001),
              "VPID 0x85062001: v1 1080 Single Link 1080i59.94 rate=29.97 samp=YCbCr 4:2:2 channel=1 bitDepth=10 3Ga=N "
              "Tsi=N 16x9=Y xferChars=SDR colorimetry=Rec709 luminance=YCbCr|10");
}

}  // namespace
