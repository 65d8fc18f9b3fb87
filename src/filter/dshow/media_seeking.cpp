#include "filter/dshow/media_seeking.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace {

// The video pin, then the audio pins. Captions follow their video.
class Seekable {
public:
    explicit Seekable(const PinSet& pins) {
        for (const auto& pin : pins.All()) {
            if (KindOfPin(pin->Index()) != PinKind::Caption) chosen[count++] = pin.Get();
        }
    }

    auto begin() const { return chosen.begin(); }
    auto end() const { return chosen.begin() + count; }

private:
    std::array<const CQORPinIn*, kMaxPins> chosen{};
    uint32_t count = 0;
};

HRESULT CheckTimeFormat(const GUID* format) {
    if (!format) return E_POINTER;
    const bool known = *format == TIME_FORMAT_FRAME || *format == TIME_FORMAT_SAMPLE || *format == TIME_FORMAT_FIELD ||
                       *format == TIME_FORMAT_BYTE || *format == TIME_FORMAT_MEDIA_TIME;
    return known ? S_OK : E_INVALIDARG;
}

bool Supports(const CQORPinIn& pin, const GUID& format) {
    return pin.SeekUpstream(&IMediaSeeking::IsFormatSupported, &format) == S_OK;
}

// For methods whose first parameter is their result: that of the first pin to answer S_OK.
template <class Method, class... Arguments>
HRESULT FirstAnswer(const PinSet& pins, Method method, LONGLONG* out, Arguments... arguments) {
    if (!out) return E_POINTER;
    *out = 0;
    for (const CQORPinIn* pin : Seekable(pins)) {
        LONGLONG value = 0;
        if (pin->SeekUpstream(method, &value, arguments...) != S_OK) continue;
        *out = value;
        return S_OK;
    }
    return E_NOTIMPL;
}

// Asks every pin: S_OK when one agreed, else E_NOTIMPL; a pin that answers `veto` ends the round with it.
template <class Method>
HRESULT AskAboutFormat(const PinSet& pins, Method method, const GUID* format, HRESULT veto) {
    if (const HRESULT result = CheckTimeFormat(format); FAILED(result)) return result;
    HRESULT merged = E_NOTIMPL;
    for (const CQORPinIn* pin : Seekable(pins)) {
        const HRESULT answer = pin->SeekUpstream(method, format);
        if (answer == veto) return veto;
        if (answer == S_OK) merged = S_OK;
    }
    return merged;
}

}  // namespace

STDMETHODIMP IQORMediaSeekingImpl::GetCapabilities(DWORD* capabilities) {
    if (!capabilities) return E_POINTER;
    std::optional<DWORD> common;
    for (const CQORPinIn* pin : Seekable(Pins())) {
        DWORD offered = 0;
        const HRESULT answer = pin->SeekUpstream(&IMediaSeeking::GetCapabilities, &offered);
        if (answer == S_OK && offered != 0) common = common.value_or(offered) & offered;
    }
    *capabilities = common.value_or(0);
    return *capabilities != 0 ? S_OK : E_FAIL;
}

STDMETHODIMP IQORMediaSeekingImpl::CheckCapabilities(DWORD* capabilities) {
    if (!capabilities) return E_POINTER;
    const DWORD wanted = *capabilities;
    if (wanted == 0) return E_FAIL;
    std::optional<DWORD> common;
    for (const CQORPinIn* pin : Seekable(Pins())) {
        DWORD offered = wanted;
        const HRESULT answer = pin->SeekUpstream(&IMediaSeeking::CheckCapabilities, &offered);
        if (SUCCEEDED(answer) && offered != 0) common = common.value_or(offered) & offered;
    }
    *capabilities = common.value_or(0);
    return *capabilities == 0 ? E_FAIL : *capabilities == wanted ? S_OK : S_FALSE;
}

