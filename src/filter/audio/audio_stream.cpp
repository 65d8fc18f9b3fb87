#include "filter/audio/audio_stream.h"

#include <mmsystem.h>

#include <algorithm>
#include <cstdlib>

#include "filter/audio/sample_time.h"
#include "filter/format/log_tag.h"
#include "foundation/system/bits.h"

namespace {

constexpr uint32_t kShortestHalfRing = SamplesOfTime(80 * kTimeUnitsPerMillisecond);
constexpr int64_t kShortestDrop = 10 * kTimeUnitsPerMillisecond;
constexpr uint32_t kPacketsBeforeTiming = 3;

// The stop time is preferred: a source that trims the front of a packet may leave its start time as it was.
int64_t StartTimeOf(IMediaSample& sample, uint32_t frames) {
    REFERENCE_TIME start = kNoTime;
    REFERENCE_TIME stop = kNoTime;
    const HRESULT result = sample.GetTime(&start, &stop);
    if (FAILED(result) || !IsValidTime(start)) return kNoTime;
    if (result == S_OK && IsValidTime(stop) && stop > start) return BoundedTime(stop) - TimeOfSamples(frames);
    return BoundedTime(start);
}

}  // namespace

CAudioStream::CAudioStream(uint32_t index, const void* owner)
    : name(Concat("[Aud stream[", index, "] ", AddressText(owner), "]")),
      data(Concat("[Aud data[", index, "] ", AddressText(owner), "]")) {}

void CAudioStream::SetFormat(const AudioFormat& format) {
    data.SetFormat(format);
    detector = {};
    stats = {.sampleRate = format.sampleRate, .channels = format.channels};
    frameDuration = kDefaultFrameDuration;
    flushing = endOfStream = false;
}

HRESULT CAudioStream::Prepare(uint32_t allocatorBufferBytes) {
    if (!IsConnected()) return S_FALSE;
    // A play from Stopped learns the source afresh: it need not deliver as it did the last time.
    detector = {};
    Restart();

    const uint32_t frameBytes = data.Format().FrameBytes();
    const uint32_t halfRing = std::max(DivideRoundingUp(allocatorBufferBytes, frameBytes), kShortestHalfRing);
    if (!data.Prepare(2 * uint64_t{halfRing})) return E_OUTOFMEMORY;
    stats.allocFrames = allocatorBufferBytes / frameBytes;
    stats.ringFrames = 2 * halfRing;
    return S_OK;
}

void CAudioStream::SetFrameRate(double framesPerSecond) {
    constexpr double kSlowestRate = 0.001;
    frameDuration = framesPerSecond > kSlowestRate ? static_cast<int64_t>(kTimeUnitsPerSecond / framesPerSecond + 0.5)
                                                   : kDefaultFrameDuration;
}

HRESULT CAudioStream::Receive(IMediaSample& sample, int64_t streamTime) {
    if (!IsActive()) return E_FAIL;
    if (flushing) return S_FALSE;
    if (endOfStream) return VFW_E_SAMPLE_REJECTED_EOS;

    BYTE* bytes = nullptr;
    if (const HRESULT result = sample.GetPointer(&bytes); FAILED(result)) return result;
    const long length = bytes ? sample.GetActualDataLength() : 0;
    if (length < 0 || length > sample.GetSize()) return VFW_E_BUFFER_OVERFLOW;

    const uint32_t frames = length / data.Format().FrameBytes();
    if (frames != 0 && !data.Push({.sample = &sample, .pending = bytes, .frames = frames})) return E_OUTOFMEMORY;

    stats.received.Add(frames);
    stats.lastInFrames = frames;

    const SourceDetector::Arrival arrival{.frames = frames,
                                          .packetTime = frames != 0 ? StartTimeOf(sample, frames) : kNoTime,
                                          .streamTime = streamTime,
                                          .wallMs = timeGetTime()};
    detector.Observe(arrival);
    CorrectInput(arrival);
    // Timed by its arrival, as a packet that has just ended, from the packet that ties the time line on; a line through
    // every arrival evens out the moments at which a source hands its packets over, at the card's interrupts, say.
    if (streamTime != kNoTime && started) stats.inPace.Add(streamTime - TimeOfSamples(frames), frames);
    RecordWait(arrival);
    stats.ringFill = data.RingFill();
    return S_OK;
}

