/*
 * Classifies the card's video formats, standards and geometries: how a format is scanned, whether
 * a raster has VANC lines, and which SDI, HDMI or analog signal belongs to it. VANC is recognized
 * by comparing a geometry with its counterparts, and the analog choice follows from the SDI
 * standard. Several tests compare ranges of codes and so depend on the order of the enumerations.
 */
#include "filter/format/output_format.h"

#include "foundation/video/video_formats.h"

namespace {

AnalogFormat Analog525Format(AnalogFormat current, bool rgb) {
    // A 525-line variant that is already set survives a change of format, even if `rgb` says
    // otherwise.
    if (current >= kAnalog525BetaUs && current <= kAnalog525CompositeJapan) return current;
    if (current == kAnalog625Composite) return kAnalog525CompositeUs;
    return rgb ? kAnalog525Rgb : kAnalog525Smpte;
}

AnalogFormat Analog625Format(AnalogFormat current, bool rgb) {
    // Composite stays composite across the line standards, but the variant is lost: the Japanese
    // one turns into 625 composite and comes back as the US one.
    if (current == kAnalog525CompositeUs || current == kAnalog525CompositeJapan || current == kAnalog625Composite)
        return kAnalog625Composite;
    return rgb ? kAnalog625Rgb : kAnalog625Smpte;
}

}  // namespace

bool IsHighRate4KFormat(ZYL4VideoFormatCode format) {
    return (format >= ZYL4_FORMAT_4x1920x1080p_5000 && format <= ZYL4_FORMAT_4x2048x1080p_12000) ||
           (format >= ZYL4_FORMAT_3840x2160p_5000 && format <= ZYL4_FORMAT_3840x2160p_6000) ||
           (format >= ZYL4_FORMAT_4096x2160p_5000 && format <= ZYL4_FORMAT_4096x2160p_12000);
}

bool IsProgressiveFormat(ZYL4VideoFormatCode format) {
    // Segmented frames are stored like progressive ones, so they have to be excluded separately.
    return IsProgressiveStorageFormat(format) && !IsPsfFormat(format);
}

FieldDominance FieldDominanceOfVideoFormat(ZYL4VideoFormatCode format) {
    if (IsProgressiveStorageFormat(format)) return IsPsfFormat(format) ? kSegmentedFrames : kProgressiveFrames;
    // Among the interlaced formats, 525i alone starts with the lower field.
    return format == ZYL4_FORMAT_525i_5994 ? kLowerFieldFirst : kUpperFieldFirst;
}

ZYL4VideoFormatCode PsfTwinOf(ZYL4VideoFormatCode format) {
    struct Twins {
        ZYL4VideoFormatCode interlaced;
        ZYL4VideoFormatCode segmented;
    };
    // Interlaced names count fields and segmented names count frames, so 1080i at 50 pairs with
    // 1080psf at 25.
    constexpr Twins kTwins[] = {
        {ZYL4_FORMAT_1080i_5000, ZYL4_FORMAT_1080psf_2500}, {ZYL4_FORMAT_1080i_5994, ZYL4_FORMAT_1080psf_2997},
        {ZYL4_FORMAT_1080i_6000, ZYL4_FORMAT_1080psf_3000}, {ZYL4_FORMAT_525i_5994, ZYL4_FORMAT_525psf_2997},
        {ZYL4_FORMAT_625i_5000, ZYL4_FORMAT_625psf_2500},
    };
    for (const Twins& twins : kTwins) {
        if (format == twins.interlaced || format == twins.segmented) return twins.segmented;
    }
    return ZYL4_FORMAT_UNKNOWN;
}

bool IsSameFormatIgnoringPsf(ZYL4VideoFormatCode a, ZYL4VideoFormatCode b) {
    // The test for unknown is essential: two different formats without a twin both give
    // ZYL4_FORMAT_UNKNOWN and would otherwise count as the same.
    return a == b || (PsfTwinOf(a) != ZYL4_FORMAT_UNKNOWN && PsfTwinOf(a) == PsfTwinOf(b));
}

ZYL4VancModeCode VancModeOfGeometry(ZYL4GeometryCode geometry) {
    if (!IsValidGeometry(geometry)) return ZYL4_VANCMODE_INVALID;
    if (!HasVancLines(geometry)) return ZYL4_VANCMODE_OFF;
    // A raster with VANC lines that is not its own tall form must be the taller one.
    return geometry == GeometryWithVanc(geometry, ZYL4_VANCMODE_TALL) ? ZYL4_VANCMODE_TALL : ZYL4_VANCMODE_TALLER;
}

bool HasVancLines(ZYL4GeometryCode geometry) {
    return IsValidGeometry(geometry) && geometry != GeometryWithoutVanc(geometry);
}

ZYL4GeometryCode GeometryWithVancMode(ZYL4VideoFormatCode format, ZYL4VancModeCode vancMode) {
    return GeometryWithVanc(GeometryOfVideoFormat(format), IsValidVancMode(vancMode) ? vancMode : ZYL4_VANCMODE_OFF);
}

ZYL4StandardCode HdmiStandardOfVideoFormat(ZYL4VideoFormatCode format) {
    const ZYL4StandardCode standard = StandardOfVideoFormat(format, /*psfAsInterlaced*/ false);
    // A segmented 1080 format is reported as progressive for HDMI, while
    // SdiStandardOfVideoFormat() leaves it as it is.
    return standard == ZYL4_STANDARD_1080 && IsPsfFormat(format) ? ZYL4_STANDARD_1080p : standard;
}

ZYL4StandardCode SdiStandardOf(ZYL4StandardCode standard) {
    // Codes up to 1080p already name an SDI standard. Larger ones are carried by links of 1080
    // lines, interlaced or progressive; 2K has no counterpart here and yields an invalid standard.
    if (standard <= ZYL4_STANDARD_1080p) return standard;
    if (standard == ZYL4_STANDARD_2K || !IsValidStandard(standard)) return ZYL4_STANDARD_INVALID;
    const bool interlaced =
        standard == ZYL4_STANDARD_2Kx1080i || standard == ZYL4_STANDARD_3840i || standard == ZYL4_STANDARD_4096i;
    return interlaced ? ZYL4_STANDARD_1080 : ZYL4_STANDARD_1080p;
}

ZYL4StandardCode SdiStandardOfVideoFormat(ZYL4VideoFormatCode format) {
    return SdiStandardOf(StandardOfVideoFormat(format, /*psfAsInterlaced*/ false));
}

AnalogFormat AnalogFormatForVideoFormat(AnalogFormat current, ZYL4VideoFormatCode format, bool rgb) {
    switch (SdiStandardOfVideoFormat(format)) {
        case ZYL4_STANDARD_1080:
        case ZYL4_STANDARD_1080p: return rgb ? kAnalog1080iRgb : kAnalog1080iSmpte;
        case ZYL4_STANDARD_720: return rgb ? kAnalog720pRgb : kAnalog720pSmpte;
        case ZYL4_STANDARD_525: return Analog525Format(current, rgb);
        case ZYL4_STANDARD_625: return Analog625Format(current, rgb);
        // Formats without an SDI standard end up here, with a 525-line signal.
        default: return rgb ? kAnalog525Rgb : kAnalog525Smpte;
    }
}
