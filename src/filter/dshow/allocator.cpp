#include "filter/dshow/allocator.h"

#include <algorithm>
#include <bit>
#include <mutex>
#include <new>

#include "filter/com/errors.h"
#include "foundation/system/bits.h"

namespace {

constexpr uint64_t kLeastAlignment = 16;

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

uint64_t AllocationGranularity() {
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    return system.dwAllocationGranularity;
}

}  // namespace

CMemoryAllocatorT::CMemoryAllocatorT() : semaphore(CreateSemaphoreW(nullptr, 0, INT32_MAX, nullptr)) {
    if (!semaphore) throw std::bad_alloc();
}

void* CMemoryAllocatorT::FindInterface(REFIID id) {
    return InterfaceTable<IMemAllocator, IMemAllocatorCallbackTemp, IMemAllocatorEx>::Find(this, id);
}

STDMETHODIMP CMemoryAllocatorT::SetProperties(ALLOCATOR_PROPERTIES* request, ALLOCATOR_PROPERTIES* actual) {
    if (!request || !actual) return E_POINTER;
    ALLOCATOR_PROPERTIES wanted = *request;  // the two may be one record
    *actual = {};

    std::scoped_lock guard(lock);
    if (state == State::Committed) return VFW_E_ALREADY_COMMITTED;
    if (state == State::Decommitting) return VFW_E_BUFFERS_OUTSTANDING;
    if (const HRESULT result = RoundProperties(wanted); FAILED(result)) return result;
    *actual = properties = wanted;
    state = State::Decommitted;
    return S_OK;
}

STDMETHODIMP CMemoryAllocatorT::GetProperties(ALLOCATOR_PROPERTIES* out) {
    if (!out) return E_POINTER;
    std::scoped_lock guard(lock);
    if (state == State::NoProperties) return VFW_E_BUFFER_NOTSET;
    *out = properties;
    return S_OK;
}

STDMETHODIMP CMemoryAllocatorT::Commit() {
    std::scoped_lock guard(lock);
    if (state == State::NoProperties) return E_FAIL;
    if (state == State::Decommitted) {
        if (const HRESULT result = ExceptionBarrier([&] { return AllocateBuffers(); }); FAILED(result)) return result;
        selfWhileCommitted = this;
    }
    state = State::Committed;
    return S_OK;
}

HRESULT CMemoryAllocatorT::AllocateBuffers() {
    // The old block goes first: two sets of 4K frames may not fit the address space.
    freeSamples.clear();
    samples.reset();
    block.Reset();

    const auto count = static_cast<size_t>(properties.cBuffers);
    const auto bufferBytes = static_cast<uint64_t>(int64_t{properties.cbBuffer} + properties.cbPrefix);
    const uint64_t alignment = std::max(static_cast<uint64_t>(properties.cbAlign), kLeastAlignment);
    const uint64_t stride = RoundUp(bufferBytes, alignment);
    const uint64_t slack = alignment - std::min(alignment, AllocationGranularity());
    const uint64_t blockBytes = slack + (count - 1) * stride + bufferBytes;
    if (blockBytes > INT32_MAX) return E_OUTOFMEMORY;

    VirtualMemory memory(static_cast<size_t>(blockBytes));
    if (!memory) return E_OUTOFMEMORY;
    samples = std::make_unique<CMediaSample[]>(count);
    freeSamples.reserve(count);

    // It is the start of the prefix that is aligned, not the data.
    const uint64_t address = reinterpret_cast<uintptr_t>(memory.Data());
    BYTE* first = memory.Data() + (RoundUp(address, alignment) - address) + properties.cbPrefix;
    for (size_t i = count; i-- > 0;) {
        samples[i].Attach(*this, first + i * stride, properties.cbBuffer);
        freeSamples.push_back(&samples[i]);
    }
    block = std::move(memory);
    return S_OK;
}

STDMETHODIMP CMemoryAllocatorT::Decommit() {
    const ComPtr<CMemoryAllocatorT> alive(this);
    std::scoped_lock guard(lock);
    if (state == State::NoProperties) return E_FAIL;
    if (state == State::Committed) state = State::Decommitting;
    FinishDecommit();
    WakeWaiters();
    return S_OK;
}

