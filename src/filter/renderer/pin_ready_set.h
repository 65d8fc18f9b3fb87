// Tells Run when every pin has delivered something, so that playing starts with data at hand.
#pragma once

#include <bitset>
#include <cstdint>

#include "filter/dshow/input_pin.h"
#include "foundation/system/critical_section.h"
#include "foundation/system/event.h"

// The lock guards the bits, and nothing is taken under it. A new set is complete.
class PinReadySet {
public:
    // With no pins the set is complete at once.
    void Init(uint32_t pinCount);
    // A pin beyond the count is ignored.
    void Mark(uint32_t pin);
    // True when the set was complete in time.
    bool Wait(uint32_t timeoutMs) const { return complete.Wait(timeoutMs); }

private:
    CriticalSection lock{LOCK_IDENTITY("PinReadySet::lock", LockRank::kLeaf)};
    std::bitset<kMaxPins> awaited GUARDED_BY(lock);
    const Event complete{Event::Mode::ManualReset, true};
};
