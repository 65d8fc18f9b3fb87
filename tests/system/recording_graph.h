// A filter graph that does nothing but collect the events sent to it.
#pragma once

#include <mutex>
#include <vector>

#include "filter/com/com_object.h"
#include "filter/com/interfaces.h"
#include "foundation/system/critical_section.h"

class RecordingGraph final : public ComObject<IFilterGraph, IMediaEventSink> {
public:
    // The first parameter of each event with that code.
    std::vector<LONG_PTR> Events(long code) const {
        std::scoped_lock guard(lock);
        std::vector<LONG_PTR> parameters;
        for (const auto& [eventCode, parameter] : events) {
            if (eventCode == code) parameters.push_back(parameter);
        }
        return parameters;
    }

    STDMETHODIMP Notify(LONG code, LONG_PTR first, LONG_PTR) override {
        std::scoped_lock guard(lock);
        events.emplace_back(code, first);
        return S_OK;
    }

    // Not knowing its filters, a renderer does not wait for data when it is told to run.
    STDMETHODIMP EnumFilters(IEnumFilters**) override { return E_NOTIMPL; }
    STDMETHODIMP AddFilter(IBaseFilter*, LPCWSTR) override { return E_NOTIMPL; }
    STDMETHODIMP RemoveFilter(IBaseFilter*) override { return E_NOTIMPL; }
    STDMETHODIMP FindFilterByName(LPCWSTR, IBaseFilter**) override { return E_NOTIMPL; }
    STDMETHODIMP ConnectDirect(IPin*, IPin*, const AM_MEDIA_TYPE*) override { return E_NOTIMPL; }
    STDMETHODIMP Reconnect(IPin*) override { return E_NOTIMPL; }
    STDMETHODIMP Disconnect(IPin*) override { return E_NOTIMPL; }
    STDMETHODIMP SetDefaultSyncSource() override { return E_NOTIMPL; }

private:
    void* FindInterface(REFIID id) override { return InterfaceTable<IFilterGraph, IMediaEventSink>::Find(this, id); }

    mutable CriticalSection lock;
    std::vector<std::pair<long, LONG_PTR>> events;
};
