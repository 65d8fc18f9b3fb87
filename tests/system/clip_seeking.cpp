/*
 * Carries out a seek on the fake source: it flushes the connected pins, announces the new segment,
 * and only then moves the source's counters and feeds it again.
 */
#include "tests/system/clip_seeking.h"

#include <array>
#include <cmath>

STDMETHODIMP ClipSeeking::SetPositions(LONGLONG* position, DWORD, LONGLONG*, DWORD) {
    const std::array pins{playout.video.pin.peer, playout.audio.pin.peer, playout.captions.pin.peer};
    for (const auto& pin : pins) {
        if (pin) pin->BeginFlush();
    }
    for (const auto& pin : pins) {
        if (pin) pin->EndFlush();
    }
    for (const auto& pin : pins) {
        if (pin) pin->NewSegment(*position, Duration(), 1.0);
    }

    const auto frame = static_cast<int>(*position / playout.video.frameDuration);
    constexpr double kSamplesPerTimeUnit = 48'000 / 1e7;
    playout.video.next = playout.captions.next = frame;
    // Positions are in units of 100 ns: 11,200,000 is picture 28 at 25 a second, and 53,760
    // samples.
    playout.audio.samplesSent = static_cast<int>(std::lround(*position * kSamplesPerTimeUnit));
    playout.video.nextTime = playout.audio.nextTime = playout.captions.nextTime = 0;
    if (!playout.source->IsStopped()) playout.TopUp();
    return S_OK;
}

LONGLONG ClipSeeking::Duration() const { return playout.video.end * playout.video.frameDuration; }
