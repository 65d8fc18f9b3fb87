/*
 * Passes each pin's stream events to the queue that serves its kind, and applies drain checks,
 * clearing and stopping to all queues in turn. As each queue locks for itself, such a sweep is not
 * one atomic step.
 */
#include "filter/renderer/render_inputs.h"

#include <algorithm>

RenderInputs::RenderInputs(const void* owner) {
    video.SetOwner(owner);
    captions[0].SetOwner("CC1", owner);
    captions[1].SetOwner("CC2", owner);
    audio.SetOwner(owner);
}

void RenderInputs::SetEndOfStream(uint32_t pin) {
    switch (KindOfPin(pin)) {
        case PinKind::Video: video.SetEndOfStream(); break;
        case PinKind::Caption: CaptionsOf(pin).SetEndOfStream(); break;
        // One store serves the audio pins, so the pin is first turned into its input there.
        case PinKind::Audio: audio.SetEndOfStream(AudioInputOfPin(pin)); break;
    }
}

void RenderInputs::BeginFlush(uint32_t pin) {
    switch (KindOfPin(pin)) {
        case PinKind::Video:
            // Refusal comes before emptying, or a sample arriving in between would stay queued
            // through the flush.
            video.SetFlushing(true);
            video.Flush();
            break;
        case PinKind::Caption: CaptionsOf(pin).BeginFlush(); break;
        case PinKind::Audio: audio.BeginFlush(AudioInputOfPin(pin)); break;
    }
}

void RenderInputs::EndFlush(uint32_t pin) {
    switch (KindOfPin(pin)) {
        case PinKind::Video: video.EndFlush(); break;
        case PinKind::Caption: CaptionsOf(pin).EndFlush(); break;
        case PinKind::Audio: audio.EndFlush(AudioInputOfPin(pin)); break;
    }
}

bool RenderInputs::IsDrained() const {
    return video.IsDrained() && audio.IsDrained() && std::ranges::all_of(captions, &CLine21Container::IsDrained);
}

void RenderInputs::Clear() {
    // Unlike Stop, this leaves the video's flushing state as it is.
    video.Flush();
    for (CLine21Container& queue : captions) queue.Clear();
    audio.ResetInputs();
}

void RenderInputs::Stop() {
    video.SetFlushing(false);
    video.Flush();
    for (CLine21Container& queue : captions) queue.Reset();
    audio.StopAll();
}
