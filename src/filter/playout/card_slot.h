// The card as a clock: its 48 kHz audio sample counter, extended to 64 bits.
#pragma once

#include <cstdint>
#include <optional>

#include "foundation/system/critical_section.h"

class CZYL4DriverInterface;

// Any thread may read the time. The lock guards every member, and no other lock of the filter is taken under it.
class LockedCardSlot {
public:
    // Null takes the card away; no reader uses it once this has returned.
    void SetCard(const CZYL4DriverInterface* newCard);

    // In 100 ns; nothing without a card or when it does not answer. The counter wraps once a day, and any decrease is
    // taken for that.
    std::optional<int64_t> ReadCardTime();

private:
    CriticalSection lock{LOCK_IDENTITY("LockedCardSlot::lock", LockRank::kLeaf)};
    const CZYL4DriverInterface* card GUARDED_BY(lock) = nullptr;
    uint32_t lastCounter GUARDED_BY(lock) = 0;
    uint32_t wrapCount GUARDED_BY(lock) = 0;
};
