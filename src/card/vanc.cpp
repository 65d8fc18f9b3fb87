// VANC lines in the frame buffer, and the video limiting that would clip their data.

#include <optional>

#include "card/card.h"
#include "card/card_log.h"
#include "card/channel_registers.h"
#include "foundation/models/capabilities.h"
#include "foundation/video/video_formats.h"
#include "regdb/fields/control_fields.h"
#include "regdb/fields/mixer_fields.h"

namespace {

constexpr auto kVancShift = OnEach(kChannelControlRegisters, kChannelVancShift);

ZYL4VancModeCode VancModeOf(bool vanc, bool taller) {
    if (!vanc) return ZYL4_VANCMODE_OFF;
    return taller ? ZYL4_VANCMODE_TALLER : ZYL4_VANCMODE_TALL;
}

bool Is4KOr8KStandard(ZYL4StandardCode standard) {
    return standard >= ZYL4_STANDARD_3840x2160p && IsValidStandard(standard);
}

// The standard's raster without VANC lines; nothing where there is no VANC form. Two widths share the 1080 standards,
// and `geometry` tells which.
std::optional<ZYL4GeometryCode> PlainGeometry(ZYL4StandardCode standard, ZYL4GeometryCode geometry) {
    switch (standard) {
        case ZYL4_STANDARD_1080:
        case ZYL4_STANDARD_1080p: {
            const ZYL4GeometryCode plain = GeometryWithoutVanc(geometry);
            if (plain == ZYL4_FG_1920x1080 || plain == ZYL4_FG_2048x1080) return plain;
            return std::nullopt;
        }
        case ZYL4_STANDARD_2Kx1080p:
        case ZYL4_STANDARD_2Kx1080i: return ZYL4_FG_2048x1080;
        case ZYL4_STANDARD_720: return ZYL4_FG_1280x720;
        case ZYL4_STANDARD_525: return ZYL4_FG_720x486;
        case ZYL4_STANDARD_625: return ZYL4_FG_720x576;
        case ZYL4_STANDARD_2K: return ZYL4_FG_2048x1556;
        default: return std::nullopt;
    }
}

ZYL4VancModeCode VancModeOf(ZYL4StandardCode standard, ZYL4GeometryCode geometry) {
    // In reading, either width counts under any 1080-line standard.
    if (standard == ZYL4_STANDARD_2Kx1080p || standard == ZYL4_STANDARD_2Kx1080i) standard = ZYL4_STANDARD_1080;
    if (const std::optional<ZYL4GeometryCode> plain = PlainGeometry(standard, geometry)) {
        if (geometry == GeometryWithVanc(*plain, ZYL4_VANCMODE_TALL)) return ZYL4_VANCMODE_TALL;
        if (geometry == GeometryWithVanc(*plain, ZYL4_VANCMODE_TALLER)) return ZYL4_VANCMODE_TALLER;
    }
    return ZYL4_VANCMODE_OFF;
}

}  // namespace

bool CZYL4Card::SetVANCMode(ZYL4VancModeCode mode, ZYL4StandardCode standard, ZYL4GeometryCode geometry,
                            ZYL4ChannelCode channel) {
    if (IsBadChannel(channel) || !IsValidVancMode(mode) || !IsValidStandard(standard)) return false;

    if (mode == ZYL4_VANCMODE_TALLER && standard == ZYL4_STANDARD_720) {
        CARD_LOG(kLogUnitCard, kLogWarning, "'taller' mode requested for 720p -- using 'tall' geometry instead");
    } else if (mode == ZYL4_VANCMODE_TALLER && standard == ZYL4_STANDARD_2K) {
        CARD_LOG(kLogUnitCard, kLogWarning,
                 "'taller' mode requested for 2K standard '" << StandardCodeText(standard, false)
                                                             << "' -- using 'tall' instead");
    } else if (mode != ZYL4_VANCMODE_OFF && Is4KOr8KStandard(standard)) {
        CARD_LOG(kLogUnitCard, kLogWarning,
                 "'tall' or 'taller' mode requested for '" << StandardCodeText(standard, false)
                                                           << "' -- using non-VANC geometry instead");
    }

    if (const std::optional<ZYL4GeometryCode> plain = PlainGeometry(standard, geometry)) {
        geometry = GeometryWithVanc(*plain, mode);
    }
    if (!SetFrameBufferGeometry(geometry, false, channel)) return false;
    CARD_LOG(kLogUnitCard, kLogInfo,
             "Channel " << channel + 1 << " set to " << VancModeCodeText(mode, false) << " for "
                        << StandardCodeText(standard, false) << " and " << GeometryCodeText(geometry, false));

    // On an unknown model limiting might clip the VANC data, so it is off while there is any.
    if (ZYL4DeviceIsKnownModel(_boardID)) return true;
    return SetVideoLimiting(mode == ZYL4_VANCMODE_OFF ? ZYL4_VIDEOLIMITING_LEGALSDI : ZYL4_VIDEOLIMITING_OFF);
}

