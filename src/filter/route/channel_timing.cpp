/*
 * Programs a channel's timing and joins or parts the frame stores of a 4K picture.
 * ConfigureChannelTiming first turns away what the device cannot run, then compares the wanted
 * timing with what the card holds to decide whether a later user may write. After the write,
 * CopyChannelTiming spreads the timing and SetQuadMode sets the 4K fields. While channels are not
 * independent, the timing of channel 1 counts for all.
 */
#include "filter/route/channel_timing.h"

#include <algorithm>

#include "card/channel_registers.h"
#include "filter/format/format_table.h"
#include "filter/format/output_format.h"
#include "filter/format/rate_codes.h"
#include "foundation/models/capabilities.h"
#include "foundation/video/video_formats.h"

namespace {

constexpr uint32_t kChannelsPerPair = 2;
constexpr uint32_t kChannelsPerGroup = 4;

struct Timing {
    ZYL4StandardCode standard = ZYL4_STANDARD_INVALID;
    ZYL4FrameRateCode rate = ZYL4_FRAMERATE_UNKNOWN;
    ZYL4GeometryCode geometry = ZYL4_FG_INVALID;

    bool operator==(const Timing&) const = default;
};

// What cannot be read is invalid.
Timing CurrentTiming(const CZYL4Card& card, ZYL4ChannelCode channel) {
    Timing timing;
    if (!card.GetChannelStandard(timing.standard, channel)) timing.standard = ZYL4_STANDARD_INVALID;
    if (!card.GetChannelFrameRate(timing.rate, channel)) timing.rate = ZYL4_FRAMERATE_UNKNOWN;
    if (!card.GetFrameBufferGeometry(timing.geometry, channel)) timing.geometry = ZYL4_FG_INVALID;
    return timing;
}

// Stops at the first refused write and leaves the earlier ones in place.
bool WriteTiming(CZYL4Card& card, ZYL4ChannelCode channel, const Timing& timing, ZYL4VideoFormatCode format) {
    if (!card.SetChannelStandard(timing.standard, channel) ||
        !card.SetFrameBufferGeometry(timing.geometry, false, channel) ||
        !card.SetChannelFrameRate(timing.rate, channel)) {
        return false;
    }
    card.SetLinkB1080pMode(false, channel);
    return card.WriteRegister(kVideoFormatRegisters[channel], format);
}

}  // namespace

bool ConfigureChannelTiming(CZYL4Card& card, int32_t channel, bool firstUser, ZYL4VideoFormatCode format,
                            ZYL4GeometryCode geometry, bool tsi) {
    const ZYL4DeviceID device = card.GetDeviceID();
    if (channel < 0 || channel >= ZYL4DeviceCountOfFrameStores(device)) return false;
    if (!DeviceRunsListedFormat(device, format)) return false;

    const bool quad = Is4KGeometry(geometry);
    const uint32_t quadChannels = tsi ? kChannelsPerPair : kChannelsPerGroup;
    // The other frame stores of a 4K picture report success untouched. With channels counted from
    // 0, channel 3 is such a companion in both modes, while channel 2 does the work for its TSI
    // pair but not for a group of four.
    if (quad && channel % quadChannels != 0) return true;

    const ZYL4GeometryCode formatGeometry = GeometryOfVideoFormat(format);
    if (!IsValidGeometry(geometry)) geometry = formatGeometry;
    // The geometry may differ from the format's own only by its VANC lines.
    if (GeometryWithoutVanc(geometry) != formatGeometry) return false;

    const bool independent = card.IsIndependentChannelMode();
    const auto timed = independent ? static_cast<ZYL4ChannelCode>(channel) : ZYL4_CHANNEL1;
    const Timing wanted{SdiStandardOf(StandardOfVideoFormat(format, /*psfAsInterlaced=*/true)),
                        FrameRateOfVideoFormat(format), geometry};
    const Timing current = CurrentTiming(card, timed);
    if (!firstUser) {
        // On shared timing a later user writes nothing: it succeeds only if the standard and rate
        // already fit.
        if (!independent) return current.standard == wanted.standard && current.rate == wanted.rate;
        if (current == wanted) return true;
        if (RateFamilyOf(current.rate) != RateFamilyOf(wanted.rate)) return false;
    }

    if (!WriteTiming(card, timed, wanted, format)) return false;
    if (firstUser && !(CopyChannelTiming(card, timed, ZYL4_CHANNEL1, kChannelCount) &&
                       card.SetProgressivePictureFlag(IsProgressiveStorageFormat(format)))) {
        return false;
    }
    // `current` was read before the write, so it still shows whether a 4K picture was there whose
    // quad mode must be taken off.
    if (!quad) return !Is4KGeometry(current.geometry) || SetQuadMode(card, timed, false, false);
    return SetQuadMode(card, timed, true, tsi) && (firstUser || CopyChannelTiming(card, timed, timed, quadChannels));
}

bool CopyChannelTiming(CZYL4Card& card, ZYL4ChannelCode source, uint32_t first, uint32_t count) {
    if (!card.IsIndependentChannelMode()) source = ZYL4_CHANNEL1;
    // The range is cut to the frame stores of the device: from 4 on with a count of 4, a card with
    // six copies to 4 and 5 only.
    const uint32_t end = std::min<uint32_t>(first + count, ZYL4DeviceCountOfFrameStores(card.GetDeviceID()));
    for (uint32_t index = first; index < end; ++index) {
        const auto target = static_cast<ZYL4ChannelCode>(index);
        if (target != source && !card.CopyChannelFormat(source, target, target)) return false;
    }
    return true;
}

bool SetQuadMode(CZYL4Card& card, ZYL4ChannelCode channel, bool on, bool tsi) {
    const ZYL4DeviceID device = card.GetDeviceID();
    if (!IsValidChannel(channel) || !ZYL4DeviceOffersQuadFrames(device)) return false;

    const bool interleave = on && tsi && ZYL4DeviceOffers425Mux(device);
    bool wasInterleaved = false;
    // Read before the fields are cleared, since it decides below whether only this pair is to be
    // parted.
    if (!on) card.GetChannelTsiMode(wasInterleaved, channel);

    const uint32_t group = channel / kChannelsPerGroup;
    // The quad field is on only for quadrants. A device without the 425 multiplexer gets it for
    // `tsi` too, because `interleave` is then false.
    if (!card.WriteField(kQuadOfGroup[group], on && !interleave)) return false;

    // The other pair of an independent group may be playing a TSI picture of its own.
    if ((interleave || wasInterleaved) && card.IsIndependentChannelMode()) {
        // Channel 6 belongs to group 1 and pair 3, so only pair 3 is written here, where the line
        // below would write pairs 2 and 3.
        return card.WriteField(kTsiOfPair[channel / kChannelsPerPair], interleave);
    }
    return card.WriteField(kTsiOfPair[2 * group], interleave) && card.WriteField(kTsiOfPair[2 * group + 1], interleave);
}
