// An upstream filter that does only what the test tells it to. It works on its own and in the platform's filter graph.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "filter/com/com_object.h"
#include "filter/com/interfaces.h"
#include "tests/filter/support/media_types.h"

class FakeOutputPin final : public ComObject<IPin, IQualityControl, IKsPropertySet> {
public:
    explicit FakeOutputPin(IBaseFilter* owner = nullptr) : filter(owner) {}

    // Connects, or proposes a new type to the same peer, and leaves the peer's allocator committed. Given no type, it
    // proposes the one it offers, as a source does, and passes on the peer's refusal of it.
    STDMETHODIMP Connect(IPin* input, const AM_MEDIA_TYPE* type) override;
    // Breaks both ends, as the graph does.
    HRESULT DisconnectBoth();

    // Waits for a buffer, fills its start with the bytes and delivers it.
    HRESULT Deliver(std::span<const uint8_t> bytes, std::optional<REFERENCE_TIME> start = {},
                    std::optional<REFERENCE_TIME> stop = {});

    long bufferCount = 0;  // what to ask of the allocator; 0 follows the input pin's wish
    GUID category = GUID_NULL;
    ComPtr<IMediaSeeking> seeking;  // offered through QueryInterface when set
    // The type that EnumMediaTypes lists, and Connect proposes when given none; without it EnumMediaTypes fails.
    std::optional<TestMediaType> offered;
    std::vector<Quality> qualityMessages;
    ComPtr<IPin> peer;
    ComPtr<IMemInputPin> transport;
    ComPtr<IMemAllocator> allocator;

    STDMETHODIMP Disconnect() override;
    STDMETHODIMP ConnectedTo(IPin** out) override;
    STDMETHODIMP QueryPinInfo(PIN_INFO* info) override;
    STDMETHODIMP QueryDirection(PIN_DIRECTION* direction) override;
    STDMETHODIMP Notify(IBaseFilter*, Quality quality) override;
    STDMETHODIMP Get(REFGUID set, DWORD id, void*, DWORD, void* data, DWORD size, DWORD* returned) override;

    STDMETHODIMP ReceiveConnection(IPin*, const AM_MEDIA_TYPE*) override { return E_UNEXPECTED; }
    STDMETHODIMP ConnectionMediaType(AM_MEDIA_TYPE*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryId(LPWSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryAccept(const AM_MEDIA_TYPE*) override { return S_FALSE; }
    STDMETHODIMP EnumMediaTypes(IEnumMediaTypes** out) override;
    STDMETHODIMP QueryInternalConnections(IPin**, ULONG*) override { return E_NOTIMPL; }
    STDMETHODIMP EndOfStream() override { return E_UNEXPECTED; }
    STDMETHODIMP BeginFlush() override { return E_UNEXPECTED; }
    STDMETHODIMP EndFlush() override { return E_UNEXPECTED; }
    STDMETHODIMP NewSegment(REFERENCE_TIME, REFERENCE_TIME, double) override { return E_UNEXPECTED; }
    STDMETHODIMP SetSink(IQualityControl*) override { return E_NOTIMPL; }
    STDMETHODIMP Set(REFGUID, DWORD, void*, DWORD, void*, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP QuerySupported(REFGUID, DWORD, DWORD*) override { return E_NOTIMPL; }

private:
    void* FindInterface(REFIID id) override;
    HRESULT NegotiateAllocator();

    IBaseFilter* filter;
};

class FakeSource final : public ComObject<IBaseFilter> {
public:
    ~FakeSource() override {
        if (whileDying) whileDying();
    }

    FakeOutputPin& AddPin() { return *pins.emplace_back(MakeComObject<FakeOutputPin>(this)); }
    bool IsStopped() const { return state == State_Stopped; }

    bool live = false;            // says that it cannot deliver while paused
    bool crashes = false;         // has an access violation in EnumPins
    REFERENCE_TIME runStart = 0;  // as the graph gave it at the last Run
    std::function<void()> whileDying;
    std::vector<ComPtr<FakeOutputPin>> pins;

    STDMETHODIMP Stop() override { return SetState(State_Stopped); }
    STDMETHODIMP Pause() override { return SetState(State_Paused); }
    STDMETHODIMP Run(REFERENCE_TIME start) override {
        runStart = start;
        return SetState(State_Running);
    }
    STDMETHODIMP GetState(DWORD, FILTER_STATE* out) override;
    STDMETHODIMP EnumPins(IEnumPins** out) override;
    STDMETHODIMP QueryFilterInfo(FILTER_INFO* info) override;
    STDMETHODIMP JoinFilterGraph(IFilterGraph* newGraph, LPCWSTR) override;

    STDMETHODIMP GetClassID(CLSID*) override { return E_NOTIMPL; }
    STDMETHODIMP SetSyncSource(IReferenceClock*) override { return S_OK; }
    STDMETHODIMP GetSyncSource(IReferenceClock**) override { return E_NOTIMPL; }
    STDMETHODIMP FindPin(LPCWSTR, IPin**) override { return E_NOTIMPL; }
    STDMETHODIMP QueryVendorInfo(LPWSTR*) override { return E_NOTIMPL; }

private:
    void* FindInterface(REFIID id) override;
    HRESULT SetState(FILTER_STATE newState);

    std::atomic<FILTER_STATE> state = State_Stopped;
    IFilterGraph* graph = nullptr;
};
