#include "source/push_source.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <list>
#include <thread>

namespace {

constexpr long kFewestBuffers = 4;

template <class Interface>
HRESULT Share(Interface* object, Interface** out) {
    if (object) object->AddRef();
    *out = object;
    return S_OK;
}

// Counts references, and answers for the interface and for those that it extends.
template <class Interface, class... Extended>
class Unknown : public Interface {
public:
    virtual ~Unknown() = default;

    STDMETHODIMP QueryInterface(REFIID id, void** out) override {
        const bool known = id == IID_IUnknown || id == __uuidof(Interface) || ((id == __uuidof(Extended)) || ...);
        Share<Interface>(known ? this : nullptr, reinterpret_cast<Interface**>(out));
        return known ? S_OK : E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references; }
    STDMETHODIMP_(ULONG) Release() override {
        const ULONG left = --references;
        if (left == 0) delete this;
        return left;
    }

private:
    std::atomic<ULONG> references = 0;
};

class OutputPin final : public Unknown<IPin> {
public:
    OutputPin(IBaseFilter& owner, SourceStream source) : filter(owner), stream(std::move(source)) {}

    HRESULT Start() {
        if (!peer) return S_OK;
        const HRESULT result = allocator->Commit();
        if (SUCCEEDED(result)) thread = std::jthread([this] { DeliverAll(); });
        return result;
    }

    void Stop() {
        if (allocator) allocator->Decommit();  // Wakes the thread if it waits for a buffer.
        thread = {};
    }

    // A pin is part of its filter.
    STDMETHODIMP_(ULONG) AddRef() override { return filter.AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return filter.Release(); }

    STDMETHODIMP Connect(IPin* input, const AM_MEDIA_TYPE*) override {
        const AM_MEDIA_TYPE type{stream.majorType,    stream.subtype,    TRUE,    FALSE,
                                 stream.sampleBytes,  stream.formatType, nullptr, stream.format.size(),
                                 stream.format.data()};
        HRESULT result = input->ReceiveConnection(this, &type);
        if (FAILED(result)) return result;
        peer = input;
        if (result = AgreeOnAllocator(); FAILED(result)) {
            input->Disconnect();
            Disconnect();
        }
        return result;
    }
    STDMETHODIMP Disconnect() override {
        allocator.Reset();
        transport.Reset();
        peer.Reset();
        return S_OK;
    }
    STDMETHODIMP ConnectedTo(IPin** out) override {
        Share(peer.Get(), out);
        return peer ? S_OK : VFW_E_NOT_CONNECTED;
    }
    STDMETHODIMP QueryPinInfo(PIN_INFO* info) override {
        *info = {nullptr, PINDIR_OUTPUT, L"Out"};
        return Share(&filter, &info->pFilter);
    }
    STDMETHODIMP QueryDirection(PIN_DIRECTION* direction) override {
        *direction = PINDIR_OUTPUT;
        return S_OK;
    }

