#include "filter/dshow/media_sample.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "filter/com/com_object.h"

namespace {

constexpr DWORD kSettableFlags = AM_SAMPLE_SPLICEPOINT | AM_SAMPLE_PREROLL | AM_SAMPLE_DATADISCONTINUITY |
                                 AM_SAMPLE_TYPECHANGED | AM_SAMPLE_TIMEVALID | AM_SAMPLE_TIMEDISCONTINUITY |
                                 AM_SAMPLE_FLUSH_ON_PAUSE | AM_SAMPLE_STOPVALID;

// Callers may pass only the front of the record. These are the lengths at which each field is complete.
constexpr DWORD kThroughTypeFlags = offsetof(AM_SAMPLE2_PROPERTIES, dwSampleFlags);
constexpr DWORD kThroughFlags = offsetof(AM_SAMPLE2_PROPERTIES, lActual);
constexpr DWORD kThroughActual = offsetof(AM_SAMPLE2_PROPERTIES, tStart);
constexpr DWORD kThroughStart = offsetof(AM_SAMPLE2_PROPERTIES, tStop);
constexpr DWORD kThroughStop = offsetof(AM_SAMPLE2_PROPERTIES, dwStreamId);
constexpr DWORD kThroughMediaType = offsetof(AM_SAMPLE2_PROPERTIES, pbBuffer);
constexpr DWORD kWholeRecord = sizeof(AM_SAMPLE2_PROPERTIES);

// Cuts a length back to the last complete field.
DWORD WholeFields(DWORD byteCount) {
    if (byteCount >= kThroughActual && byteCount < kThroughStop) {
        return byteCount >= kThroughStart ? kThroughStart : kThroughActual;
    }
    return byteCount - byteCount % sizeof(DWORD);
}

}  // namespace

void IMediaSample2Wrapper::SetBuffer(BYTE* data, long dataSize) {
    buffer = data;
    size = dataSize;
}

STDMETHODIMP IMediaSample2Wrapper::GetPointer(BYTE** data) {
    if (!data) return E_POINTER;
    *data = buffer;
    return buffer ? S_OK : E_FAIL;
}

STDMETHODIMP IMediaSample2Wrapper::GetTime(REFERENCE_TIME* start, REFERENCE_TIME* stop) {
    if (!start || !stop) return E_INVALIDARG;
    if ((content.flags & (AM_SAMPLE_TIMEVALID | AM_SAMPLE_STOPVALID)) == 0) return VFW_E_SAMPLE_TIME_NOT_SET;
    *start = content.start;
    if ((content.flags & AM_SAMPLE_STOPVALID) != 0) {
        *stop = content.stop;
        return S_OK;
    }
    *stop = content.start == INT64_MAX ? INT64_MAX : content.start + 1;
    return VFW_S_NO_STOP_TIME;
}

STDMETHODIMP IMediaSample2Wrapper::SetTime(REFERENCE_TIME* start, REFERENCE_TIME* stop) {
    const bool hasStop = start && stop;
    if (hasStop && *stop < *start) return E_INVALIDARG;
    content.start = start ? *start : 0;
    content.stop = hasStop ? *stop : 0;
    SetFlag(AM_SAMPLE_TIMEVALID, start != nullptr);
    return SetFlag(AM_SAMPLE_STOPVALID, hasStop);
}

STDMETHODIMP IMediaSample2Wrapper::SetActualDataLength(long length) {
    if (length < 0 || length > size) return VFW_E_BUFFER_OVERFLOW;
    content.actualLength = length;
    return S_OK;
}

STDMETHODIMP IMediaSample2Wrapper::GetMediaType(AM_MEDIA_TYPE** type) {
    if (!type) return E_POINTER;
    *type = nullptr;
    if (!content.mediaType) return S_FALSE;
    *type = CloneMediaType(content.mediaType.get());
    return *type ? S_OK : E_OUTOFMEMORY;
}

HRESULT IMediaSample2Wrapper::AttachMediaType(const AM_MEDIA_TYPE* type) {
    content.mediaType.reset(type ? CloneMediaType(type) : nullptr);
    return type && !content.mediaType ? E_OUTOFMEMORY : S_OK;
}

STDMETHODIMP IMediaSample2Wrapper::GetMediaTime(LONGLONG* start, LONGLONG* stop) {
    if (!start || !stop) return E_INVALIDARG;
    *start = content.mediaStart;
    *stop = content.mediaStop;
    return content.hasMediaTime ? S_OK : VFW_E_MEDIA_TIME_NOT_SET;
}

