// Media samples for tests of the code that queues them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "filter/com/com_ptr.h"
#include "filter/com/interfaces.h"

// Copies the bytes to the start of the sample and sets its length and times.
void FillSample(IMediaSample& sample, std::span<const uint8_t> bytes, std::optional<REFERENCE_TIME> start = {},
                std::optional<REFERENCE_TIME> stop = {});

// A committed allocator of the kind that the pins use. Samples may outlive it.
class SamplePool {
public:
    SamplePool(long count, long bufferBytes);
    ~SamplePool() { allocator->Decommit(); }

    // Null when every sample is out.
    ComPtr<IMediaSample> Take(std::span<const uint8_t> bytes = {}, std::optional<REFERENCE_TIME> start = {},
                              std::optional<REFERENCE_TIME> stop = {});
    // How many samples are held by the test or by the code under test.
    long Lent() const;

private:
    long total;
    ComPtr<IMemAllocatorCallbackTemp> allocator;
};
