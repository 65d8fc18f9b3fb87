/*
 * Queues caption pairs with their samples and start times until a video frame asks for them.
 * Configure must provide the pool before QueueSample can accept anything, and PairForTime then
 * takes at most one pair a call from the front. A flush drops what is queued, while an end of
 * stream lets the rest drain.
 */
#include "filter/captions/caption_queue.h"

#include "filter/format/log_tag.h"
#include "foundation/system/bits.h"

void CLine21Container::SetOwner(std::string_view pin, const void* filter) {
    CriticalSectionLock guard(lock);
    name = Concat("[", pin, " Cont ", AddressText(filter), "]");
}

HRESULT CLine21Container::Configure(uint32_t poolNodes) {
    CriticalSectionLock guard(lock);
    nodes.Destroy();
    return nodes.Fill(static_cast<int>(poolNodes)) ? S_OK : E_OUTOFMEMORY;
}

void CLine21Container::Reset() {
    CriticalSectionLock guard(lock);
    nodes.Destroy();
    flushing = endOfStream = false;
}

HRESULT CLine21Container::QueueSample(IMediaSample* sample) {
    if (!sample) return E_INVALIDARG;

    CriticalSectionLock guard(lock);
    // Also refuses when there is no pool, as 0 equals 0.
    if (nodes.Count() == nodes.PoolSize()) return E_FAIL;
    if (flushing) return S_FALSE;
    if (endOfStream) return VFW_E_SAMPLE_REJECTED_EOS;

    BYTE* bytes = nullptr;
    if (const HRESULT result = sample->GetPointer(&bytes); FAILED(result)) return result;
    constexpr long kPairBytes = sizeof(uint16_t);
    if (!bytes || sample->GetActualDataLength() < kPairBytes || sample->GetSize() < kPairBytes) return E_FAIL;

    REFERENCE_TIME start = 0;
    REFERENCE_TIME stop = 0;
    // A sample with a start but no stop time succeeds here and keeps its start.
    if (FAILED(sample->GetTime(&start, &stop))) start = kNoTime;
    return nodes.Append({.sample = sample, .pair = LoadLittleEndian<uint16_t>(bytes), .time = start}) ? S_OK
                                                                                                      : E_OUTOFMEMORY;
}

HRESULT CLine21Container::PairForTime(int64_t time, uint16_t* pair, ComPtr<IMediaSample>& used) {
    if (!pair) return E_POINTER;
    *pair = 0;

    CriticalSectionLock guard(lock);
    const CaptionNode* oldest = nodes.First();
    // Looks at the front alone. With pairs at 100 and 140, a call for 150 gives the first and the
    // next call the second, so late pairs are delayed, not dropped.
    if (!oldest || oldest->time > time) return S_FALSE;
    *pair = oldest->pair;
    // Taken before Remove, after which the node must not be touched. This reference keeps the
    // sample from going back to its allocator under the lock.
    used = oldest->sample;
    nodes.Remove(oldest, /*releaseSample*/ true);
    return S_OK;
}

void CLine21Container::Clear() {
    CriticalSectionLock guard(lock);
    nodes.Clear();
}

void CLine21Container::BeginFlush() {
    CriticalSectionLock guard(lock);
    nodes.Clear();
    flushing = true;
    endOfStream = false;
}

void CLine21Container::EndFlush() {
    CriticalSectionLock guard(lock);
    flushing = endOfStream = false;
}

void CLine21Container::SetEndOfStream() {
    CriticalSectionLock guard(lock);
    endOfStream = true;
}

bool CLine21Container::IsDrained() const {
    CriticalSectionLock guard(lock);
    // Without a pool it counts as drained even if no end of stream came.
    return nodes.PoolSize() == 0 || (endOfStream && nodes.Count() == 0);
}
