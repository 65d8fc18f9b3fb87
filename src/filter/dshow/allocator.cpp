#include "filter/dshow/allocator.h"

#include <bit>
#include <new>

#include "filter/com/errors.h"
#include "foundation/system/bits.h"

namespace {

// Raises the alignment to a power of two, and the size until prefix and data together fill whole units of it.
HRESULT RoundProperties(ALLOCATOR_PROPERTIES& properties) {
    if (properties.cbAlign < 0) return VFW_E_BADALIGN;
    if (properties.cBuffers <= 0 || properties.cbBuffer <= 0) return VFW_E_SIZENOTSET;
    if (properties.cbPrefix < 0) return E_INVALIDARG;

    const uint64_t alignment = std::bit_ceil(static_cast<uint64_t>(properties.cbAlign));
    const uint64_t total =
        RoundUp(static_cast<uint64_t>(int64_t{properties.cbBuffer} + properties.cbPrefix), alignment);
    if (total > INT32_MAX) return E_INVALIDARG;
    properties.cbAlign = static_cast<long>(alignment);
    properties.cbBuffer = static_cast<long>(total) - properties.cbPrefix;
    return S_OK;
}

}  // namespace

IMemAllocatorImpl::IMemAllocatorImpl() : semaphore(CreateSemaphoreW(nullptr, 0, INT32_MAX, nullptr)) {
    if (!semaphore) throw std::bad_alloc();
}

void* IMemAllocatorImpl::FindInterface(REFIID id) {
    return InterfaceTable<IMemAllocator, IMemAllocatorCallbackTemp, IMemAllocatorEx>::Find(this, id);
}

STDMETHODIMP IMemAllocatorImpl::SetProperties(ALLOCATOR_PROPERTIES* request, ALLOCATOR_PROPERTIES* actual) {
    if (!request || !actual) return E_POINTER;
    ALLOCATOR_PROPERTIES wanted = *request;  // the two may be one record
    *actual = {};

    CriticalSectionLock guard(lock);
    if (state == State::Committed) return VFW_E_ALREADY_COMMITTED;
    if (state == State::Decommitting) return VFW_E_BUFFERS_OUTSTANDING;
    if (const HRESULT result = RoundProperties(wanted); FAILED(result)) return result;
    *actual = properties = wanted;
    state = State::Decommitted;
    return S_OK;
}

STDMETHODIMP IMemAllocatorImpl::GetProperties(ALLOCATOR_PROPERTIES* out) {
    if (!out) return E_POINTER;
    CriticalSectionLock guard(lock);
    if (state == State::NoProperties) return VFW_E_BUFFER_NOTSET;
    *out = properties;
    return S_OK;
}

STDMETHODIMP IMemAllocatorImpl::Commit() {
    return ExceptionBarrier([&]() -> HRESULT {
        CriticalSectionLock guard(lock);
        if (state == State::NoProperties) return E_FAIL;
        if (state == State::Decommitted) {
            if (const HRESULT result = MakeSamples(); FAILED(result)) return result;
            selfWhileCommitted = this;
        }
        state = State::Committed;
        return S_OK;
    });
}

HRESULT IMemAllocatorImpl::MakeSamples() {
    lock.AssertHeld();
    freeSamples.clear();
    samples.reset();
    if (!AllocateBuffers(properties)) return E_OUTOFMEMORY;

    const auto count = static_cast<size_t>(properties.cBuffers);
    samples = std::make_unique<Sample[]>(count);
    freeSamples.reserve(count);
    for (size_t i = count; i-- > 0;) {
        samples[i].SetOwner(*this);
        samples[i].SetBuffer(BufferAt(i), properties.cbBuffer);
        freeSamples.push_back(&samples[i]);
    }
    return S_OK;
}

STDMETHODIMP IMemAllocatorImpl::Decommit() {
    const ComPtr<IMemAllocatorImpl> alive(this);
    CriticalSectionLock guard(lock);
    if (state == State::NoProperties) return E_FAIL;
    if (state == State::Committed) state = State::Decommitting;
    FinishDecommit();
    WakeWaiters();
    return S_OK;
}

