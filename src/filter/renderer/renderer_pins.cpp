// The Renderer's answers to its pins. They run on upstream filters' threads.

#include "filter/format/stream_time.h"
#include "filter/renderer/renderer.h"

bool Renderer::PinAcceptsMediaType(uint32_t pin, const AM_MEDIA_TYPE* type) {
    switch (KindOfPin(pin)) {
        case PinKind::Video: return output.AcceptsVideoType(type);
        case PinKind::Audio: return CAudioStore::AcceptsMediaType(type);
        case PinKind::Caption: break;
    }
    return type->majortype == MEDIATYPE_AUXLine21Data && type->subtype == MEDIASUBTYPE_Line21_BytePair;
}

HRESULT Renderer::PinConnect(uint32_t pin) {
    const OutputLock lock(context);
    return connections.Connect(pin);
}

HRESULT Renderer::PinDisconnect(uint32_t pin) {
    // Both this and the pin's queue calls below happen outside or inside the output lock on
    // purpose of order: the sink goes first, before the lock is taken, and the bookkeeping follows
    // under it.
    if (pin == kVideoPin) context.pins.Video().SetSink(nullptr);
    const OutputLock lock(context);
    // A pin that leaves a paused filter will neither deliver nor end its flush.
    readySet.Mark(pin);
    if (worker.IsFlushing(pin)) worker.EndFlush(pin);
    connections.Disconnect(pin);
    return S_OK;
}

HRESULT Renderer::PinReceive(uint32_t pin, IMediaSample* sample) {
    // Marked before the sample is queued and whatever the queue answers, so a refused sample also
    // counts as this pin's first data for the wait in Run.
    readySet.Mark(pin);
    switch (KindOfPin(pin)) {
        case PinKind::Video: return ReceiveVideo(sample);
        case PinKind::Audio: return ReceiveAudio(AudioInputOfPin(pin), sample);
        case PinKind::Caption: break;
    }
    return context.inputs.CaptionsOf(pin).QueueSample(sample);
}

HRESULT Renderer::ReceiveVideo(IMediaSample* sample) {
    // Queued without the filter lock, so the time this takes does not hold up a state change. The
    // statistics below take the lock only for a sample that was accepted while running and has a
    // valid start time; the stop time is fetched because GetTime needs both, and is not used.
    const HRESULT result = context.inputs.video.QueueSample(sample);
    REFERENCE_TIME start = kNoTime;
    REFERENCE_TIME stop = kNoTime;
    if (SUCCEEDED(result) && context.IsRunning() && SUCCEEDED(sample->GetTime(&start, &stop)) && IsValidTime(start)) {
        CriticalSectionLock lock(context.filterLock);
        context.receiveStats.Add(start, context.GetStreamTime());
    }
    return result;
}

HRESULT Renderer::ReceiveAudio(uint32_t input, IMediaSample* sample) {
    // The running flag and the stream time are read under one hold of the lock, so that they
    // belong together. The lock is dropped before the audio store is called, which gets kNoTime as
    // the time unless the filter runs.
    CriticalSectionLock lock(context.filterLock);
    const bool running = context.IsRunning();
    const int64_t streamTime = running ? context.GetStreamTime() : kNoTime;
    lock.Unlock();
    return context.inputs.audio.Receive(input, sample, running, streamTime);
}

HRESULT Renderer::PinEndOfStream(uint32_t pin) {
    CriticalSectionLock lock(context.filterLock);
    // The graph stops a renderer before its source, which may end the stream just then. The next one is not over.
    if (context.IsStopped()) return S_OK;
    context.inputs.SetEndOfStream(pin);
    // A stream that ends without a single sample must not keep Run waiting for its first data.
    readySet.Mark(pin);
    CompleteIfDrained();
    return S_OK;
}

HRESULT Renderer::PinBeginFlush(uint32_t pin) {
    CriticalSectionLock lock(context.filterLock);
    if (context.IsStopped()) return S_OK;
    readySet.Mark(pin);
    context.frameCounter = 0;
    worker.RearmComplete();
    worker.BeginFlush(pin);
    context.inputs.BeginFlush(pin);
    return S_OK;
}

HRESULT Renderer::PinEndFlush(uint32_t pin) {
    // A flush that began while the filter was stopped never reached the worker or the queues.
    if (CriticalSectionLock lock(context.filterLock); !worker.IsFlushing(pin)) return S_OK;
    // The lock above ended with its if statement, so the worker can take the filter lock while
    // this thread waits for it. The filter may be stopped during the wait, which is why the flush
    // is checked again below.
    worker.AwaitFlushAcknowledgement();

    const OutputLock lock(context);
    if (!worker.IsFlushing(pin)) return S_OK;  // stopped meanwhile
    context.inputs.EndFlush(pin);
    context.device.FlushCirculate();
    // Comes last, so that the pin counts as flushing until its queue and the card have both been
    // dealt with.
    worker.EndFlush(pin);
    return S_OK;
}

HRESULT Renderer::PinNewSegment(uint32_t pin, REFERENCE_TIME, REFERENCE_TIME, double) {
    CriticalSectionLock lock(context.filterLock);
    // The pair resets the pin's input under one hold of the filter lock, without a flush in the
    // worker. The segment's times and rate are not used.
    context.inputs.BeginFlush(pin);
    context.inputs.EndFlush(pin);
    worker.RearmComplete();
    if (pin == kVideoPin) {
        context.frameCounter = 0;
        // Stop waits for this frame through AwaitFirstFrame; Pause and StopStreaming drop the
        // expectation again.
        if (context.state == State_Paused) worker.ExpectFirstFrame();
    }
    return S_OK;
}
