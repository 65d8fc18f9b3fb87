// What one audio input has queued: received frames, and the silence inserted between them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "filter/audio/audio_format.h"
#include "filter/audio/packet_queue.h"
#include "filter/audio/sample_ring.h"
#include "filter/com/spent_samples.h"

// All counts are in sample frames.
class CAudioData {
public:
    enum class SilencePlace { PlaysNext, BeforeNewestData };

    explicit CAudioData(std::string name) : name(std::move(name)) {}

    // Empties everything and frees the ring.
    void SetFormat(const AudioFormat& newFormat);

    const AudioFormat& Format() const { return format; }
    bool IsActive() const { return format.IsValid() && ring.IsAllocated(); }
    int64_t QueuedFrames() const { return queuedFrames; }
    // Whether any received data plays within the next `frames`, after the silence ahead of it.
    bool PlaysDataWithin(int64_t frames) const;
    uint32_t RingFill() const { return ring.Fill(); }

    // Empties everything and allocates. Like Push, false when memory runs out.
    bool Prepare(uint64_t ringFrames);
    void Clear();

    // A packet that finds no room in the ring keeps its sample, which holds the upstream filter back.
    bool Push(AudioPacket packet);

    void InsertSilence(int64_t frames, SilencePlace place);

    // These two answer how many frames went: silence only, newest first, or whatever would have played next.
    int64_t RemoveSilence(int64_t frames);
    int64_t Consume(int64_t frames);

    // While `into` is set, the samples that are used up go there instead of back to their allocators at once, so that
    // the caller can give them back once it holds no lock; when the list cannot grow, they go back at once.
    void DeferReleases(SpentSamples* into) { deferred = into; }

    // Copies up to `frames` samples of a channel to every `stride`th word without consuming them. The words for silence
    // and for what is missing are left as they are.
    void ReadChannel(uint32_t channel, uint32_t frames, uint32_t* out, size_t stride) const;

private:
    void MovePendingIntoRing();
    void Release(ComPtr<IMediaSample>& sample);

    std::string name;
    AudioFormat format;
    SampleRing ring;
    PacketQueue packets;
    int64_t queuedFrames = 0;  // Silence and data of all packets.
    SpentSamples* deferred = nullptr;
};
