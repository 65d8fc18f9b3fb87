#include <algorithm>
#include <array>
#include <iterator>
#include <ostream>

#include "foundation/system/text.h"
#include "foundation/video/video_formats.h"
#include "foundation/video/vpid.h"

namespace {

struct StandardText {
    uint32_t standardByte;
    const char* text;
};

constexpr StandardText kStandardTexts[] = {
    {0x00, "Unknown"},
    {kVpidSd, "Standard Definition"},
    {0x82, "SD Dual Link?"},
    {0x83, "SD 540Mbs?"},
    {kVpid720, "720 Single Link"},
    {kVpid1080, "1080 Single Link"},
    {0x86, "SD 1485Mbs?"},
    {kVpid1080DualLink, "1080 Dual Link"},
    {kVpid720LevelA, "720 3G Level A"},
    {kVpid1080LevelA, "1080 3G Level A"},
    {kVpid1080DualLinkLevelB, "1080 Dual Link 3G Level B"},
    {kVpid720LevelB, "2x720 3G Level B"},
    {kVpid1080LevelB, "2x1080 3G Level B"},
    {kVpidSdLevelB, "SD 3G Level B?"},
    {0x8E, "720_Stereo_3Gb"},
    {0x8F, "1080_Stereo_3Gb"},
    {0x90, "1080 Quad Link"},
    {0x91, "720_Stereo_3Ga"},
    {0x92, "1080_Stereo_3Ga"},
    {0x93, "1080_Stereo_DualLink_3Gb"},
    {kVpid1080DualLinkLevelA, "1080 Dual Link 3Ga"},
    {0x95, "1080 Dual Link 3Gb"},
    {kVpid2160DualLink, "2160 Dual Link"},
    {kVpid2160QuadLinkLevelA, "2160 Quad Link 3Ga"},
    {kVpid2160QuadLinkLevelB, "2160 Quad Dual Link 3Gb"},
    {0x99, "1080_Stereo_Quad_3Ga"},
    {0x9A, "1080_Stereo_Quad_3Gb"},
    {0x9B, "2160_Stereo_Quad_3Gb"},
    {0xA0, "1080 Octa Link"},
    {0xA1, "UHDTV1_Single_DualLink_10Gb"},
    {0xA2, "UHDTV2_Quad_OctaLink_10Gb"},
    {0xA5, "UHDTV1_MultiLink_10Gb"},
    {0xA6, "UHDTV2_MultiLink_10Gb"},
    {0xB0, "VC2"},
    {0xB1, "720_1080_Stereo"},
    {0xB2, "VC2_Level65_270Mbs"},
    {0xB3, "4K_DCPIF_FSW709_10Gbs"},
    {0xB4, "FT_2048x1556_Dual"},
    {0xB5, "FT_2048x1556_3Gb"},
    {kVpid2160Single6G, "2160_Single_6Gb"},
    {0xC1, "1080_Single_6Gb"},
    {0xC2, "1080_AFR_Single_6Gb"},
    {kVpid2160Single12G, "2160_Single_12Gb"},
    {0xCF, "1080_10_12_AFR_Single_12Gb"},
    {kVpid4320DualLink12G, "4320_DualLink_12Gb"},
    {0xD1, "2160_DualLink_12Gb"},
    {kVpid4320QuadLink12G, "4320_QuadLink_12Gb"},
};

// Each table has a text for every value that its field can hold.
constexpr std::array<const char*, 16> kRateTexts{"None",      "Reserved1", "23.98",     "24.00",    "47.95", "25.00",
                                                 "29.97",     "30.00",     "48.00",     "50.00",    "59.94", "60.00",
                                                 "ReservedC", "ReservedD", "ReservedE", "ReservedF"};
constexpr std::array<const char*, 16> kSamplingTexts{"YCbCr 4:2:2",    "YCbCr 4:4:4",    "GBR 4:4:4",    "YCbCr 4:2:0",
                                                     "YCbCrA 4:2:2:4", "YCbCrA 4:4:4:4", "GBRA 4:4:4:4", "Reserved7",
                                                     "YCbCrD 4:2:2:4", "YCbCrD 4:4:4:4", "GBRD 4:4:4:4", "ReservedB",
                                                     "ReservedC",      "ReservedD",      "ReservedE",    "XYZ 4:4:4"};
constexpr std::array<const char*, 4> kXferTexts{"SDR", "HLG", "PQ", "Unspecified"};
constexpr std::array<const char*, 4> kColorimetryTexts{"Rec709", "Reserved", "UHDTV", "Unknown"};
constexpr std::array<const char*, 4> kDepthTexts{"8", "10", "12", "Reserved3"};

std::string ChannelText(const CZYL4VPID& vpid) { return Dec(vpid.LinkChannel2Bit() + 1); }
const char* LuminanceText(const CZYL4VPID& vpid) { return vpid.LuminanceFlag() ? "ICtCp" : "YCbCr"; }
const char* YesOrNo(bool flag) { return flag ? "Yes" : "No"; }
char YOrN(bool flag) { return flag ? 'Y' : 'N'; }

}  // namespace

