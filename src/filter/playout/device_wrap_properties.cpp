/*
 * Validates, stores and reports an output channel's settings, and carries them to and from a saved
 * stream. A change is checked against the device model, the stream's state and other users'
 * reservations, then stored; most changes go through Reconfigure, which can also rebuild the
 * route. Reads come from the card or the stream where a property has a live value, otherwise from
 * the stored configuration. Loading repairs saved settings to suit the model instead of refusing
 * them, and stores them without touching the route. The device lock is taken again by nested
 * calls, as when LoadSettings calls SetProperty, so it must stay re-entrant.
 */
#include <cstring>

#include "filter/com/errors.h"
#include "filter/com/stream_io.h"
#include "filter/format/format_table.h"
#include "filter/format/validation.h"
#include "filter/playout/card_ex.h"
#include "filter/playout/device_wrap.h"
#include "foundation/models/capabilities.h"

namespace {

// The controller's part of a saved graph.
struct SavedSettings {
    // LoadSettings compares this with the open device and refuses a record made on another model.
    ZYL4DeviceID deviceID = DEVICE_ID_NONE;
    ZYL4ReferenceCode reference = ZYL4_REFERENCE_INVALID;
    QORRenSettings settings;
    uint32_t captionTypes = 0;
    // Held as a 32-bit number, so that the record has a fixed width; loading takes any non-zero
    // value as true.
    uint32_t cc1IsField1 = 0;
};
// The record goes to the stream as raw bytes, so its layout is the file format. The settings begin
// at byte 8 and the caption types at byte 32, which leaves 24 bytes for the settings. Growing that
// struct past them would make older streams unreadable, and the build stops here first.
static_assert(sizeof(SavedSettings) == CDeviceWrap::kSavedBytes);
static_assert(offsetof(SavedSettings, settings) == 8 && offsetof(SavedSettings, captionTypes) == 32);

// HDMI can show a quarter of a 4K picture: one interleaved link, or the down-converter's output.
bool CanDownConvert(ZYL4DeviceID model) { return ZYL4DeviceOffers425Mux(model) || ZYL4DeviceTraitCount12(model) != 0; }

// Keeps the bit pattern, so a count above 0x7FFFFFFF reaches the caller as a negative number.
// Returning S_OK lets a case in GetProperty end in one expression.
HRESULT Report(uint32_t answer, int32_t* value) {
    *value = static_cast<int32_t>(answer);
    return S_OK;
}

// The code is written even when it is the invalid one: the caller then gets E_FAIL together with
// that code, not a zero.
HRESULT ReportCode(uint32_t code, uint32_t invalid, int32_t* value) {
    Report(code, value);
    return code == invalid ? E_FAIL : S_OK;
}

}  // namespace

// With apply off, a setting that shapes the route is stored without rebuilding it, and other
// users' reservations are left out of the check. The reference source and an analog format in use
// reach the card either way.
HRESULT CDeviceWrap::SetProperty(QORRenProp property, int32_t value, bool apply) {
    if (!IsValidProperty(property)) return E_INVALIDARG;
    if (!IsOpen()) return kErrorNoDevice;

    // One lock spans the check and the store, so no other holder can reserve the output between
    // the two.
    const DeviceLock lock(reservation);
    const HRESULT result = ValidateProperty(property, value, /*checkResources*/ apply);
    return FAILED(result) ? result : StoreProperty(property, value, apply);
}

