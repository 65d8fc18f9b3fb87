/*
 * Decides from the capabilities of a card model whether a route, a group of settings or a media
 * format can run; no card is opened and nothing is stored. ValidateSettings is the broadest check:
 * it tests channel and output, then the default format, then the 4K route, and last the
 * upper-channel or key route. Checks return at the first failure, so their order decides which
 * error a caller sees. DS_4K_Auto is replaced by a concrete mode before the links and frame stores
 * are matched against it.
 */
#include "filter/format/validation.h"

#include "filter/com/errors.h"
#include "filter/format/format_table.h"
#include "filter/format/supported_devices.h"
#include "foundation/models/capabilities.h"

namespace {

HRESULT SupportedIf(bool condition) { return condition ? S_OK : kErrorNotSupported; }

// One model is on the supported list and still has no output routes.
bool HasOutputRoutes(ZYL4DeviceID device) { return IsSupportedDevice(device) && device != DEVICE_ID_10767400; }

HRESULT ValidateChannelAndOutput(ZYL4DeviceID device, int32_t channel, int32_t videoOutput) {
    if (!HasOutputRoutes(device)) return kErrorNotSupported;
    if (channel == kNoChannel) return E_INVALIDARG;
    // The cast turns a negative channel other than kNoChannel into a huge number, so it fails here
    // as not supported.
    if (static_cast<uint32_t>(channel) >= ZYL4DeviceCountOfFrameStores(device)) return kErrorNotSupported;
    return ValidateVideoOutput(device, channel, videoOutput);
}

// With groups of 4 out of 8, a group may start at 0 or 4; a start at 2 fails the remainder test,
// and a start at 4 fails when only 6 are available. The size must not be zero.
bool IsAlignedGroup(uint32_t first, uint32_t size, uint32_t available) {
    return first % size == 0 && first + size <= available;
}

HRESULT Validate4KGroups(ZYL4DeviceID device, int32_t channel, int32_t videoOutput, uint32_t mode4K) {
    // An output that is not an SDI connector gives index 0. HDMI and "all" are therefore checked
    // as if the group began at the first connector, and the card must have that many SDI outputs
    // even then.
    const auto groupsFit = [&](uint32_t links, uint32_t frameStores) {
        return IsAlignedGroup(SdiIndexOfVideoOutput(videoOutput), links, ZYL4DeviceCountOfSDIOut(device)) &&
               IsAlignedGroup(static_cast<uint32_t>(channel), frameStores, ZYL4DeviceCountOfFrameStores(device));
    };
    // The third SDI connector, setting value 4.
    constexpr int32_t k12GOutput = kVideoOutputSdi1 + 2;

    switch (mode4K) {
        case DS_4K_Tsi1Wire:
            return ZYL4DeviceOffers12GSDI(device) && videoOutput == k12GOutput ? E_NOTIMPL : kErrorNotSupported;
        // The two-sample interleave modes take two frame stores on either two or four links, while
        // the quadrant modes below take four. Channel 2 can thus start a Tsi2Wire route but not a
        // Square2Wire one.
        case DS_4K_Tsi2Wire: return SupportedIf(ZYL4DeviceOffers425Mux(device) && groupsFit(2, 2));
        case DS_4K_Tsi4Wire: return SupportedIf(ZYL4DeviceOffers425Mux(device) && groupsFit(4, 2));
        case DS_4K_Square2Wire: return SupportedIf(groupsFit(2, 4));
        case DS_4K_Square4Wire: return SupportedIf(groupsFit(4, 4));
        case DS_4K_Quart1Wire: return SupportedIf(ZYL4DeviceTraitCount12(device) != 0 && groupsFit(1, 4));
        default: return E_INVALIDARG;
    }
}

// DS_4K_Invalid passes, since the two callers read it as "not 4K"; DS_4K_Auto must have been
// resolved before it gets here.
bool IsExplicitMode(uint32_t mode4K) { return mode4K != DS_4K_Auto && mode4K <= DS_4K_Invalid; }

// A numbered input exists when the card has at least that many inputs of its kind.
bool HasReference(ZYL4DeviceID device, ZYL4ReferenceCode reference) {
    const uint32_t sdiInputs = ZYL4DeviceCountOfSDIIn(device);
    const uint32_t hdmiInputs = ZYL4DeviceCountOfHDMIIn(device);
    switch (reference) {
        case ZYL4_REFERENCE_FREERUN: return true;
        case ZYL4_REFERENCE_EXTERNAL: return ZYL4DeviceTraitCount35(device) != 0;
        case ZYL4_REFERENCE_ANALOG_INPUT: return ZYL4DeviceOffersAnalogVideoIn(device);
        case ZYL4_REFERENCE_INPUT1: return sdiInputs >= 1;
        case ZYL4_REFERENCE_INPUT2: return sdiInputs >= 2;
        case ZYL4_REFERENCE_INPUT3: return sdiInputs >= 3;
        case ZYL4_REFERENCE_INPUT4: return sdiInputs >= 4;
        case ZYL4_REFERENCE_INPUT5: return sdiInputs >= 5;
        case ZYL4_REFERENCE_INPUT6: return sdiInputs >= 6;
        case ZYL4_REFERENCE_INPUT7: return sdiInputs >= 7;
        case ZYL4_REFERENCE_INPUT8: return sdiInputs >= 8;
        case ZYL4_REFERENCE_HDMI_INPUT: return hdmiInputs >= 1;
        case ZYL4_REFERENCE_HDMI_INPUT2: return hdmiInputs >= 2;
        case ZYL4_REFERENCE_HDMI_INPUT3: return hdmiInputs >= 3;
        case ZYL4_REFERENCE_HDMI_INPUT4: return hdmiInputs >= 4;
        case ZYL4_REFERENCE_SFP1_PTP:
        case ZYL4_REFERENCE_SFP1_PCR:
        case ZYL4_REFERENCE_SFP2_PTP:
        case ZYL4_REFERENCE_SFP2_PCR: return ZYL4DeviceOffersIPVideo(device);
        default: return false;
    }
}

}  // namespace

