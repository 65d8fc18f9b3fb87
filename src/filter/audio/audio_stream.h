// One audio input, kept in step with the video.
//
// The input has a time line, counted in sample frames, on which each packet follows the last. It is corrected at both
// ends of the queue: on reception when a packet's own time strays from it by more than a video frame, so that jitter
// in the stamps never touches the sound: that is the window of a live source, whose stamps may jitter; and on output
// when the head of the queue strays from the picture that goes out with it. Frames and pictures are timed exactly, so
// there any error beyond a millisecond is put right, for a live source too: its pictures wait for its sound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "filter/audio/audio_data.h"
#include "filter/audio/audio_stats.h"
#include "filter/audio/source_detector.h"

// The picture that goes out with a frame's sound.
struct ShownPicture {
    int64_t sampleTime = kNoTime;  // its stamp, without the jitter
    // Its time on the grid of the pictures, given only when they come at the output's frame rate, one for each frame:
    // the frame's sound is then the sound at this time.
    int64_t gridTime = kNoTime;
    uint32_t shownBefore = 0;  // how many frames have shown it before this one
    bool last = false;         // the last of its stream, and shown before: no picture follows it
};

// Guarded by the lock of its store.
class CAudioStream {
public:
    CAudioStream(uint32_t index, const void* owner);

    // Forgets all about the last source. An empty format disconnects.
    void SetFormat(const AudioFormat& format);

    bool IsConnected() const { return data.Format().IsValid(); }
    bool IsActive() const { return data.IsActive(); }
    bool IsDrained() const { return !IsActive() || (endOfStream && data.QueuedFrames() == 0); }
    const CAudioData& Data() const { return data; }
    // The longest that a packet has come after its time while running, since the start of play or a flush; 0 for a
    // source that delivers ahead, as a file does. A frame's pictures must wait so long for its sound.
    int64_t LongestWait() const { return longestWait; }

    // For a play from Stopped, which also learns the source afresh. S_FALSE when not connected.
    HRESULT Prepare(uint32_t allocatorBufferBytes);
    void SetFrameRate(double framesPerSecond);

    // `streamTime` is kNoTime while the filter is not running.
    HRESULT Receive(IMediaSample& sample, int64_t streamTime);

    // The steps before and after the channels of an output frame are read. The sound is corrected against the picture
    // that goes out with it, or against the frame's time when the pictures come at another rate, and its desync is
    // reported against where the frame places it. Once the last picture has gone out, what sound is left plays out as
    // it is.
    void CorrectOutput(int64_t frameTime, const ShownPicture& picture, uint32_t frames);
    void FinishOutput(uint32_t frames);

    void BeginFlush();
    void EndFlush() { flushing = false; }
    void SetEndOfStream() { endOfStream = true; }
    void Clear() { data.Clear(); }
    void DeferReleases(SpentSamples* into) { data.DeferReleases(into); }
    void Stop();

    HRESULT GetStat(QORRenStat_Audio kind, CAudioStats::Report& report) const;

private:
    static constexpr int64_t kDefaultFrameDuration = kTimeUnitsPerSecond / 25;

    bool IsLive() const { return detector.SourcePacing() == SourceDetector::Pacing::Live; }
    int64_t HeadTime() const;
    int64_t ReferenceTime(const SourceDetector::Arrival& arrival, int64_t expected) const;
    void Restart();
    void CorrectInput(const SourceDetector::Arrival& arrival);
    void RecordWait(const SourceDetector::Arrival& arrival);
    void FillGap(int64_t gap, int64_t streamTime);
    void RemoveSurplus(int64_t surplus);
    // `lag` is how far the sound is behind where it should be.
    void CorrectAnyError(int64_t lag);
    void InsertSilenceOnOutput(int64_t frames);
    void RecordDesync(int64_t frameTime, const ShownPicture& picture, uint32_t frames);

    std::string name;
    CAudioData data;
    SourceDetector detector;
    CAudioStats stats;
    int64_t frameDuration = kDefaultFrameDuration;  // Of the video output.
    int64_t inputPos = 0;                           // Where on the time line the next packet will start.
    bool started = false;                           // Whether the time line has been tied to stream time.
    bool flushing = false;
    bool endOfStream = false;
    bool soundBegun = false;  // some of the sound has gone out since the start or the last flush
    // How far the time of the picture on show lies after the frame that first placed it, once one has.
    int64_t pictureAfterFrame = kNoTime;
    int64_t longestWait = 0;
};
