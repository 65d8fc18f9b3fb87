#include "filter/dshow/input_pin.h"

#include <mutex>

#include "filter/com/errors.h"
#include "filter/com/names.h"
#include "filter/dshow/allocator.h"
#include "filter/dshow/enumerator.h"
#include "foundation/system/bits.h"
#include "foundation/system/text.h"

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

    ComPtr<CQORPinIn> pin;
};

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

CQORPinIn::CQORPinIn(PinOwner& filter, uint32_t pinIndex, std::string_view pinName, std::string tag)
    : index(pinIndex), owner(&filter), logTag(std::move(tag)) {
    SetName(pinName);
}

void* CQORPinIn::FindInterface(REFIID id) {
    return InterfaceTable<IPin, IQualityControl, IMemInputPin>::Find(this, id);
}

template <class Callback, class... Arguments>
HRESULT CQORPinIn::CallOwner(HRESULT orphaned, Callback callback, Arguments... arguments) {
    PinOwner* filter = owner;
    return filter ? ExceptionBarrier([&] { return (filter->*callback)(index, arguments...); }) : orphaned;
}

FILTER_STATE CQORPinIn::OwnerState() const {
    const PinOwner* filter = owner;
    return filter ? filter->FilterState() : State_Stopped;
}

void CQORPinIn::DetachFromOwner() {
    {
        std::scoped_lock lock(objectLock);
        owner = nullptr;
        qualitySink = nullptr;
        flushing = false;
        StoreSegment({});
    }
    std::scoped_lock awaitDelivery(receiveLock);
}

void CQORPinIn::SetName(std::string_view newName) {
    name = WidenText(newName.empty() ? Concat("In ", index) : newName.substr(0, kMaxNameLength));
}

STDMETHODIMP CQORPinIn::ReceiveConnection(IPin* connector, const AM_MEDIA_TYPE* type) {
    if (!connector || !type) return E_POINTER;
    std::scoped_lock lock(objectLock);
    if (const HRESULT result = CheckConnection(connector, type); FAILED(result)) return result;

    ComPtr<IPin> otherPeer = peer ? peer.Get() : connector;
    CMTSingle otherType;
    if (const HRESULT result = otherType.Assign(type); FAILED(result)) return result;
    ExchangeConnection(otherPeer, otherType);
    const HRESULT result = CallOwner(VFW_E_TYPE_NOT_ACCEPTED, &PinOwner::PinConnect);
    if (result != S_OK) ExchangeConnection(otherPeer, otherType);
    return result;
}

HRESULT CQORPinIn::CheckConnection(IPin* connector, const AM_MEDIA_TYPE* type) {
    PIN_DIRECTION direction = PINDIR_INPUT;
    if (FAILED(connector->QueryDirection(&direction)) || direction == PINDIR_INPUT) return VFW_E_INVALID_DIRECTION;
    if (OwnerState() != State_Stopped) {
        if (const HRESULT result = CheckConnectionWhileActive(connector); FAILED(result)) return result;
    } else if (peer) {
        return VFW_E_ALREADY_CONNECTED;
    }
    return QueryAccept(type) == S_OK ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

void CQORPinIn::ExchangeConnection(ComPtr<IPin>& otherPeer, CMTSingle& otherType) {
    std::scoped_lock lock(connectionLock);
    std::swap(peer, otherPeer);
    connectionType.Swap(otherType);
}

STDMETHODIMP CQORPinIn::Disconnect() {
    std::scoped_lock lock(objectLock);
    if (!peer) return S_FALSE;
    if (OwnerState() == State_Running) return VFW_E_NOT_STOPPED;
    CallOwner(S_OK, &PinOwner::PinDisconnect);
    ReleaseConnection();
    return S_OK;
}

void CQORPinIn::ReleaseConnection() {
    ReleaseAllocator();
    flushing = false;
    StoreSegment({});
    ComPtr<IPin> noPeer;
    CMTSingle noType;
    ExchangeConnection(noPeer, noType);
}

void CQORPinIn::ReleaseAllocator() {
    if (allocator) allocator->Decommit();
    allocator.Reset();
    std::scoped_lock lock(connectionLock);
    allocatorProperties = {};
    allocatorReadOnly = false;
}

STDMETHODIMP CQORPinIn::ConnectedTo(IPin** out) {
    if (!out) return E_POINTER;
    *out = Peer().Detach();
    return *out ? S_OK : VFW_E_NOT_CONNECTED;
}

STDMETHODIMP CQORPinIn::ConnectionMediaType(AM_MEDIA_TYPE* out) {
    if (!out) return E_POINTER;
    std::scoped_lock lock(connectionLock);
    return peer ? CopyMediaTypeTo(out, connectionType.Get()) : VFW_E_NOT_CONNECTED;
}

STDMETHODIMP CQORPinIn::QueryPinInfo(PIN_INFO* info) {
    if (!info) return E_POINTER;
    PinOwner* filter = owner;
    info->pFilter = filter ? ComPtr(filter->GetFilterInterface()).Detach() : nullptr;
    info->dir = PINDIR_INPUT;
    CopyName(name, info->achName);
    return S_OK;
}

STDMETHODIMP CQORPinIn::QueryDirection(PIN_DIRECTION* direction) {
    if (!direction) return E_POINTER;
    *direction = PINDIR_INPUT;
    return S_OK;
}

STDMETHODIMP CQORPinIn::QueryId(LPWSTR* id) { return CopyToTaskMemory(name, id); }

STDMETHODIMP CQORPinIn::QueryAccept(const AM_MEDIA_TYPE* type) {
    if (!type) return E_POINTER;
    PinOwner* filter = owner;
    return ExceptionBarrier([&] { return filter && filter->PinAcceptsMediaType(index, type) ? S_OK : S_FALSE; });
}

STDMETHODIMP CQORPinIn::EnumMediaTypes(IEnumMediaTypes** out) {
    return CComDSEnum<CMediaTypesAccessor>::Create({this}, 0, out);
}

STDMETHODIMP CQORPinIn::EndOfStream() {
    if (std::scoped_lock lock(objectLock); flushing) return S_FALSE;
    return CallOwner(VFW_E_NOT_CONNECTED, &PinOwner::PinEndOfStream);
}

STDMETHODIMP CQORPinIn::BeginFlush() {
    std::scoped_lock lock(objectLock);
    flushing = true;
    return CallOwner(S_OK, &PinOwner::PinBeginFlush);
}

STDMETHODIMP CQORPinIn::EndFlush() {
    std::scoped_lock lock(objectLock);
    const HRESULT result = CallOwner(S_OK, &PinOwner::PinEndFlush);
    flushing = false;
    StoreSegment({});
    return result;
}

STDMETHODIMP CQORPinIn::NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) {
    {
        std::scoped_lock lock(objectLock);
        StoreSegment({start, stop, rate});
    }
    return CallOwner(S_OK, &PinOwner::PinNewSegment, start, stop, rate);
}

