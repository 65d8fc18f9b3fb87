// The media sample that the pins' allocators lend out.
#pragma once

#include <atomic>
#include <cstdint>

#include "filter/com/interfaces.h"
#include "filter/dshow/media_type.h"

// A buffer and what is said about its content. It takes no lock, since one thread owns a sample at a time.
class IMediaSample2Wrapper : public IMediaSample2 {
public:
    void SetBuffer(BYTE* data, long dataSize);

    // IMediaSample
    STDMETHODIMP GetPointer(BYTE** data) override;
    STDMETHODIMP_(long) GetSize() override { return size; }
    STDMETHODIMP GetTime(REFERENCE_TIME* start, REFERENCE_TIME* stop) override;
    STDMETHODIMP SetTime(REFERENCE_TIME* start, REFERENCE_TIME* stop) override;
    STDMETHODIMP IsSyncPoint() override { return TestFlag(AM_SAMPLE_SPLICEPOINT); }
    STDMETHODIMP SetSyncPoint(BOOL on) override { return SetFlag(AM_SAMPLE_SPLICEPOINT, on); }
    STDMETHODIMP IsPreroll() override { return TestFlag(AM_SAMPLE_PREROLL); }
    STDMETHODIMP SetPreroll(BOOL on) override { return SetFlag(AM_SAMPLE_PREROLL, on); }
    STDMETHODIMP_(long) GetActualDataLength() override { return content.actualLength; }
    STDMETHODIMP SetActualDataLength(long length) override;
    STDMETHODIMP GetMediaType(AM_MEDIA_TYPE** type) override;
    STDMETHODIMP SetMediaType(AM_MEDIA_TYPE* type) override { return AttachMediaType(type); }
    STDMETHODIMP IsDiscontinuity() override { return TestFlag(AM_SAMPLE_DATADISCONTINUITY); }
    STDMETHODIMP SetDiscontinuity(BOOL on) override { return SetFlag(AM_SAMPLE_DATADISCONTINUITY, on); }
    STDMETHODIMP GetMediaTime(LONGLONG* start, LONGLONG* stop) override;
    STDMETHODIMP SetMediaTime(LONGLONG* start, LONGLONG* stop) override;

    // IMediaSample2
    STDMETHODIMP GetProperties(DWORD byteCount, BYTE* properties) override;
    STDMETHODIMP SetProperties(DWORD byteCount, const BYTE* properties) override;

    HRESULT AttachMediaType(const AM_MEDIA_TYPE* type);

protected:
    ~IMediaSample2Wrapper() = default;

    void ClearContent() { content = {}; }

private:
    // All that one use of the sample leaves behind.
    struct Content {
        long actualLength = 0;
        DWORD flags = 0;  // AM_SAMPLE_*, apart from AM_SAMPLE_TYPECHANGED, which follows mediaType
        DWORD typeSpecificFlags = 0;
        DWORD streamId = 0;
        MediaTypePtr mediaType;
        REFERENCE_TIME start = 0;
        REFERENCE_TIME stop = 0;
        bool hasMediaTime = false;
        LONGLONG mediaStart = 0;
        LONGLONG mediaStop = 0;
    };

    HRESULT TestFlag(DWORD flag) const { return (content.flags & flag) != 0 ? S_OK : S_FALSE; }
    HRESULT SetFlag(DWORD flag, bool on);
    AM_SAMPLE2_PROPERTIES CurrentProperties() const;
    HRESULT CheckProperties(const AM_SAMPLE2_PROPERTIES& wanted, DWORD byteCount) const;

    BYTE* buffer = nullptr;
    long size = 0;
    Content content;
};

// Has no ComObject base, because a sample is never deleted by its last Release.
class CMediaSample : public IMediaSample2Wrapper {
public:
    const char* GetObjectName() const { return "(CMediaSample)"; }

    STDMETHODIMP QueryInterface(REFIID id, void** out) override;

protected:
    ~CMediaSample() = default;
};

// A sample whose last Release hands it back, blank, to its allocator.
template <class Allocator, class Sample>
class CComSampleObject final : public Sample {
public:
    // The reference is uncounted: an allocator holds one on itself while any sample is out.
    void SetOwner(Allocator& allocator) { owner = &allocator; }

    STDMETHODIMP_(ULONG) AddRef() override { return ++references; }

    STDMETHODIMP_(ULONG) Release() override {
        const ULONG remaining = --references;
        if (remaining != 0) return remaining;
        this->ClearContent();
        owner->TakeBack(*this);
        return 0;
    }

private:
    Allocator* owner = nullptr;
    std::atomic<ULONG> references = 0;
};
