// What an input pin is before it speaks any COM: a name, a connection, and a filter to call.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "filter/com/com_ptr.h"
#include "filter/com/errors.h"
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

// The pin as its filter sees it. The connection lock guards all that changes once the pin is in use. It comes after
// every other lock, so the filter may read a pin whatever it holds.
class CPin {
public:
    struct Segment {
        REFERENCE_TIME start = 0;
        REFERENCE_TIME stop = 0;
        double rate = 1.0;
    };

    uint32_t Index() const { return index; }
    // An empty name gives "In <index>".
    void SetName(std::string_view newName);
    const std::wstring& Name() const { return name; }
    void SetLogTag(std::string tag) { logTag = std::move(tag); }
    const std::string& GetLogTag() const { return logTag; }

    bool IsConnected() const;
    ComPtr<IPin> Peer() const;
    HRESULT CopyConnectionType(CMTSingle& out) const;
    Segment CurrentSegment() const;
    // What the allocator reported when it was announced.
    ALLOCATOR_PROPERTIES AllocatorProperties() const;
    bool IsAllocatorReadOnly() const;
    // The allocator that upstream announced through NotifyAllocator, its own or the pin's; null before that.
    ComPtr<IMemAllocator> AnnouncedAllocator() const;

protected:
    ~CPin() = default;

    // For a destination that owns nothing yet; VFW_E_NOT_CONNECTED leaves it untouched.
    HRESULT ExportConnectionType(AM_MEDIA_TYPE* out) const;
    // Swaps, so that the caller can undo the change, and releases the old connection outside the lock.
    void ExchangeConnection(ComPtr<IPin>& otherPeer, CMTSingle& otherType);
    HRESULT StoreConnectionType(const AM_MEDIA_TYPE* type);
    void StoreSegment(const Segment& values);
    // Null forgets the allocator; its reference goes outside the lock.
    void StoreAllocator(IMemAllocator* allocator, const ALLOCATOR_PROPERTIES& properties, bool readOnly);

    uint32_t index = 0;

private:
    std::wstring name;
    std::string logTag;

    mutable CriticalSection connectionLock{LOCK_IDENTITY("CPin::connectionLock", LockRank::kLeaf)};
    ComPtr<IPin> peer GUARDED_BY(connectionLock);
    CMTSingle connectionType GUARDED_BY(connectionLock);
    Segment segment GUARDED_BY(connectionLock);
    ComPtr<IMemAllocator> announcedAllocator GUARDED_BY(connectionLock);
    ALLOCATOR_PROPERTIES allocatorProperties GUARDED_BY(connectionLock){};
    bool allocatorReadOnly GUARDED_BY(connectionLock) = false;
};

// A pin's tie to its filter. It is uncounted, and others may hold the pin for longer than the filter lives.
//
// The object lock serialises connection, flushing and allocator negotiation. It comes before the filter's locks, so the
// filter must not call a COM method of its pins while it holds one of its own.
class CPinBase : public CPin {
public:
    // Called by a filter that is going away. Waits for callbacks in progress; from then on the pin behaves as one that
    // cannot be connected.
    void DetachFromOwner();

protected:
    // Keeps DetachFromOwner waiting for as long as it lives. `filter` is null when the filter has gone.
    class OwnerUse {
    public:
        explicit OwnerUse(CPinBase& pin) : users(pin.ownerUsers) {
            ++users;
            filter = pin.owner;
        }
        OwnerUse(const OwnerUse&) = delete;
        OwnerUse& operator=(const OwnerUse&) = delete;
        ~OwnerUse() { --users; }

        PinOwner* filter = nullptr;

    private:
        std::atomic<uint32_t>& users;
    };

    ~CPinBase() = default;

    void AttachToOwner(PinOwner& filter, uint32_t pinIndex);
    bool HasOwner() const { return owner != nullptr; }
    // Stopped when the filter has gone.
    FILTER_STATE OwnerState();

    // The result of a callback, or `orphaned` when the filter has gone.
    template <class Callback, class... Arguments>
    HRESULT CallOwner(HRESULT orphaned, Callback callback, Arguments... arguments) {
        const OwnerUse use(*this);
        return use.filter ? ExceptionBarrier([&] { return (use.filter->*callback)(index, arguments...); }) : orphaned;
    }

    CriticalSection objectLock{LOCK_IDENTITY("CPinBase::objectLock", LockRank::kPin)};
    IQualityControl* qualitySink GUARDED_BY(objectLock) = nullptr;  // uncounted, as DirectShow prescribes
    bool flushing GUARDED_BY(objectLock) = false;

private:
    std::atomic<PinOwner*> owner = nullptr;
    std::atomic<uint32_t> ownerUsers = 0;
};
