/*
 * Checks the memory allocators and the samples they lend. An allocator is configured, committed,
 * lends samples through GetBuffer and takes each one back when its last reference goes; Decommit
 * stops the lending. A lent sample keeps its allocator and memory alive. The later tests set
 * sample properties one by one and through AM_SAMPLE2_PROPERTIES records that may be cut short.
 */
#include "filter/dshow/allocator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <future>

#include "tests/filter/support/media_types.h"
#include "tests/filter/support/samples.h"
#include "tests/support/guarded_buffer.h"
#include "tests/support/row_trace.h"

namespace {

using PlainAllocator = CMemoryAllocatorT<CBufferOnVirtualAlloc>;

// The request is a copy, so the actual values written back do not reach the caller.
HRESULT Configure(IMemAllocator& allocator, ALLOCATOR_PROPERTIES request) {
    return allocator.SetProperties(&request, &request);
}

// By default an empty pool fails at once; flags of 0 make the call wait for a buffer. A caller
// that drops the result gives the buffer straight back.
ComPtr<IMediaSample> Take(IMemAllocator& allocator, HRESULT expected = S_OK, DWORD flags = AM_GBF_NOWAIT) {
    ComPtr<IMediaSample> sample;
    EXPECT_EQ(allocator.GetBuffer(sample.Put(), nullptr, nullptr, flags), expected);
    return sample;
}

BYTE* DataOf(const ComPtr<IMediaSample>& sample) {
    BYTE* data = nullptr;
    sample->GetPointer(&data);
    return data;
}

// Runs a given action on each release notice, on the thread that delivers it.
class ReleaseCallback final : public ComObject<IMemAllocatorNotifyCallbackTemp> {
public:
    explicit ReleaseCallback(std::function<void()> action) : onRelease(std::move(action)) {}

    STDMETHODIMP NotifyRelease() override {
        onRelease();
        return S_OK;
    }

private:
    void* FindInterface(REFIID id) override { return InterfaceTable<IMemAllocatorNotifyCallbackTemp>::Find(this, id); }

