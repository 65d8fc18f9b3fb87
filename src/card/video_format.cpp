// A channel's video format and its parts. The registers hold the parts of one HD quadrant; the 4K and 8K modes say how
// often to scale them up.

#include <optional>

#include "card/card.h"
#include "card/channel_registers.h"
#include "card/device_scanner.h"
#include "foundation/models/capabilities.h"
#include "foundation/video/video_formats.h"

namespace {

// Stores a channel's video format as separate register fields and puts it together again from
// them. The setters shrink a 4K or 8K standard or geometry to one quadrant before they write it,
// and the getters scale it up again by the channel's 4K mode and the quad-quad mode of channel 1.
// Where the channels share one format, ApplySharedChannelRule turns the caller's channel into
// channel 1 before a field is touched. SetVideoFormat checks the format, writes the parts, selects
// the quad modes and then settles the timing. GetVideoFormat reads the same parts back and looks
// up the format that they add up to.
constexpr unsigned kFrameRateLowBits = kGlobalFrameRateLow.Width();

// The high field supplies the bit just above the low ones. Were the low field three bits wide,
// high 1 and low 2 would give 1 << 3 | 2 = 10.
ZYL4FrameRateCode FrameRateOf(uint32_t low, uint32_t high) {
    return static_cast<ZYL4FrameRateCode>(high << kFrameRateLowBits | low);
}

// Everything that CopyChannelFormat copies, in order.
constexpr std::array kFormatFields{kStandardFields, kFrameRateLowFields, kFrameRateHighFields,
                                   kLinkBFields,    kGeometryFields,     WholeRegisters(kVideoFormatRegisters)};

// The register knows only the six standards up to 2K. The geometry tells 2048 pixels from 1920.
ZYL4StandardCode StandardInRegister(ZYL4StandardCode standard) {
    // Two steps bring 8K down to 4K and then to the quadrant. A 4K standard gets there in one, so
    // this relies on a quadrant's standard passing through ScaledDownStandard unchanged.
    const ZYL4StandardCode quadrant = ScaledDownStandard(ScaledDownStandard(standard));
    if (quadrant == ZYL4_STANDARD_2Kx1080p) return ZYL4_STANDARD_1080p;
    if (quadrant == ZYL4_STANDARD_2Kx1080i) return ZYL4_STANDARD_1080;
    return quadrant;
}

// Nothing when the device cannot hold the geometry.
std::optional<ZYL4GeometryCode> GeometryInRegister(ZYL4DeviceID device, ZYL4GeometryCode geometry) {
    // Without quad frames the geometry keeps its full size, so a 4K one runs into the limit below
    // and is refused.
    if (ZYL4DeviceOffersQuadFrames(device)) geometry = ScaledDownGeometry(ScaledDownGeometry(geometry));
    // This relies on the order of the codes: the ones that the register can hold come before the
    // first quad geometry.
    if (geometry >= ZYL4_FG_4x1920x1080) return std::nullopt;
    return geometry;
}

// The formats that carry UHD as one raster.
bool IsUhdRasterFormat(ZYL4VideoFormatCode format) {
    // A half-open range over the order of the codes. The first 4096 format ends it and is not part
    // of it.
    return format >= ZYL4_FORMAT_3840x2160psf_2398 && format < ZYL4_FORMAT_4096x2160psf_2398;
}

// An unlisted standard gives a size of zero, which HasActiveFrameDimensions and GetActiveLineCount
// report as failure.
ZYL4FrameDimensions PictureOfStandard(ZYL4StandardCode standard) {
    switch (standard) {
        case ZYL4_STANDARD_525: return {720, 486};
        case ZYL4_STANDARD_625: return {720, 576};
        case ZYL4_STANDARD_720: return {1280, 720};
        case ZYL4_STANDARD_1080:
        case ZYL4_STANDARD_1080p: return {1920, 1080};
        case ZYL4_STANDARD_2Kx1080p:
        case ZYL4_STANDARD_2Kx1080i: return {2048, 1080};
        case ZYL4_STANDARD_2K: return {2048, 1556};
        case ZYL4_STANDARD_3840x2160p:
        case ZYL4_STANDARD_3840HFR:
        case ZYL4_STANDARD_3840i: return {3840, 2160};
        case ZYL4_STANDARD_4096x2160p:
        case ZYL4_STANDARD_4096HFR:
        case ZYL4_STANDARD_4096i: return {4096, 2160};
        case ZYL4_STANDARD_7680: return {7680, 4320};
        case ZYL4_STANDARD_8192: return {8192, 4320};
        default: return {};
    }
}

ZYL4FrameDimensions PictureOfGeometry(ZYL4GeometryCode geometry) {
    return {WidthOfGeometry(geometry), LinesOfGeometry(geometry)};
}

}  // namespace