// How long after its time the packet came: for a live source at least its own length, since it comes once captured.
void CAudioStream::RecordWait(const SourceDetector::Arrival& arrival) {
    if (arrival.streamTime == kNoTime || arrival.frames == 0) return;
    const int64_t start = started ? TimeOfSamples(inputPos - arrival.frames) : arrival.packetTime;
    if (start != kNoTime) longestWait = std::max(longestWait, arrival.streamTime - start);
}

void CAudioStream::CorrectInput(const SourceDetector::Arrival& arrival) {
    const int64_t expected = TimeOfSamples(inputPos);
    inputPos += arrival.frames;
    if (!detector.HasDecided() || stats.received.times < kPacketsBeforeTiming) return;

    // Only half of an error is corrected at a time, so that one bad time stamp does half the harm.
    const int64_t reference = ReferenceTime(arrival, expected);
    if (!started) {
        // The stamp places the sound with the pictures, which are stamped by the same clock.
        started = true;
        inputPos = SamplesOfTime(arrival.packetTime != kNoTime ? arrival.packetTime : reference) + arrival.frames;
    } else if (reference > expected + frameDuration) {
        FillGap(reference - expected, arrival.streamTime);
    } else if (reference < expected - 2 * frameDuration) {
        RemoveSurplus((expected - reference) / 2);
    }
}

// When the packet should start. A live source's stamps may follow its own clock, so its packets are timed by their
// arrival unless the stamps jump, which shows that they are real readings of the graph's clock.
int64_t CAudioStream::ReferenceTime(const SourceDetector::Arrival& arrival, int64_t expected) const {
    const bool trustStamps = !IsLive() || detector.SourceStamping() == SourceDetector::Stamping::Jumping;
    if (trustStamps && arrival.packetTime != kNoTime) return arrival.packetTime;
    if (IsLive() && arrival.streamTime != kNoTime) return arrival.streamTime - TimeOfSamples(arrival.frames);
    return expected;
}

void CAudioStream::FillGap(int64_t gap, int64_t streamTime) {
    // When the output has run dry, it has played the gap as silence already and the time line only has to catch up:
    // to the packet's own time, or for a live source to where the output stands. Otherwise half of the gap becomes
    // silence before the packet. A live source's frames go out after their times, as late as its sound comes, so
    // where its output stands is the time of the last frame gathered.
    const int64_t outputTime = IsLive() && stats.outPace.lastTime != kNoTime ? stats.outPace.lastTime : streamTime;
    const int64_t alreadyPlayed = outputTime != kNoTime ? outputTime + frameDuration / 2 - HeadTime() : 0;
    const int64_t frames = SamplesOfTime(alreadyPlayed <= 0 ? gap / 2 : IsLive() ? alreadyPlayed : gap);
    if (alreadyPlayed <= 0) data.InsertSilence(frames, CAudioData::SilencePlace::BeforeNewestData);
    inputPos += frames;
    stats.addedOnInput.Add(frames);
}

// Silence goes first; sound only as far as more than one packet and two video frames are queued.
void CAudioStream::RemoveSurplus(int64_t surplus) {
    const int64_t wanted = SamplesOfTime(surplus);
    int64_t removed = data.RemoveSilence(wanted);

    const int64_t spare = TimeOfSamples(data.QueuedFrames()) - TimeOfSamples(stats.lastInFrames) - 2 * frameDuration;
    if (spare > 0) removed += data.Consume(std::min(wanted - removed, SamplesOfTime(spare)));

    inputPos -= removed;
    if (removed != 0) stats.removedOnInput.Add(removed);
}

// The stream time of what plays next. The pictures of a source whose sound comes late wait for it (LongestWait), so
// its sound is placed at its own time as a file's is.
int64_t CAudioStream::HeadTime() const { return TimeOfSamples(inputPos - data.QueuedFrames()); }

