#include "filter/dshow/input_pin.h"

#include "foundation/system/bits.h"

namespace {

// An audio pin asks for one second, in buffers of 40 ms.
constexpr long kAudioBuffersPerSecond = 25;

// 0 when the type does not tell, or the size would not fit.
long AudioBufferBytes(const AM_MEDIA_TYPE& type) {
    const auto* format = FormatBlockOf<PCMWAVEFORMAT>(type, FORMAT_WaveFormatEx);
    if (!format) return 0;
    const uint64_t frames = DivideRoundingUp(uint64_t{format->wf.nSamplesPerSec}, kAudioBuffersPerSecond);
    const uint64_t bytes = frames * format->wf.nBlockAlign;
    return bytes <= INT32_MAX ? static_cast<long>(bytes) : 0;
}

}  // namespace

void* CInputPin::FindInterface(REFIID id) {
    return InterfaceTable<IPin, IQualityControl, IMemInputPin>::Find(this, id);
}

STDMETHODIMP CInputPin::Notify(IBaseFilter* self, Quality quality) {
    ComPtr<IQualityControl> target;
    {
        CriticalSectionLock lock(objectLock);
        if (!qualitySink && !IsConnected()) return VFW_E_NOT_CONNECTED;
        target = qualitySink ? qualitySink : QueryAs<IQualityControl>(Peer().Get());
    }
    return target ? target->Notify(self, quality) : E_NOINTERFACE;
}

STDMETHODIMP CInputPin::SetSink(IQualityControl* sink) {
    CriticalSectionLock lock(objectLock);
    qualitySink = sink;
    return S_OK;
}

CQORPinIn::CQORPinIn(PinOwner& filter, uint32_t pinIndex, std::string_view pinName, std::string tag) {
    AttachToOwner(filter, pinIndex);
    SetName(pinName);
    SetLogTag(std::move(tag));
}

HRESULT CQORVidIn::CheckConnectionWhileActive(IPin* connector) const {
    const ComPtr<IPin> current = Peer();
    if (!current) return VFW_E_NOT_CONNECTED;
    return IsSameObject(current.Get(), connector) ? S_OK : E_FAIL;
}

STDMETHODIMP CQORVidIn::GetAllocatorRequirements(ALLOCATOR_PROPERTIES* out) {
    if (!out) return E_POINTER;
    CMTSingle type;  // the empty type's sample size is 1
    if (const HRESULT result = CopyConnectionType(type); FAILED(result)) return result;
    *out = {.cBuffers = 1, .cbBuffer = static_cast<long>(type->lSampleSize), .cbAlign = 1, .cbPrefix = 0};
    return S_OK;
}

STDMETHODIMP CClCapIn::GetAllocatorRequirements(ALLOCATOR_PROPERTIES* out) {
    if (!out) return E_POINTER;
    *out = {.cBuffers = 4, .cbBuffer = 2, .cbAlign = 1, .cbPrefix = 0};  // one byte pair each
    return S_OK;
}

STDMETHODIMP CQORAudIn::GetAllocatorRequirements(ALLOCATOR_PROPERTIES* out) {
    if (!out) return E_POINTER;
    CMTSingle type;
    if (const HRESULT result = CopyConnectionType(type); FAILED(result)) return result;
    *out = {.cBuffers = kAudioBuffersPerSecond, .cbBuffer = AudioBufferBytes(*type.Get()), .cbAlign = 1, .cbPrefix = 0};
    return S_OK;
}