STDMETHODIMP IQORMediaSeekingImpl::IsFormatSupported(const GUID* format) {
    if (const HRESULT result = CheckTimeFormat(format); FAILED(result)) return result;
    const HRESULT video = Pins().Video().SeekUpstream(&IMediaSeeking::IsFormatSupported, format);
    bool answered = SUCCEEDED(video);
    bool supported = video == S_OK;
    for (const auto& pin : Pins().Audio()) {
        const HRESULT audio = pin->SeekUpstream(&IMediaSeeking::IsFormatSupported, format);
        if (FAILED(audio)) continue;
        answered = true;
        supported = supported && audio == S_OK;
    }
    return !answered ? E_NOTIMPL : supported ? S_OK : S_FALSE;
}

// The first pin's preference, if the others can follow it; else media time, if all can use that.
STDMETHODIMP IQORMediaSeekingImpl::QueryPreferredFormat(GUID* format) {
    if (!format) return E_POINTER;
    *format = GUID_NULL;
    GUID candidate = GUID_NULL;
    bool allTakeMediaTime = true;
    bool conflict = false;
    for (const CQORPinIn* pin : Seekable(Pins())) {
        GUID preferred = GUID_NULL;
        if (FAILED(pin->SeekUpstream(&IMediaSeeking::QueryPreferredFormat, &preferred))) continue;
        if (preferred != TIME_FORMAT_MEDIA_TIME && !Supports(*pin, TIME_FORMAT_MEDIA_TIME)) allTakeMediaTime = false;
        if (candidate == GUID_NULL) {
            candidate = preferred;
        } else if (preferred != candidate && !Supports(*pin, candidate)) {
            if (!allTakeMediaTime) return E_NOTIMPL;
            conflict = true;
        }
    }
    if (candidate == GUID_NULL) return E_NOTIMPL;
    *format = conflict ? TIME_FORMAT_MEDIA_TIME : candidate;
    return S_OK;
}

STDMETHODIMP IQORMediaSeekingImpl::GetTimeFormat(GUID* format) {
    if (!format) return E_POINTER;
    *format = GUID_NULL;
    GUID common = GUID_NULL;
    for (const CQORPinIn* pin : Seekable(Pins())) {
        GUID used = GUID_NULL;
        if (pin->SeekUpstream(&IMediaSeeking::GetTimeFormat, &used) != S_OK) continue;
        if (common != GUID_NULL && used != common) return E_FAIL;
        common = used;
    }
    *format = common;
    return common != GUID_NULL ? S_OK : E_FAIL;
}

STDMETHODIMP IQORMediaSeekingImpl::IsUsingTimeFormat(const GUID* format) {
    return AskAboutFormat(Pins(), &IMediaSeeking::IsUsingTimeFormat, format, S_FALSE);
}

STDMETHODIMP IQORMediaSeekingImpl::SetTimeFormat(const GUID* format) {
    return AskAboutFormat(Pins(), &IMediaSeeking::SetTimeFormat, format, VFW_E_WRONG_STATE);
}

STDMETHODIMP IQORMediaSeekingImpl::GetDuration(LONGLONG* duration) {
    if (!duration) return E_POINTER;
    std::optional<LONGLONG> longest;
    for (const CQORPinIn* pin : Seekable(Pins())) {
        LONGLONG value = 0;
        if (pin->SeekUpstream(&IMediaSeeking::GetDuration, &value) != S_OK) continue;
        longest = std::max(longest.value_or(value), value);
    }
    *duration = longest.value_or(0);
    return longest ? S_OK : E_NOTIMPL;
}

STDMETHODIMP IQORMediaSeekingImpl::GetStopPosition(LONGLONG* stop) {
    if (!stop) return E_POINTER;
    std::optional<LONGLONG> latest;
    HRESULT fallback = E_NOTIMPL;
    for (const CQORPinIn* pin : Seekable(Pins())) {
        LONGLONG value = 0;
        const HRESULT answer = pin->SeekUpstream(&IMediaSeeking::GetStopPosition, &value);
        if (answer == S_OK) latest = std::max(latest.value_or(value), value);
        if (pin->Index() == kVideoPin || (FAILED(fallback) && SUCCEEDED(answer))) fallback = answer;
    }
    if (!latest) return fallback;
    *stop = *latest;
    return S_OK;
}

