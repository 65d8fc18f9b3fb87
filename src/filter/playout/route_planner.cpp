/*
 * Works out the output format of one channel and the widgets that carry it, given the media, the
 * settings and the mask of what other instances hold. BuildRoute first has CheckFormat judge the
 * request as if the card were free, then negotiates again around the others, connects a route for
 * the format found and turns its widgets into a mask. The format has to come first, since it
 * decides between the 4K and HD routes and whether a converter is used. Nothing is reserved here,
 * so the plan holds only as long as `others` is still true.
 */
#include "filter/playout/route_planner.h"

#include "filter/com/errors.h"
#include "filter/format/negotiation.h"
#include "filter/format/validation.h"
#include "filter/playout/card_ex.h"
#include "foundation/models/capabilities.h"

RoutePlanner::RoutePlanner(CZYL4CardEx& card, const CResourceTable& resources, uint32_t channel,
                           std::string_view tagPrefix, const PlayoutConfiguration& configuration, uint64_t others)
    : card(card),
      resources(resources),
      channel(static_cast<int32_t>(channel)),
      tagPrefix(tagPrefix),
      configuration(configuration),
      others(others) {}

// Tells what this card could never do from what is merely taken at present. With `others` at 0,
// the copy sees no reserved channel, so it adopts no timing and media not yet given gets the fixed
// default.
HRESULT RoutePlanner::CheckFormat(QOROutputFormat& format) const {
    format = {};
    const RoutePlanner alone(card, resources, channel, tagPrefix, configuration, /*others*/ 0);

    HRESULT result = ValidateMediaFormat(card.Model(), alone.MediaOrDefault());
    if (SUCCEEDED(result)) result = ValidateVideoOutput(card.Model(), channel, settings.videoOutput);
    return FAILED(result) ? result : alone.ResolveOutputFormat(format);
}

HRESULT RoutePlanner::BuildRoute(RoutePlan& plan) const {
    plan = {};
    RoutePlan draft;
    HRESULT result = CheckFormat(draft.format);
    // The format found for a free card may clash with the channels in use, so it is replaced by
    // one negotiated around them. With no others the answer would be the same.
    if (SUCCEEDED(result) && others != 0) result = ResolveOutputFormat(draft.format);
    if (SUCCEEDED(result)) result = ConnectWidgets(draft);
    if (FAILED(result)) return result;

    // Only a connected route knows its widgets, so the clash with other instances is found here,
    // at the end. `plan` stays cleared on each failure, because the work is done in `draft`.
    draft.mask = resources.MaskFromWidgetUse(draft.route->WidgetUseFlags());
    if (draft.mask == 0) return E_UNEXPECTED;
    if ((draft.mask & others) != 0) return kErrorResourceReserved;
    plan = std::move(draft);
    return S_OK;
}

ZYL4VideoFormatCode RoutePlanner::ReservedChannelFormat() const {
    const std::optional<uint32_t> reserved = LowestReservedChannel();
    return reserved ? card.GetChannelVideoFormat(*reserved) : ZYL4_FORMAT_UNKNOWN;
}

QORMediaFormat RoutePlanner::MediaOrDefault() const {
    if (configuration.mediaFormat.fourcc != DS_FCC_UNK) return configuration.mediaFormat;

    // Media not yet given follows the lowest reserved channel, which makes it likelier to agree
    // with the timing in use; on a free card it is 625i at 50 Hz.
    const ZYL4VideoFormatCode inUse = ReservedChannelFormat();
    QORMediaFormat media;
    MediaFormatFromVideoFormat(inUse != ZYL4_FORMAT_UNKNOWN ? inUse : ZYL4_FORMAT_625i_5000, ZYL4_FBF_8BIT_YCBCR,
                               ZYL4_VANCMODE_OFF, &media);
    return media;
}

std::optional<uint32_t> RoutePlanner::LowestReservedChannel() const {
    return resources.LowestUnit(kKindFrameStore, others);
}

// Fill and key take the first channels and every output, so they need the whole card.
bool RoutePlanner::IsKeyRoute() const {
    // Since this depends on `others`, the same settings may pass CheckFormat as a key route and
    // then be connected by BuildRoute as an ordinary one.
    return settings.vidKeyMode && IsAlphaFourcc(configuration.mediaFormat.fourcc) && others == 0;
}

// Also false on a board that has no converter, as AnyUnitFree finds nothing free among no units.
bool RoutePlanner::IsDvConverterFree() const { return resources.AnyUnitFree(kKindDvConverter, others); }

// The rate is not known yet, so this asks for the fewest links.
bool RoutePlanner::Fits4KRoute(uint32_t fourcc) const {
    constexpr bool kFourWire = false;
    const ZYL4DeviceID model = card.Model();
    if (!ZYL4DeviceOffersQuadFrames(model)) return false;
    if (IsKeyRoute()) return SUCCEEDED(ValidateKeyRouteMode(model, Effective4KMode(model, settings.mode4K, kFourWire)));
    if (FAILED(ValidateOutputConfig(model, channel, kVideoOutputAll, settings.mode4K, kFourWire))) return false;
    if (others == 0) return true;

    // The board can do it, but the units may be taken. The trial route is built for its widget
    // flags alone; if they meet `others`, the negotiation goes on without 4K.
    CRenderRoute trial(&card, tagPrefix, /*is2Kx1556*/ true);
    return SUCCEEDED(trial.Build4KRoute(channel, settings.mode4K, IsRgbFourcc(fourcc), kFourWire, settings.videoOutput,
                                        settings.hdmiDownConvert, nullptr)) &&
           (resources.MaskFromWidgetUse(trial.WidgetUseFlags()) & others) == 0;
}

