/*
 * Relates the card's counter, the graph clock and stream time, which is the clock's time less
 * runStart. SyncCardClock sets the device's offset between them, SampleClocks collects pairs for
 * the statistics, and the filter's own clock stands in for stream time when the graph has none.
 */
#include "filter/renderer/render_context.h"

#include "filter/format/stream_time.h"
#include "foundation/time/audio_cadence.h"

RenderContext::RenderContext(IBaseFilter& filter)
    : inputs(&filter), clock([this] { return device.ReadCardTime(); }), graph(filter) {}

int64_t RenderContext::GetStreamTime() {
    filterLock.AssertHeld();
    REFERENCE_TIME now = 0;
    if (graph.clock) {
        graph.clock->GetTime(&now);
    } else {
        now = clock.OwnTime();
    }
    return SubtractTimes(now, graph.runStart);
}

bool RenderContext::SyncCardClock() {
    filterLock.AssertHeld();
    frameGrid.Restart();
    if (!device.IsOpen()) return false;

    // The thread may be preempted between reading the two clocks. A pair counts once the pair before it was read less
    // than a millisecond earlier; on a host too slow for that, the last one has to do.
    constexpr int kMostPairs = 100;
    int64_t cardTime = kNoTime;
    // Without a graph clock there is nothing to pair, so graph time is 0 and the first card
    // reading ends the loop.
    REFERENCE_TIME graphTime = graph.clock ? kNoTime : 0;
    for (int pair = 0; pair < kMostPairs; ++pair) {
        const int64_t cardLimit = AddTimes(cardTime, kTimeUnitsPerMillisecond);
        const int64_t graphLimit = AddTimes(graphTime, kTimeUnitsPerMillisecond);
        const std::optional<int64_t> reading = device.ReadCardTime();
        if (!reading) continue;
        cardTime = *reading;
        if (!graph.clock) break;
        const HRESULT result = graph.clock->GetTime(&graphTime);
        if (result != S_OK && result != S_FALSE) return false;
        if (cardTime <= cardLimit && graphTime <= graphLimit) break;
    }
    if (cardTime == kNoTime) return false;
    // With card 5000, graph 3000 and runStart 1000 the offset is 3000, and card time less offset
    // gives stream time 2000.
    device.SetCardTimeOffset(AddTimes(SubtractTimes(cardTime, graphTime), graph.runStart));
    return true;
}

void RenderContext::SampleClocks() {
    if (graph.clock) SampleClocks(device.ReadCardTime());
}

void RenderContext::SampleClocks(std::optional<int64_t> cardTime) {
    filterLock.AssertHeld();
    if (!graph.clock || !cardTime) return;
    REFERENCE_TIME graphTime = 0;
    // The own clock is worked out for the very card time given, so no delay between two readings
    // enters the pair.
    const HRESULT result =
        graph.HasOwnClock() ? clock.GetTimeAt(*cardTime, graphTime) : graph.clock->GetTime(&graphTime);
    if (SUCCEEDED(result)) clockStats.Add(graphTime, *cardTime);
}

uint32_t RenderContext::AudioSamplesForFrame() const {
    filterLock.AssertHeld();
    // A frame's sample count can vary, so its place in the repeating cadence picks it.
    const auto cadenceIndex = static_cast<uint32_t>(frameCounter % kAudioCadenceLength);
    return AudioSamplesInFrame(outputRate, ZYL4_AUDIORATE_48K, cadenceIndex, false);
}
