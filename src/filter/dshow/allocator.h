// The allocators that the input pins offer to upstream filters.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "filter/com/com_object.h"
#include "filter/com/interfaces.h"
#include "filter/dshow/media_sample.h"
#include "filter/dshow/media_type.h"
#include "foundation/system/critical_section.h"
#include "foundation/system/handle.h"
#include "foundation/system/memory.h"

struct IMemAllocatorEx : IUnknown {
    // The next sample handed out carries this type, which is how a renderer proposes a format to its source.
    virtual HRESULT STDMETHODCALLTYPE SetMediaType(const AM_MEDIA_TYPE* type) = 0;
};
__CRT_UUID_DECL(IMemAllocatorEx, 0x85ff6601, 0x1ebc, 0x4aab, 0xae, 0xda, 0x6d, 0x57, 0xf4, 0x46, 0xd9, 0xfe)

// All buffers lie in one block of virtual memory, and each has its sample, so lending and returning allocate nothing.
//
// The lock guards every member. It is the innermost of the filter's locks: samples are released under any of the
// others. GetBuffer waits, and the notify callback runs, without it.
class CMemoryAllocatorT : public ComObject<IMemAllocatorCallbackTemp, IMemAllocatorEx> {
public:
    // Throws std::bad_alloc when the system has no semaphore to give.
    CMemoryAllocatorT();

    const char* GetObjectName() const { return "(CMemoryAllocatorT<>)"; }

    // IMemAllocator
    STDMETHODIMP SetProperties(ALLOCATOR_PROPERTIES* request, ALLOCATOR_PROPERTIES* actual) override;
    STDMETHODIMP GetProperties(ALLOCATOR_PROPERTIES* out) override;
    STDMETHODIMP Commit() override;
    STDMETHODIMP Decommit() override;
    STDMETHODIMP GetBuffer(IMediaSample** out, REFERENCE_TIME* start, REFERENCE_TIME* stop, DWORD flags) override;
    // Samples return by their last Release. Called directly, this only repeats the notification.
    STDMETHODIMP ReleaseBuffer(IMediaSample* sample) override;

    // IMemAllocatorCallbackTemp
    STDMETHODIMP SetNotify(IMemAllocatorNotifyCallbackTemp* callback) override;
    STDMETHODIMP GetFreeCount(LONG* count) override;

    // IMemAllocatorEx
    STDMETHODIMP SetMediaType(const AM_MEDIA_TYPE* type) override;

    // For a sample whose last reference has gone. The allocator may not outlive the call.
    void TakeBack(CMediaSample& sample);

private:
    enum class State { NoProperties, Decommitted, Committed, Decommitting };

    void* FindInterface(REFIID id) override;

    HRESULT CheckCommitted() const;
    HRESULT AllocateBuffers();
    IMediaSample* Lend();
    bool AllReturned() const { return freeSamples.size() == static_cast<size_t>(properties.cBuffers); }
    void FinishDecommit();
    void WakeWaiters();

    CriticalSection lock;
    State state = State::NoProperties;
    ALLOCATOR_PROPERTIES properties{0, 0, 1, 0};
    VirtualMemory block;
    std::unique_ptr<CMediaSample[]> samples;
    std::vector<CMediaSample*> freeSamples;
    ComPtr<CMemoryAllocatorT> selfWhileCommitted;  // lent samples hold no reference
    UniqueHandle semaphore;
    long waiters = 0;
    ComPtr<IMemAllocatorNotifyCallbackTemp> notifyCallback;
    CMTSingle pendingType;
};

// Keeps two buffers more than it reports: the video queue always holds on to the picture on show, and upstream should
// still have as many to work with as it asked for.
class CVideoAllocator final : public CMemoryAllocatorT {
public:
    static constexpr long kHiddenBuffers = 2;

    STDMETHODIMP SetProperties(ALLOCATOR_PROPERTIES* request, ALLOCATOR_PROPERTIES* actual) override;
    STDMETHODIMP GetProperties(ALLOCATOR_PROPERTIES* out) override;
};
