/*
 * Derives card and host time from a set of anchors and a drift rate, keeps Now() from falling
 * behind Reached(), and counts 48 kHz samples from the card's time.
 */
#include "sim/driver/card_clock.h"

#include <algorithm>

#include "sim/host/system_calls.h"

namespace sim {
namespace {

using Samples = std::chrono::duration<int64_t, std::ratio<1, 48'000>>;

}  // namespace

void CardClock::Reach(Ticks time) { reached = std::max(reached, time); }

Ticks CardClock::Now() const {
    const Ticks elapsed = realTime ? std::chrono::round<Ticks>((RealNow() - realAnchor) * (1 + drift)) : Ticks::zero();
    return std::max(reached, cardAnchor + elapsed);
}

Ticks CardClock::HostNow() const { return hostAnchor + std::chrono::round<Ticks>((Now() - cardAnchor) / (1 + drift)); }

void CardClock::SetRealTime(bool on) {
    Anchor();
    realTime = on;
}

void CardClock::SetDrift(double partsPerMillion) {
    Anchor();
    drift = partsPerMillion / 1e6;
}

uint32_t CardClock::SampleCounter() const {
    return counterOffset + static_cast<uint32_t>(std::chrono::floor<Samples>(Now()).count());
}

// Unsigned wraparound lets the offset move the counter backwards too.
void CardClock::SetSampleCounter(uint32_t value) { counterOffset += value - SampleCounter(); }

// The order matters: the first two steps still need the old anchors, and renewing realAnchor
// earlier would lose the elapsed time.
void CardClock::Anchor() {
    hostAnchor = HostNow();
    cardAnchor = Now();
    realAnchor = RealNow();
}

}  // namespace sim
