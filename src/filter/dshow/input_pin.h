// The filter's input pins. They speak the DirectShow pin protocol and leave the media to their owner.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "filter/com/com_object.h"
#include "filter/dshow/allocator.h"
#include "filter/dshow/pin_interfaces.h"

// The COM object of a pin. Quality messages go to the sink if there is one, else upstream.
class CInputPin : public ComObject<IQualityControl, IMemInputPinImpl> {
public:
    STDMETHODIMP Notify(IBaseFilter* self, Quality quality) override;
    STDMETHODIMP SetSink(IQualityControl* sink) override;

private:
    void* FindInterface(REFIID id) override;
};

// Seeking passes through a pin without a lock, and only for its filter: QueryInterface does not offer it.
template <class Pin>
class IMediaSeekingRedir {
public:
    // Calls a method of the upstream pin's IMediaSeeking; E_NOTIMPL when there is none.
    template <class Method, class... Arguments>
    HRESULT SeekUpstream(Method method, Arguments... arguments) const {
        const auto seeking = QueryAs<IMediaSeeking>(static_cast<const Pin*>(this)->Peer().Get());
        return seeking ? (seeking.Get()->*method)(arguments...) : E_NOTIMPL;
    }
};

// A pin of any of the three kinds.
class CQORPinIn : public CInputPin, public IMediaSeekingRedir<CQORPinIn> {
protected:
    CQORPinIn(PinOwner& filter, uint32_t pinIndex, std::string_view pinName, std::string tag);
};

// A pin that offers upstream an allocator of that class.
template <class Allocator = CMemoryAllocatorT<CBufferOnVirtualAlloc>>
class CMemInputPin : public CQORPinIn {
protected:
    using CQORPinIn::CQORPinIn;

private:
    ComPtr<IMemAllocator> CreateAllocator() const override { return MakeComObject<Allocator>(); }
};

// Insists on its own allocator, and takes a new format from its peer at any time.
class CQORVidIn final : public CMemInputPin<CVideoAllocator> {
public:
    CQORVidIn(PinOwner& filter, std::string_view pinName) : CMemInputPin(filter, kVideoPin, pinName, "[Ren Vid]") {}

    STDMETHODIMP GetAllocatorRequirements(ALLOCATOR_PROPERTIES* out) override;

private:
    bool AcceptsForeignAllocator() const override { return false; }
    HRESULT CheckConnectionWhileActive(IPin* connector) const override;
};

class CClCapIn final : public CMemInputPin<> {
public:
    CClCapIn(PinOwner& filter, uint32_t pinIndex, std::string_view pinName)
        : CMemInputPin(filter, pinIndex, pinName, "[Ren CC]") {}

    STDMETHODIMP GetAllocatorRequirements(ALLOCATOR_PROPERTIES* out) override;
};

class CQORAudIn final : public CMemInputPin<> {
public:
    CQORAudIn(PinOwner& filter, uint32_t pinIndex, std::string_view pinName)
        : CMemInputPin(filter, pinIndex, pinName, "[Ren Aud]") {}

    STDMETHODIMP GetAllocatorRequirements(ALLOCATOR_PROPERTIES* out) override;
};
