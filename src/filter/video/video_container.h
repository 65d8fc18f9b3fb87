// The queue of video samples between the video pin and the render worker.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "filter/com/com_ptr.h"
#include "filter/com/interfaces.h"
#include "filter/com/spent_samples.h"
#include "filter/format/frame_rate.h"
#include "filter/format/media_format.h"
#include "filter/format/stream_time.h"
#include "filter/video/quant_time.h"
#include "filter/video/raster_converter.h"
#include "foundation/system/critical_section.h"

// One output frame. `data` stays valid while `sample` is held, until the next PickFrame or change of format.
struct PickedFrame {
    std::span<uint8_t> data;
    int64_t sampleTime = kNoTime;
    // Its time on the grid of its stream: its stamp, without the jitter.
    int64_t placedTime = kNoTime;
    // The same, when the pictures come at the output's frame rate: each then stands for one output frame, whose sound
    // is the sound at this time. kNoTime at any other rate, where a picture spans frames that the sound plays through,
    // and for a picture held on over a gap in the stream.
    int64_t gridTime = kNoTime;
    uint32_t shownBefore = 0;     // how many frames have shown this picture before this one
    ComPtr<IMediaSample> sample;  // keeps the upstream filter from refilling the buffer during the transfer
};

// The head of the queue is the picture on show. Each picture belongs to the output frame nearest its time: the head is
// repeated until the next picture's frame comes, and of the pictures that belong to one frame only the newest goes out,
// which converts between any two frame rates. Late pictures go out one to a frame, until later ones catch up.
//
// Every operation takes the container's lock, which guards all of it. That lock comes after the pin's receive lock or
// the filter lock; under it only samples are called.
class CVideoContainer {
public:
    CVideoContainer();

    // Puts the filter's address into the tags.
    void SetOwner(const void* owner);
    const std::string& Name() const { return name; }

    // Empties the queue. `capacity` is 0 without a video pin: every frame is black then. E_INVALIDARG changes nothing;
    // any other failure leaves the container reset.
    HRESULT Configure(uint32_t capacity, const QORMediaFormat& in, int32_t outWidth, int32_t outHeight,
                      const FrameRate& outRate, bool bottomAlign);
    // The same pictures for another output: the queue and its end of stream are kept. Fails as Configure does.
    HRESULT ChangeOutput(int32_t outWidth, int32_t outHeight, const FrameRate& outRate, bool bottomAlign);
    void Reset();
    // Whether there is a queue.
    bool IsConfigured() const;

    // Has no effect until the container has a queue. The choice outlives Configure.
    void SetLineShift(bool on);

    // E_FAIL when the queue is full or absent, S_FALSE while flushing, VFW_E_SAMPLE_REJECTED_EOS after the end of the
    // stream, and VFW_E_BUFFER_OVERFLOW for a buffer smaller than a picture.
    HRESULT QueueSample(IMediaSample* sample);

    // S_FALSE when the queue is empty. Without a valid `frameTime` it is only a look, which changes nothing. Pictures
    // passed over unshown go into `passedOver`, when given, for the caller to let go once it holds no lock.
    HRESULT PickFrame(int64_t frameTime, PickedFrame& frame, SpentSamples* passedOver = nullptr);

    // The card ran dry, and the frames' times have moved on by the frames that it repeated. At the output's own rate
    // the pictures that are late for their frames still go out one to a frame, each with its own sound; at any other
    // rate a frame carries the sound of its own time, so from the next pick on the pictures catch up with their frames:
    // each pick passes over every picture whose successor is due, until the picture on show is the one due.
    void CatchUp();

    // For frame stepping: the head's start time, kNoTime when the queue is empty; and the head let go of, into
    // `passedOver` when given, as PickFrame does.
    int64_t HeadStartTime() const;
    void DropHead(SpentSamples* passedOver = nullptr);

    bool IsEmpty() const;

    // The head's time on the grid, or kNoTime.
    int64_t HeadTime() const;

    // The format change attached to the head sample, if any, for the caller to free.
    bool HeadMediaType(AM_MEDIA_TYPE** type) const;

    // Releases every sample and starts both time grids afresh.
    void Flush();
    // The frames are timed afresh, from a time that may lie frames before the last: the output's grid starts again and
    // the pictures stay.
    void RestartOutputTimes();

    // SetFlushing also takes back an end of stream; EndFlush does not.
    void SetFlushing(bool on);
    void EndFlush();
    void SetEndOfStream();

    // There is no queue, or the stream has ended and its last picture has been shown.
    bool IsDrained() const;

private:
    struct VideoSampleHolder {
        ComPtr<IMediaSample> sample;
        uint8_t* data = nullptr;
        int64_t startTime = kNoTime;
        int64_t gridTime = kNoTime;
        bool inOrder = true;  // not stamped before the picture that came before it
        uint32_t shownCount = 0;
    };

    VideoSampleHolder& Entry(uint32_t position) REQUIRES(lock) {
        lock.AssertHeld();
        return ring[(head + position) % ring.size()];
    }
    HRESULT Hold(IMediaSample* sample, VideoSampleHolder& holder) REQUIRES(lock);
    void FollowFrameRate(IMediaSample& sample) REQUIRES(lock);
    void PlaceOnNewGrid(int64_t changedAfter) REQUIRES(lock);
    // The output frame nearest the picture's time, counted from the one at `frameTime`: 0 for that one, less before it.
    int64_t FrameOf(const VideoSampleHolder& entry, int64_t frameTime) const REQUIRES(lock);
    // Whether the head is released before the frame at `frameTime` is picked: the next picture is due by then, and the
    // head has been shown or belongs to the same frame, or the pictures are catching up with their frames.
    bool HeadGivesWay(int64_t frameTime) REQUIRES(lock);
    // The frame, counted as FrameOf counts, at which the newest queued picture would go out.
    int64_t TurnOfNewest(int64_t onShow) REQUIRES(lock);
    bool IsAtOutputRate() const REQUIRES(lock);
    void ReleaseHead() REQUIRES(lock);
    void PassOverHead(SpentSamples* passedOver) REQUIRES(lock);
    void ReleaseNewest() REQUIRES(lock);

    std::string name = "[Vid Cont]";
    const bool markRepeats;

    mutable CriticalSection lock{LOCK_IDENTITY("CVideoContainer::lock", LockRank::kResource)};
    QORMediaFormat inFormat GUARDED_BY(lock);
    std::vector<VideoSampleHolder> ring GUARDED_BY(lock);
    uint32_t head GUARDED_BY(lock) = 0;
    uint32_t count GUARDED_BY(lock) = 0;
    CQuantTime inTime GUARDED_BY(lock);
    CQuantTime outTime GUARDED_BY(lock){CQuantTime::Following::kOneFrameInEight};
    bool flushing GUARDED_BY(lock) = false;
    bool endOfStream GUARDED_BY(lock) = false;
    bool catchingUp GUARDED_BY(lock) = false;
    RasterConverter converter GUARDED_BY(lock);
};
