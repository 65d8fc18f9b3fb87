/*
 * Holds one bit for each pin still awaited; clearing the last one sets the event, which stays set
 * until Init arms it again.
 */
#include "filter/renderer/pin_ready_set.h"

void PinReadySet::Init(uint32_t pinCount) {
    CriticalSectionLock guard(lock);
    for (uint32_t pin = 0; pin < kMaxPins; ++pin) awaited[pin] = pin < pinCount;
    awaited.none() ? complete.Set() : complete.Reset();
}

void PinReadySet::Mark(uint32_t pin) {
    CriticalSectionLock guard(lock);
    if (pin >= kMaxPins || !awaited[pin]) return;
    awaited[pin] = false;
    if (awaited.none()) complete.Set();
}