// Changes the caller's channel in place: with a shared format, channel 3 becomes channel 1, and
// with independent channels it stays 3. Applying the rule twice does no harm, since channel 1
// returns at once, so methods that have applied it can call others that do so again. On failure
// the channel is unchanged.
bool CZYL4Card::ApplySharedChannelRule(ZYL4ChannelCode& channel) const {
    if (IsBadChannel(channel)) return false;
    if (channel == ZYL4_CHANNEL1) return true;

    // Guessing here could change the format of a channel that someone else has on air.
    bool independent = false;
    if (!AreChannelsIndependent(independent)) return false;
    if (!independent) channel = ZYL4_CHANNEL1;
    return true;
}

bool CZYL4Card::SetVideoFormat(ZYL4VideoFormatCode format, bool keepTiming, bool /*ignored*/, ZYL4ChannelCode channel) {
    // A code that is no format has no geometry.
    const ZYL4GeometryCode geometry = GeometryOfVideoFormat(format);
    // Both tests come before the first write, so a format refused here leaves the registers as
    // they were. From here on, channel is the one whose registers really count.
    if (!GeometryInRegister(_boardID, geometry) || !ApplySharedChannelRule(channel)) return false;
    // The geometry test does not ask whether the device takes UHD as one raster, so that is asked
    // separately.
    if (IsUhdRasterFormat(format) && !AcceptsVideoFormat(format)) return false;

    // With the driver's service in charge, the timing is the user's setting.
    if (uint32_t taskMode = 0; GetEveryFrameTaskMode(taskMode) && taskMode == kTaskModeStandard) keepTiming = true;
    // Read before the new standard and geometry are written, and put back once everything else is
    // in place.
    int32_t hOffset = 0;
    int32_t vOffset = 0;
    if (keepTiming) {
        GetVideoHOffset(hOffset);
        GetVideoVOffset(vOffset);
    }

    // The chain stops at the first failure, and the parts written before it stay changed. The
    // geometry has to be written while the old quad modes are still set, because
    // SetFrameBufferGeometry reads the previous geometry through them to judge whether the frames
    // change size. A psf format is stored with an interlaced standard.
    const bool partsWritten = SetChannelStandard(StandardOfVideoFormat(format, /*psfAsInterlaced=*/true), channel) &&
                              SetFrameBufferGeometry(geometry, keepTiming, channel) &&
                              SetChannelFrameRate(FrameRateOfVideoFormat(format), channel) &&
                              SetLinkB1080pMode(IsLevelBFormat(format), channel) &&
                              WriteRegister(kVideoFormatRegisters[channel], format);
    if (!partsWritten) return false;
    SelectQuadModesFor(format, channel);
    if (!SetProgressivePictureFlag(IsProgressiveStorageFormat(format))) return false;

    // A channel without an SDI output has no timing to set, and refuses.
    if (keepTiming) {
        SetVideoHOffset(hOffset);
        SetVideoVOffset(vOffset);
    } else {
        SetOutputTimingControl(kNominalOutputTiming, channel);
    }
    return true;
}

// Keeps the squares form where it is on already. A card refuses the modes that it lacks, which is no failure.
void CZYL4Card::SelectQuadModesFor(ZYL4VideoFormatCode format, ZYL4ChannelCode channel) {
    bool squares = false;
    if (Is4KFormat(format)) {
        // Comes first because the getters scale up once for each mode. With the quad-quad mode
        // still on for channel 1, a 4K format would read back one step too large.
        SetChannelQuadQuadMode(false, channel);
        if (GetChannelQuadMode(squares, channel) && squares) {
            SetChannelQuadMode(true, channel);
        } else {
            SetChannel4kMode(true, channel);
        }
    } else if (Is8KFormat(format)) {
        if (GetQuadQuadSquaresMode(squares) && squares) {
            SetQuadQuadSquaresMode(true);
        } else {
            SetChannelQuadQuadMode(true, channel);
        }
    } else {
        // Below 4K both modes must be off, or the getters would scale an HD picture up.
        SetChannel4kMode(false, channel);
        SetChannelQuadQuadMode(false, channel);
        // With a shared format, SetVideoFormat has already turned the channel into channel 1, and
        // the copy brings the other channels into line. If the sharing cannot be read, nothing is
        // copied.
        if (bool independent = false; AreChannelsIndependent(independent) && !independent) {
            CopyChannelFormat(channel, ZYL4_CHANNEL1, ZYL4_CHANNEL8);
        }
    }
}