bool CZYL4Card::GetVANCMode(ZYL4VancModeCode& mode, ZYL4ChannelCode channel) const {
    mode = ZYL4_VANCMODE_INVALID;
    ZYL4StandardCode standard = ZYL4_STANDARD_INVALID;
    ZYL4GeometryCode geometry = ZYL4_FG_INVALID;
    if (!GetChannelStandard(standard, channel) || !GetFrameBufferGeometry(geometry, channel)) return false;
    mode = VancModeOf(standard, geometry);
    return true;
}

bool CZYL4Card::EnableVanc(bool vanc, bool taller, ZYL4ChannelCode channel) {
    ZYL4StandardCode standard = ZYL4_STANDARD_INVALID;
    if (!GetChannelStandard(standard, channel)) return false;
    const bool is4k = Is4KOr8KStandard(standard) && standard != ZYL4_STANDARD_7680 && standard != ZYL4_STANDARD_8192;
    if (is4k && (vanc || taller)) return false;

    ZYL4GeometryCode geometry = ZYL4_FG_INVALID;
    return GetFrameBufferGeometry(geometry, channel) &&
           SetVANCMode(VancModeOf(vanc, taller), standard, geometry, channel);
}

bool CZYL4Card::EnableVancFor(bool vanc, bool taller, ZYL4StandardCode standard, ZYL4GeometryCode geometry,
                              ZYL4ChannelCode channel) {
    return (vanc || !taller) && SetVANCMode(VancModeOf(vanc, taller), standard, geometry, channel);
}

bool CZYL4Card::GetVancFlags(bool& vanc, bool& taller, ZYL4ChannelCode channel) const {
    vanc = taller = false;
    return GetVancFlags(&vanc, &taller, channel);
}

bool CZYL4Card::GetVancFlags(bool* vanc, bool* taller, ZYL4ChannelCode channel) const {
    ZYL4VancModeCode mode = ZYL4_VANCMODE_INVALID;
    if (!vanc || !GetVANCMode(mode, channel)) return false;
    *vanc = mode != ZYL4_VANCMODE_OFF;
    if (taller) *taller = mode == ZYL4_VANCMODE_TALLER;
    return true;
}

bool CZYL4Card::SetVANCShiftMode(ZYL4ChannelCode channel, bool shift) {
    if (IsBadChannel(channel)) return false;
    CARD_LOG(kLogUnitCard, kLogInfo,
             "Channel " << channel + 1 << " Vanc data shift " << (shift ? "enabled" : "disabled"));
    return WriteField(kVancShift, channel, shift);
}

bool CZYL4Card::GetVANCShiftMode(ZYL4ChannelCode channel, uint32_t& shift) const {
    return ReadField(kVancShift, channel, shift);
}

bool CZYL4Card::SetVideoLimiting(ZYL4VideoLimitingCode limiting) {
    if (limiting >= ZYL4_VIDEOLIMITING_INVALID) return false;
    CARD_LOG(kLogUnitCard, kLogInfo, "set to " << VideoLimitingCodeText(limiting, false));
    return WriteField(kMixerVideoLimiting, limiting);
}

bool CZYL4Card::GetVideoLimiting(ZYL4VideoLimitingCode& limiting) const {
    return ReadField(kMixerVideoLimiting, limiting);
}
