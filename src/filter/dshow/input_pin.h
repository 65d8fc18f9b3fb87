// The filter's input pins. They speak the DirectShow pin protocol and leave the media to their owner.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "filter/com/com_object.h"
#include "filter/com/interfaces.h"
#include "filter/dshow/media_type.h"
#include "foundation/system/critical_section.h"

// Pin indices, which are also the order of enumeration.
constexpr uint32_t kVideoPin = 0;
constexpr uint32_t kFirstCaptionPin = 1;
constexpr uint32_t kCaptionPinCount = 2;
constexpr uint32_t kFirstAudioPin = kFirstCaptionPin + kCaptionPinCount;
constexpr uint32_t kMaxAudioPins = 64;
constexpr uint32_t kMaxPins = kFirstAudioPin + kMaxAudioPins;

enum class PinKind { Video, Caption, Audio };

constexpr PinKind KindOfPin(uint32_t index) {
    return index == kVideoPin ? PinKind::Video : index < kFirstAudioPin ? PinKind::Caption : PinKind::Audio;
}

constexpr uint32_t AudioInputOfPin(uint32_t index) { return index - kFirstAudioPin; }

// The filter as its pins see it. The callbacks may throw.
class PinOwner {
public:
    virtual IBaseFilter* GetFilterInterface() = 0;
    // Must not take a lock.
    virtual FILTER_STATE FilterState() const = 0;

    virtual bool PinAcceptsMediaType(uint32_t index, const AM_MEDIA_TYPE* type) = 0;
    // The pin already shows its new peer and type. Any result but S_OK undoes the connection.
    virtual HRESULT PinConnect(uint32_t index) = 0;
    // The pin still counts as connected.
    virtual HRESULT PinDisconnect(uint32_t index) = 0;
    virtual HRESULT PinReceive(uint32_t index, IMediaSample* sample) = 0;
    virtual HRESULT PinEndOfStream(uint32_t index) = 0;
    virtual HRESULT PinBeginFlush(uint32_t index) = 0;
    virtual HRESULT PinEndFlush(uint32_t index) = 0;
    virtual HRESULT PinNewSegment(uint32_t index, REFERENCE_TIME start, REFERENCE_TIME stop, double rate) = 0;

protected:
    ~PinOwner() = default;
};

// What the three kinds of pin share.
//
// The object lock serialises connection, flushing and allocator negotiation, and the receive lock serialises delivery.
// Receive never holds both. Both come before the filter's locks, so the filter must not call a method that takes one
// while it holds its own. What the filter needs to read is therefore written under the connection lock as well, which
// comes after every other lock.
class CQORPinIn : public ComObject<IPin, IMemInputPin, IQualityControl> {
public:
    struct Segment {
        REFERENCE_TIME start = 0;
        REFERENCE_TIME stop = 0;
        double rate = 1.0;
    };

    // IPin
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

    // IMemInputPin; each kind states its own allocator requirements
    STDMETHODIMP GetAllocator(IMemAllocator** out) override;
    STDMETHODIMP NotifyAllocator(IMemAllocator* chosen, BOOL readOnly) override;
    STDMETHODIMP Receive(IMediaSample* sample) override;
    STDMETHODIMP ReceiveMultiple(IMediaSample** samples, LONG count, LONG* processed) override;
    STDMETHODIMP ReceiveCanBlock() override { return S_OK; }

    // IQualityControl
    STDMETHODIMP Notify(IBaseFilter* self, Quality quality) override;
    STDMETHODIMP SetSink(IQualityControl* sink) override;

    // Called by a filter that is going away, since others may hold the pin for longer. Waits for deliveries in
    // progress; from then on the pin behaves as one that cannot be connected.
    void DetachFromOwner();

    // An empty name gives "In <index>".
    void SetName(std::string_view newName);
    const std::wstring& Name() const { return name; }
    void SetLogTag(std::string tag) { logTag = std::move(tag); }
    const std::string& GetLogTag() const { return logTag; }