// Any part that cannot be read makes the whole call fail, with the format left unknown.
bool CZYL4Card::GetVideoFormat(ZYL4VideoFormatCode& format, ZYL4ChannelCode channel) const {
    format = ZYL4_FORMAT_UNKNOWN;
    ZYL4StandardCode standard = ZYL4_STANDARD_INVALID;
    ZYL4GeometryCode geometry = ZYL4_FG_INVALID;
    ZYL4FrameRateCode rate = ZYL4_FRAMERATE_UNKNOWN;
    uint32_t levelB = 0;
    uint32_t progressive = 0;
    if (!ApplySharedChannelRule(channel) || !GetChannelStandard(standard, channel) ||
        !GetFrameBufferGeometry(geometry, channel) || !GetChannelFrameRate(rate, channel) ||
        !GetLinkB1080pMode(levelB, channel) || !GetProgressivePictureFlag(progressive)) {
        return false;
    }

    // Only the 8K cards hold 4K as one raster. The others always run four quadrants, interleaved or not.
    bool quadForm = Is4KGeometry(geometry);
    // The channel's mode is asked only for a 4K geometry on an 8K card, and its answer then
    // replaces the guess. On other cards, a 4K geometry keeps quadForm true.
    if (quadForm && ZYL4DeviceOffersQuadQuadFrames(_boardID) && !GetChannelQuadMode(quadForm, channel)) return false;
    return ZYL4VideoFormatFromParts(&format, rate, geometry, standard, levelB != 0, progressive != 0, quadForm);
}

bool CZYL4Card::GetSupportedVideoFormats(std::set<ZYL4VideoFormatCode>& formats) const {
    return CZYL4DeviceScanner::AcceptedVideoFormats(GetDeviceID(), formats);
}

// Writes the quadrant's standard alone. The scale comes from the 4K and 8K modes, which stay as
// they are, so GetChannelStandard can return another size than was passed until the modes are set
// to match.
bool CZYL4Card::SetChannelStandard(ZYL4StandardCode standard, ZYL4ChannelCode channel) {
    // The 4K and 8K level B formats come with the invalid standard. The field keeps 1080 of it, as level B needs.
    return ApplySharedChannelRule(channel) && WriteField(kStandardFields, channel, StandardInRegister(standard));
}

// The caller's standard is written only on success. The scaling picks the 3840 and 7680 forms even
// for a 4096 or 8192 picture, since the field does not keep the width; the geometry has to settle
// that.
bool CZYL4Card::GetChannelStandard(ZYL4StandardCode& standard, ZYL4ChannelCode channel) const {
    ZYL4StandardCode found = ZYL4_STANDARD_INVALID;
    if (!ApplySharedChannelRule(channel) || !ReadField(kStandardFields, channel, found)) return false;

    if (ZYL4DeviceOffersQuadFrames(_boardID)) {
        bool is4k = false;
        bool is8k = false;
        // The 8K mode is read from channel 1 whichever channel was asked for, while the 4K mode is
        // the channel's own.
        if (!GetChannel4kMode(is4k, channel) || !GetChannelQuadQuadMode(is8k, ZYL4_CHANNEL1)) return false;
        if (is4k) found = ScaledUpStandard(found, /*wide4096=*/false);
        if (is8k) found = ScaledUpStandard(found, /*wide4096=*/false);
    }
    standard = found;
    return true;
}

