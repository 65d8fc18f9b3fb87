/*
 * Turns the card's 32-bit sample counter into a steadily growing 64-bit time, with the card
 * pointer, the last count and the wraps under one lock.
 */
#include "filter/playout/card_slot.h"

#include "device/driver_interface.h"
#include "regdb/register_numbers.h"

namespace {

// Three samples at 48 kHz last exactly this long.
constexpr uint64_t kTimeOfThreeSamples = 625;

}  // namespace

void LockedCardSlot::SetCard(const CZYL4DriverInterface* newCard) {
    CriticalSectionLock guard(lock);
    card = newCard;
}

std::optional<int64_t> LockedCardSlot::ReadCardTime() {
    CriticalSectionLock guard(lock);
    uint32_t counter = 0;
    if (!card || !card->IsDeviceOpen() || !card->ReadRegister(kRegAud1Counter, counter)) return std::nullopt;

    if (counter < lastCounter) ++wrapCount;
    lastCounter = counter;
    // The wraps form the upper 32 bits. Multiplying before dividing keeps the precision: 48,000
    // samples * 625 / 3 = 10,000,000, one second.
    const uint64_t samples = uint64_t{wrapCount} << 32 | counter;
    return static_cast<int64_t>(samples * kTimeOfThreeSamples / 3);
}
