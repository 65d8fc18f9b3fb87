// The audio of every pin between reception and output, and its mix into the board's channels.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "filter/audio/audio_stream.h"
#include "filter/audio/channel_map.h"
#include "foundation/system/critical_section.h"
#include "foundation/system/memory.h"

// An input is an audio pin's number, from 0. Every operation takes the store's lock, which guards all of it. The lock
// comes after the filter's and a pin's receive lock; under it only samples are called.
class CAudioStore {
public:
    static constexpr uint32_t kMaxSamplesPerFrame = 800'000;

    static bool AcceptsMediaType(const AM_MEDIA_TYPE* type) { return AudioFormat::FromMediaType(type).has_value(); }

    // Puts the filter's address into the tags.
    void SetOwner(const void* filter);

    // False when memory runs out.
    bool AddInput(uint32_t index);
    HRESULT ConnectInput(uint32_t input, const AM_MEDIA_TYPE* type);
    // The last disconnection also releases the mix buffer and clears the channel map.
    void DisconnectInput(uint32_t input);

    // Preparation for playing, in this order. PrepareInput gives S_FALSE for an input that is not connected.
    HRESULT PrepareInput(uint32_t input, uint32_t allocatorBufferBytes);
    HRESULT SetOutputChannels(uint32_t channels);
    void SetFrameRate(double framesPerSecond);

    // `streamTime` is when the sample arrived, and counts only while running.
    HRESULT Receive(uint32_t input, IMediaSample* sample, bool running, int64_t streamTime);

    // Mixes and consumes the audio of one video frame, in step with the picture that goes out with it. Without a valid
    // frame time it gives silence and consumes nothing. The desync statistic measures the sound against the picture,
    // or against the frame's time when there is none. The samples used up go to `spent`, for the caller to give back
    // once it holds no lock; without it, back to their allocators at once.
    bool GatherFrame(int64_t frameTime, uint32_t sampleCount, const ShownPicture& picture = {},
                     SpentSamples* spent = nullptr);

    // What GatherFrame made: 32-bit samples, interleaved by board channel. Valid until the next GatherFrame, or until
    // the pins or the channel count change, which takes a stopped filter.
    std::span<uint8_t> MixedAudio(uint32_t sampleCount) const;
    bool HasMixBuffer() const;

    // The least that any mapped channel has queued; UINT32_MAX when none is mapped.
    uint32_t MinQueuedSamples() const;
    // The longest that the sound of any input has come after its time, in this play or since a flush: the frames must
    // be timed so much before the card's clock that their sound is there when they are gathered. 0 when every input
    // delivers ahead, as a file does.
    int64_t LongestSoundWait() const;

    void BeginFlush(uint32_t input);
    void EndFlush(uint32_t input);
    bool SetEndOfStream(uint32_t input);
    bool IsDrained() const;
    // Both empty every input; StopAll also ends flushes and ends of stream.
    void ResetInputs();
    void StopAll();

    // Values out of range are ignored.
    void GetChannelMap(uint32_t boardChannel, int* pin, int* channel) const;
    void SetChannelMap(uint32_t boardChannel, int pin, uint32_t channel);
    // The connected inputs' channels, one after another.
    void BuildDefaultMap();
    // A failed load changes nothing.
    HRESULT LoadMap(IStream* stream);
    HRESULT SaveMap(IStream* stream) const;

    HRESULT GetStat(QORRenStat_Audio kind, uint32_t input, int* value1, int* value2) const;

private:
    // Null unless the map names a channel that an active input has.
    const CAudioData* SourceOf(uint32_t boardChannel) const REQUIRES(lock);

    std::string name = "[Aud store]";
    const void* owner = nullptr;

    mutable CriticalSection lock{LOCK_IDENTITY("CAudioStore::lock", LockRank::kResource)};
    std::vector<CAudioStream> streams GUARDED_BY(lock);
    ChannelMap map GUARDED_BY(lock);
    uint32_t outChannels GUARDED_BY(lock) = 0;
    VirtualMemory mixBuffer GUARDED_BY(lock);
};
