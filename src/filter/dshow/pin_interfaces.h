// The two halves of the DirectShow protocol on an input pin: connection and stream events, then the flow of samples.
#pragma once

#include "filter/dshow/pin_base.h"

class IPinImpl : public IPin, public CPinBase {
public:
    STDMETHODIMP Connect(IPin*, const AM_MEDIA_TYPE*) override { return E_NOTIMPL; }
    STDMETHODIMP ReceiveConnection(IPin* connector, const AM_MEDIA_TYPE* type) override;
    STDMETHODIMP Disconnect() override;
    STDMETHODIMP ConnectedTo(IPin** out) override;
    STDMETHODIMP ConnectionMediaType(AM_MEDIA_TYPE* out) override;
    STDMETHODIMP QueryPinInfo(PIN_INFO* info) override;
    STDMETHODIMP QueryDirection(PIN_DIRECTION* direction) override;
    STDMETHODIMP QueryId(LPWSTR* id) override;
    STDMETHODIMP QueryAccept(const AM_MEDIA_TYPE* type) override;
    STDMETHODIMP EnumMediaTypes(IEnumMediaTypes** out) override;
    STDMETHODIMP QueryInternalConnections(IPin**, ULONG*) override { return E_NOTIMPL; }
    STDMETHODIMP EndOfStream() override;
    STDMETHODIMP BeginFlush() override;
    STDMETHODIMP EndFlush() override;
    STDMETHODIMP NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) override;

protected:
    ~IPinImpl() = default;

    // Whether the connector may connect although the filter is paused or running.
    virtual HRESULT CheckConnectionWhileActive(IPin*) const { return VFW_E_NOT_STOPPED; }
    // Called under the object lock.
    virtual void ReleaseAllocator() REQUIRES(objectLock) = 0;

private:
    HRESULT CheckConnection(IPin* connector, const AM_MEDIA_TYPE* type);
    void ReleaseConnection() REQUIRES(objectLock);
};

// The receive lock serialises delivery, and comes before the filter's locks. Receive never holds it together with the
// object lock. Each kind of pin states its own allocator requirements.
class IMemInputPinImpl : public IPinImpl, public IMemInputPin {
public:
    STDMETHODIMP GetAllocator(IMemAllocator** out) override;
    STDMETHODIMP NotifyAllocator(IMemAllocator* chosen, BOOL readOnly) override;
    STDMETHODIMP Receive(IMediaSample* sample) override;
    STDMETHODIMP ReceiveMultiple(IMediaSample** samples, LONG count, LONG* processed) override;
    STDMETHODIMP ReceiveCanBlock() override { return S_OK; }

protected:
    ~IMemInputPinImpl() = default;

    virtual ComPtr<IMemAllocator> CreateAllocator() const = 0;
    virtual bool AcceptsForeignAllocator() const { return true; }

private:
    void ReleaseAllocator() override REQUIRES(objectLock);
    HRESULT CheckSampleType(IMediaSample& sample);
    // Hands the sample to the filter, which takes one sample of a pin at a time.
    HRESULT Deliver(IMediaSample* sample) REQUIRES(receiveLock);

    CriticalSection receiveLock{LOCK_IDENTITY("IMemInputPinImpl::receiveLock", LockRank::kPin)};
    ComPtr<IMemAllocator> allocator GUARDED_BY(objectLock);
};