HRESULT CDeviceWrap::ValidateProperty(QORRenProp property, int32_t value, bool checkResources) {
    reservation.AssertHeld();
    const ZYL4DeviceID model = DeviceID();
    // The check runs on a copy that already holds the new value, so the validators see it beside
    // the settings it must fit, and a refusal leaves nothing to undo.
    PlayoutConfiguration wanted = Configuration();
    wanted.WriteSetting(property, value);

    switch (property) {
        case QORRP_AudioActive:
        case QORRP_CaptionsActive:
        // A paused stream is refused as well, since RequireIdle accepts no state but idle.
        case QORRP_VANC: return RequireIdle();
        case QORRP_DefaultVideoFormat:
        case QORRP_4KMode: return ValidateSettings(model, static_cast<int32_t>(channel), wanted.settings);
        case QORRP_VideoOutput: return ValidateOutputChoice(value, checkResources);
        case QORRP_AnalogVideoFormat: return ValidateAnalogFormat(model, wanted.settings.analogFormat);
        case QORRP_UpperChannel:
        // Refused for any value, even the one already stored.
        case QORRP_VidKeyMode: return E_FAIL;
        // Switching down-conversion off is accepted on every model; the model matters only for
        // switching it on.
        case QORRP_HDMIDownConvert: return value == 0 || CanDownConvert(model) ? S_OK : kErrorNotSupported;
        case QORRP_CaptionCarrier:
            if (const HRESULT idle = RequireIdle(); FAILED(idle)) return idle;
            return value == 0 || card->IsAncInserterUsable() ? S_OK : kErrorNotSupported;
        case QORRP_ReferenceSource:
            if (const HRESULT idle = RequireIdle(); FAILED(idle)) return idle;
            // The reference is set for the card as a whole, not per channel, so a stream on any
            // reserved channel blocks the change, not just this one's.
            if (IsReservedChannelStreaming()) return kErrorDeviceBusy;
            return ValidateReferenceSource(model, static_cast<ZYL4ReferenceCode>(value));
        default: return S_OK;
    }
}

HRESULT CDeviceWrap::ValidateOutputChoice(int32_t videoOutput, bool checkResources) const {
    reservation.AssertHeld();
    const HRESULT result = ValidateVideoOutput(DeviceID(), static_cast<int32_t>(channel), videoOutput);
    // Choosing the present output again needs no free resource, so it passes without a look at the
    // reservations.
    if (FAILED(result) || videoOutput == Configuration().settings.videoOutput) return result;
    // A mask of 0 leaves other users out of account. The output may then be stored now and still
    // be refused when a route is built for it.
    const uint64_t others = checkResources ? reservation.OthersMask() : 0;
    return resources.IsVideoOutputFree(videoOutput, others) ? S_OK : kErrorResourceReserved;
}

HRESULT CDeviceWrap::RequireIdle() const { return GetCirculateState() == kCirculateIdle ? S_OK : VFW_E_NOT_STOPPED; }

HRESULT CDeviceWrap::StoreProperty(QORRenProp property, int32_t value, bool apply) {
    reservation.AssertHeld();
    // The reference lives on the card and not in the configuration, so it is handled before
    // anything is compared or stored.
    if (property == QORRP_ReferenceSource) return SelectReference(static_cast<ZYL4ReferenceCode>(value));
    // An unchanged value ends here, which spares a running stream the teardown and restart that
    // Reconfigure would cause.
    if (value == ReadSetting(property)) return S_OK;
    // The order of the enumeration decides what can be set: properties after the reference source
    // are read-only here. Since the comparison comes first, writing back the value just read still
    // succeeds. A new settable property must be placed before that point.
    if (property > QORRP_ReferenceSource) return E_INVALIDARG;

    PlayoutConfiguration wanted = Configuration();
    wanted.WriteSetting(property, value);

    // Two settings leave the format and the route as they are.
    if (property == QORRP_AnalogVideoFormat) {
        // Tested against this channel's own mask, "not free" means that its own route holds the
        // analog output. Otherwise the card is left alone and the format is just stored for a
        // later route.
        const bool holdsAnalogOutput = !resources.IsVideoOutputFree(kVideoOutputAnalog, reservation.OwnMask());
        if (holdsAnalogOutput &&
            !card->SetAnalogOutput(wanted.settings.analogFormat, card->GetChannelVideoFormat(channel),
                                   card->GetChannelFrameBufferFormat(channel))) {
            return E_FAIL;
        }
    } else if (property == QORRP_BlackOnConnection) {
        // Black is drawn only while idle, as it would otherwise overwrite a frame of the stream's
        // range.
        if (value != 0 && GetCirculateState() == kCirculateIdle) ShowBlack();
    } else {
        // Returns at once because Reconfigure stores the configuration itself, and does so only if
        // the format or route is possible.
        return Reconfigure(wanted, apply);
    }
    StoreConfiguration(wanted);
    return S_OK;
}

// Fails when the present reference cannot be read, and leaves the card untouched when it already
// has the wanted one.
HRESULT CDeviceWrap::SelectReference(ZYL4ReferenceCode reference) {
    const ZYL4ReferenceCode current = ReadReference();
    if (current == ZYL4_REFERENCE_INVALID) return E_FAIL;
    return current == reference || card->SetReferenceAndTiming(reference) ? S_OK : E_FAIL;
}