STDMETHODIMP IMemAllocatorImpl::GetBuffer(IMediaSample** out, REFERENCE_TIME*, REFERENCE_TIME*, DWORD flags) {
    if (!out) return E_POINTER;
    *out = nullptr;
    while (true) {
        {
            CriticalSectionLock guard(lock);
            if (const HRESULT result = CheckCommitted(); FAILED(result)) return result;
            if (!freeSamples.empty()) {
                *out = Lend();
                return S_OK;
            }
            if ((flags & AM_GBF_NOWAIT) != 0) return VFW_E_TIMEOUT;
            ++waiters;
        }
        if (WaitForSingleObject(semaphore.Get(), INFINITE) != WAIT_OBJECT_0) return E_FAIL;
    }
}

IMediaSample* IMemAllocatorImpl::Lend() {
    lock.AssertHeld();
    Sample* sample = freeSamples.back();
    freeSamples.pop_back();
    sample->AddRef();
    if (pendingType.IsSet()) {
        sample->AttachMediaType(pendingType.Get());
        pendingType.Reset();
    }
    return sample;
}

void IMemAllocatorImpl::TakeBack(Sample& sample) {
    const ComPtr<IMemAllocatorImpl> alive(this);
    ComPtr<IMemAllocatorNotifyCallbackTemp> callback;
    {
        CriticalSectionLock guard(lock);
        freeSamples.push_back(&sample);
        callback = notifyCallback;
        FinishDecommit();
        WakeWaiters();
    }
    if (callback) callback->NotifyRelease();
}

STDMETHODIMP IMemAllocatorImpl::ReleaseBuffer(IMediaSample* sample) {
    if (!sample) return E_POINTER;
    ComPtr<IMemAllocatorNotifyCallbackTemp> callback;
    {
        CriticalSectionLock guard(lock);
        if (state == State::NoProperties || state == State::Decommitted) return E_ABORT;
        if (!AllReturned()) callback = notifyCallback;
    }
    if (callback) callback->NotifyRelease();
    return S_OK;
}

STDMETHODIMP IMemAllocatorImpl::SetNotify(IMemAllocatorNotifyCallbackTemp* callback) {
    CriticalSectionLock guard(lock);
    notifyCallback = callback;
    return S_OK;
}

STDMETHODIMP IMemAllocatorImpl::GetFreeCount(LONG* count) {
    if (!count) return E_POINTER;
    CriticalSectionLock guard(lock);
    if (const HRESULT result = CheckCommitted(); FAILED(result)) return result;
    *count = static_cast<LONG>(freeSamples.size());
    return S_OK;
}

STDMETHODIMP IMemAllocatorImpl::SetMediaType(const AM_MEDIA_TYPE* type) {
    CriticalSectionLock guard(lock);
    return pendingType.Assign(type);
}

HRESULT IMemAllocatorImpl::CheckCommitted() const {
    lock.AssertHeld();
    if (state == State::NoProperties) return VFW_E_BUFFER_NOTSET;
    return state == State::Committed ? S_OK : VFW_E_NOT_COMMITTED;
}

void IMemAllocatorImpl::FinishDecommit() {
    lock.AssertHeld();
    if (state != State::Decommitting || !AllReturned()) return;
    state = State::Decommitted;
    selfWhileCommitted.Reset();
}

void IMemAllocatorImpl::WakeWaiters() {
    lock.AssertHeld();
    if (waiters > 0) ReleaseSemaphore(semaphore.Get(), std::exchange(waiters, 0), nullptr);
}

STDMETHODIMP CVideoAllocator::SetProperties(ALLOCATOR_PROPERTIES* request, ALLOCATOR_PROPERTIES* actual) {
    if (!request) return E_POINTER;
    if (request->cBuffers <= 0) return VFW_E_SIZENOTSET;
    if (!actual) return E_POINTER;
    if (request->cBuffers > INT32_MAX - kHiddenBuffers) return E_INVALIDARG;

    ALLOCATOR_PROPERTIES enlarged = *request;
    enlarged.cBuffers += kHiddenBuffers;
    const HRESULT result = CMemAllocBase::SetProperties(&enlarged, actual);
    if (SUCCEEDED(result)) actual->cBuffers -= kHiddenBuffers;
    return result;
}

STDMETHODIMP CVideoAllocator::GetProperties(ALLOCATOR_PROPERTIES* out) {
    const HRESULT result = CMemAllocBase::GetProperties(out);
    if (SUCCEEDED(result)) out->cBuffers -= kHiddenBuffers;
    return result;
}
