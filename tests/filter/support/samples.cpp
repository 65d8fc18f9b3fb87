/*
 * Hands out real samples from an allocator that is committed on construction, fills them, and
 * counts those still out, which shows a test when the code under test lets one go.
 */
#include "tests/filter/support/samples.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "filter/dshow/allocator.h"

// A failed assertion leaves only this function, so Take still returns the sample.
void FillSample(IMediaSample& sample, std::span<const uint8_t> bytes, std::optional<REFERENCE_TIME> start,
                std::optional<REFERENCE_TIME> stop) {
    ASSERT_EQ(sample.SetActualDataLength(static_cast<long>(bytes.size())), S_OK);
    BYTE* data = nullptr;
    ASSERT_EQ(sample.GetPointer(&data), S_OK);
    std::ranges::copy(bytes, data);
    ASSERT_EQ(sample.SetTime(start ? &*start : nullptr, stop ? &*stop : nullptr), S_OK);
}

SamplePool::SamplePool(long count, long bufferBytes)
    : total(count), allocator(MakeComObject<CMemoryAllocatorT<CBufferOnVirtualAlloc>>()) {
    ALLOCATOR_PROPERTIES properties{count, bufferBytes, 1, 0};
    EXPECT_EQ(allocator->SetProperties(&properties, &properties), S_OK);
    EXPECT_EQ(allocator->Commit(), S_OK);
}

ComPtr<IMediaSample> SamplePool::Take(std::span<const uint8_t> bytes, std::optional<REFERENCE_TIME> start,
                                      std::optional<REFERENCE_TIME> stop) {
    ComPtr<IMediaSample> sample;
    // Without AM_GBF_NOWAIT a call on an exhausted pool would block the test's own thread; with it
    // the call fails and the null pointer is returned.
    if (allocator->GetBuffer(sample.Put(), nullptr, nullptr, AM_GBF_NOWAIT) == S_OK) {
        FillSample(*sample, bytes, start, stop);
    }
    return sample;
}

long SamplePool::Lent() const {
    LONG free = 0;
    allocator->GetFreeCount(&free);
    return total - free;
}
