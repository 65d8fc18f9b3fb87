#include "filter/dshow/pin_interfaces.h"

#include "filter/com/names.h"
#include "filter/dshow/enumerator.h"

namespace {

// A pin proposes nothing: its only type is that of its connection.
struct CMediaTypesAccessor {
    using Interface = IEnumMediaTypes;
    using Item = AM_MEDIA_TYPE*;

    HRESULT Fetch(uint32_t position, Item* item) const {
        if (position != 0) return S_FALSE;
        CMTSingle type;
        if (FAILED(pin->CopyConnectionType(type))) return E_FAIL;
        if (!type.IsSet()) return S_FALSE;
        *item = CloneMediaType(type.Get());
        return *item ? S_OK : E_FAIL;
    }

    static void Free(Item item) { DestroyMediaType(item); }

    ComPtr<IPinImpl> pin;
};

}  // namespace

STDMETHODIMP IPinImpl::ReceiveConnection(IPin* connector, const AM_MEDIA_TYPE* type) {
    if (!connector || !type) return E_POINTER;
    CriticalSectionLock lock(objectLock);
    if (const HRESULT result = CheckConnection(connector, type); FAILED(result)) return result;

    ComPtr<IPin> otherPeer = IsConnected() ? Peer() : connector;
    CMTSingle otherType;
    if (const HRESULT result = otherType.Assign(type); FAILED(result)) return result;
    ExchangeConnection(otherPeer, otherType);
    const HRESULT result = CallOwner(VFW_E_TYPE_NOT_ACCEPTED, &PinOwner::PinConnect);
    if (result != S_OK) ExchangeConnection(otherPeer, otherType);
    return result;
}

HRESULT IPinImpl::CheckConnection(IPin* connector, const AM_MEDIA_TYPE* type) {
    PIN_DIRECTION direction = PINDIR_INPUT;
    if (FAILED(connector->QueryDirection(&direction)) || direction == PINDIR_INPUT) return VFW_E_INVALID_DIRECTION;
    if (OwnerState() != State_Stopped) {
        if (const HRESULT result = CheckConnectionWhileActive(connector); FAILED(result)) return result;
    } else if (IsConnected()) {
        return VFW_E_ALREADY_CONNECTED;
    }
    return QueryAccept(type) == S_OK ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

STDMETHODIMP IPinImpl::Disconnect() {
    CriticalSectionLock lock(objectLock);
    if (!IsConnected()) return S_FALSE;
    if (OwnerState() == State_Running) return VFW_E_NOT_STOPPED;
    CallOwner(S_OK, &PinOwner::PinDisconnect);
    ReleaseConnection();
    return S_OK;
}

void IPinImpl::ReleaseConnection() {
    objectLock.AssertHeld();
    ReleaseAllocator();
    flushing = false;
    StoreSegment({});
    ComPtr<IPin> noPeer;
    CMTSingle noType;
    ExchangeConnection(noPeer, noType);
}

STDMETHODIMP IPinImpl::ConnectedTo(IPin** out) {
    if (!out) return E_POINTER;
    *out = Peer().Detach();
    return *out ? S_OK : VFW_E_NOT_CONNECTED;
}

STDMETHODIMP IPinImpl::ConnectionMediaType(AM_MEDIA_TYPE* out) { return out ? ExportConnectionType(out) : E_POINTER; }

STDMETHODIMP IPinImpl::QueryPinInfo(PIN_INFO* info) {
    if (!info) return E_POINTER;
    const OwnerUse use(*this);
    info->pFilter = use.filter ? RetainUnlessDying(use.filter->GetFilterInterface()).Detach() : nullptr;
    info->dir = PINDIR_INPUT;
    CopyName(Name(), info->achName);
    return S_OK;
}

STDMETHODIMP IPinImpl::QueryDirection(PIN_DIRECTION* direction) {
    if (!direction) return E_POINTER;
    *direction = PINDIR_INPUT;
    return S_OK;
}

STDMETHODIMP IPinImpl::QueryId(LPWSTR* id) { return CopyToTaskMemory(Name(), id); }

STDMETHODIMP IPinImpl::QueryAccept(const AM_MEDIA_TYPE* type) {
    if (!type) return E_POINTER;
    const OwnerUse use(*this);
    if (!use.filter) return S_FALSE;
    return ExceptionBarrier([&] { return use.filter->PinAcceptsMediaType(index, type) ? S_OK : S_FALSE; });
}

STDMETHODIMP IPinImpl::EnumMediaTypes(IEnumMediaTypes** out) {
    return CComDSEnum<CMediaTypesAccessor>::Create({this}, 0, out);
}

STDMETHODIMP IPinImpl::EndOfStream() {
    if (CriticalSectionLock lock(objectLock); flushing) return S_FALSE;
    return CallOwner(VFW_E_NOT_CONNECTED, &PinOwner::PinEndOfStream);
}

STDMETHODIMP IPinImpl::BeginFlush() {
    CriticalSectionLock lock(objectLock);
    flushing = true;
    return CallOwner(S_OK, &PinOwner::PinBeginFlush);
}

STDMETHODIMP IPinImpl::EndFlush() {
    CriticalSectionLock lock(objectLock);
    const HRESULT result = CallOwner(S_OK, &PinOwner::PinEndFlush);
    flushing = false;
    StoreSegment({});
    return result;
}

STDMETHODIMP IPinImpl::NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) {
    {
        CriticalSectionLock lock(objectLock);
        StoreSegment({start, stop, rate});
    }
    return CallOwner(S_OK, &PinOwner::PinNewSegment, start, stop, rate);
}