    STDMETHODIMP ConnectionMediaType(AM_MEDIA_TYPE*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryId(LPWSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryAccept(const AM_MEDIA_TYPE*) override { return S_FALSE; }
    STDMETHODIMP EnumMediaTypes(IEnumMediaTypes**) override { return E_NOTIMPL; }
    STDMETHODIMP QueryInternalConnections(IPin**, ULONG*) override { return E_NOTIMPL; }
    STDMETHODIMP ReceiveConnection(IPin*, const AM_MEDIA_TYPE*) override { return E_UNEXPECTED; }
    STDMETHODIMP EndOfStream() override { return E_UNEXPECTED; }
    STDMETHODIMP BeginFlush() override { return E_UNEXPECTED; }
    STDMETHODIMP EndFlush() override { return E_UNEXPECTED; }
    STDMETHODIMP NewSegment(REFERENCE_TIME, REFERENCE_TIME, double) override { return E_UNEXPECTED; }

private:
    // The renderer's video input accepts no allocator but its own.
    HRESULT AgreeOnAllocator() {
        ALLOCATOR_PROPERTIES wanted{};
        ALLOCATOR_PROPERTIES granted{};
        HRESULT result = peer.As(&transport);
        if (SUCCEEDED(result)) result = transport->GetAllocatorRequirements(&wanted);
        wanted.cBuffers = std::max(wanted.cBuffers, kFewestBuffers);
        wanted.cbBuffer = stream.sampleBytes;
        if (SUCCEEDED(result)) result = transport->GetAllocator(&allocator);
        if (SUCCEEDED(result)) result = allocator->SetProperties(&wanted, &granted);
        return SUCCEEDED(result) ? transport->NotifyAllocator(allocator.Get(), FALSE) : result;
    }

    REFERENCE_TIME TimeOf(uint32_t index) const { return std::llround(index * 1e7 / stream.samplesPerSecond); }

    // The renderer sets the pace by holding on to the buffers.
    void DeliverAll() {
        for (uint32_t index = 0; index < stream.sampleCount; ++index) {
            ComPtr<IMediaSample> sample;
            BYTE* bytes = nullptr;
            if (FAILED(allocator->GetBuffer(&sample, nullptr, nullptr, 0))) return;
            sample->GetPointer(&bytes);
            stream.fill(index, {bytes, stream.sampleBytes});
            sample->SetActualDataLength(stream.sampleBytes);
            REFERENCE_TIME start = TimeOf(index);
            REFERENCE_TIME stop = TimeOf(index + 1);
            sample->SetTime(&start, &stop);
            if (transport->Receive(sample.Get()) != S_OK) break;
        }
        peer->EndOfStream();
    }

    IBaseFilter& filter;
    SourceStream stream;
    ComPtr<IPin> peer;
    ComPtr<IMemInputPin> transport;
    ComPtr<IMemAllocator> allocator;
    std::jthread thread;
};

class PinEnumerator final : public Unknown<IEnumPins> {
public:
    explicit PinEnumerator(std::list<OutputPin>& all) {
        for (OutputPin& pin : all) pins.emplace_back(&pin);
    }

    STDMETHODIMP Next(ULONG count, IPin** out, ULONG* fetched) override {
        ULONG done = 0;
        while (done < count && position < pins.size()) Share(pins[position++].Get(), &out[done++]);
        if (fetched) *fetched = done;
        return done == count ? S_OK : S_FALSE;
    }
    STDMETHODIMP Reset() override {
        position = 0;
        return S_OK;
    }
    STDMETHODIMP Skip(ULONG) override { return E_NOTIMPL; }
    STDMETHODIMP Clone(IEnumPins**) override { return E_NOTIMPL; }

private:
    std::vector<ComPtr<IPin>> pins;
    size_t position = 0;
};

class PushSource final : public Unknown<IBaseFilter, IMediaFilter, IPersist> {
public:
    explicit PushSource(const std::vector<SourceStream>& streams) {
        for (const SourceStream& stream : streams) pins.emplace_back(*this, stream);
    }

    STDMETHODIMP Stop() override {
        for (OutputPin& pin : pins) pin.Stop();
        state = State_Stopped;
        return S_OK;
    }
    STDMETHODIMP Pause() override {
        if (state.exchange(State_Paused) != State_Stopped) return S_OK;
        for (OutputPin& pin : pins) {
            if (const HRESULT result = pin.Start(); FAILED(result)) return result;
        }
        return S_OK;
    }
    STDMETHODIMP Run(REFERENCE_TIME) override {
        const HRESULT result = Pause();
        if (SUCCEEDED(result)) state = State_Running;
        return result;
    }
    STDMETHODIMP GetState(DWORD, FILTER_STATE* out) override {
        *out = state;
        return S_OK;
    }
    STDMETHODIMP EnumPins(IEnumPins** out) override { return Share<IEnumPins>(new PinEnumerator(pins), out); }
    STDMETHODIMP QueryFilterInfo(FILTER_INFO* info) override {
        *info = {L"Source", nullptr};
        return Share(graph, &info->pGraph);
    }
    STDMETHODIMP JoinFilterGraph(IFilterGraph* newGraph, LPCWSTR) override {
        graph = newGraph;
        return S_OK;
    }

    STDMETHODIMP SetSyncSource(IReferenceClock*) override { return S_OK; }
    STDMETHODIMP GetSyncSource(IReferenceClock**) override { return E_NOTIMPL; }
    STDMETHODIMP GetClassID(CLSID*) override { return E_NOTIMPL; }
    STDMETHODIMP FindPin(LPCWSTR, IPin**) override { return E_NOTIMPL; }
    STDMETHODIMP QueryVendorInfo(LPWSTR*) override { return E_NOTIMPL; }

private:
    std::list<OutputPin> pins;
    std::atomic<FILTER_STATE> state = State_Stopped;
    IFilterGraph* graph = nullptr;  // The graph holds its filters, not they it.
};

}  // namespace

ComPtr<IBaseFilter> CreatePushSource(const std::vector<SourceStream>& streams) {
    return ComPtr<IBaseFilter>(new PushSource(streams));
}
