#include "filter/video/video_container.h"

#include <utility>

#include "filter/com/errors.h"
#include "filter/com/registry_key.h"
#include "filter/format/log_tag.h"

namespace {

// A diagnostic option of the user's: mark every picture that is shown more than once.
bool ReadMarkRepeatsOption() {
    RegistryKey key;
    if (key.Open(HKEY_CURRENT_USER, L"Software\\QOR\\CheckFilters", KEY_READ | KEY_WRITE) != ERROR_SUCCESS)
        return false;

    DWORD type = REG_NONE;
    DWORD value = 0;
    DWORD size = sizeof value;
    const LSTATUS status =
        RegQueryValueExW(key.Get(), L"CheckDuplicates", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    return status == ERROR_SUCCESS && type == REG_DWORD && value != 0;
}

// Unusable for a duration that no rate fits; the rate is measured then.
FrameRate RateOfDuration(int64_t duration) {
    FrameRate rate;
    if (!rate.FromDuration(duration, /*strict*/ false)) {
        rate.Approximate(duration, /*tolerance*/ 10, /*maxMultiplier*/ 10);
    }
    return rate;
}

}  // namespace

CVideoContainer::CVideoContainer() : markRepeats(ReadMarkRepeatsOption()) {}

void CVideoContainer::SetOwner(const void* owner) {
    CriticalSectionLock guard(lock);
    name = Concat("[Vid Cont ", AddressText(owner), ']');
    inTime.SetName("In", owner);
    outTime.SetName("Out", owner);
}

HRESULT CVideoContainer::Configure(uint32_t capacity, const QORMediaFormat& in, int32_t outWidth, int32_t outHeight,
                                   const FrameRate& outRate, bool bottomAlign) {
    const OutputRaster out{outWidth, outHeight, bottomAlign};
    if (!RasterConverter::Accepts(in, out) || in.frameDuration <= 0 || !outRate.IsUsable()) return E_INVALIDARG;

    CriticalSectionLock guard(lock);
    Reset();
    inFormat = in;
    inTime.SetRate(RateOfDuration(in.frameDuration));
    outTime.SetRate(outRate);
    const HRESULT result = ExceptionBarrier([&] {
        const CriticalSectionLock again(lock);  // held already: the lambda is analysed apart from its caller
        if (capacity > ring.max_size()) return E_OUTOFMEMORY;
        ring.resize(capacity);
        return converter.Configure(in, out, /*needBlackFrame*/ capacity == 0);
    });
    if (FAILED(result)) Reset();
    return result;
}

HRESULT CVideoContainer::ChangeOutput(int32_t outWidth, int32_t outHeight, const FrameRate& outRate, bool bottomAlign) {
    const OutputRaster out{outWidth, outHeight, bottomAlign};
    CriticalSectionLock guard(lock);
    if (!RasterConverter::Accepts(inFormat, out) || !outRate.IsUsable()) return E_INVALIDARG;

    outTime.SetRate(outRate);
    const HRESULT result = converter.Configure(inFormat, out, /*needBlackFrame*/ !IsConfigured());
    if (FAILED(result)) Reset();
    return result;
}

bool CVideoContainer::IsConfigured() const {
    CriticalSectionLock guard(lock);
    return !ring.empty();
}

void CVideoContainer::Reset() {
    CriticalSectionLock guard(lock);
    Flush();
    inFormat = {};
    ring.clear();
    inTime.Reset();
    outTime.Reset();
    SetFlushing(false);
    converter.Reset();
}

void CVideoContainer::SetLineShift(bool on) {
    CriticalSectionLock guard(lock);
    if (IsConfigured()) converter.SetLineShift(on);
}

HRESULT CVideoContainer::QueueSample(IMediaSample* sample) {
    if (!sample) return E_INVALIDARG;

    CriticalSectionLock guard(lock);
    if (count >= ring.size()) return E_FAIL;
    if (flushing) return S_FALSE;
    if (endOfStream) return VFW_E_SAMPLE_REJECTED_EOS;

    VideoSampleHolder arrival;
    if (const HRESULT result = Hold(sample, arrival); FAILED(result)) return result;

    // Samples that will never be shown (again) go back at once, so that a source faster than the output keeps flowing.
    if (count > 0 && Entry(0).shownCount > 0 && Supersedes(count > 1 ? Entry(1) : arrival, Entry(0), 1)) ReleaseHead();
    if (count > 1 && Supersedes(arrival, Entry(count - 1), count - 1)) ReleaseNewest();

    Entry(count) = std::move(arrival);
    ++count;
    return S_OK;
}

HRESULT CVideoContainer::PickFrame(int64_t frameTime, PickedFrame& frame) {
    frame = {};
    const bool playing = IsValidTime(frameTime);

    CriticalSectionLock guard(lock);
    if (playing) outTime.AddTime(frameTime);
    if (!IsConfigured()) {
        frame.data = converter.BlackFrame();
        frame.sampleTime = 0;
        return S_OK;
    }
    if (count == 0) return S_FALSE;

    VideoSampleHolder& shown = Entry(0);
    frame = {converter.Convert(shown.data), shown.startTime, IsAtOutputRate() ? shown.gridTime : kNoTime,
             shown.shownCount, shown.sample};
    if (!playing) return S_OK;

    if (markRepeats && shown.shownCount > 0) converter.MarkAsRepeated(frame.data);
    ++shown.shownCount;
    if (count > 1 && Supersedes(Entry(1), shown, 1)) ReleaseHead();
    return S_OK;
}

int64_t CVideoContainer::DropNewest(bool onlyIfHeadShown) {
    CriticalSectionLock guard(lock);
    if (count == 0 || (onlyIfHeadShown && Entry(0).shownCount == 0)) return kNoTime;
    ReleaseNewest();
    return count > 0 ? Entry(0).startTime : inTime.Predict(1);
}

bool CVideoContainer::IsEmpty() const {
    CriticalSectionLock guard(lock);
    return count == 0;
}

int64_t CVideoContainer::HeadTime() const {
    CriticalSectionLock guard(lock);
    return count > 0 ? ring[head].gridTime : kNoTime;
}

bool CVideoContainer::HeadMediaType(AM_MEDIA_TYPE** type) const {
    if (!type) return false;
    *type = nullptr;
    CriticalSectionLock guard(lock);
    return count > 0 && ring[head].sample->GetMediaType(type) == S_OK && *type != nullptr;
}

void CVideoContainer::Flush() {
    CriticalSectionLock guard(lock);
    while (count > 0) ReleaseHead();
    head = 0;
    // Times jump at a seek, and the grids would take minutes to follow.
    inTime.Restart();
    outTime.Restart();
}

void CVideoContainer::SetFlushing(bool on) {
    CriticalSectionLock guard(lock);
    flushing = on;
    endOfStream = false;
}

void CVideoContainer::EndFlush() {
    CriticalSectionLock guard(lock);
    flushing = false;
}

void CVideoContainer::SetEndOfStream() {
    CriticalSectionLock guard(lock);
    endOfStream = true;
}

bool CVideoContainer::IsDrained() const {
    CriticalSectionLock guard(lock);
    return !IsConfigured() || (endOfStream && (count == 0 || (count == 1 && ring[head].shownCount > 0)));
}

// Enters the sample in the input grid, unless it is refused.
HRESULT CVideoContainer::Hold(IMediaSample* sample, VideoSampleHolder& holder) {
    lock.AssertHeld();
    if (const HRESULT result = sample->GetPointer(&holder.data); FAILED(result)) return result;
    if (!holder.data) return E_FAIL;
    if (sample->GetSize() < int64_t{converter.ImageBytes()}) return VFW_E_BUFFER_OVERFLOW;

    REFERENCE_TIME start = kNoTime;
    REFERENCE_TIME stop = kNoTime;
    const bool timed = SUCCEEDED(sample->GetTime(&start, &stop)) && IsValidTime(start);
    holder.sample = sample;
    holder.gridTime = inTime.AddTime(timed ? start : inTime.Predict(1));
    holder.startTime = timed ? start : holder.gridTime;
    return S_OK;
}

// Whether the later sample suits the output frame that many ahead at least as well as the earlier one.
bool CVideoContainer::Supersedes(const VideoSampleHolder& later, const VideoSampleHolder& earlier,
                                 uint32_t framesAhead) const {
    lock.AssertHeld();
    const int64_t frameTime = outTime.Predict(static_cast<int32_t>(framesAhead));
    return TimeDistance(frameTime, later.gridTime) <= TimeDistance(frameTime, earlier.gridTime);
}

bool CVideoContainer::IsAtOutputRate() const {
    lock.AssertHeld();
    return outTime.Rate().IsUsable() && inTime.Rate() == outTime.Rate();
}

void CVideoContainer::ReleaseHead() {
    lock.AssertHeld();
    Entry(0) = {};
    head = (head + 1) % ring.size();
    --count;
}

void CVideoContainer::ReleaseNewest() {
    lock.AssertHeld();
    Entry(count - 1) = {};
    --count;
}
