#include "filter/dshow/pin_base.h"

#include "filter/com/names.h"
#include "foundation/system/text.h"

void CPin::SetName(std::string_view newName) {
    name = WidenText(newName.empty() ? Concat("In ", index) : newName.substr(0, kMaxNameLength));
}

bool CPin::IsConnected() const {
    CriticalSectionLock lock(connectionLock);
    return static_cast<bool>(peer);
}

ComPtr<IPin> CPin::Peer() const {
    CriticalSectionLock lock(connectionLock);
    return peer;
}

HRESULT CPin::CopyConnectionType(CMTSingle& out) const {
    CriticalSectionLock lock(connectionLock);
    return out.Assign(connectionType.Get());
}

CPin::Segment CPin::CurrentSegment() const {
    CriticalSectionLock lock(connectionLock);
    return segment;
}

ALLOCATOR_PROPERTIES CPin::AllocatorProperties() const {
    CriticalSectionLock lock(connectionLock);
    return allocatorProperties;
}

bool CPin::IsAllocatorReadOnly() const {
    CriticalSectionLock lock(connectionLock);
    return allocatorReadOnly;
}

ComPtr<IMemAllocator> CPin::AnnouncedAllocator() const {
    CriticalSectionLock lock(connectionLock);
    return announcedAllocator;
}

HRESULT CPin::ExportConnectionType(AM_MEDIA_TYPE* out) const {
    CriticalSectionLock lock(connectionLock);
    return peer ? CopyMediaTypeTo(out, connectionType.Get()) : VFW_E_NOT_CONNECTED;
}

void CPin::ExchangeConnection(ComPtr<IPin>& otherPeer, CMTSingle& otherType) {
    CriticalSectionLock lock(connectionLock);
    std::swap(peer, otherPeer);
    connectionType.Swap(otherType);
}

HRESULT CPin::StoreConnectionType(const AM_MEDIA_TYPE* type) {
    CriticalSectionLock lock(connectionLock);
    return connectionType.Assign(type);
}

void CPin::StoreSegment(const Segment& values) {
    CriticalSectionLock lock(connectionLock);
    segment = values;
}

void CPin::StoreAllocator(IMemAllocator* allocator, const ALLOCATOR_PROPERTIES& properties, bool readOnly) {
    ComPtr<IMemAllocator> previous(allocator);
    CriticalSectionLock lock(connectionLock);
    std::swap(announcedAllocator, previous);
    allocatorProperties = properties;
    allocatorReadOnly = readOnly;
}

void CPinBase::AttachToOwner(PinOwner& filter, uint32_t pinIndex) {
    index = pinIndex;
    owner = &filter;
}

void CPinBase::DetachFromOwner() {
    {
        CriticalSectionLock lock(objectLock);
        owner = nullptr;
        qualitySink = nullptr;
        flushing = false;
        StoreSegment({});
    }
    // Polled, so that a delivery pays for no kernel call.
    while (ownerUsers != 0) Sleep(1);
}

FILTER_STATE CPinBase::OwnerState() {
    const OwnerUse use(*this);
    return use.filter ? use.filter->FilterState() : State_Stopped;
}