// The card has one progressive-picture flag. Media that may disagree with it goes out as segmented frames.
bool RoutePlanner::NeedsPsf(const QORMediaFormat& media) const {
    if (settings.psfMode) return true;
    if (others == 0) return false;
    // The comparison is true when the two disagree: progressive media gives false, and so does a
    // card whose flag is not progressive. Interlaced media on that same card gives true against
    // false and needs no segmented frames.
    return media.interlaceFlags == kInterlaceNotGiven || media.IsInterlaced() == card.IsPictureProgressive();
}

uint32_t RoutePlanner::ComputeRouteFlags(const QORMediaFormat& media) const {
    // RGB media gets neither VANC flag, whatever the settings say.
    const bool canCarryVanc = !IsRgbFourcc(media.fourcc);
    uint32_t flags = 0;
    if (Fits4KRoute(media.fourcc)) flags |= kNegotiateAllow4K;
    if (canCarryVanc && settings.vanc) flags |= kNegotiateMediaVanc;
    // Captions need the VANC lines only when they are written into the picture; those sent as
    // ancillary data do not.
    if (canCarryVanc && configuration.captionsActive && !settings.captionsViaAnc) flags |= kNegotiateNeedVanc;
    if (media.fourcc == DS_FCC_UYVY && IsDvConverterFree()) flags |= kNegotiateAllowDv;
    if (settings.videoOutput == kVideoOutputAnalog) flags |= kNegotiateAnalog;
    if (NeedsPsf(media)) flags |= kNegotiatePsf;
    return flags;
}

HRESULT RoutePlanner::ResolveOutputFormat(QOROutputFormat& format) const {
    const QORMediaFormat media = MediaOrDefault();
    // Unless the channels run independently, the timing in use is adopted, not negotiated.
    // Independent channels still pass the rate of the lowest reserved one to the negotiation.
    if (others != 0 && !card.IsIndependentChannelMode()) return AdoptSharedTiming(media, format);

    const std::optional<uint32_t> reserved = LowestReservedChannel();
    const ZYL4FrameRateCode rateInUse = reserved ? card.GetChannelRate(*reserved) : ZYL4_FRAMERATE_UNKNOWN;
    const bool found = NegotiateOutputFormat(card.Model(), media, ComputeRouteFlags(media), &format, rateInUse,
                                             settings.defaultVideoFormat);
    return found ? S_OK : E_FAIL;
}

// The channels share their timing and raster, but each has a pixel format of its own.
HRESULT RoutePlanner::AdoptSharedTiming(const QORMediaFormat& media, QOROutputFormat& format) const {
    const std::optional<uint32_t> reserved = LowestReservedChannel();
    // Fails when the others hold units but no frame store, since there is then no channel to read
    // the timing from.
    if (!reserved || !card.GetChannelFormat(*reserved, &format.videoFormat, &format.geometry, nullptr)) return E_FAIL;
    // A default format that differs from the one in use is refused as busy; applying it would
    // change the timing under the channels that play.
    if (settings.defaultVideoFormat != ZYL4_FORMAT_UNKNOWN && settings.defaultVideoFormat != format.videoFormat) {
        return kErrorDeviceBusy;
    }
    // Comes after GetChannelFormat, because the choice depends on the geometry read there.
    format.frameBufferFormat = FrameBufferFormatForMedia(media, format.geometry, IsDvConverterFree());
    return S_OK;
}

HRESULT RoutePlanner::ConnectWidgets(RoutePlan& plan) const {
    const ZYL4VideoFormatCode videoFormat = plan.format.videoFormat;
    const bool is4K = Is4KFormat(videoFormat);
    const bool fourWire = IsHighRate4KFormat(videoFormat);
    const bool rgb = IsRgbFrameBufferFormat(plan.format);
    plan.route = std::make_unique<CRenderRoute>(&card, tagPrefix, Is2Kx1556Format(videoFormat));

    // Tested before 4K, since a key route may be either; `real4KMode` is set only for a 4K format.
    if (IsKeyRoute()) {
        if (is4K) plan.real4KMode = Effective4KMode(card.Model(), settings.mode4K, fourWire);
        return plan.route->BuildKeyRoute(plan.real4KMode, settings.hdmiDownConvert);
    }
    if (is4K) {
        return plan.route->Build4KRoute(channel, settings.mode4K, rgb, fourWire, settings.videoOutput,
                                        settings.hdmiDownConvert, &plan.real4KMode);
    }
    const bool dv = IsDvFrameBufferFormat(plan.format.frameBufferFormat) && IsDvConverterFree();
    // RGB takes the converter with the channel's own number, not the lowest free one. If another
    // instance holds that one, BuildRoute reports the clash.
    return plan.route->BuildHDRoute(channel, rgb ? channel : kNoCsc, settings.videoOutput, dv);
}