    // These take the connection lock only.
    uint32_t Index() const { return index; }
    bool IsConnected() const;
    ComPtr<IPin> Peer() const;
    HRESULT CopyConnectionType(CMTSingle& out) const;
    Segment CurrentSegment() const;
    // What the allocator reported when it was announced.
    ALLOCATOR_PROPERTIES AllocatorProperties() const;
    bool IsAllocatorReadOnly() const;

    // Calls a method of the upstream pin's IMediaSeeking; E_NOTIMPL when there is none.
    template <class Method, class... Arguments>
    HRESULT SeekUpstream(Method method, Arguments... arguments) const {
        const ComPtr<IMediaSeeking> seeking = QueryAs<IMediaSeeking>(Peer().Get());
        return seeking ? (seeking.Get()->*method)(arguments...) : E_NOTIMPL;
    }

protected:
    CQORPinIn(PinOwner& filter, uint32_t pinIndex, std::string_view pinName, std::string tag);

    virtual ComPtr<IMemAllocator> CreateAllocator() const;
    virtual bool AcceptsForeignAllocator() const { return true; }
    // Whether the connector may connect although the filter is paused or running.
    virtual HRESULT CheckConnectionWhileActive(IPin*) const { return VFW_E_NOT_STOPPED; }

private:
    void* FindInterface(REFIID id) override;

    // The result of a callback, or `orphaned` when the filter has gone.
    template <class Callback, class... Arguments>
    HRESULT CallOwner(HRESULT orphaned, Callback callback, Arguments... arguments);

    FILTER_STATE OwnerState() const;
    HRESULT CheckConnection(IPin* connector, const AM_MEDIA_TYPE* type);
    HRESULT CheckSampleType(IMediaSample& sample);
    void ExchangeConnection(ComPtr<IPin>& otherPeer, CMTSingle& otherType);
    void StoreSegment(const Segment& values);
    void ReleaseAllocator();
    void ReleaseConnection();

    const uint32_t index;
    std::atomic<PinOwner*> owner;
    std::wstring name;
    std::string logTag;

    CriticalSection receiveLock;

    CriticalSection objectLock;
    IQualityControl* qualitySink = nullptr;  // uncounted, as DirectShow prescribes
    bool flushing = false;
    ComPtr<IMemAllocator> allocator;

    mutable CriticalSection connectionLock;
    ComPtr<IPin> peer;
    CMTSingle connectionType;
    Segment segment;
    ALLOCATOR_PROPERTIES allocatorProperties{};
    bool allocatorReadOnly = false;
};

// Insists on its own allocator, and takes a new format from its peer at any time.
class CQORVidIn final : public CQORPinIn {
public:
    CQORVidIn(PinOwner& filter, std::string_view pinName) : CQORPinIn(filter, kVideoPin, pinName, "[Ren Vid]") {}

    STDMETHODIMP GetAllocatorRequirements(ALLOCATOR_PROPERTIES* out) override;

private:
    ComPtr<IMemAllocator> CreateAllocator() const override;
    bool AcceptsForeignAllocator() const override { return false; }
    HRESULT CheckConnectionWhileActive(IPin* connector) const override;
};

class CClCapIn final : public CQORPinIn {
public:
    CClCapIn(PinOwner& filter, uint32_t pinIndex, std::string_view pinName)
        : CQORPinIn(filter, pinIndex, pinName, "[Ren CC]") {}

    STDMETHODIMP GetAllocatorRequirements(ALLOCATOR_PROPERTIES* out) override;
};

class CQORAudIn final : public CQORPinIn {
public:
    CQORAudIn(PinOwner& filter, uint32_t pinIndex, std::string_view pinName)
        : CQORPinIn(filter, pinIndex, pinName, "[Ren Aud]") {}

    STDMETHODIMP GetAllocatorRequirements(ALLOCATOR_PROPERTIES* out) override;
};
