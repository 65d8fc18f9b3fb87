/*
 * Builds the identifier word for an outgoing picture. The format is first sorted into a family;
 * family and link options give the standard byte, the format gives rate, scan and raster flags,
 * and WordOf packs them together. BuildFromFormatSimple turns a pixel format into RGB and depth
 * and calls BuildFromFormat, which works out the link options and hands a ZYL4VpidSpec to
 * BuildVpidWord. Combinations without an identifier come out as the word 0, not as a failed call.
 */
#include <optional>

#include "foundation/video/video_formats.h"
#include "foundation/video/vpid.h"

namespace {

// Formats that share their standard bytes. High rate is 47.95 pictures a second and more.
enum class Family { None, Sd, Hd720, Hd1080, Hd1080HighRate, Uhd, UhdHighRate, Uhd2, Uhd2HighRate };

// A run of format codes with both ends included. Membership goes by the enum's numeric value, not
// by raster or rate, so a format added to the enum joins whichever run its number falls into.
struct FamilyRange {
    ZYL4VideoFormatCode first;
    ZYL4VideoFormatCode last;
    Family family;
};

// A format outside these ranges has no identifier.
constexpr FamilyRange kFamilyRanges[] = {
    {ZYL4_FORMAT_1080i_5000, ZYL4_FORMAT_1080i_6000, Family::Hd1080},
    {ZYL4_FORMAT_720p_5994, ZYL4_FORMAT_720p_6000, Family::Hd720},
    {ZYL4_FORMAT_1080psf_2398, ZYL4_FORMAT_2048x1080psf_2400, Family::Hd1080},
    {ZYL4_FORMAT_720p_5000, ZYL4_FORMAT_720p_5000, Family::Hd720},
    {ZYL4_FORMAT_1080p_5000b, ZYL4_FORMAT_1080p_6000b, Family::Hd1080HighRate},
    {ZYL4_FORMAT_1080p_5000a, ZYL4_FORMAT_1080p_6000a, Family::Hd1080HighRate},
    {ZYL4_FORMAT_2048x1080p_2500, ZYL4_FORMAT_1080psf_3000, Family::Hd1080},
    {ZYL4_FORMAT_525i_5994, ZYL4_FORMAT_625i_5000, Family::Sd},
    {ZYL4_FORMAT_525psf_2997, ZYL4_FORMAT_625psf_2500, Family::Sd},
    {ZYL4_FORMAT_4x1920x1080psf_2398, ZYL4_FORMAT_4x1920x1080p_3000, Family::Uhd},
    {ZYL4_FORMAT_4x2048x1080p_2997, ZYL4_FORMAT_4x2048x1080p_3000, Family::Uhd},
    {ZYL4_FORMAT_4x1920x1080p_5000, ZYL4_FORMAT_4x2048x1080p_4800, Family::UhdHighRate},
    {ZYL4_FORMAT_2048x1080p_6000a, ZYL4_FORMAT_2048x1080p_5994a, Family::Hd1080HighRate},
    {ZYL4_FORMAT_2048x1080p_2997, ZYL4_FORMAT_2048x1080p_3000, Family::Hd1080},
    {ZYL4_FORMAT_2048x1080p_5000a, ZYL4_FORMAT_2048x1080p_4800a, Family::Hd1080HighRate},
    {ZYL4_FORMAT_2048x1080p_5000b, ZYL4_FORMAT_2048x1080p_6000b, Family::Hd1080HighRate},
    {ZYL4_FORMAT_3840x2160psf_2398, ZYL4_FORMAT_3840x2160psf_3000, Family::Uhd},
    {ZYL4_FORMAT_3840x2160p_5000, ZYL4_FORMAT_3840x2160p_6000, Family::UhdHighRate},
    {ZYL4_FORMAT_4096x2160psf_2398, ZYL4_FORMAT_4096x2160psf_3000, Family::Uhd},
    {ZYL4_FORMAT_4096x2160p_4795, ZYL4_FORMAT_4096x2160p_12000, Family::UhdHighRate},
    {ZYL4_FORMAT_4x3840x2160p_2398, ZYL4_FORMAT_4x3840x2160p_3000, Family::Uhd2},
    {ZYL4_FORMAT_4x3840x2160p_5000, ZYL4_FORMAT_4x3840x2160p_6000b, Family::Uhd2HighRate},
    {ZYL4_FORMAT_4x4096x2160p_2398, ZYL4_FORMAT_4x4096x2160p_3000, Family::Uhd2},
    {ZYL4_FORMAT_4x4096x2160p_4795, ZYL4_FORMAT_4x4096x2160p_6000b, Family::Uhd2HighRate},
};

Family FamilyOf(ZYL4VideoFormatCode format) {
    for (const FamilyRange& range : kFamilyRanges) {
        // The first range that contains the code wins, so ranges must not overlap between
        // families.
        if (format >= range.first && format <= range.last) return range.family;
    }
    // Ends in a word of 0, since StandardByteOf has no byte for this family.
    return Family::None;
}

// Level A is for the high-rate families. A level B format is turned away in the 8K family alone; a
// 1080p format ending in b still qualifies, and BuildFromFormat treats it as level A unless level
// B is asked for.
bool CanUseLevelA(ZYL4VideoFormatCode format) {
    const Family family = FamilyOf(format);
    return family == Family::Hd1080HighRate || family == Family::UhdHighRate ||
           (family == Family::Uhd2HighRate && !IsLevelBFormat(format));
}

// Whether the picture is spread over eight streams, two on each of four level B links.
bool UsesEightStreams(const ZYL4VpidSpec& spec) {
    const ZYL4VideoFormatCode format = spec.videoFormat;
    // The two excluded formats belong to the high-rate family but stay below 50 pictures a second.
    // The answer matters twice: it clears the progressive transport flag and widens the link
    // channel field to three bits.
    return spec.twoSampleInterleave && spec.levelB && FamilyOf(format) == Family::UhdHighRate &&
           format != ZYL4_FORMAT_4096x2160p_4795 && format != ZYL4_FORMAT_4096x2160p_4800;
}

// A level B format goes out with the halved rate at which the card runs it.
uint32_t RateCodeOf(ZYL4VideoFormatCode format) {
    switch (FrameRateOfVideoFormat(format)) {
        case ZYL4_FRAMERATE_2398: return kVpidRate2398;
        case ZYL4_FRAMERATE_2400: return kVpidRate2400;
        case ZYL4_FRAMERATE_2500: return kVpidRate2500;
        case ZYL4_FRAMERATE_2997: return kVpidRate2997;
        case ZYL4_FRAMERATE_3000: return kVpidRate3000;
        case ZYL4_FRAMERATE_4795: return kVpidRate4795;
        case ZYL4_FRAMERATE_4800: return kVpidRate4800;
        case ZYL4_FRAMERATE_5000: return kVpidRate5000;
        case ZYL4_FRAMERATE_5994: return kVpidRate5994;
        case ZYL4_FRAMERATE_6000: return kVpidRate6000;
        // A rate without a code, such as 119.88 or 120, makes WordOf return 0 even when the family
        // has a standard byte.
        default: return kVpidRateNone;
    }
}

uint32_t StandardByteOf1080(const ZYL4VpidSpec& spec) {
    // Level A is tested first and hides both level B and dual link if a spec sets several of them.
    if (spec.levelA) return kVpid1080LevelA;
    if (spec.levelB) return spec.dualLink ? kVpid1080DualLinkLevelB : kVpid1080LevelB;
    return spec.dualLink ? kVpid1080DualLink : kVpid1080;
}

// A 2160-line picture divided into squares travels as four 1080-line pictures.
std::optional<uint32_t> StandardByteOf(const ZYL4VpidSpec& spec) {
    // An empty result means that no identifier exists, which keeps that case apart from every byte
    // value. The switch names each family and has no default, so a compiler can warn when a new
    // family is not handled.
    switch (FamilyOf(spec.videoFormat)) {
        // Either level flag selects the level B byte; SD has no level A byte here.
        case Family::Sd: return spec.levelA || spec.levelB ? kVpidSdLevelB : kVpidSd;
        case Family::Hd720:
            if (spec.levelA) return kVpid720LevelA;
            return spec.levelB ? kVpid720LevelB : kVpid720;
        case Family::Hd1080: return StandardByteOf1080(spec);
        case Family::Hd1080HighRate:
            // Unlike StandardByteOf1080, level B and dual link come before level A here, and level
            // A is the fallback when neither is set. RGB at 60 without level B therefore gets
            // kVpid1080DualLink even though BuildFromFormat also sets levelA.
            if (spec.levelB) return kVpid1080DualLinkLevelB;
            return spec.dualLink ? kVpid1080DualLink : kVpid1080LevelA;
        case Family::Uhd:
            if (!spec.twoSampleInterleave) return StandardByteOf1080(spec);
            if (spec.levelA) return kVpid2160QuadLinkLevelA;
            // Level B without dual link falls to kVpid2160DualLink, just as a spec without any
            // level does.
            return spec.levelB && spec.dualLink ? kVpid2160QuadLinkLevelB : kVpid2160DualLink;
        case Family::UhdHighRate:
            // Divided into squares, a high-rate picture ignores dualLink; level B alone decides.
            if (!spec.twoSampleInterleave) return spec.levelB ? kVpid1080DualLinkLevelB : kVpid1080LevelA;
            return spec.levelB ? kVpid2160QuadLinkLevelB : kVpid2160QuadLinkLevelA;
        // RGB lifts a low-rate picture to the byte that the high-rate family uses in every case.
        case Family::Uhd2: return spec.rgb ? kVpid4320QuadLink12G : kVpid4320DualLink12G;
        case Family::Uhd2HighRate: return kVpid4320QuadLink12G;
        case Family::None: break;
    }
    return std::nullopt;
}

bool HasProgressiveTransport(const ZYL4VpidSpec& spec) {
    // Interlaced and segmented pictures both need an interlaced transport. For segmented frames
    // the picture flag in WordOf is still set, and that pair of flags is how a reader recognizes
    // them.
    if (!IsProgressiveStorageFormat(spec.videoFormat) || IsPsfFormat(spec.videoFormat)) return false;
    // Plain 720p is announced without the transport flag although its picture is progressive.
    // CandidateFormats picks the kVpid720 list without looking at either flag.
    if (FamilyOf(spec.videoFormat) == Family::Hd720 && !spec.levelA && !spec.levelB) return false;
    // A YCbCr dual link puts alternate lines on each link.
    if (spec.dualLink && !spec.rgb && !spec.twoSampleInterleave) return false;
    // Last of the tests, so a picture on eight streams loses the flag even when its format is
    // plainly progressive, for example ZYL4_FORMAT_4x1920x1080p_5994 with level B and interleave.
    return !UsesEightStreams(spec);
}

// The wide-raster flag or the 16:9 flag. A sender places the latter by the link's level, not by the standard byte as
// a reader does.
uint32_t RasterFlagsOf(const ZYL4VpidSpec& spec) {
    // At most one flag is set: a wide raster gets no 16:9 flag. SD, 720-line and 1556-line
    // pictures get neither.
    switch (GeometryOfVideoFormat(spec.videoFormat)) {
        case ZYL4_FG_2048x1080:
        case ZYL4_FG_4x2048x1080:
        case ZYL4_FG_4x4096x2160: return BitMask(kVpidWideRasterBit);
        case ZYL4_FG_1920x1080:
        case ZYL4_FG_4x1920x1080: return BitMask(spec.levelA ? kVpidAspectBit : kVpidMovedAspectBit);
        case ZYL4_FG_4x3840x2160: return BitMask(spec.levelB && spec.dualLink ? kVpidMovedAspectBit : kVpidAspectBit);
        default: return 0;
    }
}

uint32_t WordOf(const ZYL4VpidSpec& spec) {
    const std::optional<uint32_t> standardByte = StandardByteOf(spec);
    const uint32_t rateCode = RateCodeOf(spec.videoFormat);
    // Twelve bits without RGB has no identifier. All refusals are gathered here, before any field
    // is written, so a word is either complete or 0.
    if (!standardByte || rateCode == kVpidRateNone || (spec.twelveBit && !spec.rgb)) return 0;

    // An 8K picture does not get the interleave flag even when the spec asks for interleaving.
    const bool interleaved4K = spec.twoSampleInterleave && Is4KFormat(spec.videoFormat);
    // The raster flags are already in place when the object is made, at positions chosen by
    // RasterFlagsOf. Setting the standard byte afterwards does not move them, because each setter
    // changes its own bits alone.
    CZYL4VPID vpid(WithBit(RasterFlagsOf(spec), kVpidInterleaveBit, interleaved4K));
    vpid.SetStandardByte(*standardByte);
    vpid.SetTransportProgressive(HasProgressiveTransport(spec));
    // Together with the line above this gives three cases: 1080p sets both flags on a single link,
    // 1080psf sets the picture flag alone, and 1080i sets neither.
    vpid.SetPictureProgressive(IsProgressiveStorageFormat(spec.videoFormat));
    vpid.SetRateCode(rateCode);
    vpid.SetSamplingCode(spec.rgb ? kVpidSamplingGbr444 : kVpidSamplingYCbCr422);
    vpid.SetDepthCode(spec.twelveBit ? kVpidDepth12Bit : kVpidDepth10Bit);
    // The two channel fields overlap, so exactly one is written. The wide one holds 0 to 7, the
    // other 0 to 3; channel 5 in the narrow field would be stored as 1.
    if (UsesEightStreams(spec)) {
        vpid.SetLinkChannel3Bit(spec.channel);
    } else {
        vpid.SetLinkChannel2Bit(spec.channel);
    }
    return vpid.Word();
}

// A format that is not listed counts as YCbCr. The answer reaches further than the sampling code,
// since BuildFromFormat also makes every RGB picture dual link.
bool IsSentAsRgb(ZYL4FbfCode pixelFormat) {
    switch (pixelFormat) {
        case ZYL4_FBF_ARGB:
        case ZYL4_FBF_RGBA:
        case ZYL4_FBF_10BIT_RGB:
        case ZYL4_FBF_ABGR:
        case ZYL4_FBF_10BIT_DPX:
        case ZYL4_FBF_24BIT_RGB:
        case ZYL4_FBF_24BIT_BGR:
        case ZYL4_FBF_10BIT_DPX_LE:
        case ZYL4_FBF_48BIT_RGB:
        case ZYL4_FBF_10BIT_RGB_PACKED:
        case ZYL4_FBF_10BIT_ARGB:
        case ZYL4_FBF_16BIT_ARGB: return true;
        default: return false;
    }
}

}  // namespace

