// The standard interfaces through which a filter graph drives the renderer.
#pragma once

#include "filter/renderer/renderer_interface.h"

// GetClassID is left to the filter, which shares it with IPersistStream.
class IBaseFilterImpl : public RendererInterface<IBaseFilter> {
public:
    STDMETHODIMP Stop() override;
    STDMETHODIMP Pause() override;
    STDMETHODIMP Run(REFERENCE_TIME start) override;
    // Never intermediate: Run does the waiting for data.
    STDMETHODIMP GetState(DWORD, FILTER_STATE* state) override { return Answer(state, Context().state.load()); }
    STDMETHODIMP SetSyncSource(IReferenceClock* clock) override;
    STDMETHODIMP GetSyncSource(IReferenceClock** clock) override;
    STDMETHODIMP EnumPins(IEnumPins** pins) override { return Context().pins.Enumerate(pins); }
    STDMETHODIMP FindPin(LPCWSTR id, IPin** pin) override { return Context().pins.Find(id, pin); }
    STDMETHODIMP QueryFilterInfo(FILTER_INFO* info) override;
    STDMETHODIMP JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) override;
    STDMETHODIMP QueryVendorInfo(LPWSTR*) override { return E_NOTIMPL; }
};

// None of these waits for the filter lock.
class IRefClockBase : public RendererInterface<IReferenceClock> {
public:
    STDMETHODIMP GetTime(REFERENCE_TIME* time) override;
    STDMETHODIMP AdviseTime(REFERENCE_TIME base, REFERENCE_TIME offset, HEVENT event, DWORD_PTR* cookie) override;
    STDMETHODIMP AdvisePeriodic(REFERENCE_TIME start, REFERENCE_TIME period, HSEMAPHORE semaphore,
                                DWORD_PTR* cookie) override;
    STDMETHODIMP Unadvise(DWORD_PTR cookie) override { return Context().clock.Unadvise(cookie); }
};

class IQualityControlImpl : public RendererInterface<IQualityControl> {
public:
    // To the sink if there is one, else upstream through the video pin.
    STDMETHODIMP Notify(IBaseFilter* self, Quality quality) override;
    STDMETHODIMP SetSink(IQualityControl* sink) override;
};

// Serves frame stepping. The graph asks whether a renderer can step by setting a property, so nothing is readable.
class IKsPropertySetImpl : public RendererInterface<IKsPropertySet> {
public:
    STDMETHODIMP Set(REFGUID set, DWORD id, void*, DWORD, void* data, DWORD dataSize) override;
    STDMETHODIMP Get(REFGUID, DWORD, void*, DWORD, void*, DWORD, DWORD* returned) override;
    STDMETHODIMP QuerySupported(REFGUID, DWORD, DWORD* support) override;
};