    std::function<void()> onRelease;
};

TEST(Allocator, RoundsRequestsAndRefusesThoseThatOverflow) {
    // Valid settings put in place first, so a refused request can be seen to leave them alone.
    const ALLOCATOR_PROPERTIES before{2, 8, 2, 0};
    const struct {
        ALLOCATOR_PROPERTIES request;
        HRESULT result;
        ALLOCATOR_PROPERTIES stored;
    } cases[] = {
        {{4, 100, 3, 0}, S_OK, {4, 100, 4, 0}},
        {{4, 100, 16, 8}, S_OK, {4, 104, 16, 8}},
        {{4, 100, 0, 0}, S_OK, {4, 100, 1, 0}},
        {{0, 100, -1, 0}, VFW_E_BADALIGN, before},
        {{0, 100, 1, 0}, VFW_E_SIZENOTSET, before},
        {{4, 0, 1, 0}, VFW_E_SIZENOTSET, before},
        {{4, 100, 1, -1}, E_INVALIDARG, before},
        {{4, INT32_MAX, 2, 0}, E_INVALIDARG, before},
        {{4, INT32_MAX, 1, INT32_MAX}, E_INVALIDARG, before},
        {{4, 100, 0x40000001, 0}, E_INVALIDARG, before},
    };
    // Alignment goes up to a power of two, 3 becoming 4 and 0 becoming 1. Prefix and size are
    // rounded together: 8 + 100 = 108 goes up to 112, which leaves 104 for data. Rounding that
    // would pass the 32-bit range is refused.
    for (const auto& [request, result, stored] : cases) {
        SCOPED_TRACE(&request - &cases[0].request);
        const auto allocator = MakeComObject<PlainAllocator>();
        Configure(*allocator, before);
        EXPECT_EQ(Configure(*allocator, request), result);
        ALLOCATOR_PROPERTIES actual{};
        allocator->GetProperties(&actual);
        EXPECT_EQ(std::memcmp(&actual, &stored, sizeof actual), 0);
    }

    const auto video = MakeComObject<CVideoAllocator>();
    // A count of zero is refused even though the video allocator adds two buffers of its own.
    EXPECT_EQ(Configure(*video, {0, 1, 1, 0}), VFW_E_SIZENOTSET);
    // Adding the two extra buffers would overflow the count.
    EXPECT_EQ(Configure(*video, {INT32_MAX - 1, 1, 1, 0}), E_INVALIDARG);
    // With the two extra buffers, 63 becomes the 65 of the message below.
    EXPECT_EQ(Configure(*video, {63, 1 << 26, 1, 0}), S_OK);
    EXPECT_EQ(video->Commit(), E_OUTOFMEMORY) << "65 x 64 MB wraps to 64 MB in 32 bits";
    Take(*video, VFW_E_NOT_COMMITTED);
}

TEST(Allocator, BuffersAreAlignedAtTheirPrefixAndDoNotOverlap) {
    // 1 << 18 is 256 KB, more than the 64 KB granularity of VirtualAlloc, so the block's own
    // address does not guarantee it.
    for (const long alignment : {1, 64, 1 << 18}) {
        ROW_TRACE(alignment);
        const auto allocator = MakeComObject<PlainAllocator>();
        Configure(*allocator, {3, 100, alignment, 7});
        ASSERT_EQ(allocator->Commit(), S_OK);
        const std::array samples{Take(*allocator), Take(*allocator), Take(*allocator)};
        for (int i = 0; i < 3; ++i) {
            // It is the start of the prefix that is aligned, 7 bytes before the data, and to at
            // least 16 even when 1 was asked for.
            EXPECT_EQ(reinterpret_cast<uintptr_t>(DataOf(samples[i]) - 7) % std::max(alignment, 16L), 0u);
            // Fills prefix and data with a number per buffer. All are filled before the first is
            // checked, so an overlap would show as a wrong count.
            std::memset(DataOf(samples[i]) - 7, i + 1, samples[i]->GetSize() + 7);
        }
        for (int i = 0; i < 3; ++i) {
            const long size = samples[i]->GetSize();
            EXPECT_EQ(std::count(DataOf(samples[i]) - 7, DataOf(samples[i]) + size, i + 1), size + 7);
        }
        allocator->Decommit();
    }
}

TEST(Allocator, WalksThroughItsStatesAndDiesWithTheLastSample) {
    const long objectsBefore = CQORTarvexModule::Instance().GetLockCount();
    auto allocator = MakeComObject<PlainAllocator>();
    LONG free = 0;
    EXPECT_EQ(allocator->Commit(), E_FAIL);
    EXPECT_EQ(allocator->Decommit(), E_FAIL);
    EXPECT_EQ(allocator->GetFreeCount(&free), VFW_E_BUFFER_NOTSET);
    Configure(*allocator, {2, 16, 1, 0});
    ASSERT_EQ(allocator->Commit(), S_OK);
    EXPECT_EQ(Configure(*allocator, {2, 16, 1, 0}), VFW_E_ALREADY_COMMITTED);

    auto sample = Take(*allocator);
    DataOf(sample)[0] = 0x5A;
    allocator->Decommit();
    Take(*allocator, VFW_E_NOT_COMMITTED);
    // A sample still out blocks new settings even after Decommit.
    EXPECT_EQ(Configure(*allocator, {2, 16, 1, 0}), VFW_E_BUFFERS_OUTSTANDING);
    EXPECT_EQ(allocator->Commit(), S_OK) << "resumes with the same buffers";
    EXPECT_EQ(allocator->GetFreeCount(&free), S_OK);
    // Two buffers less the one still held.
    EXPECT_EQ(free, 1);

    allocator->Decommit();
    allocator.Reset();
    // The last outside reference is gone, yet the lent sample keeps the allocator, and so its
    // memory, in existence. Returning the sample ends both.
    EXPECT_EQ(DataOf(sample)[0], 0x5A);
    EXPECT_EQ(CQORTarvexModule::Instance().GetLockCount(), objectsBefore + 1);
    sample.Reset();
    EXPECT_EQ(CQORTarvexModule::Instance().GetLockCount(), objectsBefore);
}

TEST(Allocator, VideoKeepsTwoHiddenBuffersAndWakesItsWaiters) {
    const auto allocator = MakeComObject<CVideoAllocator>();
    ALLOCATOR_PROPERTIES properties{3, 16, 1, 0};
    allocator->SetProperties(&properties, &properties);
    EXPECT_EQ(properties.cBuffers, 3);
    allocator->GetProperties(&properties);
    // The caller sees the 3 it asked for, although 5 samples can be taken before the pool is
    // empty.
    EXPECT_EQ(properties.cBuffers, 3);
    allocator->Commit();
    std::array<ComPtr<IMediaSample>, 5> held;
    for (auto& sample : held) sample = Take(*allocator);
    Take(*allocator, VFW_E_TIMEOUT);

    const auto blockedTake = [&](HRESULT expected) {
        // The expected code is captured by copy because this parameter is gone before the thread
        // finishes. Flags of 0 let the thread wait.
        auto taken = std::async(std::launch::async, [&, expected] { return Take(*allocator, expected, 0); });
        // A timeout here shows that the call is really waiting.
        EXPECT_EQ(taken.wait_for(std::chrono::milliseconds(20)), std::future_status::timeout);
        return taken;
    };
    auto first = blockedTake(S_OK);
    // Remembered for comparison: the waiter must receive the very buffer that was returned.
    const BYTE* released = DataOf(held[2]);
    held[2].Reset();
    held[2] = first.get();
    EXPECT_EQ(DataOf(held[2]), released);

    auto second = blockedTake(VFW_E_NOT_COMMITTED);
    // Decommit has to wake waiting threads, or get() below would never return.
    allocator->Decommit();
    EXPECT_FALSE(second.get());
}

TEST(Allocator, NotifiesWithoutItsLockOnceTheBufferIsFree) {
    const auto allocator = MakeComObject<PlainAllocator>();
    Configure(*allocator, {1, 16, 1, 0});
    allocator->Commit();
    // Starts at -1 so that a notice that never came differs from a count of 0.
    LONG free = -1;
    // From another thread, which would wait for ever if the lock were held.
    const auto countFree = [&] { std::async(std::launch::async, [&] { allocator->GetFreeCount(&free); }).get(); };
    allocator->SetNotify(MakeComObject<ReleaseCallback>(countFree).Get());
    // The result is dropped at once, which triggers the notice; by then the buffer already counts
    // as free.
    Take(*allocator);
    EXPECT_EQ(free, 1);
    allocator->Decommit();
}

TEST(Allocator, AReusedSampleIsBlankAndAPendingTypeGoesToOneSample) {
    const auto allocator = MakeComObject<PlainAllocator>();
    // A single buffer forces the second Take to reuse the first sample.
    Configure(*allocator, {1, 16, 1, 0});
    allocator->Commit();
    QueryAs<IMemAllocatorEx>(allocator.Get())->SetMediaType(AudioType());

    auto sample = Take(*allocator);
    AM_MEDIA_TYPE* type = nullptr;
    EXPECT_EQ(sample->GetMediaType(&type), S_OK);
    // The returned type belongs to the caller, and MediaTypePtr frees it.
    EXPECT_TRUE(SameMediaType(MediaTypePtr(type).get(), AudioType()));
    REFERENCE_TIME start = 1, stop = 2;
    sample->SetTime(&start, &stop);
    sample->SetMediaTime(&start, &stop);
    sample->SetDiscontinuity(TRUE);
    sample->SetActualDataLength(9);
    // Everything set above has to be cleared before the buffer is lent again.
    sample.Reset();

    sample = Take(*allocator);
    EXPECT_EQ(sample->GetMediaType(&type), S_FALSE);
    EXPECT_EQ(sample->GetTime(&start, &stop), VFW_E_SAMPLE_TIME_NOT_SET);
    EXPECT_EQ(sample->GetMediaTime(&start, &stop), VFW_E_MEDIA_TIME_NOT_SET);
    EXPECT_EQ(sample->IsDiscontinuity(), S_FALSE);
    EXPECT_EQ(sample->GetActualDataLength(), 0);
    allocator->Decommit();
}

class MediaSample : public testing::Test {
protected:
    AM_SAMPLE2_PROPERTIES Properties() {
        AM_SAMPLE2_PROPERTIES properties{};
        EXPECT_EQ(sample->GetProperties(sizeof properties, reinterpret_cast<BYTE*>(&properties)), S_OK);
        return properties;
    }

