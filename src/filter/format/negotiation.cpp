/*
 * Settles how a card plays given media. The caller's preferred format comes first, adapted to the
 * rate that the card already runs at; failing that, a search goes through VANC rasters, DVCPRO or
 * HDV rasters, and then rasters by size. Each step yields a video format with a geometry, or
 * nothing, which hands over to the next step. The frame-buffer format is settled last because it
 * depends on the final geometry.
 */
#include "filter/format/negotiation.h"

#include <optional>
#include <span>

#include "filter/format/format_table.h"
#include "filter/format/rate_codes.h"
#include "filter/format/stream_time.h"
#include "foundation/models/capabilities.h"
#include "foundation/video/video_formats.h"

namespace {

// Media of this width and of a height in this range is a picture under VANC lines.
struct VancRaster {
    ZYL4GeometryCode picture;
    uint32_t fewestLines;
    uint32_t mostLines;
};

constexpr VancRaster kVancRasters[] = {
    {ZYL4_FG_720x486, 481, 525},     {ZYL4_FG_720x576, 577, 620},     {ZYL4_FG_1280x720, 721, 745},
    {ZYL4_FG_1920x1080, 1081, 1120}, {ZYL4_FG_2048x1080, 1081, 1121}, {ZYL4_FG_2048x1556, 1557, 1976},
};

// VANC lines belong to their frames, so such media must have the rate of the output to within rounding.
constexpr int64_t kVancDurationTolerance = 10;

// The rasters to try for media of about the size of the first, best first.
constexpr ZYL4GeometryCode kRastersForSD[] = {ZYL4_FG_720x486, ZYL4_FG_720x576, ZYL4_FG_1280x720, ZYL4_FG_1920x1080};
constexpr ZYL4GeometryCode kRastersFor720[] = {ZYL4_FG_1280x720, ZYL4_FG_1920x1080, ZYL4_FG_720x576};
constexpr ZYL4GeometryCode kRastersFor1080[] = {ZYL4_FG_1920x1080, ZYL4_FG_2048x1080, ZYL4_FG_1280x720};
constexpr ZYL4GeometryCode kRastersFor2K[] = {ZYL4_FG_2048x1080, ZYL4_FG_1920x1080, ZYL4_FG_1280x720};
constexpr ZYL4GeometryCode kRastersFor1556[] = {ZYL4_FG_2048x1556, ZYL4_FG_2048x1080, ZYL4_FG_1920x1080,
                                                ZYL4_FG_1280x720};
constexpr ZYL4GeometryCode kRastersForUhd[] = {ZYL4_FG_4x1920x1080, ZYL4_FG_4x2048x1080, ZYL4_FG_2048x1556,
                                               ZYL4_FG_2048x1080, ZYL4_FG_1920x1080};
constexpr ZYL4GeometryCode kRastersFor4K[] = {ZYL4_FG_4x2048x1080, ZYL4_FG_4x1920x1080, ZYL4_FG_2048x1556,
                                              ZYL4_FG_2048x1080, ZYL4_FG_1920x1080};

// A width or a line count of 16 or less is refused, so 17 x 17 is the smallest size searched for.
constexpr uint32_t kLargestRefusedSize = 16;

// A video format and a raster; the frame-buffer format is settled last.
using Choice = std::optional<QOROutputFormat>;

Choice Choose(ZYL4VideoFormatCode format, ZYL4GeometryCode geometry) {
    return QOROutputFormat{.videoFormat = format, .geometry = geometry};
}

// Holds the inputs of one negotiation, unchanged throughout, so that TryPreferred() and Search()
// can each be asked without affecting the other.
class Negotiation {
public:
    Negotiation(ZYL4DeviceID device, const QORMediaFormat& media, uint32_t flags, ZYL4FrameRateCode rateInUse)
        : device(device),
          media(media),
          flags(flags),
          rateInUse(rateInUse),
          scanMask(ScanTypeMaskFromFlags(flags, media.interlaceFlags)) {}

    // A DVCPRO or HDV raster needs no case of its own here: it has the geometry of the format that shows it.
    Choice TryPreferred(ZYL4VideoFormatCode preferred) const {
        if (Is4KFormat(preferred) && !Has(kNegotiateAllow4K)) return std::nullopt;
        if (Is2Kx1556Format(preferred) && Has(kNegotiateAnalog)) return std::nullopt;
        if (!DeviceRunsListedFormat(device, preferred)) return std::nullopt;

        const ZYL4VideoFormatCode format = AdaptToRateInUse(preferred);
        if (format == ZYL4_FORMAT_UNKNOWN) return std::nullopt;
        // Media that holds VANC lines gets the taller raster of the same format; otherwise the
        // format's own raster is used, with no look at the media's size.
        const Choice withVanc = MatchVancRaster(format);
        return withVanc ? withVanc : Choose(format, GeometryOfVideoFormat(format));
    }

