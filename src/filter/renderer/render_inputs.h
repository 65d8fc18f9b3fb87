// The queues between the pins and the render worker, addressed by pin index.
#pragma once

#include <array>
#include <cstdint>

#include "filter/audio/audio_store.h"
#include "filter/captions/caption_queue.h"
#include "filter/dshow/input_pin.h"
#include "filter/video/video_container.h"

// Each queue has its own lock, and none takes another's.
struct RenderInputs {
    explicit RenderInputs(const void* owner);

    CLine21Container& CaptionsOf(uint32_t pin) { return captions[pin - kFirstCaptionPin]; }

    void SetEndOfStream(uint32_t pin);
    // Drops what the pin has queued, takes back its end of stream, and refuses its samples until EndFlush.
    void BeginFlush(uint32_t pin);
    void EndFlush(uint32_t pin);

    // Every input has ended and has been played to its end.
    bool IsDrained() const;
    // Gives every sample back to its allocator.
    void Clear();
    // The same, and forgets flushes and ends of stream.
    void Stop();

    CVideoContainer video;
    std::array<CLine21Container, kCaptionPinCount> captions;
    CAudioStore audio;
};