// The previous geometry must be read before the field is written, for afterwards the old size is
// lost.
bool CZYL4Card::SetFrameBufferGeometry(ZYL4GeometryCode geometry, bool /*ignored*/, ZYL4ChannelCode channel) {
    const std::optional<ZYL4GeometryCode> quadrant = GeometryInRegister(_boardID, geometry);
    ZYL4GeometryCode previous = ZYL4_FG_INVALID;
    ZYL4FbfCode pixelFormat = ZYL4_FBF_INVALID;
    if (!quadrant || !ApplySharedChannelRule(channel) || !GetFrameBufferGeometry(previous, channel) ||
        !GetLargerFrameBufferFormat(pixelFormat) || !WriteField(kGeometryFields, channel, *quadrant)) {
        return false;
    }
    // The layout gets the full geometry and not the quadrant, because a frame buffer has to hold
    // the whole picture.
    UpdateFrameBufferLayout(geometry, pixelFormat,
                            GeometryChangeResizesFrames(channel, previous, geometry, pixelFormat));
    return true;
}

// Each mode that is on scales up by one step, so an 8K geometry needs both. If a mode cannot be
// read, geometry may already hold the quadrant's value, so go by the result and not by the
// geometry.
bool CZYL4Card::GetFrameBufferGeometry(ZYL4GeometryCode& geometry, ZYL4ChannelCode channel) const {
    geometry = ZYL4_FG_INVALID;
    if (!ApplySharedChannelRule(channel) || !ReadField(kGeometryFields, channel, geometry)) return false;
    if (!ZYL4DeviceOffersQuadFrames(_boardID) && !ZYL4DeviceOffers425Mux(_boardID)) return true;

    bool is4k = false;
    if (!GetChannel4kMode(is4k, channel)) return false;
    if (is4k) geometry = ScaledUpGeometry(geometry);

    bool is8k = false;
    if (!GetChannelQuadQuadMode(is8k, ZYL4_CHANNEL1)) return false;
    if (is8k) geometry = ScaledUpGeometry(geometry);
    return true;
}

// The code is split over two fields that are written one after the other. If the second write
// fails, the new low bits stand beside the old high bit, which together may name a third rate.
bool CZYL4Card::SetChannelFrameRate(ZYL4FrameRateCode rate, ZYL4ChannelCode channel) {
    return ApplySharedChannelRule(channel) &&
           WriteField(kFrameRateLowFields, channel, Bits(rate, 0, kFrameRateLowBits - 1)) &&
           WriteField(kFrameRateHighFields, channel, Bit(rate, kFrameRateLowBits));
}

bool CZYL4Card::GetChannelFrameRate(ZYL4FrameRateCode& rate, ZYL4ChannelCode channel) const {
    rate = ZYL4_FRAMERATE_UNKNOWN;
    uint32_t low = 0;
    uint32_t high = 0;
    if (!ApplySharedChannelRule(channel) || !ReadField(kFrameRateLowFields, channel, low) ||
        !ReadField(kFrameRateHighFields, channel, high)) {
        return false;
    }
    rate = FrameRateOf(low, high);
    return true;
}

// Takes both values from a single read, so they belong to the same moment. Unlike
// GetChannelStandard, it leaves the standard at quadrant size: a UHD channel gives 1080p here. On
// failure the outputs are untouched.
bool CZYL4Card::ReadRateAndQuadrantStandard(ZYL4FrameRateCode& rate, ZYL4StandardCode& standard,
                                            ZYL4ChannelCode channel) const {
    uint32_t control = 0;
    if (!ApplySharedChannelRule(channel) || !ReadRegister(kGlobalControlRegisters[channel], control)) return false;
    rate = FrameRateOf(kFrameRateLowFields[channel].ValueIn(control), kFrameRateHighFields[channel].ValueIn(control));
    standard = static_cast<ZYL4StandardCode>(kStandardFields[channel].ValueIn(control));
    return true;
}

bool CZYL4Card::SetLinkB1080pMode(bool levelB, ZYL4ChannelCode channel) {
    return ApplySharedChannelRule(channel) && WriteField(kLinkBFields, channel, levelB);
}

bool CZYL4Card::GetLinkB1080pMode(uint32_t& levelB, ZYL4ChannelCode channel) const {
    return ApplySharedChannelRule(channel) && ReadField(kLinkBFields, channel, levelB);
}

// There is one flag for all channels, so it describes the format that was set last.
bool CZYL4Card::SetProgressivePictureFlag(uint32_t progressive) {
    return WriteRegister(kVRegProgressivePicture, progressive);
}

bool CZYL4Card::GetProgressivePictureFlag(uint32_t& progressive) const {
    progressive = 0;
    return ReadRegister(kVRegProgressivePicture, progressive);
}