void CAudioStream::CorrectOutput(int64_t frameTime, const ShownPicture& picture, uint32_t frames) {
    if (!started) {
        // Wherever the first packets belong, it is not before the graph's start time, which may still lie ahead. A
        // source that is known already, after a flush, soon sends the packets that time it: until then its sound
        // waits, unless no picture is left for it to wait for.
        const bool waits = frameTime < -frameDuration / 2 || (detector.HasDecided() && !picture.last);
        if (waits && data.QueuedFrames() != 0) data.InsertSilence(frames, CAudioData::SilencePlace::PlaysNext);
        RecordDesync(frameTime, picture, frames);
        return;
    }
    // Both paces are measured from the same frame: the first since the time line was tied (before it the card's clock
    // may still stand), and again wherever the frames' times jump, as where the card ran dry or where a source's
    // pictures come to wait longer for its sound.
    const int64_t expected = stats.outPace.NextTime();
    if (expected == kNoTime || std::abs(frameTime - expected) > frameDuration / 2) {
        stats.inPace = {};
        stats.outPace = {};
    }
    stats.outPace.Add(frameTime, frames);

    const bool onPictures = IsValidTime(picture.gridTime);
    if (onPictures && picture.gridTime - frameTime > frameDuration / 2) {
        // The picture waits for its time, as at the start, or after a new segment that emptied the queue of pictures,
        // and so does its sound: what is queued stays for it.
        InsertSilenceOnOutput(frames);
    } else if (!picture.last) {
        // A picture that goes out again, or later than the grid after the card ran dry, has its own sound: silence for
        // the one, and for the other the sound that it would have had on time. After the last picture no later one is
        // left to put the sound in step with, and what is left of it plays on to its end over that picture, held.
        CorrectAnyError((onPictures ? std::min(frameTime, picture.gridTime) : frameTime) - HeadTime());
    }
    RecordDesync(frameTime, picture, frames);
}

// What goes out, after the correction: the sound on air against where the frame places it, which is at its picture's
// time and then a frame later for each frame that has shown the picture since, the card's own repeats among them. A
// frame that goes out in silence has no sound to measure, and while its picture waits for its time, as at a start, it
// places nothing.
void CAudioStream::RecordDesync(int64_t frameTime, const ShownPicture& picture, uint32_t frames) {
    const int64_t pictureTime = IsValidTime(picture.gridTime)     ? picture.gridTime
                                : IsValidTime(picture.sampleTime) ? picture.sampleTime
                                                                  : frameTime;
    const bool silent = !data.PlaysDataWithin(frames);
    if (picture.shownBefore == 0) pictureAfterFrame = kNoTime;
    if (pictureAfterFrame == kNoTime) {
        // Shown in silence before its own frame, the one nearest its time (a tie goes to the later), it waits.
        if (silent && 2 * (pictureTime - frameTime) >= frameDuration) return;
        pictureAfterFrame = pictureTime - frameTime;
    }
    if (!silent && started) stats.AddDesync(frameTime + pictureAfterFrame - HeadTime());
}

// A correction takes out the whole error, unless the queue holds less than that; then it takes what there is once
// that is worth taking.
void CAudioStream::CorrectAnyError(int64_t lag) {
    constexpr int64_t kLeastError = kTimeUnitsPerMillisecond;
    if (lag > kLeastError) {
        const int64_t drop = std::min(lag, TimeOfSamples(data.QueuedFrames()));
        if (drop == lag || drop >= kShortestDrop) stats.droppedOnOutput.Add(data.Consume(SamplesOfTime(drop)));
    } else if (lag < -kLeastError) {
        InsertSilenceOnOutput(SamplesOfTime(-lag));
    }
}

// Silence before the first sound since the start or a flush puts nothing off its time: the sound has not begun, and
// waits for the time that it plays at.
void CAudioStream::InsertSilenceOnOutput(int64_t frames) {
    data.InsertSilence(frames, CAudioData::SilencePlace::PlaysNext);
    if (soundBegun) stats.addedOnOutput.Add(frames);
}

void CAudioStream::FinishOutput(uint32_t frames) {
    soundBegun = soundBegun || data.PlaysDataWithin(frames);
    // What an input that has ended lacks is no break: there is no more to come.
    if (const int64_t missing = frames - data.Consume(frames); missing > 0 && !endOfStream) {
        (stats.received.times == 0 ? stats.beforeFirstPacket : stats.ranDry).Add(missing);
    }
    stats.ringFill = data.RingFill();
    stats.gathered.Add(frames);
}

// Within one play the detector keeps what it has learnt: the source is still the same.
void CAudioStream::Restart() {
    data.Clear();
    stats.Reset();
    inputPos = 0;
    started = false;
    soundBegun = false;
    pictureAfterFrame = kNoTime;
    longestWait = 0;
}

void CAudioStream::BeginFlush() {
    flushing = true;
    endOfStream = false;
    Restart();
}

void CAudioStream::Stop() {
    flushing = endOfStream = false;
    data.Clear();
}

HRESULT CAudioStream::GetStat(QORRenStat_Audio kind, CAudioStats::Report& report) const {
    report = {};
    if (!IsConnected()) return VFW_E_NOT_CONNECTED;
    if (kind == QORRS_Aud_Clock && !IsLive()) return S_OK;

    const auto values = stats.Read(kind);
    if (!values) return E_FAIL;
    report = *values;
    return S_OK;
}