    // VANC must be tried before size: a 1920 x 1100 frame with VANC lines also fits the size class
    // of 1080 and would be taken for a plain picture there.
    Choice Search() const {
        Choice choice = SearchVancRaster();
        if (!choice && Has(kNegotiateAllowDv)) choice = SearchDvHdvRaster();
        return choice ? choice : SearchBySize();
    }

private:
    // One bit in common is enough, so either bit of kNegotiateMediaVanc (0x06) turns it on.
    bool Has(uint32_t flag) const { return (flags & flag) != 0; }

    ZYL4VideoFormatCode AdaptToRateInUse(ZYL4VideoFormatCode format) const {
        const ZYL4FrameRateCode rate = FrameRateOfVideoFormat(format);
        // A format that already has the rate in use is kept as it is, without applying the scan
        // mask.
        if (rateInUse == ZYL4_FRAMERATE_UNKNOWN || rateInUse == rate) return format;

        const ZYL4GeometryCode geometry = GeometryOfVideoFormat(format);
        // Tries the rate that SameFamilyRate() derives from both rates, then the rate in use
        // itself, on the same geometry. If neither has a format the result is unknown, and
        // TryPreferred() gives up.
        const ZYL4VideoFormatCode nearest =
            FindVideoFormat(device, geometry, SameFamilyRate(rateInUse, rate), scanMask);
        return nearest != ZYL4_FORMAT_UNKNOWN ? nearest : FindVideoFormat(device, geometry, rateInUse, scanMask);
    }

    // The raster with VANC lines that the media has, or an invalid one.
    ZYL4GeometryCode VancGeometryOfMedia() const {
        if (!Has(kNegotiateMediaVanc)) return ZYL4_FG_INVALID;
        const ZYL4GeometryCode picture = PictureUnderVancLines(media.fourcc, media.width, media.Lines());
        if (!IsValidGeometry(picture) || !CanShow(picture)) return ZYL4_FG_INVALID;

        const ZYL4GeometryCode tall = GeometryWithVanc(picture, ZYL4_VANCMODE_TALL);
        // Takes the lower of the two VANC rasters if the media's lines fit in it, else the higher
        // one.
        return media.Lines() <= LinesOfGeometry(tall) ? tall : GeometryWithVanc(tall, ZYL4_VANCMODE_TALLER);
    }

    Choice MatchVancRaster(ZYL4VideoFormatCode preferred) const {
        const ZYL4GeometryCode geometry = VancGeometryOfMedia();
        // The lookup has to lead back to the very format that was preferred. If it finds another,
        // the caller falls back to the plain raster instead of changing the format.
        if (FindVideoFormat(device, geometry, FrameRateOfVideoFormat(preferred), scanMask) != preferred) {
            return std::nullopt;
        }
        return Choose(preferred, geometry);
    }

    Choice SearchVancRaster() const {
        const ZYL4GeometryCode geometry = VancGeometryOfMedia();
        if (!IsValidGeometry(geometry)) return std::nullopt;

        // A playable rate in use settles the matter, and the media's duration is not compared.
        // Otherwise the duration picks the rate, and without a duration the first candidate is
        // taken.
        ZYL4FrameRateCode rate = rateInUse;
        if (!IsPlayableRate(rate)) {
            if (media.frameDuration == 0) {
                const QORFormatRow* row = PickFirst(CollectVideoFormats(device, geometry, rate, scanMask));
                return row ? Choose(row->format, geometry) : std::nullopt;
            }
            rate = RateCodeOfDuration(media.frameDuration);
            // Durations are in units of 100 ns, so a difference of 10, or one microsecond, still
            // passes and 11 does not.
            if (TimeDistance(media.frameDuration, DurationOfRateCode(rate)) > kVancDurationTolerance) {
                return std::nullopt;
            }
        }
        const ZYL4VideoFormatCode format = FindVideoFormat(device, geometry, rate, scanMask);
        return format != ZYL4_FORMAT_UNKNOWN ? Choose(format, geometry) : std::nullopt;
    }

    Choice SearchDvHdvRaster() const {
        for (const ZYL4GeometryCode geometry : {ZYL4_FG_1280x720, ZYL4_FG_1920x1080}) {
            // The media's line count must equal that of the geometry, so at most one of the two
            // can match. An empty result from PickFormatOf() sends Search() on to the choice by
            // size.
            const ZYL4FbfCode format = DvFormatOfSize(media, geometry);
            if ((format == ZYL4_FBF_8BIT_DVCPRO && ZYL4DeviceOffersDVCProHD(device)) ||
                (format == ZYL4_FBF_8BIT_HDV && ZYL4DeviceOffersHDV(device))) {
                return PickFormatOf(geometry);
            }
        }
        return std::nullopt;
    }

    Choice SearchBySize() const {
        if (media.width <= kLargestRefusedSize || media.Lines() <= kLargestRefusedSize) return std::nullopt;

        for (const ZYL4GeometryCode geometry : RastersForSize()) {
            // A raster that the output cannot show, or that has no suitable format, only moves the
            // search on to the next in the list.
            if (!CanShow(geometry)) continue;
            if (const Choice choice = PickFormatOf(geometry)) return choice;
        }
        return std::nullopt;
    }