bool CZYL4Card::CopyChannelFormat(ZYL4ChannelCode source, ZYL4ChannelCode firstTarget, ZYL4ChannelCode lastTarget) {
    // Only the last target needs the check, since the first is not above it. A range that runs
    // backwards is empty and succeeds without writing.
    if (IsBadChannel(source) || (firstTarget <= lastTarget && IsBadChannel(lastTarget))) return false;

    std::array<uint32_t, kFormatFields.size()> values{};
    // Everything is read before the first write, so a failed read leaves the targets alone and the
    // source may lie within their range. The 4K and 8K modes are not among the fields.
    for (size_t i = 0; i < values.size(); ++i) {
        if (!ReadField(kFormatFields[i], source, values[i])) return false;
    }
    for (uint32_t target = firstTarget; target <= lastTarget; ++target) {
        for (size_t i = 0; i < values.size(); ++i) {
            if (!WriteField(kFormatFields[i], target, values[i])) return false;
        }
    }
    return true;
}

// This and the next go by the quadrant's standard, which is scanned as the whole picture is.
bool CZYL4Card::IsProgressiveStandard(bool& progressive, ZYL4ChannelCode channel) const {
    progressive = false;
    ZYL4StandardCode standard = ZYL4_STANDARD_INVALID;
    bool levelB = false;
    if (!ApplySharedChannelRule(channel) || !ReadField(kStandardFields, channel, standard) ||
        !ReadField(kLinkBFields, channel, levelB)) {
        return false;
    }
    // Level B has to be counted separately, because its standard field holds the interlaced 1080.
    progressive = standard == ZYL4_STANDARD_720 || standard == ZYL4_STANDARD_1080p || levelB;
    return true;
}

bool CZYL4Card::IsSDStandard(bool& sd, ZYL4ChannelCode channel) const {
    ZYL4StandardCode standard = ZYL4_STANDARD_INVALID;
    const bool read = ApplySharedChannelRule(channel) && ReadField(kStandardFields, channel, standard);
    // The leading colons pick the free function, as the plain name would find this method. After a
    // failed read it judges the invalid standard.
    sd = ::IsSDStandard(standard);
    return read;
}

// An empty size stands for every failure. The channel needs no sharing rule here, because both
// getters apply it to their own copy.
ZYL4FrameDimensions CZYL4Card::GetActiveFrameDimensions(ZYL4ChannelCode channel) const {
    ZYL4StandardCode standard = ZYL4_STANDARD_INVALID;
    ZYL4GeometryCode geometry = ZYL4_FG_INVALID;
    if (IsBadChannel(channel) || !IsFlashControlBit9Set() || !GetChannelStandard(standard, channel) ||
        !GetFrameBufferGeometry(geometry, channel)) {
        return {};
    }
    // Answered before the table is asked, so the lines are those of this geometry and not the
    // table's 1556.
    if (standard == ZYL4_STANDARD_2K) return PictureOfGeometry(ZYL4_FG_2048x1588);

    // From 1080 lines up, only the geometry knows the width.
    const ZYL4FrameDimensions picture = PictureOfStandard(standard);
    // A 4096x2160 picture has a standard that reads back as 3840x2160, so the geometry supplies
    // the true width.
    if (picture.height >= 1080 && (Is4KGeometry(geometry) || Is8KGeometry(geometry))) {
        return PictureOfGeometry(geometry);
    }
    // Asks for the plain 2048x1080 geometry instead of the one that was read, so a taller variant
    // still gives the size of the picture.
    if (picture.height == 1080 && Is2Kx1080Geometry(geometry)) return PictureOfGeometry(ZYL4_FG_2048x1080);
    return picture;
}

bool CZYL4Card::HasActiveFrameDimensions(ZYL4FrameDimensions& dimensions, ZYL4ChannelCode channel) const {
    dimensions = GetActiveFrameDimensions(channel);
    return dimensions.width != 0 && dimensions.height != 0;
}

// The standard alone is enough here, because the 3840 and 4096 forms have the same number of
// lines. Channel 1 speaks for the card.
bool CZYL4Card::GetActiveLineCount(uint32_t& lines) const {
    ZYL4StandardCode standard = ZYL4_STANDARD_INVALID;
    lines = GetChannelStandard(standard, ZYL4_CHANNEL1) ? PictureOfStandard(standard).height : 0;
    return lines != 0;
}
