// The allocators that the input pins offer to upstream filters.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "filter/com/com_object.h"
#include "filter/com/interfaces.h"
#include "filter/dshow/allocator_buffers.h"
#include "filter/dshow/media_sample.h"
#include "filter/dshow/media_type.h"
#include "foundation/system/critical_section.h"
#include "foundation/system/handle.h"

struct IMemAllocatorEx : IUnknown {
    // The next sample handed out carries this type, which is how a renderer proposes a format to its source.
    virtual HRESULT STDMETHODCALLTYPE SetMediaType(const AM_MEDIA_TYPE* type) = 0;
};
__CRT_UUID_DECL(IMemAllocatorEx, 0x85ff6601, 0x1ebc, 0x4aab, 0xae, 0xda, 0x6d, 0x57, 0xf4, 0x46, 0xd9, 0xfe)

// Lends buffers out and takes them back. Each buffer has its sample from Commit on, so neither allocates.
//
// The lock guards every member. It is the innermost of the filter's locks: samples are released under any of the
// others. GetBuffer waits, and the notify callback runs, without it.
class IMemAllocatorImpl : public ComObject<IMemAllocatorCallbackTemp, IMemAllocatorEx> {
public:
    using Sample = CComSampleObject<IMemAllocatorImpl, CMediaSample>;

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
    void TakeBack(Sample& sample);

protected:
    // Throws std::bad_alloc when the system has no semaphore to give.
    IMemAllocatorImpl();

private:
    enum class State { NoProperties, Decommitted, Committed, Decommitting };

    void* FindInterface(REFIID id) override;

    // Replaces the buffers of the last commit; false when memory runs out.
    virtual bool AllocateBuffers(const ALLOCATOR_PROPERTIES& rounded) = 0;
    virtual BYTE* BufferAt(size_t index) const = 0;

    HRESULT CheckCommitted() const REQUIRES(lock);
    HRESULT MakeSamples() REQUIRES(lock);
    IMediaSample* Lend() REQUIRES(lock);
    bool AllReturned() const REQUIRES(lock) {
        lock.AssertHeld();
        return freeSamples.size() == static_cast<size_t>(properties.cBuffers);
    }
    void FinishDecommit() REQUIRES(lock);
    void WakeWaiters() REQUIRES(lock);

    CriticalSection lock{LOCK_IDENTITY("IMemAllocatorImpl::lock", LockRank::kLeaf)};
    State state GUARDED_BY(lock) = State::NoProperties;
    ALLOCATOR_PROPERTIES properties GUARDED_BY(lock){0, 0, 1, 0};
    std::unique_ptr<Sample[]> samples GUARDED_BY(lock);
    std::vector<Sample*> freeSamples GUARDED_BY(lock);
    ComPtr<IMemAllocatorImpl> selfWhileCommitted GUARDED_BY(lock);  // lent samples hold no reference
    const UniqueHandle semaphore;  // made with the allocator, and waited for without the lock
    long waiters GUARDED_BY(lock) = 0;
    ComPtr<IMemAllocatorNotifyCallbackTemp> notifyCallback GUARDED_BY(lock);
    CMTSingle pendingType GUARDED_BY(lock);
};

// An allocator together with the memory that it lends.
template <class Buffers>
class CMemAllocBase : public IMemAllocatorImpl {
private:
    bool AllocateBuffers(const ALLOCATOR_PROPERTIES& rounded) override { return buffers.Allocate(rounded); }
    BYTE* BufferAt(size_t index) const override { return buffers.DataOf(index); }

    Buffers buffers;
};

// An allocator whose buffers lie in one block.
template <class Block>
using CMemoryAllocatorT = CMemAllocBase<CAllocatorBuffers<Block>>;

// Keeps two buffers more than it reports: the video queue always holds on to the picture on show, and upstream should
// still have as many to work with as it asked for.
class CVideoAllocator final : public CMemoryAllocatorT<CBufferOnVirtualAlloc> {
public:
    static constexpr long kHiddenBuffers = 2;

    STDMETHODIMP SetProperties(ALLOCATOR_PROPERTIES* request, ALLOCATOR_PROPERTIES* actual) override;
    STDMETHODIMP GetProperties(ALLOCATOR_PROPERTIES* out) override;
};