    // Size classes are tried from small to large, with some slack above the nominal size: a width
    // of 1300 still counts as 720-line media. The returned spans point into constants, so they
    // stay valid after the call.
    std::span<const ZYL4GeometryCode> RastersForSize() const {
        const auto fits = [this](uint32_t width, uint32_t lines) {
            return media.width <= width && media.Lines() <= lines;
        };
        if (fits(760, 625)) {
            const bool needs625 = media.Lines() > 525 || rateInUse == ZYL4_FRAMERATE_2500 ||
                                  RateCodeOfDuration(media.frameDuration) == ZYL4_FRAMERATE_2500;
            // Skips the 486-line raster altogether. Media of 720 x 576 starts at 720 x 576, and so
            // does 720 x 480 when it runs at 25 frames a second.
            return std::span(kRastersForSD).subspan(needs625 ? 1 : 0);
        }
        if (fits(1320, 745)) return kRastersFor720;
        if (fits(1960, 1120)) return kRastersFor1080;
        if (fits(2088, 1120)) return kRastersFor2K;
        // Without permission for 4K, everything larger ends here: 3840 x 2160 media then starts at
        // 2048 x 1556. With it, a width of 3840 goes to the UHD list and 4096 to the 4K list.
        if (fits(2088, 1620) || !Has(kNegotiateAllow4K)) return kRastersFor1556;
        return media.width <= 3920 ? kRastersForUhd : kRastersFor4K;
    }

    bool CanShow(ZYL4GeometryCode raster) const { return raster != ZYL4_FG_2048x1556 || !Has(kNegotiateAnalog); }

    Choice PickFormatOf(ZYL4GeometryCode geometry) const {
        const FormatRowSet candidates = CollectVideoFormats(device, geometry, rateInUse, scanMask);
        // The media's own duration decides before the rate in use, but the candidates were already
        // gathered with that rate in mind.
        const QORFormatRow* row = media.frameDuration != 0 ? PickByDuration(candidates, media.frameDuration, kEndOfTime)
                                  : IsPlayableRate(rateInUse) ? PickByRateCode(candidates, rateInUse)
                                                              : PickFirst(candidates);
        return row ? Choose(row->format, geometry) : std::nullopt;
    }

    const ZYL4DeviceID device;
    // Refers to the caller's object, which must outlive this one; NegotiateOutputFormat() keeps
    // the negotiation within its own call.
    const QORMediaFormat& media;
    const uint32_t flags;
    const ZYL4FrameRateCode rateInUse;
    const uint32_t scanMask;
};

}  // namespace

uint32_t ScanTypeMaskFromFlags(uint32_t flags, int32_t interlaceFlags) {
    // The request for segmented frames overrides whatever the media says about interlacing.
    if ((flags & kNegotiatePsf) != 0) return kScanPsf;
    // This must be tested before the flag bits: kInterlaceNotGiven is -2, whose lowest bit is
    // clear, and would pass for progressive.
    if (interlaceFlags == kInterlaceNotGiven) return kScanInterlaced | kScanProgressive;
    return QORMediaFormat{.interlaceFlags = interlaceFlags}.IsInterlaced() ? kScanInterlaced : kScanProgressive;
}

ZYL4GeometryCode PictureUnderVancLines(uint32_t fourcc, uint32_t width, uint32_t lines) {
    const PixelFormat* pixels = FindPixelFormat(fourcc);
    if (!pixels || pixels->rgb) return ZYL4_FG_INVALID;

    for (const auto& [picture, fewestLines, mostLines] : kVancRasters) {
        // Accepts both the picture's own width and the width padded for the pixel format. YUV
        // media of 720 x 500 gives the 486-line picture, whereas 720 x 530 lies between two ranges
        // and gives none.
        const bool asWide =
            width == WidthOfGeometry(picture) || width == AlignedWidthFor(picture, pixels->frameBufferFormat);
        if (asWide && lines >= fewestLines && lines <= mostLines) return picture;
    }
    return ZYL4_FG_INVALID;
}

bool NegotiateOutputFormat(ZYL4DeviceID device, const QORMediaFormat& media, uint32_t flags, QOROutputFormat* format,
                           ZYL4FrameRateCode rateInUse, ZYL4VideoFormatCode preferred) {
    if (!format) return false;

    const Negotiation negotiation(device, media, flags, rateInUse);
    Choice choice = negotiation.TryPreferred(preferred);
    if (!choice) choice = negotiation.Search();
    if (!choice) return false;

    // A raster that already has VANC lines is kept, including the higher one. This has to precede
    // the next step, which compares the media's lines with those of the final geometry to
    // recognize DVCPRO and HDV.
    if ((flags & kNegotiateNeedVanc) != 0 && !HasVancLines(choice->geometry)) {
        choice->geometry = GeometryWithVanc(choice->geometry, ZYL4_VANCMODE_TALL);
    }
    choice->frameBufferFormat = FrameBufferFormatForMedia(media, choice->geometry, (flags & kNegotiateAllowDv) != 0);
    *format = *choice;
    return true;
}
