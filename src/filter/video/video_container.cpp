#include "filter/video/video_container.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "filter/com/errors.h"
#include "filter/com/registry_key.h"
#include "filter/dshow/media_type.h"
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
    inTime.SetRate(FrameRate::OfDuration(in.frameDuration));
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
    // Until a frame has been timed on the present grid, there is no telling.
    if (outTime.HasFrames()) {
        const int64_t onShow = outTime.Predict(0);
        const bool headDone = count > 0 && Entry(0).shownCount > 0;
        if (headDone && FrameOf(count > 1 ? Entry(1) : arrival, onShow) <= 1) ReleaseHead();
        // When the new picture is due by the newest one's turn, the newest would never go out, or go out late: it goes,
        // and so a late queue catches up.
        // A picture stamped before the newest one does not take its place: it only follows it.
        if (count > 1 && FrameOf(arrival, onShow) <= TurnOfNewest(onShow) &&
            FrameOf(arrival, onShow) >= FrameOf(Entry(count - 1), onShow)) {
            ReleaseNewest();
        }
    }

    Entry(count) = std::move(arrival);
    ++count;
    return S_OK;
}

HRESULT CVideoContainer::PickFrame(int64_t frameTime, PickedFrame& frame, SpentSamples* passedOver) {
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

    if (playing) {
        while (count > 1 && HeadGivesWay(frameTime)) PassOverHead(passedOver);
        // Caught up once the head is not late for its frame, or its successor is not due yet.
        if (catchingUp && (FrameOf(Entry(0), frameTime) >= 0 || (count > 1 && FrameOf(Entry(1), frameTime) > 0))) {
            catchingUp = false;
        }
    }
    VideoSampleHolder& shown = Entry(0);
    // Held on past its own frame because the next picture's has not come, as over a gap in the stream, a picture stands
    // for no frame in particular, and each has the sound of its own time.
    const bool heldOverGap = playing && shown.shownCount > 0 && count > 1 && FrameOf(shown, frameTime) < 0 &&
                             FrameOf(Entry(1), frameTime) > 0;
    // Nor does one whose stamp is wrong, that is earlier than the last.
    const bool standsForFrame = IsAtOutputRate() && shown.inOrder && !heldOverGap;
    frame = {converter.Convert(shown.data),
             shown.startTime,
             shown.gridTime,
             standsForFrame ? shown.gridTime : kNoTime,
             shown.shownCount,
             shown.sample};
    if (!playing) return S_OK;

    if (markRepeats && shown.shownCount > 0) converter.MarkAsRepeated(frame.data);
    ++shown.shownCount;
    // Given back as soon as the next frame has another picture, so that the source can fill the buffer meanwhile.
    if (count > 1 && FrameOf(Entry(1), frameTime) <= 1) ReleaseHead();
    return S_OK;
}

void CVideoContainer::CatchUp() {
    CriticalSectionLock guard(lock);
    catchingUp = !IsAtOutputRate();
}

int64_t CVideoContainer::HeadStartTime() const {
    CriticalSectionLock guard(lock);
    return count > 0 ? ring[head].startTime : kNoTime;
}

void CVideoContainer::DropHead(SpentSamples* passedOver) {
    CriticalSectionLock guard(lock);
    if (count > 0) PassOverHead(passedOver);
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
    catchingUp = false;
    // Times jump at a seek, and the grids would take minutes to follow.
    inTime.Restart();
    outTime.Restart();
}

void CVideoContainer::RestartOutputTimes() {
    CriticalSectionLock guard(lock);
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
    // An unstamped picture follows the last one at the old rate, even where it brings a new one.
    const int64_t time = timed ? start : inTime.Predict(1);
    FollowFrameRate(*sample);
    const int64_t previous = inTime.HasFrames() ? inTime.Predict(0) : kNoTime;
    holder.sample = sample;
    holder.gridTime = inTime.AddTime(time);
    holder.inOrder = holder.gridTime >= previous;
    holder.startTime = timed ? start : holder.gridTime;
    if (const std::optional<int64_t> changedAfter = inTime.TakeRateChange()) PlaceOnNewGrid(*changedAfter);
    return S_OK;
}