    // Only that many bytes can be read.
    HRESULT Set(const AM_SAMPLE2_PROPERTIES& properties, DWORD byteCount = 48) {
        // The copy holds just byteCount bytes. The full record is 48 bytes in a 32-bit build,
        // where pointers take 4.
        const GuardedBuffer front({reinterpret_cast<const uint8_t*>(&properties), byteCount});
        return sample->SetProperties(byteCount, front.data());
    }

    // The pool is a temporary, so the sample alone keeps its 100-byte buffer alive.
    ComPtr<IMediaSample2> sample = QueryAs<IMediaSample2>(SamplePool(1, 100).Take().Get());
};

TEST_F(MediaSample, KeepsTimesLengthAndFlags) {
    REFERENCE_TIME start = 50, stop = 49;
    EXPECT_EQ(sample->SetTime(&start, &stop), E_INVALIDARG);
    EXPECT_EQ(sample->SetMediaTime(&start, nullptr), E_INVALIDARG);
    // Media times may run backwards, unlike the stream times refused above.
    EXPECT_EQ(sample->SetMediaTime(&start, &stop), S_OK);
    sample->SetTime(&start, nullptr);
    EXPECT_EQ(sample->GetTime(&start, &stop), VFW_S_NO_STOP_TIME);
    // Without a stop time, GetTime reports start + 1.
    EXPECT_EQ(stop, 51);

    EXPECT_EQ(sample->SetActualDataLength(100), S_OK);
    EXPECT_EQ(sample->SetActualDataLength(101), VFW_E_BUFFER_OVERFLOW);
    EXPECT_EQ(sample->SetActualDataLength(-1), VFW_E_BUFFER_OVERFLOW);
    sample->SetSyncPoint(TRUE);
    sample->SetPreroll(TRUE);
    sample->SetPreroll(FALSE);
    sample->SetMediaType(AudioType());
    EXPECT_EQ(Properties().lActual, 100);
    // Sync point 0x1, type changed 0x8 and time valid 0x10. Preroll was cleared again, and 0x100
    // is missing because no stop time was set.
    EXPECT_EQ(Properties().dwSampleFlags, 0x19u);

    const GuardedBuffer front(12);
    EXPECT_EQ(sample->GetProperties(12, front.data()), S_OK);
    // The size field reports the bytes delivered, not the full record.
    EXPECT_EQ(front.data()[0], 12);
}

TEST_F(MediaSample, SetPropertiesTakesWholeFieldsOfAShortRecord) {
    const TestMediaType type = AudioType();
    // The times use their upper halves, so a copy of only part of one would be noticed.
    AM_SAMPLE2_PROPERTIES wanted{48, 0xAB, 0x11C, 60, 0x100000005, 0x100000009, 3, type, nullptr, 100};
    ASSERT_EQ(Set(wanted), S_OK);
    EXPECT_EQ(Properties().dwSampleFlags, 0x11Cu);
    EXPECT_EQ(Properties().dwStreamId, 3u);
    // The sample keeps its own copy of the type.
    EXPECT_NE(Properties().pMediaType, type.Get());
    EXPECT_TRUE(SameMediaType(Properties().pMediaType, type));

    wanted = {48, 0xCD, 0x111, 61, 6, 10, 4, nullptr, nullptr, 0};
    // 28 bytes end in the middle of tStop, which spans 24 to 32. The start time is taken and the
    // stop time keeps its old value. Flags without 0x8 drop the stored type, even though its field
    // lies beyond the record.
    ASSERT_EQ(Set(wanted, 28), S_OK);
    EXPECT_EQ(Properties().lActual, 61);
    EXPECT_EQ(Properties().tStart, 6);
    EXPECT_EQ(Properties().tStop, 0x100000009);
    EXPECT_EQ(Properties().pMediaType, nullptr);

    wanted.dwSampleFlags = 0x9;
    ASSERT_EQ(Set(wanted, 12), S_OK);
    EXPECT_EQ(Properties().dwSampleFlags, 0x1u) << "there is no type to announce";
}

TEST_F(MediaSample, SetPropertiesRefusesBadRecordsAndChangesNothing) {
    BYTE other = 0;
    const struct {
        AM_SAMPLE2_PROPERTIES record;
        DWORD byteCount;
        HRESULT result;
    } cases[] = {
        {{48, 1, 0x20, 0, 0, 0, 0, nullptr, nullptr, 100}, 48, E_INVALIDARG},
        {{48, 1, 0x10, 0, 0, 0, 0, nullptr, nullptr, 100}, 24, E_INVALIDARG},
        {{48, 1, 0, 101, 0, 0, 0, nullptr, nullptr, 100}, 16, E_INVALIDARG},
        {{48, 1, 0, -1, 0, 0, 0, nullptr, nullptr, 100}, 48, E_INVALIDARG},
        {{48, 1, 0, 0, 0, 0, 0, nullptr, &other, 100}, 44, E_INVALIDARG},
        {{48, 1, 0, 0, 0, 0, 0, nullptr, nullptr, 200}, 48, E_INVALIDARG},
        {{48, 1, 0x8, 0, 0, 0, 0, nullptr, nullptr, 100}, 40, E_POINTER},
        {{48, 1, 0, 0, 0, 0, 0, nullptr, nullptr, 100}, 7, S_OK},
    };
    for (const auto& [record, byteCount, result] : cases) {
        // unused
        ROW_TRACE(byteCount);
        EXPECT_EQ(Set(record, byteCount), result) << byteCount;
        // Each record carries 1 in this field, so 0 shows that a refused record stored nothing.
        // The 7-byte record succeeds but ends inside the field, which spans 4 to 8, and so leaves
        // it alone too.
        EXPECT_EQ(Properties().dwTypeSpecificFlags, 0u);
    }
}

}  // namespace