void CQORPinIn::StoreSegment(const Segment& values) {
    std::scoped_lock lock(connectionLock);
    segment = values;
}

ComPtr<IMemAllocator> CQORPinIn::CreateAllocator() const { return MakeComObject<CMemoryAllocatorT>(); }

STDMETHODIMP CQORPinIn::GetAllocator(IMemAllocator** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    std::scoped_lock lock(objectLock);
    return ExceptionBarrier([&] {
        if (!allocator) allocator = CreateAllocator();
        return allocator.CopyTo(out);
    });
}

STDMETHODIMP CQORPinIn::NotifyAllocator(IMemAllocator* chosen, BOOL readOnly) {
    if (!chosen) return E_POINTER;
    std::scoped_lock lock(objectLock);
    if (!AcceptsForeignAllocator() && chosen != allocator.Get()) return E_FAIL;
    if (!IsSameObject(chosen, allocator.Get())) ReleaseAllocator();
    allocator = chosen;

    ALLOCATOR_PROPERTIES reported{};
    chosen->GetProperties(&reported);
    std::scoped_lock connection(connectionLock);
    allocatorProperties = reported;
    allocatorReadOnly = readOnly != FALSE;
    return S_OK;
}

STDMETHODIMP CQORPinIn::Receive(IMediaSample* sample) {
    if (!sample) return E_POINTER;
    const ComPtr<IMediaSample> held(sample);
    {
        std::scoped_lock lock(objectLock);
        if (!peer || !owner) return VFW_E_NOT_CONNECTED;
        if (flushing) return S_FALSE;
        if (OwnerState() == State_Stopped) return VFW_E_WRONG_STATE;
        if (const HRESULT result = CheckSampleType(*sample); FAILED(result)) return result;
    }
    std::scoped_lock lock(receiveLock);
    return CallOwner(VFW_E_NOT_CONNECTED, &PinOwner::PinReceive, sample);
}

// A type attached to a sample becomes the connection's type. It does not change the output.
HRESULT CQORPinIn::CheckSampleType(IMediaSample& sample) {
    AM_MEDIA_TYPE* attached = nullptr;
    if (const HRESULT result = sample.GetMediaType(&attached); result != S_OK) return result;
    const MediaTypePtr type(attached);
    if (QueryAccept(type.get()) != S_OK) return VFW_E_INVALIDMEDIATYPE;
    std::scoped_lock lock(connectionLock);
    return connectionType.Assign(type.get());
}

STDMETHODIMP CQORPinIn::ReceiveMultiple(IMediaSample** samples, LONG count, LONG* processed) {
    if (!samples || !processed) return E_POINTER;
    if (count <= 0) return E_INVALIDARG;
    LONG calls = 0;
    HRESULT result = S_OK;
    while (result == S_OK && calls < count) result = Receive(samples[calls++]);
    *processed = SUCCEEDED(result) ? calls : 0;
    return result;
}

STDMETHODIMP CQORPinIn::Notify(IBaseFilter* self, Quality quality) {
    ComPtr<IQualityControl> target;
    {
        std::scoped_lock lock(objectLock);
        if (!qualitySink && !peer) return VFW_E_NOT_CONNECTED;
        target = qualitySink ? qualitySink : QueryAs<IQualityControl>(peer.Get());
    }
    return target ? target->Notify(self, quality) : E_NOINTERFACE;
}

STDMETHODIMP CQORPinIn::SetSink(IQualityControl* sink) {
    std::scoped_lock lock(objectLock);
    qualitySink = sink;
    return S_OK;
}

bool CQORPinIn::IsConnected() const {
    std::scoped_lock lock(connectionLock);
    return static_cast<bool>(peer);
}

ComPtr<IPin> CQORPinIn::Peer() const {
    std::scoped_lock lock(connectionLock);
    return peer;
}

HRESULT CQORPinIn::CopyConnectionType(CMTSingle& out) const {
    std::scoped_lock lock(connectionLock);
    return out.Assign(connectionType.Get());
}

CQORPinIn::Segment CQORPinIn::CurrentSegment() const {
    std::scoped_lock lock(connectionLock);
    return segment;
}

ALLOCATOR_PROPERTIES CQORPinIn::AllocatorProperties() const {
    std::scoped_lock lock(connectionLock);
    return allocatorProperties;
}

bool CQORPinIn::IsAllocatorReadOnly() const {
    std::scoped_lock lock(connectionLock);
    return allocatorReadOnly;
}

ComPtr<IMemAllocator> CQORVidIn::CreateAllocator() const { return MakeComObject<CVideoAllocator>(); }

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
