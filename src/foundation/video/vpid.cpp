/*
 * Reads a payload identifier: finds the video format it announces and the bits where its aspect
 * and colorimetry lie. DeriveVideoFormat lets CandidateFormats pick a list by standard byte, scan
 * flags and raster width, then searches that list for the rate code. Anything unmatched on this
 * path ends as ZYL4_FORMAT_UNKNOWN. The bit positions in byte 3 also hang on the standard byte, so
 * the word's fields cannot all be read independently of each other.
 */
#include "foundation/video/vpid.h"

#include <algorithm>
#include <span>

namespace {

// This half of the colorimetry code stays put in every standard; its other half moves with the
// standard byte.
constexpr unsigned kColorimetryLowBit = 12;

// One entry of a candidate list. The rate code is compared with the four-bit field that RateCode()
// returns, and no list holds the same code twice, so the order of entries does not affect the
// result.
struct RatedFormat {
    uint32_t rateCode;
    ZYL4VideoFormatCode format;
};

// The formats of each raster and scan. A progressive picture on an interlaced transport is a segmented frame up to
// 30 frames a second, and level B above.
constexpr RatedFormat kSd[] = {
    {kVpidRate2500, ZYL4_FORMAT_625i_5000},
    {kVpidRate2997, ZYL4_FORMAT_525i_5994},
};

// Rates below 50 are absent, so a kVpid720 identifier at 25 gives ZYL4_FORMAT_UNKNOWN, while the
// same rate under kVpid720LevelB is found in the next list.
constexpr RatedFormat k720[] = {
    {kVpidRate5000, ZYL4_FORMAT_720p_5000},
    {kVpidRate5994, ZYL4_FORMAT_720p_5994},
    {kVpidRate6000, ZYL4_FORMAT_720p_6000},
};

constexpr RatedFormat k720LevelB[] = {
    {kVpidRate2398, ZYL4_FORMAT_720p_2398}, {kVpidRate2500, ZYL4_FORMAT_720p_2500},
    {kVpidRate5000, ZYL4_FORMAT_720p_5000}, {kVpidRate5994, ZYL4_FORMAT_720p_5994},
    {kVpidRate6000, ZYL4_FORMAT_720p_6000},
};

// From 50 up these are the formats ending in a, since a progressive transport rules out level B's
// paired pictures.
constexpr RatedFormat k1080Progressive[] = {
    {kVpidRate2398, ZYL4_FORMAT_1080p_2398},  {kVpidRate2400, ZYL4_FORMAT_1080p_2400},
    {kVpidRate2500, ZYL4_FORMAT_1080p_2500},  {kVpidRate2997, ZYL4_FORMAT_1080p_2997},
    {kVpidRate3000, ZYL4_FORMAT_1080p_3000},  {kVpidRate5000, ZYL4_FORMAT_1080p_5000a},
    {kVpidRate5994, ZYL4_FORMAT_1080p_5994a}, {kVpidRate6000, ZYL4_FORMAT_1080p_6000a},
};

// The wide raster adds 47.95 and 48, which the 1920 list does not know.
constexpr RatedFormat k2KProgressive[] = {
    {kVpidRate2398, ZYL4_FORMAT_2048x1080p_2398},  {kVpidRate2400, ZYL4_FORMAT_2048x1080p_2400},
    {kVpidRate4795, ZYL4_FORMAT_2048x1080p_4795a}, {kVpidRate2500, ZYL4_FORMAT_2048x1080p_2500},
    {kVpidRate2997, ZYL4_FORMAT_2048x1080p_2997},  {kVpidRate3000, ZYL4_FORMAT_2048x1080p_3000},
    {kVpidRate4800, ZYL4_FORMAT_2048x1080p_4800a}, {kVpidRate5000, ZYL4_FORMAT_2048x1080p_5000a},
    {kVpidRate5994, ZYL4_FORMAT_2048x1080p_5994a}, {kVpidRate6000, ZYL4_FORMAT_2048x1080p_6000a},
};

// The rate alone separates the two meanings of a progressive picture on an interlaced transport:
// 30 gives ZYL4_FORMAT_1080psf_3000, 50 gives ZYL4_FORMAT_1080p_5000b.
constexpr RatedFormat k1080Segmented[] = {
    {kVpidRate2398, ZYL4_FORMAT_1080psf_2398}, {kVpidRate2400, ZYL4_FORMAT_1080psf_2400},
    {kVpidRate2500, ZYL4_FORMAT_1080psf_2500}, {kVpidRate2997, ZYL4_FORMAT_1080psf_2997},
    {kVpidRate3000, ZYL4_FORMAT_1080psf_3000}, {kVpidRate5000, ZYL4_FORMAT_1080p_5000b},
    {kVpidRate5994, ZYL4_FORMAT_1080p_5994b},  {kVpidRate6000, ZYL4_FORMAT_1080p_6000b},
};

// Level B begins at 47.95 here, not at 50 as in the 1920 list.
constexpr RatedFormat k2KSegmented[] = {
    {kVpidRate2398, ZYL4_FORMAT_2048x1080psf_2398}, {kVpidRate2400, ZYL4_FORMAT_2048x1080psf_2400},
    {kVpidRate4795, ZYL4_FORMAT_2048x1080p_4795b},  {kVpidRate2500, ZYL4_FORMAT_2048x1080psf_2500},
    {kVpidRate4800, ZYL4_FORMAT_2048x1080p_4800b},  {kVpidRate5000, ZYL4_FORMAT_2048x1080p_5000b},
    {kVpidRate5994, ZYL4_FORMAT_2048x1080p_5994b},  {kVpidRate6000, ZYL4_FORMAT_2048x1080p_6000b},
};

// The code counts frames and the format names count fields, so kVpidRate2500 leads to
// ZYL4_FORMAT_1080i_5000.
constexpr RatedFormat k1080Interlaced[] = {
    {kVpidRate2500, ZYL4_FORMAT_1080i_5000},
    {kVpidRate2997, ZYL4_FORMAT_1080i_5994},
    {kVpidRate3000, ZYL4_FORMAT_1080i_6000},
};

constexpr RatedFormat kUhdProgressive[] = {
    {kVpidRate2398, ZYL4_FORMAT_4x1920x1080p_2398}, {kVpidRate2400, ZYL4_FORMAT_4x1920x1080p_2400},
    {kVpidRate2500, ZYL4_FORMAT_4x1920x1080p_2500}, {kVpidRate2997, ZYL4_FORMAT_4x1920x1080p_2997},
    {kVpidRate3000, ZYL4_FORMAT_4x1920x1080p_3000}, {kVpidRate5000, ZYL4_FORMAT_4x1920x1080p_5000},
    {kVpidRate5994, ZYL4_FORMAT_4x1920x1080p_5994}, {kVpidRate6000, ZYL4_FORMAT_4x1920x1080p_6000},
};

constexpr RatedFormat k4KProgressive[] = {
    {kVpidRate2398, ZYL4_FORMAT_4x2048x1080p_2398}, {kVpidRate2400, ZYL4_FORMAT_4x2048x1080p_2400},
    {kVpidRate4795, ZYL4_FORMAT_4x2048x1080p_4795}, {kVpidRate2500, ZYL4_FORMAT_4x2048x1080p_2500},
    {kVpidRate2997, ZYL4_FORMAT_4x2048x1080p_2997}, {kVpidRate3000, ZYL4_FORMAT_4x2048x1080p_3000},
    {kVpidRate4800, ZYL4_FORMAT_4x2048x1080p_4800}, {kVpidRate5000, ZYL4_FORMAT_4x2048x1080p_5000},
    {kVpidRate5994, ZYL4_FORMAT_4x2048x1080p_5994}, {kVpidRate6000, ZYL4_FORMAT_4x2048x1080p_6000},
};

// From 50 up the entries equal those of kUhdProgressive: the 4K formats have no separate level B
// entry here, so the transport flag changes the answer only up to 30.
constexpr RatedFormat kUhdSegmented[] = {
    {kVpidRate2398, ZYL4_FORMAT_4x1920x1080psf_2398}, {kVpidRate2400, ZYL4_FORMAT_4x1920x1080psf_2400},
    {kVpidRate2500, ZYL4_FORMAT_4x1920x1080psf_2500}, {kVpidRate2997, ZYL4_FORMAT_4x1920x1080psf_2997},
    {kVpidRate3000, ZYL4_FORMAT_4x1920x1080psf_3000}, {kVpidRate5000, ZYL4_FORMAT_4x1920x1080p_5000},
    {kVpidRate5994, ZYL4_FORMAT_4x1920x1080p_5994},   {kVpidRate6000, ZYL4_FORMAT_4x1920x1080p_6000},
};

// Matches k4KProgressive from 47.95 up, for the same reason.
constexpr RatedFormat k4KSegmented[] = {
    {kVpidRate2398, ZYL4_FORMAT_4x2048x1080psf_2398}, {kVpidRate2400, ZYL4_FORMAT_4x2048x1080psf_2400},
    {kVpidRate4795, ZYL4_FORMAT_4x2048x1080p_4795},   {kVpidRate2500, ZYL4_FORMAT_4x2048x1080psf_2500},
    {kVpidRate2997, ZYL4_FORMAT_4x2048x1080psf_2997}, {kVpidRate3000, ZYL4_FORMAT_4x2048x1080psf_3000},
    {kVpidRate4800, ZYL4_FORMAT_4x2048x1080p_4800},   {kVpidRate5000, ZYL4_FORMAT_4x2048x1080p_5000},
    {kVpidRate5994, ZYL4_FORMAT_4x2048x1080p_5994},   {kVpidRate6000, ZYL4_FORMAT_4x2048x1080p_6000},
};

// The 4320-line rasters have no segmented list; CandidateFormats does not read their scan flags.
constexpr RatedFormat kUhd2[] = {
    {kVpidRate2398, ZYL4_FORMAT_4x3840x2160p_2398}, {kVpidRate2400, ZYL4_FORMAT_4x3840x2160p_2400},
    {kVpidRate2500, ZYL4_FORMAT_4x3840x2160p_2500}, {kVpidRate2997, ZYL4_FORMAT_4x3840x2160p_2997},
    {kVpidRate3000, ZYL4_FORMAT_4x3840x2160p_3000}, {kVpidRate5000, ZYL4_FORMAT_4x3840x2160p_5000},
    {kVpidRate5994, ZYL4_FORMAT_4x3840x2160p_5994}, {kVpidRate6000, ZYL4_FORMAT_4x3840x2160p_6000},
};

constexpr RatedFormat k8K[] = {
    {kVpidRate2398, ZYL4_FORMAT_4x4096x2160p_2398}, {kVpidRate2400, ZYL4_FORMAT_4x4096x2160p_2400},
    {kVpidRate4795, ZYL4_FORMAT_4x4096x2160p_4795}, {kVpidRate2500, ZYL4_FORMAT_4x4096x2160p_2500},
    {kVpidRate2997, ZYL4_FORMAT_4x4096x2160p_2997}, {kVpidRate3000, ZYL4_FORMAT_4x4096x2160p_3000},
    {kVpidRate4800, ZYL4_FORMAT_4x4096x2160p_4800}, {kVpidRate5000, ZYL4_FORMAT_4x4096x2160p_5000},
    {kVpidRate5994, ZYL4_FORMAT_4x4096x2160p_5994}, {kVpidRate6000, ZYL4_FORMAT_4x4096x2160p_6000},
};

using FormatList = std::span<const RatedFormat>;

// Returns one of the two spans as given. They view constant arrays, so nothing is copied and the
// result outlives the call; an empty list may be passed where a width has no formats.
FormatList ByWidth(const CZYL4VPID& vpid, FormatList narrow, FormatList wide) {
    return Bit(vpid.Word(), kVpidWideRasterBit) ? wide : narrow;
}

// The standard byte must be judged first, because it decides which of the other flags count. For
// 720 lines and SD none of them is looked at. A standard byte without a case gives an empty list.
FormatList CandidateFormats(const CZYL4VPID& vpid) {
    switch (vpid.StandardByte()) {
        case kVpidSd: return kSd;
        case kVpid720: return k720;
        case kVpid720LevelB: return k720LevelB;
        case kVpid1080:
        case kVpid1080DualLink:
        case kVpid1080LevelA:
        case kVpid1080DualLinkLevelB:
        case kVpid1080LevelB:
            // An interlaced picture settles the choice whatever the transport flag says. There are
            // no interlaced formats for the wide raster, hence the empty list.
            if (!vpid.PictureIsProgressive()) return ByWidth(vpid, k1080Interlaced, {});
            // Reached with a progressive picture, so a transport that is not progressive means
            // segmented frames or level B.
            if (!vpid.TransportIsProgressive()) return ByWidth(vpid, k1080Segmented, k2KSegmented);
            return ByWidth(vpid, k1080Progressive, k2KProgressive);
        case kVpid2160DualLink:
        case kVpid2160QuadLinkLevelA:
        case kVpid2160QuadLinkLevelB:
        case kVpid2160Single6G:
        case kVpid2160Single12G:
            // Just the transport flag is consulted here; the picture flag plays no part for 2160
            // lines.
            if (!vpid.TransportIsProgressive()) return ByWidth(vpid, kUhdSegmented, k4KSegmented);
            return ByWidth(vpid, kUhdProgressive, k4KProgressive);
        case kVpid4320DualLink12G:
        case kVpid4320QuadLink12G: return ByWidth(vpid, kUhd2, k8K);
        default: return {};
    }
}

// In these standards the aspect flag and the high bit of the colorimetry change places.
bool MovesAspectFlag(uint32_t standard) {
    // AspectBit and ColorimetryHighBit both rely on this test and take opposite answers from it,
    // so the two fields never claim the same bit. A standard added here moves both at once.
    return standard == kVpid1080 || standard == kVpid1080DualLink || standard == kVpid1080DualLinkLevelB ||
           standard == kVpid2160DualLink || standard == kVpid2160QuadLinkLevelB;
}

}  // namespace

