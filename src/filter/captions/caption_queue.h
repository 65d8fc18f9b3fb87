// The byte pairs of one caption pin, waiting for their video frames.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "filter/captions/node_list.h"
#include "foundation/system/critical_section.h"

// Every operation takes the container's lock, which guards all of it. The lock comes after the filter's and a pin's
// receive lock; under it only samples are called.
class CLine21Container {
public:
    // Puts the pin ("CC1" or "CC2") and the filter's address into the tag.
    void SetOwner(std::string_view pin, const void* filter);

    // With a node for each of the pin's buffers, the queue can hold all that the upstream filter can send.
    HRESULT Configure(uint32_t poolNodes);
    // Frees the pool and ends a flush or an end of stream. Samples are then refused until the next Configure.
    void Reset();

    HRESULT QueueSample(IMediaSample* sample);

    // Takes the oldest pair if it is due: S_OK, or S_FALSE and 0. A pair without a time is always due, and at
    // kEndOfTime every pair is. The sample that the pair came in passes to `used`, for the caller to give back once it
    // holds no lock: that wakes the upstream thread which waits for a buffer.
    HRESULT PairForTime(int64_t time, uint16_t* pair, ComPtr<IMediaSample>& used);

    void Clear();
    // Both also take back an end of stream.
    void BeginFlush();
    void EndFlush();
    void SetEndOfStream();
    bool IsDrained() const;

private:
    std::string name = "[L21 Cont]";

    mutable CriticalSection lock{LOCK_IDENTITY("CLine21Container::lock", LockRank::kResource)};
    NodeList nodes GUARDED_BY(lock);
    bool flushing GUARDED_BY(lock) = false;
    bool endOfStream GUARDED_BY(lock) = false;
};
