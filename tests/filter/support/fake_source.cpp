#include "tests/filter/support/fake_source.h"

#include "filter/dshow/enumerator.h"
#include "filter/dshow/media_type.h"
#include "tests/filter/support/samples.h"
#include "tests/support/guarded_buffer.h"

namespace {

struct SourcePins {
    using Interface = IEnumPins;
    using Item = IPin*;

    HRESULT Fetch(uint32_t position, Item* item) const {
        return position < source->pins.size() ? source->pins[position].CopyTo(item) : S_FALSE;
    }
    static void Free(Item item) { item->Release(); }

    ComPtr<FakeSource> source;
};

struct OfferedTypes {
    using Interface = IEnumMediaTypes;
    using Item = AM_MEDIA_TYPE*;

    HRESULT Fetch(uint32_t position, Item* item) const {
        if (position != 0 || !pin->offered) return S_FALSE;
        *item = CloneMediaType(pin->offered->Get());
        return *item ? S_OK : E_OUTOFMEMORY;
    }
    static void Free(Item item) { DestroyMediaType(item); }

    ComPtr<FakeOutputPin> pin;
};

}  // namespace

void* FakeOutputPin::FindInterface(REFIID id) {
    if (id == __uuidof(IMediaSeeking)) return seeking.Get();
    return InterfaceTable<IPin, IQualityControl, IKsPropertySet>::Find(this, id);
}

STDMETHODIMP FakeOutputPin::Connect(IPin* input, const AM_MEDIA_TYPE* type) {
    if (!type && offered) type = offered->Get();
    if (const HRESULT result = input->ReceiveConnection(this, type); result != S_OK) return result;
    peer = input;
    transport = QueryAs<IMemInputPin>(input);
    return NegotiateAllocator();
}

HRESULT FakeOutputPin::NegotiateAllocator() {
    ALLOCATOR_PROPERTIES properties{};
    HRESULT result = transport->GetAllocatorRequirements(&properties);
    if (bufferCount != 0) properties.cBuffers = bufferCount;
    if (allocator) allocator->Decommit();
    if (SUCCEEDED(result)) result = transport->GetAllocator(allocator.Put());
    if (SUCCEEDED(result)) result = allocator->SetProperties(&properties, &properties);
    if (SUCCEEDED(result)) result = transport->NotifyAllocator(allocator.Get(), FALSE);
    return SUCCEEDED(result) ? allocator->Commit() : result;
}

HRESULT FakeOutputPin::DisconnectBoth() {
    const HRESULT result = peer ? peer->Disconnect() : S_FALSE;
    if (SUCCEEDED(result)) Disconnect();
    return result;
}

STDMETHODIMP FakeOutputPin::Disconnect() {
    if (!peer) return S_FALSE;
    peer.Reset();
    transport.Reset();
    allocator.Reset();
    return S_OK;
}

HRESULT FakeOutputPin::Deliver(std::span<const uint8_t> bytes, std::optional<REFERENCE_TIME> start,
                               std::optional<REFERENCE_TIME> stop) {
    ComPtr<IMediaSample> sample;
    if (const HRESULT result = allocator->GetBuffer(sample.Put(), nullptr, nullptr, 0); FAILED(result)) return result;
    FillSample(*sample, bytes, start, stop);
    return transport->Receive(sample.Get());
}

STDMETHODIMP FakeOutputPin::EnumMediaTypes(IEnumMediaTypes** out) {
    if (!offered) return E_NOTIMPL;
    return CComDSEnum<OfferedTypes>::Create({this}, 0, out);
}

STDMETHODIMP FakeOutputPin::ConnectedTo(IPin** out) {
    peer.CopyTo(out);
    return peer ? S_OK : VFW_E_NOT_CONNECTED;
}

STDMETHODIMP FakeOutputPin::QueryPinInfo(PIN_INFO* info) {
    *info = {ComPtr(filter).Detach(), PINDIR_OUTPUT, L"Out"};
    return S_OK;
}

STDMETHODIMP FakeOutputPin::QueryDirection(PIN_DIRECTION* direction) {
    *direction = PINDIR_OUTPUT;
    return S_OK;
}

STDMETHODIMP FakeOutputPin::Notify(IBaseFilter*, Quality quality) {
    qualityMessages.push_back(quality);
    return S_OK;
}

STDMETHODIMP FakeOutputPin::Get(REFGUID set, DWORD id, void*, DWORD, void* data, DWORD size, DWORD* returned) {
    if (set != AMPROPSETID_Pin || id != AMPROPERTY_PIN_CATEGORY || size != sizeof category) return E_FAIL;
    *static_cast<GUID*>(data) = category;
    *returned = size;
    return S_OK;
}

void* FakeSource::FindInterface(REFIID id) {
    return InterfaceTable<IPersist, IMediaFilter, IBaseFilter>::Find(this, id);
}

HRESULT FakeSource::SetState(FILTER_STATE newState) {
    state = newState;
    return S_OK;
}

STDMETHODIMP FakeSource::GetState(DWORD, FILTER_STATE* out) {
    *out = state;
    return live ? VFW_S_CANT_CUE : S_OK;
}

STDMETHODIMP FakeSource::EnumPins(IEnumPins** out) {
    static const GuardedBuffer guarded(1);
    if (crashes) *static_cast<volatile uint8_t*>(guarded.end()) = 0;
    return CComDSEnum<SourcePins>::Create({this}, 0, out);
}

STDMETHODIMP FakeSource::QueryFilterInfo(FILTER_INFO* info) {
    *info = {L"Source", ComPtr(graph).Detach()};
    return S_OK;
}

STDMETHODIMP FakeSource::JoinFilterGraph(IFilterGraph* newGraph, LPCWSTR) {
    graph = newGraph;
    return S_OK;
}