STDMETHODIMP IMemInputPinImpl::GetAllocator(IMemAllocator** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    return ExceptionBarrier([&] {
        CriticalSectionLock lock(objectLock);
        if (!allocator) allocator = CreateAllocator();
        return allocator.CopyTo(out);
    });
}

STDMETHODIMP IMemInputPinImpl::NotifyAllocator(IMemAllocator* chosen, BOOL readOnly) {
    if (!chosen) return E_POINTER;
    CriticalSectionLock lock(objectLock);
    if (!AcceptsForeignAllocator() && chosen != allocator.Get()) return E_FAIL;
    if (!IsSameObject(chosen, allocator.Get())) ReleaseAllocator();
    allocator = chosen;

    ALLOCATOR_PROPERTIES reported{};
    chosen->GetProperties(&reported);
    StoreAllocator(chosen, reported, readOnly != FALSE);
    return S_OK;
}

void IMemInputPinImpl::ReleaseAllocator() {
    objectLock.AssertHeld();
    if (allocator) allocator->Decommit();
    allocator.Reset();
    StoreAllocator(nullptr, {}, false);
}

STDMETHODIMP IMemInputPinImpl::Receive(IMediaSample* sample) {
    if (!sample) return E_POINTER;
    const ComPtr<IMediaSample> held(sample);
    {
        CriticalSectionLock lock(objectLock);
        if (!IsConnected() || !HasOwner()) return VFW_E_NOT_CONNECTED;
        if (flushing) return S_FALSE;
        if (OwnerState() == State_Stopped) return VFW_E_WRONG_STATE;
        if (const HRESULT result = CheckSampleType(*sample); FAILED(result)) return result;
    }
    CriticalSectionLock lock(receiveLock);
    return Deliver(sample);
}

HRESULT IMemInputPinImpl::Deliver(IMediaSample* sample) {
    receiveLock.AssertHeld();
    return CallOwner(VFW_E_NOT_CONNECTED, &PinOwner::PinReceive, sample);
}

// A type attached to a sample becomes the connection's type. It does not change the output.
HRESULT IMemInputPinImpl::CheckSampleType(IMediaSample& sample) {
    AM_MEDIA_TYPE* attached = nullptr;
    if (const HRESULT result = sample.GetMediaType(&attached); result != S_OK) return result;
    const MediaTypePtr type(attached);
    return QueryAccept(type.get()) == S_OK ? StoreConnectionType(type.get()) : VFW_E_INVALIDMEDIATYPE;
}

STDMETHODIMP IMemInputPinImpl::ReceiveMultiple(IMediaSample** samples, LONG count, LONG* processed) {
    if (!samples || !processed) return E_POINTER;
    if (count <= 0) return E_INVALIDARG;
    LONG calls = 0;
    HRESULT result = S_OK;
    while (result == S_OK && calls < count) result = Receive(samples[calls++]);
    *processed = SUCCEEDED(result) ? calls : 0;
    return result;
}