unsigned CZYL4VPID::AspectBit() const { return MovesAspectFlag(StandardByte()) ? kVpidMovedAspectBit : kVpidAspectBit; }

unsigned CZYL4VPID::ColorimetryHighBit() const {
    // The mirror of AspectBit: whichever of the two positions the aspect flag leaves free.
    return MovesAspectFlag(StandardByte()) ? kVpidAspectBit : kVpidMovedAspectBit;
}

uint32_t CZYL4VPID::ColorimetryCode() const {
    // Joins two bits that need not be neighbours into a value from 0 to 3: high bit set and low
    // bit clear gives 2.
    return (Bit(word, ColorimetryHighBit()) ? 2 : 0) + (Bit(word, kColorimetryLowBit) ? 1 : 0);
}

void CZYL4VPID::SetColorimetryCode(uint32_t value) {
    // Bits of the value above the lowest two are dropped, so 5 is stored as 1. The position comes
    // from the standard byte in the word at this moment; if that byte later changes to a standard
    // of the other group, the value is read back from the wrong place.
    word = WithBit(word, ColorimetryHighBit(), Bit(value, 1));
    word = WithBit(word, kColorimetryLowBit, Bit(value, 0));
}

bool CZYL4VPID::IsLevelA3GStandard() const {
    const uint32_t standard = StandardByte();
    return standard == kVpid720LevelA || standard == kVpid1080LevelA || standard == kVpid1080DualLinkLevelA ||
           standard == kVpid2160QuadLinkLevelA;
}

bool CZYL4VPID::IsTsiStandard() const {
    const uint32_t standard = StandardByte();
    // The 6G and 12G single-link standards are left out, although CandidateFormats gives them the
    // same formats as these three.
    return standard == kVpid2160DualLink || standard == kVpid2160QuadLinkLevelA || standard == kVpid2160QuadLinkLevelB;
}

bool CZYL4VPID::IsStandardD0OrD2() const {
    return StandardByte() == kVpid4320DualLink12G || StandardByte() == kVpid4320QuadLink12G;
}

ZYL4VideoFormatCode CZYL4VPID::DeriveVideoFormat() const {
    // For example, kVpid1080LevelB with a progressive picture, an interlaced transport, no wide
    // flag and rate 59.94 selects k1080Segmented and yields ZYL4_FORMAT_1080p_5994b.
    const FormatList candidates = CandidateFormats(*this);
    const auto match = std::ranges::find(candidates, RateCode(), &RatedFormat::rateCode);
    // Covers both failures at once: a search of an empty list also returns its end.
    return match != candidates.end() ? match->format : ZYL4_FORMAT_UNKNOWN;
}
