/*
 * Carries calls on the filter's settings interfaces to the output control, the device and the
 * audio inputs, and translates between the interface's values and the card's codes. Setters that
 * affect the output take the output lock, either in SetSetting or directly, while plain getters
 * read a device property through GetSetting without a lock. Getters that must return several
 * matching values hold the filter lock across their reads. Questions about what the card can do
 * are answered from its device ID, through the table of functions below or the format checks.
 */
#include "filter/renderer/settings_interfaces.h"

#include <algorithm>
#include <array>

#include "filter/captions/cc_handler.h"
#include "filter/com/class_ids.h"
#include "filter/format/rate_codes.h"
#include "foundation/codes/control_codes.h"
#include "foundation/models/capabilities.h"
#include "foundation/video/video_formats.h"

namespace {

// CheckDeviceSupport refuses kinds above the last value here before it looks at the device, so a
// kind added at the end needs that check moved along with it.
enum SupportKind : int { kSupportVideoFormat = 0, kSupportFourcc = 1 };

// A port that works both ways is counted among the inputs and the outputs, so the smaller count is
// the limit: 4 in and 2 out give 2. Models without such ports give 0, whatever their counts.
uint16_t CountOfBidirectionalSdi(ZYL4DeviceID device) {
    if (!ZYL4DeviceOffersBidirectionalSDI(device)) return 0;
    return std::min(ZYL4DeviceCountOfSDIIn(device), ZYL4DeviceCountOfSDIOut(device));
}

// Gives 1 or 0 as a uint16_t rather than a bool, so that it fits the table beside the counting
// functions.
uint16_t PlaysDvFormats(ZYL4DeviceID device) { return ZYL4DeviceOffersDVCProHD(device) || ZYL4DeviceOffersHDV(device); }

// By the index of GetDeviceProperty.
constexpr std::array kDeviceProperties{
    &ZYL4DeviceCountOfFrameStores,    &ZYL4DeviceCountOfAnalogVideoIn,
    &ZYL4DeviceCountOfHDMIIn,         &ZYL4DeviceCountOfSDIIn,
    &ZYL4DeviceCountOfAnalogVideoOut, &ZYL4DeviceCountOfHDMIOut,
    &ZYL4DeviceCountOfSDIOut,         &CountOfBidirectionalSdi,
    &ZYL4DeviceTraitCount12,          &PlaysDvFormats,
};

}  // namespace

// The lock is held across both the check and the write, so the filter cannot start in between.
// SetSetting then takes the output lock on the same thread, which relies on the filter lock being
// re-entrant.
HRESULT IQORRenderFilterImpl::SetWhileStopped(QORRenProp index, int value) {
    CriticalSectionLock lock(Context().filterLock);
    return Context().IsStopped() ? SetSetting(index, value) : VFW_E_NOT_STOPPED;
}

STDMETHODIMP IQORRenderFilterImpl::GetBoardNumber(unsigned short* board) {
    return Answer(board, BoardOfIndex(Core().Index()));
}

STDMETHODIMP IQORRenderFilterImpl::ReserveBoard(unsigned short reserve) {
    return ExceptionBarrier([&] {
        const OutputLock lock(Context());
        return Core().output.ReserveBoard(reserve != 0);
    });
}

STDMETHODIMP IQORRenderFilterImpl::GetSerialNumber(BSTR* serialNumber) {
    return ExceptionBarrier([&] { return Context().device.GetSerialNumber(serialNumber); });
}

STDMETHODIMP IQORRenderFilterImpl::SetReferenceSource(unsigned short source) {
    // Codes above ZYL4_REFERENCE_INVALID are all passed on as that one code, so the output control
    // sees no larger value.
    return SetWhileStopped(QORRP_ReferenceSource, std::min<int>(source, ZYL4_REFERENCE_INVALID));
}

STDMETHODIMP IQORRenderFilterImpl::GetReferenceSource(unsigned short* source) {
    if (!source) return E_POINTER;
    ZYL4ReferenceCode reference = ZYL4_REFERENCE_INVALID;
    const HRESULT result = GetSetting(QORRP_ReferenceSource, &reference);
    // GetSetting writes a value even when it fails, so the result is looked at before the code. A
    // failed read gives the invalid code, while a read that succeeds with an unrecognised code is
    // reported as free run.
    Answer(source, FAILED(result)                ? ZYL4_REFERENCE_INVALID
                   : IsValidReference(reference) ? reference
                                                 : ZYL4_REFERENCE_FREERUN);
    return result;
}

STDMETHODIMP IQORRenderFilterImpl::SetFieldsChanged(LONG changed) {
    return ExceptionBarrier([&] {
        const OutputLock lock(Context());
        Core().output.SetFieldsChanged(changed != 0);
        return S_OK;
    });
}