int32_t CDeviceWrap::ReadSetting(QORRenProp property) const {
    // The real 4K mode is an outcome of the active route, not a choice, and reads as invalid once
    // the route is torn down.
    return property == QORRP_Real4KMode ? static_cast<int32_t>(real4KMode) : Configuration().ReadSetting(property);
}

ZYL4ReferenceCode CDeviceWrap::ReadReference() const {
    ZYL4ReferenceCode reference = ZYL4_REFERENCE_INVALID;
    // A failed read becomes the invalid code, which callers test instead of a separate result.
    return card->ReadReferenceSource(reference) ? reference : ZYL4_REFERENCE_INVALID;
}

HRESULT CDeviceWrap::GetProperty(QORRenProp property, int32_t* value) {
    if (!IsValidProperty(property)) return E_INVALIDARG;
    if (!value) return E_POINTER;
    *value = 0;
    if (!IsOpen()) return kErrorNoDevice;

    switch (property) {
        case QORRP_AnalogVideoFormat: return Report(CurrentAnalogFormat(), value);
        case QORRP_ReferenceSource: return ReportCode(ReadReference(), ZYL4_REFERENCE_INVALID, value);
        case QORRP_FrameBufferFormat:
            return ReportCode(card->GetChannelFrameBufferFormat(channel), ZYL4_FBF_INVALID, value);
        case QORRP_FrameGeometry: return ReportCode(card->GetChannelGeometry(channel), ZYL4_FG_INVALID, value);
        case QORRP_FrameRate: return ReportCode(card->GetChannelRate(channel), ZYL4_FRAMERATE_UNKNOWN, value);
        case QORRP_Standard: return ReportCode(card->GetChannelStandardCode(channel), ZYL4_STANDARD_INVALID, value);
        case QORRP_VideoFormat: return ReportCode(card->GetChannelVideoFormat(channel), ZYL4_FORMAT_UNKNOWN, value);
        case QORRP_ProgressivePicture: return Report(card->IsPictureProgressive(), value);
        case QORRP_NumBoards: return Report(boardCount, value);
        case QORRP_CurrentFrame: return Report(FramesProcessed(), value);
        case QORRP_DroppedFrames: return Report(FramesDropped(), value);
        case QORRP_BufferLevel: return Report(BufferLevel(), value);
        case QORRP_BoardAudioChannels: {
            uint32_t count = 0;
            // A channel uses the audio system of its own number, the same pairing that Init makes
            // for the stream.
            const bool read = card->GetAudioChannelCount(count, static_cast<ZYL4AudioSystemCode>(channel));
            return read ? Report(count, value) : E_FAIL;
        }
        case QORRP_SerialNumber: {
            BSTR text = nullptr;
            const HRESULT result = GetSerialNumber(&text);
            // The caller receives the string pointer itself in the 32-bit value, which works only
            // where pointers take four bytes. This stops any other build.
            static_assert(sizeof text == sizeof *value);
            std::memcpy(value, &text, sizeof text);
            return result;
        }
        case QORRP_4KMode:
            if (ZYL4DeviceOffersQuadFrames(DeviceID())) break;
            *value = DS_4K_Invalid;
            return kErrorNotSupported;
        default: break;
    }
    *value = ReadSetting(property);
    return S_OK;
}

HRESULT CDeviceWrap::GetSerialNumber(BSTR* text) const {
    if (!text) return E_POINTER;
    *text = nullptr;
    if (!IsOpen()) return kErrorNoDevice;
    // S_FALSE passes a FAILED test, so a caller that must know whether a text was read has to
    // compare with S_OK.
    return card->GetSerialNumberText(text) ? S_OK : S_FALSE;
}

// The stored format is only a preference. This is what the output carries, or would carry for the stored media format.
AnalogFormat CDeviceWrap::CurrentAnalogFormat() {
    if (ZYL4DeviceCountOfAnalogVideoOut(DeviceID()) == 0) return Configuration().settings.analogFormat;

    const DeviceLock lock(reservation);
    // The lock keeps the route from being replaced between this test and the card's answer.
    if (route) return card->GetAnalogOutputFormat();

    const PlayoutConfiguration current = Configuration();
    const AnalogFormat stored = current.settings.analogFormat;
    QOROutputFormat format;
    // With no media format, or one that cannot be output, there is nothing to derive from and the
    // preference stands.
    if (current.mediaFormat.fourcc == DS_FCC_UNK || FAILED(CheckFormat(current, format))) return stored;
    return AnalogFormatForVideoFormat(stored, format.videoFormat, IsRgbFrameBufferFormat(format));
}