// A media type that comes with a sample changes the stream from that picture on. Only its frame duration is taken: the
// pictures are still read as the connection first gave them, and the output stays as it is.
void CVideoContainer::FollowFrameRate(IMediaSample& sample) {
    lock.AssertHeld();
    AM_MEDIA_TYPE* attached = nullptr;
    if (sample.GetMediaType(&attached) != S_OK) return;
    const MediaTypePtr type(attached);
    QORMediaFormat format;
    if (!ReadVideoFormatFromMediaType(type.get(), &format) || format.frameDuration <= 0) return;
    const FrameRate rate = FrameRate::OfDuration(format.frameDuration);
    if (rate != inTime.Rate()) inTime.SetRate(rate);
}

// The pictures queued since the stamps took another spacing were placed on the old grid before the change showed; they
// take their own stamps, which kept the new spacing steadily.
void CVideoContainer::PlaceOnNewGrid(int64_t changedAfter) {
    lock.AssertHeld();
    for (uint32_t position = 0; position < count; ++position) {
        VideoSampleHolder& entry = Entry(position);
        if (entry.shownCount == 0 && entry.startTime > changedAfter) entry.gridTime = entry.startTime;
    }
}

// A picture first goes out on the output frame nearest its time. A tie goes to the later frame, so that no picture goes
// out before its time: where the pictures' rate is a multiple of the output's, those that go out are then the ones on
// the frames' own times, with the frames' own sound. Nor does a near-tie that the rounding of the time stamps makes go
// the other way, where a frame is no whole number of time units: without the margin, 59.94 on 29.97 stutters.
int64_t CVideoContainer::FrameOf(const VideoSampleHolder& entry, int64_t frameTime) const {
    lock.AssertHeld();
    // Rounding to whole units moves the two times apart by 1.5 units at most, while a true distance from a tie is at
    // least 8.3 µs, for any media rate that has a name on any output rate (25 on 59.94, for one).
    constexpr double kNearTie = 5;  // 0.5 µs, in 100 ns units
    const FrameRate& rate = outTime.Rate();
    const double frame = static_cast<double>(rate.denominator * kTimeUnitsPerSecond) / rate.numerator;
    // The first frame k whose time plus half a frame, less the margin, is past the picture's time.
    const double sinceFrame = static_cast<double>(SubtractTimes(entry.gridTime, frameTime));
    return static_cast<int64_t>(std::floor((sinceFrame - frame / 2 + kNearTie) / frame)) + 1;
}

// Of the pictures that belong to one frame only the newest goes out, however many the source has queued. Pictures late
// for frames of their own still go out one to a frame, each with its own sound, as after the card ran dry.
bool CVideoContainer::HeadGivesWay(int64_t frameTime) {
    lock.AssertHeld();
    const int64_t nextFrame = FrameOf(Entry(1), frameTime);
    return nextFrame <= 0 && (catchingUp || Entry(0).shownCount > 0 || FrameOf(Entry(0), frameTime) == nextFrame);
}

// The frame, counted from the one at `onShow`, at which the newest picture would go out: its own, or later when the
// pictures before it are late, since each that belongs to a frame of its own takes one.
int64_t CVideoContainer::TurnOfNewest(int64_t onShow) {
    lock.AssertHeld();
    // Counted as if the head were on show even when it is still to come, so that a queue only a frame late, as at
    // some starts, loses nothing.
    int64_t turn = 0;
    int64_t ownFrame = FrameOf(Entry(0), onShow);
    for (uint32_t position = 1; position < count; ++position) {
        const int64_t previousFrame = std::exchange(ownFrame, FrameOf(Entry(position), onShow));
        if (ownFrame != previousFrame) ++turn;
        turn = std::max(turn, ownFrame);
    }
    return turn;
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

void CVideoContainer::PassOverHead(SpentSamples* passedOver) {
    lock.AssertHeld();
    if (passedOver) {
        try {
            passedOver->push_back(Entry(0).sample);
        } catch (const std::bad_alloc&) {
            // Given back here, then.
        }
    }
    ReleaseHead();
}

void CVideoContainer::ReleaseNewest() {
    lock.AssertHeld();
    Entry(count - 1) = {};
    --count;
}