STDMETHODIMP IQORRenderFilterImpl::SetDefaultVideoFormat(int format) {
    // A 4K picture takes two frame stores when it is interleaved and four as quadrants, and starts at the first.
    const uint32_t groupSize = ZYL4DeviceOffers425Mux(Context().device.DeviceID()) ? 2 : 4;
    // With groups of two, channels 0, 2, 4 and so on may start a 4K picture; with groups of four,
    // only 0, 4 and so on. Channel 2 therefore passes in the first case and gets E_INVALIDARG in
    // the second.
    const bool startsGroup = ChannelOfIndex(Core().Index()) % groupSize == 0;
    if (Is4KFormat(static_cast<ZYL4VideoFormatCode>(format)) && !startsGroup) return E_INVALIDARG;
    return SetSetting(QORRP_DefaultVideoFormat, format);
}

// The card's property is the opposite of the answer: a PsF value of 0 is returned as 1, and any
// other as 0. A null pointer has already failed in GetSetting, so it is not dereferenced here.
STDMETHODIMP IQORRenderFilterImpl::GetProgressiveMode(LONG* progressive) {
    const HRESULT result = GetSetting(QORRP_PsfMode, progressive);
    if (SUCCEEDED(result)) *progressive = *progressive == 0;
    return result;
}

STDMETHODIMP IQORRenderFilterImpl::Set4KMode(tagQORDSMode4K mode) {
    return mode < DS_4K_Num4KModes ? SetSetting(QORRP_4KMode, static_cast<int>(mode)) : E_INVALIDARG;
}

STDMETHODIMP IQORRenderFilterImpl::Get4KMode(tagQORDSMode4K* mode, tagQORDSMode4K* realMode) {
    if (!mode || !realMode) return E_POINTER;
    // Settings are written under the output lock, which includes this one, so the chosen and the
    // real mode come from the same moment. If either read fails, both are set to invalid, and the
    // caller never gets half an answer.
    CriticalSectionLock lock(Context().filterLock);
    HRESULT result = GetSetting(QORRP_4KMode, mode);
    if (SUCCEEDED(result)) result = GetSetting(QORRP_Real4KMode, realMode);
    if (FAILED(result)) *mode = *realMode = DS_4K_Invalid;
    return result;
}

STDMETHODIMP IQORRenderFilterImpl::SetClosedCaptionTypes(LONG line21, LONG cea708, LONG cea608, LONG field1FromCC1) {
    // Any nonzero argument sets its bit, so line21 = 1, cea708 = 0 and cea608 = -1 give
    // kCaptionTypeLine21 | kCaptionType608. The mask replaces the whole choice: a type passed as 0
    // is switched off.
    const uint32_t types =
        (line21 ? kCaptionTypeLine21 : 0) | (cea708 ? kCaptionType708 : 0) | (cea608 ? kCaptionType608 : 0);
    const OutputLock lock(Context());
    Context().device.SetCaptionOptions(types, field1FromCC1 != 0);
    return S_OK;
}

STDMETHODIMP IQORRenderFilterImpl::GetClosedCaptionTypes(LONG* line21, LONG* cea708, LONG* cea608,
                                                         LONG* field1FromCC1) {
    if (!line21 || !cea708 || !cea608 || !field1FromCC1) return E_POINTER;
    // Keeps the types and the field choice from straddling a call of SetClosedCaptionTypes, which
    // changes both under the output lock.
    CriticalSectionLock lock(Context().filterLock);
    const uint32_t types = Context().device.CaptionTypes();
    *line21 = (types & kCaptionTypeLine21) != 0;
    *cea708 = (types & kCaptionType708) != 0;
    *cea608 = (types & kCaptionType608) != 0;
    *field1FromCC1 = Context().device.IsCc1Field1();
    return S_OK;
}

// The results are zeroed before the board is checked, so a closed board gives zeros along with
// kErrorNoDevice. On an open one, each property has an invalid or unknown code to fall back on.
STDMETHODIMP IQORRenderFilterImpl::GetOutputProps(int* width, int* height, double* fps, int* interlacing) {
    if (!width || !height || !fps || !interlacing) return E_POINTER;
    *fps = *width = *height = *interlacing = 0;
    RenderContext& context = Context();
    CriticalSectionLock lock(context.filterLock);
    if (!context.device.IsOpen()) return kErrorNoDevice;
    return ExceptionBarrier([&] {
        const ZYL4GeometryCode geometry = context.PropertyOr(QORRP_FrameGeometry, ZYL4_FG_INVALID);
        *width = static_cast<int>(WidthOfGeometry(geometry));
        *height = static_cast<int>(LinesOfGeometry(geometry));
        *fps = FrameRateOfRateCode(context.PropertyOr(QORRP_FrameRate, ZYL4_FRAMERATE_UNKNOWN));
        *interlacing = FieldDominanceOfVideoFormat(context.PropertyOr(QORRP_VideoFormat, ZYL4_FORMAT_UNKNOWN));
        return S_OK;
    });
}