tagQORDSMode4K Default4KMode(ZYL4DeviceID device, bool fourWire) {
    if (!ZYL4DeviceOffersQuadFrames(device)) return DS_4K_Invalid;
    if (ZYL4DeviceOffers425Mux(device)) return fourWire ? DS_4K_Tsi4Wire : DS_4K_Tsi2Wire;
    return fourWire ? DS_4K_Square4Wire : DS_4K_Square2Wire;
}

uint32_t Effective4KMode(ZYL4DeviceID device, uint32_t mode4K, bool fourWire) {
    return mode4K == DS_4K_Auto ? uint32_t{Default4KMode(device, fourWire)} : mode4K;
}

HRESULT ValidateVideoOutput(ZYL4DeviceID device, int32_t /*channel*/, int32_t videoOutput) {
    if (device == DEVICE_ID_10767400) return kErrorNotSupported;
    if (IsSdiVideoOutput(videoOutput)) {
        // Output value 5 is index 3, so the card needs at least four SDI outputs.
        return SupportedIf(SdiIndexOfVideoOutput(videoOutput) < ZYL4DeviceCountOfSDIOut(device));
    }
    switch (videoOutput) {
        case kVideoOutputAnalog: return SupportedIf(ZYL4DeviceCountOfAnalogVideoOut(device) != 0);
        case kVideoOutputHdmi: return SupportedIf(ZYL4DeviceCountOfHDMIOut(device) != 0);
        case kVideoOutputAll: return S_OK;
        default: return E_INVALIDARG;
    }
}

HRESULT ValidateOutputConfig(ZYL4DeviceID device, int32_t channel, int32_t videoOutput, uint32_t mode4K,
                             bool fourWire) {
    if (!ZYL4DeviceOffersQuadFrames(device)) return kErrorNotSupported;
    if (const HRESULT result = ValidateChannelAndOutput(device, channel, videoOutput); FAILED(result)) return result;
    // DS_4K_Invalid is refused here, although the key and upper-channel checks accept it, because
    // this route has to be a 4K one.
    if (mode4K >= DS_4K_Invalid || videoOutput == kVideoOutputAnalog) return E_INVALIDARG;
    if (videoOutput == kVideoOutputHdmi && ZYL4DeviceHDMIGeneration(device) < 2) return kErrorNotSupported;
    return Validate4KGroups(device, channel, videoOutput, Effective4KMode(device, mode4K, fourWire));
}

HRESULT ValidateHDRoute(ZYL4DeviceID device, int32_t channel, int32_t videoOutput, int32_t csc) {
    if (const HRESULT result = ValidateChannelAndOutput(device, channel, videoOutput); FAILED(result)) return result;
    // As with channels, a negative converter other than kNoCsc becomes huge through the cast and
    // is refused.
    return SupportedIf(csc == kNoCsc || static_cast<uint32_t>(csc) < CountOfUsableCscs(device));
}