STDMETHODIMP CMemoryAllocatorT::GetBuffer(IMediaSample** out, REFERENCE_TIME*, REFERENCE_TIME*, DWORD flags) {
    if (!out) return E_POINTER;
    *out = nullptr;
    while (true) {
        {
            std::scoped_lock guard(lock);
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

IMediaSample* CMemoryAllocatorT::Lend() {
    CMediaSample* sample = freeSamples.back();
    freeSamples.pop_back();
    sample->AddRef();
    if (pendingType.IsSet()) {
        sample->AttachMediaType(pendingType.Get());
        pendingType.Reset();
    }
    return sample;
}

void CMemoryAllocatorT::TakeBack(CMediaSample& sample) {
    const ComPtr<CMemoryAllocatorT> alive(this);
    ComPtr<IMemAllocatorNotifyCallbackTemp> callback;
    {
        std::scoped_lock guard(lock);
        freeSamples.push_back(&sample);
        callback = notifyCallback;
        FinishDecommit();
        WakeWaiters();
    }
    if (callback) callback->NotifyRelease();
}

STDMETHODIMP CMemoryAllocatorT::ReleaseBuffer(IMediaSample* sample) {
    if (!sample) return E_POINTER;
    ComPtr<IMemAllocatorNotifyCallbackTemp> callback;
    {
        std::scoped_lock guard(lock);
        if (state == State::NoProperties || state == State::Decommitted) return E_ABORT;
        if (!AllReturned()) callback = notifyCallback;
    }
    if (callback) callback->NotifyRelease();
    return S_OK;
}

STDMETHODIMP CMemoryAllocatorT::SetNotify(IMemAllocatorNotifyCallbackTemp* callback) {
    std::scoped_lock guard(lock);
    notifyCallback = callback;
    return S_OK;
}

STDMETHODIMP CMemoryAllocatorT::GetFreeCount(LONG* count) {
    if (!count) return E_POINTER;
    std::scoped_lock guard(lock);
    if (const HRESULT result = CheckCommitted(); FAILED(result)) return result;
    *count = static_cast<LONG>(freeSamples.size());
    return S_OK;
}

STDMETHODIMP CMemoryAllocatorT::SetMediaType(const AM_MEDIA_TYPE* type) {
    std::scoped_lock guard(lock);
    return pendingType.Assign(type);
}

HRESULT CMemoryAllocatorT::CheckCommitted() const {
    if (state == State::NoProperties) return VFW_E_BUFFER_NOTSET;
    return state == State::Committed ? S_OK : VFW_E_NOT_COMMITTED;
}

void CMemoryAllocatorT::FinishDecommit() {
    if (state != State::Decommitting || !AllReturned()) return;
    state = State::Decommitted;
    selfWhileCommitted.Reset();
}

void CMemoryAllocatorT::WakeWaiters() {
    if (waiters > 0) ReleaseSemaphore(semaphore.Get(), std::exchange(waiters, 0), nullptr);
}

STDMETHODIMP CVideoAllocator::SetProperties(ALLOCATOR_PROPERTIES* request, ALLOCATOR_PROPERTIES* actual) {
    if (!request) return E_POINTER;
    if (request->cBuffers <= 0) return VFW_E_SIZENOTSET;
    if (!actual) return E_POINTER;
    if (request->cBuffers > INT32_MAX - kHiddenBuffers) return E_INVALIDARG;

    ALLOCATOR_PROPERTIES enlarged = *request;
    enlarged.cBuffers += kHiddenBuffers;
    const HRESULT result = CMemoryAllocatorT::SetProperties(&enlarged, actual);
    if (SUCCEEDED(result)) actual->cBuffers -= kHiddenBuffers;
    return result;
}

STDMETHODIMP CVideoAllocator::GetProperties(ALLOCATOR_PROPERTIES* out) {
    const HRESULT result = CMemoryAllocatorT::GetProperties(out);
    if (SUCCEEDED(result)) out->cBuffers -= kHiddenBuffers;
    return result;
}