STDMETHODIMP IQORRenderFilterImpl::GetColorSpace(tagQORDSFCCMode* colorSpace) {
    if (!colorSpace) return E_POINTER;
    ZYL4FbfCode format = ZYL4_FBF_INVALID;
    const HRESULT result = GetSetting(QORRP_FrameBufferFormat, &format);
    // The colour space is written on failure too, as DS_FCC_UNK, and the failure is still
    // returned.
    Answer(colorSpace, SUCCEEDED(result) ? FourccOfFrameBufferFormat(format) : DS_FCC_UNK);
    return result;
}

STDMETHODIMP IQORTarvexImpl::GetChannelNumber(int* channel) { return Answer(channel, ChannelOfIndex(Core().Index())); }

// An unsupported value gives S_FALSE, which is a success code, so callers have to compare with
// S_OK instead of using SUCCEEDED.
STDMETHODIMP IQORDevPropsImpl::CheckDeviceSupport(int kind, int value) {
    if (kind > kSupportFourcc) return E_INVALIDARG;
    const ZYL4DeviceID device = Context().device.DeviceID();
    if (device == DEVICE_ID_NONE) return E_FAIL;

    if (kind == kSupportFourcc) {
        return ZYL4DeviceAcceptsPixelFormat(device, FrameBufferFormatOfFourcc(static_cast<uint32_t>(value))) ? S_OK
                                                                                                             : S_FALSE;
    }
    // Only negative kinds get this far, as larger ones were refused at the top.
    if (kind != kSupportVideoFormat) return E_UNEXPECTED;
    const auto format = static_cast<ZYL4VideoFormatCode>(value);
    // A 4K format needs an even channel: 2 passes and 3 does not. Other formats fit any channel.
    const bool fitsChannel = !Is4KFormat(format) || ChannelOfIndex(Core().Index()) % 2 == 0;
    return ZYL4DeviceAcceptsVideoFormat(device, format) && fitsChannel ? S_OK : S_FALSE;
}

// The index picks a function from kDeviceProperties, so 3 counts the SDI inputs and 7 the
// bidirectional ports. An index past the end is an error, but a negative one succeeds with 0.
STDMETHODIMP IQORDevPropsImpl::GetDeviceProperty(int index, int* value) {
    if (index >= std::ssize(kDeviceProperties)) return E_INVALIDARG;
    if (!value) return E_POINTER;
    const ZYL4DeviceID device = Context().device.DeviceID();
    if (device == DEVICE_ID_NONE) return E_FAIL;
    return Answer(value, index < 0 ? 0 : kDeviceProperties[static_cast<size_t>(index)](device));
}

STDMETHODIMP IQORRenderAudioImpl::NumBoardAudioChannels(int* count) {
    if (!count) return E_POINTER;
    // A failed read is reported as no channels, with success.
    if (FAILED(GetSetting(QORRP_BoardAudioChannels, count))) *count = 0;
    return S_OK;
}

STDMETHODIMP IQORRenderAudioImpl::NumChannels(int pin, int* count) {
    if (!count) return E_POINTER;
    *count = 0;
    const PinSet::Pins pins = Context().pins.Audio();
    // A pin number out of range is no error and has 0 channels. The same count stands when the
    // connection's format block is not a WAVEFORMATEX.
    if (pin < 0 || pin >= std::ssize(pins)) return S_OK;
    CMTSingle type;
    if (const HRESULT result = pins[static_cast<size_t>(pin)]->CopyConnectionType(type); FAILED(result)) return result;
    if (const auto* format = FormatBlockOf<WAVEFORMATEX>(*type.Get(), FORMAT_WaveFormatEx)) *count = format->nChannels;
    return S_OK;
}

STDMETHODIMP IQORRenderAudioImpl::SetChannelMap(int boardChannel, int pin, int channel) {
    const auto output = static_cast<uint32_t>(boardChannel);
    const auto source = static_cast<uint32_t>(channel);
    // The casts turn negative numbers into very large ones, -1 into 4294967295, so one comparison
    // refuses both ends. The pin stays signed and is checked only from above: a negative pin is
    // passed on to the map as it is.
    if (output >= kMaxBoardChannels || source >= kMaxInputChannels || pin >= int{kMaxAudioPins}) return E_INVALIDARG;
    Context().inputs.audio.SetChannelMap(output, pin, source);
    return S_OK;
}

STDMETHODIMP IQORRenderAudioImpl::GetChannelMap(int boardChannel, int* pin, int* channel) {
    const auto output = static_cast<uint32_t>(boardChannel);
    // The same cast as in SetChannelMap refuses negative board channels here. The audio store is
    // called without the filter lock in both.
    if (output >= kMaxBoardChannels) return E_INVALIDARG;
    if (!pin || !channel) return E_POINTER;
    Context().inputs.audio.GetChannelMap(output, pin, channel);
    return S_OK;
}