HRESULT ValidateKeyRouteMode(ZYL4DeviceID device, uint32_t mode4K) {
    if (!IsExplicitMode(mode4K)) return E_INVALIDARG;
    if (mode4K == DS_4K_Invalid) {
        return SupportedIf(HasOutputRoutes(device) && CountOfUsableCscs(device) >= 2 &&
                           ZYL4DeviceTraitScannerC(device) && ZYL4DeviceCountOfSDIOut(device) >= 2);
    }

    // The key route is checked from the first channel and the first SDI connector. The fourWire
    // argument has no effect, because the mode is already explicit and no default is looked up.
    const HRESULT result = ValidateOutputConfig(device, 0, kVideoOutputSdi1, mode4K, /*fourWire*/ false);
    if (FAILED(result)) return result;
    return SupportedIf(mode4K == DS_4K_Tsi2Wire || mode4K == DS_4K_Square2Wire ||
                       (mode4K == DS_4K_Square4Wire && device == DEVICE_ID_10538200));
}

HRESULT ValidateUpperChannelRoute(ZYL4DeviceID device, uint32_t mode4K) {
    if (!IsExplicitMode(mode4K)) return E_INVALIDARG;
    if (ZYL4DeviceCountOfAudioSystems(device) < 2) return kErrorNotSupported;
    if (mode4K == DS_4K_Invalid) return SupportedIf(HasOutputRoutes(device));

    const HRESULT result = ValidateOutputConfig(device, 0, kVideoOutputAll, mode4K, /*fourWire*/ false);
    if (FAILED(result)) return result;
    // Tsi2Wire is enough on any model that passed the route check. The one named model may also
    // use its other valid modes, except Quart1Wire.
    return SupportedIf(mode4K == DS_4K_Tsi2Wire || (mode4K != DS_4K_Quart1Wire && device == DEVICE_ID_10538200));
}

HRESULT ValidateSettings(ZYL4DeviceID device, int32_t channel, const QORRenSettings& settings) {
    HRESULT result = ValidateChannelAndOutput(device, channel, settings.videoOutput);
    if (FAILED(result)) return result;
    // Without a default format the media decides, but the mode and the route settings must still make sense.
    const ZYL4VideoFormatCode format = settings.defaultVideoFormat;
    if (format != ZYL4_FORMAT_UNKNOWN && !DeviceRunsListedFormat(device, format)) return kErrorNotSupported;

    // Stays DS_4K_Invalid for a format that is not 4K, which is how the two route checks at the
    // end recognise one.
    uint32_t mode4K = DS_4K_Invalid;
    if (Is4KFormat(format)) {
        const bool fourWire = IsHighRate4KFormat(format);
        // The stored mode may be DS_4K_Auto here. The check resolves it internally, and the same
        // resolution is repeated below for the route checks, so both must use the same fourWire
        // value.
        result = ValidateOutputConfig(device, channel, settings.videoOutput, settings.mode4K, fourWire);
        if (FAILED(result)) return result;
        mode4K = Effective4KMode(device, settings.mode4K, fourWire);
    } else if (settings.mode4K > DS_4K_Invalid) {
        // Without a 4K format the stored mode is not used, so a valid one is accepted whatever the
        // card can do; a number beyond the enumeration still fails.
        return E_INVALIDARG;
    }

    // The upper channel takes precedence: when it is set, the key mode is not looked at.
    if (settings.upperChannel) return ValidateUpperChannelRoute(device, mode4K);
    return settings.vidKeyMode ? ValidateKeyRouteMode(device, mode4K) : S_OK;
}

HRESULT ValidateMediaFormat(ZYL4DeviceID device, const QORMediaFormat& media) {
    if (!IsSupportedDevice(device) || device == DEVICE_ID_10416000) return kErrorNotSupported;
    // A subtype that the filter does not play becomes ZYL4_FBF_INVALID, and the capability lookup
    // is left to refuse it. The subtype is tested before the sizes, so a format wrong in both ways
    // reports the subtype.
    if (!ZYL4DeviceAcceptsPixelFormat(device, FrameBufferFormatOfFourcc(media.fourcc))) return VFW_E_INVALIDSUBTYPE;
    return media.width != 0 && media.height != 0 && media.frameDuration > 0 ? S_OK : VFW_E_INVALIDMEDIATYPE;
}

HRESULT ValidateAnalogFormat(ZYL4DeviceID device, AnalogFormat format) {
    if (format >= kAnalogFormatInvalid) return E_INVALIDARG;
    return SupportedIf(ZYL4DeviceCountOfAnalogVideoOut(device) != 0);
}

HRESULT ValidateReferenceSource(ZYL4DeviceID device, ZYL4ReferenceCode reference) {
    // A value outside the enumeration is an invalid argument; a real source that the model lacks
    // is merely not supported.
    return IsValidReference(reference) ? SupportedIf(HasReference(device, reference)) : E_INVALIDARG;
}