bool BuildVpidWord(uint32_t* word, const ZYL4VpidSpec* spec) {
    // A null argument returns before anything is written, so the caller's word keeps its old
    // value.
    if (!word || !spec) return false;
    *word = WordOf(*spec);
    return true;
}

bool CZYL4VPID::BuildFromFormat(ZYL4VideoFormatCode format, bool rgb, bool twelveBit, bool levelB,
                                bool twoSampleInterleave, uint32_t channel) {
    // Asking for level B switches level A off, so a spec made here never carries both.
    const bool levelA = !levelB && CanUseLevelA(format);
    // Takes effect only when the caller asks for level B: otherwise every format of this family is
    // level A. For YCbCr without interleave it makes HasProgressiveTransport answer false, as
    // level B's paired pictures need.
    const bool pairedPictures = FamilyOf(format) == Family::Hd1080HighRate && IsLevelBFormat(format) && !levelA;
    const ZYL4VpidSpec spec{
        .videoFormat = format,
        .rgb = rgb,
        .twelveBit = twelveBit,
        .levelA = levelA,
        .levelB = levelB,
        .dualLink = rgb || pairedPictures,
        .twoSampleInterleave = twoSampleInterleave,
        .channel = channel,
    };
    // Replaces the whole word, so fields set earlier are lost. Both pointers are valid, so the
    // result is true even when the word becomes 0. As an example, ZYL4_FORMAT_1080p_5994a in YCbCr
    // without level B or interleave gets kVpid1080LevelA, both progressive flags and rate 59.94,
    // which DeriveVideoFormat turns back into the same format.
    return BuildVpidWord(&word, &spec);
}

bool CZYL4VPID::BuildFromFormatSimple(ZYL4VideoFormatCode format, ZYL4FbfCode pixelFormat, bool, bool,
                                      uint32_t channel) {
    // ZYL4_FBF_48BIT_RGB is the one format sent with twelve bits, and IsSentAsRgb accepts it, so
    // the refused pair of twelve bits and YCbCr cannot arise here. With level B fixed at false,
    // high-rate formats go out as level A where CanUseLevelA allows it.
    return BuildFromFormat(format, IsSentAsRgb(pixelFormat), pixelFormat == ZYL4_FBF_48BIT_RGB, false, false, channel);
}
