// The relays that pass SDI around the card, and the watchdog that drops them when the host falls silent.

#include "card/card.h"
#include "regdb/register_numbers.h"
#include "regdb/watchdog_kick.h"

bool CZYL4Card::KickSdiWatchdog() {
    return WriteRegister(kRegSDIWatchdogKick2, kWatchdogKick2Word) &&
           WriteRegister(kRegSDIWatchdogKick1, kWatchdogKick1Word);
}

bool CZYL4Card::WriteWatchdogControl(uint32_t value, uint32_t mask, uint32_t shift) {
    return KickSdiWatchdog() && WriteRegister(kRegSDIWatchdogControlStatus, value, mask, shift);
}