// Replaces what this model cannot do by something it can, so that settings read from a stream
// never have to be refused. Without an open device there is no model to judge by, and they stay as
// they are.
void CDeviceWrap::NormalizeSettings(QORRenSettings& settings) const {
    if (!IsOpen()) return;
    const ZYL4DeviceID model = DeviceID();
    const auto number = static_cast<int32_t>(channel);

    if (!DeviceRunsListedFormat(model, settings.defaultVideoFormat)) settings.defaultVideoFormat = ZYL4_FORMAT_UNKNOWN;
    if (FAILED(ValidateVideoOutput(model, number, settings.videoOutput))) settings.videoOutput = DefaultVideoOutput();
    if (ZYL4DeviceCountOfAnalogVideoOut(model) == 0) {
        settings.analogFormat = kAnalogFormatInvalid;
    } else if (settings.analogFormat >= kAnalogFormatInvalid) {
        settings.analogFormat = kAnalog525Smpte;
    }
    // Derived from the default format, so it has to follow the repair of that format above.
    const bool fourWire = IsHighRate4KFormat(settings.defaultVideoFormat);
    if (FAILED(ValidateOutputConfig(model, number, kVideoOutputAll, settings.mode4K, fourWire))) {
        settings.mode4K = DS_4K_Auto;
    }

    settings.upperChannel = false;
    settings.hdmiDownConvert = settings.hdmiDownConvert && CanDownConvert(model);
    settings.captionsViaAnc = settings.captionsViaAnc && card->IsAncInserterUsable();
    // These bytes come straight from the stream; any non-zero value, such as 7, becomes 1.
    for (uint8_t* flag : {&settings.vanc, &settings.psfMode, &settings.blackOnConnection, &settings.vidKeyMode}) {
        *flag = *flag != 0;
    }
}

HRESULT CDeviceWrap::SaveSettings(IStream* target) {
    if (!target) return E_POINTER;
    if (!IsOpen()) return kErrorNoDevice;

    const ZYL4ReferenceCode reference = ReadReference();
    // A reference that is not valid, such as the code left by a failed read, is saved as free-run.
    return WriteExact(target,
                      SavedSettings{.deviceID = DeviceID(),
                                    .reference = IsValidReference(reference) ? reference : ZYL4_REFERENCE_FREERUN,
                                    .settings = Configuration().settings,
                                    .captionTypes = CaptionTypes(),
                                    .cc1IsField1 = IsCc1Field1()});
}

HRESULT CDeviceWrap::LoadSettings(IStream* source) {
    if (!IsOpen()) return kErrorNoDevice;

    SavedSettings saved;
    // A short or failed read ends here, before anything has been changed.
    if (const HRESULT result = ReadExact(source, saved); FAILED(result)) return result;
    if (saved.deviceID != DeviceID()) return E_FAIL;

    // The caption choice is the stream's once it has been read whole, even when its reference is refused.
    const DeviceLock lock(reservation);
    SetCaptionOptions(saved.captionTypes, saved.cc1IsField1 != 0);
    if (const HRESULT result = ValidateReferenceSource(DeviceID(), saved.reference); FAILED(result)) return result;

    // Starts from the present configuration so that the media format survives; just the settings
    // are replaced. Storing does not rebuild a route, so an active one carries on as it was.
    PlayoutConfiguration loaded = Configuration();
    loaded.settings = saved.settings;
    NormalizeSettings(loaded.settings);
    StoreConfiguration(loaded);

    // An IP card's reference belongs to its network set-up. Any other card keeps its own while a channel streams.
    if (!ZYL4DeviceOffersIPVideo(DeviceID())) {
        // The result is dropped on purpose: a stream that is not idle makes this fail, and the
        // load still counts as done.
        SetProperty(QORRP_ReferenceSource, static_cast<int32_t>(saved.reference), /*apply*/ false);
    }
    return S_OK;
}
