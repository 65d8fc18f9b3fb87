#include "filter/renderer/graph_interfaces.h"

#include <cstring>

#include "filter/com/names.h"

STDMETHODIMP IBaseFilterImpl::Stop() {
    return ExceptionBarrier([&] { return Core().Stop(); });
}

STDMETHODIMP IBaseFilterImpl::Pause() {
    return ExceptionBarrier([&] { return Core().Pause(); });
}

STDMETHODIMP IBaseFilterImpl::Run(REFERENCE_TIME start) {
    return ExceptionBarrier([&] { return Core().Run(start); });
}

STDMETHODIMP IBaseFilterImpl::SetSyncSource(IReferenceClock* clock) {
    CriticalSectionLock lock(Context().filterLock);
    Context().graph.SetClock(clock);
    return S_OK;
}

STDMETHODIMP IBaseFilterImpl::GetSyncSource(IReferenceClock** clock) {
    CriticalSectionLock lock(Context().filterLock);
    return Context().graph.clock.CopyTo(clock);
}

STDMETHODIMP IBaseFilterImpl::QueryFilterInfo(FILTER_INFO* info) {
    if (!info) return E_INVALIDARG;
    CriticalSectionLock lock(Context().filterLock);
    const GraphLink& graph = Context().graph;
    CopyName(graph.Name().empty() ? Core().Name() : graph.Name(), info->achName);
    return ComPtr(graph.Graph()).CopyTo(&info->pGraph);
}

STDMETHODIMP IBaseFilterImpl::JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) {
    return ExceptionBarrier([&] { return Core().JoinFilterGraph(graph, name); });
}

STDMETHODIMP IRefClockBase::GetTime(REFERENCE_TIME* time) {
    return time ? ExceptionBarrier([&] { return Context().clock.GetTime(*time); }) : E_POINTER;
}

STDMETHODIMP IRefClockBase::AdviseTime(REFERENCE_TIME base, REFERENCE_TIME offset, HEVENT event, DWORD_PTR* cookie) {
    int64_t due = 0;
    if (__builtin_add_overflow(base, offset, &due)) return E_INVALIDARG;
    return Context().clock.Advise(due, 0, reinterpret_cast<HANDLE>(event), cookie);
}

STDMETHODIMP IRefClockBase::AdvisePeriodic(REFERENCE_TIME start, REFERENCE_TIME period, HSEMAPHORE semaphore,
                                           DWORD_PTR* cookie) {
    if (period <= 0) return E_INVALIDARG;
    return Context().clock.Advise(start, period, reinterpret_cast<HANDLE>(semaphore), cookie);
}

STDMETHODIMP IQualityControlImpl::Notify(IBaseFilter* self, Quality quality) {
    ComPtr<IQualityControl> target;
    {
        CriticalSectionLock lock(Context().filterLock);
        target = Context().graph.qualitySink ? Context().graph.qualitySink : &Context().pins.Video();
    }
    return target->Notify(self, quality);
}

STDMETHODIMP IQualityControlImpl::SetSink(IQualityControl* sink) {
    CriticalSectionLock lock(Context().filterLock);
    Context().graph.qualitySink = sink;
    return S_OK;
}

STDMETHODIMP IKsPropertySetImpl::Set(REFGUID set, DWORD id, void*, DWORD, void* data, DWORD dataSize) {
    if (set != AM_KSPROPSETID_FrameStep) return E_PROP_SET_UNSUPPORTED;
    switch (id) {
        case AM_PROPERTY_FRAMESTEP_CANSTEP:
        case AM_PROPERTY_FRAMESTEP_CANSTEPMULTIPLE: return S_OK;
        case AM_PROPERTY_FRAMESTEP_STEP: {
            AM_FRAMESTEP_STEP step{};
            if (data && dataSize == sizeof step) std::memcpy(&step, data, sizeof step);
            if (step.dwFramesToStep == 0) return E_INVALIDARG;
            Core().RequestStep(step.dwFramesToStep);
            return S_OK;
        }
        case AM_PROPERTY_FRAMESTEP_CANCEL:
            return ExceptionBarrier([&] {
                Core().CancelStep();
                return S_OK;
            });
        default: return E_PROP_ID_UNSUPPORTED;
    }
}

STDMETHODIMP IKsPropertySetImpl::Get(REFGUID, DWORD, void*, DWORD, void*, DWORD, DWORD* returned) {
    if (returned) *returned = 0;
    return E_PROP_SET_UNSUPPORTED;
}

STDMETHODIMP IKsPropertySetImpl::QuerySupported(REFGUID, DWORD, DWORD* support) {
    if (support) *support = 0;
    return E_PROP_SET_UNSUPPORTED;
}