std::string StandardByteText(uint32_t standardByte) {
    const auto* row = std::ranges::find(kStandardTexts, standardByte, &StandardText::standardByte);
    return row != std::end(kStandardTexts) ? row->text : "";
}

LabelValuePairs& CZYL4VPID::Describe(LabelValuePairs& pairs) const {
    if (!IsVersion1()) return pairs;
    pairs.emplace_back("Version:", Dec(VersionBit()));
    pairs.emplace_back("Standard:", StandardByteText(StandardByte()));
    pairs.emplace_back("Video Format:", VideoFormatCodeText(DeriveVideoFormat(), false));
    pairs.emplace_back("Progressive Transport:", YesOrNo(TransportIsProgressive()));
    pairs.emplace_back("Progressive Picture:", YesOrNo(PictureIsProgressive()));
    pairs.emplace_back("Picture Rate:", kRateTexts[RateCode()]);
    pairs.emplace_back("Aspect Ratio:", Aspect16x9Flag() ? "16x9" : "4x3");
    pairs.emplace_back("Sampling:", kSamplingTexts[SamplingCode()]);
    pairs.emplace_back("Channel:", ChannelText(*this));
    pairs.emplace_back("Bit Depth:", kDepthTexts[DepthCode()]);
    pairs.emplace_back("3Ga:", YesOrNo(IsLevelA3GStandard()));
    pairs.emplace_back("Two Sample Interleave:", YesOrNo(IsTsiStandard()));
    pairs.emplace_back("Xfer Characteristics:", kXferTexts[XferCode()]);
    pairs.emplace_back("Colorimetry:", kColorimetryTexts[ColorimetryCode()]);
    pairs.emplace_back("Luminance:", LuminanceText(*this));
    return pairs;
}

std::ostream& CZYL4VPID::WriteSummary(std::ostream& stream) const {
    stream.fill(' ');
    stream << std::dec << "VPID " << Hex0x(word, 8);
    if (!IsVersion1()) return stream;

    stream << ": v" << Dec(VersionBit()) << ' ' << StandardByteText(StandardByte()) << ' '
           << VideoFormatCodeText(DeriveVideoFormat(), false);
    stream << " rate=" << kRateTexts[RateCode()] << " samp=" << kSamplingTexts[SamplingCode()];
    stream << " channel=" << ChannelText(*this) << " bitDepth=" << kDepthTexts[DepthCode()];
    stream << " 3Ga=" << YOrN(IsLevelA3GStandard()) << " Tsi=" << YOrN(IsTsiStandard())
           << " 16x9=" << YOrN(Aspect16x9Flag());
    stream << " xferChars=" << kXferTexts[XferCode()] << " colorimetry=" << kColorimetryTexts[ColorimetryCode()];
    return stream << " luminance=" << LuminanceText(*this);
}