STDMETHODIMP IMediaSample2Wrapper::SetMediaTime(LONGLONG* start, LONGLONG* stop) {
    if (start && !stop) return E_INVALIDARG;
    content.hasMediaTime = start != nullptr;
    content.mediaStart = start ? *start : 0;
    content.mediaStop = start ? *stop : 0;
    return S_OK;
}

STDMETHODIMP IMediaSample2Wrapper::GetProperties(DWORD byteCount, BYTE* properties) {
    if (byteCount == 0) return S_OK;
    if (!properties) return E_POINTER;
    AM_SAMPLE2_PROPERTIES current = CurrentProperties();
    current.cbData = std::min(byteCount, kWholeRecord);
    std::memcpy(properties, &current, current.cbData);
    return S_OK;
}

STDMETHODIMP IMediaSample2Wrapper::SetProperties(DWORD byteCount, const BYTE* properties) {
    if (byteCount < kThroughTypeFlags) return S_OK;
    if (!properties) return E_POINTER;
    DWORD declaredCount = 0;
    std::memcpy(&declaredCount, properties, sizeof declaredCount);
    byteCount = std::min(byteCount, declaredCount);
    if (byteCount > kWholeRecord) return E_INVALIDARG;

    // What the caller leaves out keeps its value.
    AM_SAMPLE2_PROPERTIES wanted = CurrentProperties();
    std::memcpy(&wanted, properties, WholeFields(byteCount));
    if (const HRESULT result = CheckProperties(wanted, byteCount); FAILED(result)) return result;

    if ((wanted.dwSampleFlags & AM_SAMPLE_TYPECHANGED) == 0) {
        content.mediaType.reset();
    } else if (byteCount >= kThroughMediaType) {
        if (!wanted.pMediaType) return E_POINTER;
        MediaTypePtr copy(CloneMediaType(wanted.pMediaType));
        if (!copy) return E_OUTOFMEMORY;
        content.mediaType = std::move(copy);
    }
    content.typeSpecificFlags = wanted.dwTypeSpecificFlags;
    content.flags = wanted.dwSampleFlags & ~DWORD{AM_SAMPLE_TYPECHANGED};
    content.actualLength = wanted.lActual;
    content.start = wanted.tStart;
    content.stop = wanted.tStop;
    content.streamId = wanted.dwStreamId;
    return S_OK;
}

HRESULT IMediaSample2Wrapper::CheckProperties(const AM_SAMPLE2_PROPERTIES& wanted, DWORD byteCount) const {
    if ((wanted.dwSampleFlags & ~kSettableFlags) != 0) return E_INVALIDARG;
    const bool claimsTime = byteCount >= kThroughFlags && (wanted.dwSampleFlags & AM_SAMPLE_TIMEVALID) != 0;
    if (claimsTime && byteCount < kThroughStop && TestFlag(AM_SAMPLE_STOPVALID) != S_OK) return E_INVALIDARG;
    if (wanted.lActual < 0 || wanted.lActual > size) return E_INVALIDARG;

    // The buffer cannot be exchanged.
    if (wanted.pbBuffer && wanted.pbBuffer != buffer) return E_INVALIDARG;
    if ((wanted.cbBuffer != 0 && wanted.cbBuffer != size) || wanted.lActual > wanted.cbBuffer) return E_INVALIDARG;
    return S_OK;
}

HRESULT IMediaSample2Wrapper::SetFlag(DWORD flag, bool on) {
    content.flags = on ? content.flags | flag : content.flags & ~flag;
    return S_OK;
}

AM_SAMPLE2_PROPERTIES IMediaSample2Wrapper::CurrentProperties() const {
    return {.cbData = kWholeRecord,
            .dwTypeSpecificFlags = content.typeSpecificFlags,
            .dwSampleFlags = content.flags | (content.mediaType ? DWORD{AM_SAMPLE_TYPECHANGED} : 0),
            .lActual = content.actualLength,
            .tStart = content.start,
            .tStop = content.stop,
            .dwStreamId = content.streamId,
            .pMediaType = content.mediaType.get(),
            .pbBuffer = buffer,
            .cbBuffer = size};
}

STDMETHODIMP CMediaSample::QueryInterface(REFIID id, void** out) {
    if (!out) return E_POINTER;
    *out = InterfaceTable<IUnknown, IMediaSample, IMediaSample2>::Find(this, id);
    if (!*out) return E_NOINTERFACE;
    AddRef();
    return S_OK;
}
