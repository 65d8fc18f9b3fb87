// The media sample that the pins' allocators lend out.
#pragma once

#include <atomic>
#include <cstdint>

#include "filter/com/interfaces.h"
#include "filter/dshow/media_type.h"

class CMemoryAllocatorT;

// A sample is never deleted by its last Release: it goes back to its allocator, with its buffer. It takes no lock,
// since one thread owns a sample at a time.
class CMediaSample final : public IMediaSample2 {
public:
    // Gives the sample its buffer for as long as the allocator stays committed.
    void Attach(CMemoryAllocatorT& allocator, BYTE* data, long dataSize);

    const char* GetObjectName() const { return "(CMediaSample)"; }

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID id, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override { return ++references; }
    STDMETHODIMP_(ULONG) Release() override;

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

    CMemoryAllocatorT* owner = nullptr;  // holds a reference on itself while any sample is out
    BYTE* buffer = nullptr;
    long size = 0;
    std::atomic<ULONG> references = 0;
    Content content;
};