STDMETHODIMP IQORMediaSeekingImpl::GetCurrentPosition(LONGLONG* current) {
    return FirstAnswer(Pins(), &IMediaSeeking::GetCurrentPosition, current);
}

STDMETHODIMP IQORMediaSeekingImpl::ConvertTimeFormat(LONGLONG* target, const GUID* targetFormat, LONGLONG source,
                                                     const GUID* sourceFormat) {
    if (!targetFormat || !sourceFormat) return E_POINTER;
    return FirstAnswer(Pins(), &IMediaSeeking::ConvertTimeFormat, target, targetFormat, source, sourceFormat);
}

STDMETHODIMP IQORMediaSeekingImpl::SetPositions(LONGLONG* current, DWORD currentFlags, LONGLONG* stop,
                                                DWORD stopFlags) {
    HRESULT merged = E_NOTIMPL;
    for (const CQORPinIn* pin : Seekable(Pins())) {
        // Copies, because a pin may write back, and the next one must get what the caller asked for.
        LONGLONG currentCopy = current ? *current : 0;
        LONGLONG stopCopy = stop ? *stop : 0;
        const HRESULT answer = pin->SeekUpstream(&IMediaSeeking::SetPositions, current ? &currentCopy : nullptr,
                                                 currentFlags, stop ? &stopCopy : nullptr, stopFlags);
        if (SUCCEEDED(answer) && merged != S_OK) merged = answer == S_OK ? S_OK : S_FALSE;
    }
    return merged;
}

STDMETHODIMP IQORMediaSeekingImpl::GetPositions(LONGLONG* current, LONGLONG* stop) {
    if (!current || !stop) return E_POINTER;
    LONGLONG stopValue = 0;
    const HRESULT result = FirstAnswer(Pins(), &IMediaSeeking::GetPositions, current, &stopValue);
    *stop = result == S_OK ? stopValue : 0;
    return result;
}

STDMETHODIMP IQORMediaSeekingImpl::GetAvailable(LONGLONG* earliest, LONGLONG* latest) {
    if (!earliest || !latest) return E_POINTER;
    LONGLONG from = 0;
    LONGLONG to = INT64_MAX;
    bool answered = false;
    for (const CQORPinIn* pin : Seekable(Pins())) {
        LONGLONG pinFrom = 0;
        LONGLONG pinTo = 0;
        if (pin->SeekUpstream(&IMediaSeeking::GetAvailable, &pinFrom, &pinTo) != S_OK) continue;
        answered = true;
        from = std::max(from, pinFrom);
        to = std::min(to, pinTo);
    }
    if (!answered) return E_NOTIMPL;
    if (from > to) return E_FAIL;
    *earliest = from;
    *latest = to;
    return S_OK;
}

STDMETHODIMP IQORMediaSeekingImpl::SetRate(double rate) {
    // The card plays 48 kHz and nothing resamples.
    if (rate != 1.0 && CountConnected(Pins().Audio()) != 0) return VFW_E_UNSUPPORTED_AUDIO;
    return Pins().Video().SeekUpstream(&IMediaSeeking::SetRate, rate);
}

STDMETHODIMP IQORMediaSeekingImpl::GetRate(double* rate) {
    return rate ? Pins().Video().SeekUpstream(&IMediaSeeking::GetRate, rate) : E_POINTER;
}

STDMETHODIMP IQORMediaSeekingImpl::GetPreroll(LONGLONG* preroll) {
    return FirstAnswer(Pins(), &IMediaSeeking::GetPreroll, preroll);
}
