// The relays that pass SDI around the card, and the watchdog that drops them when the host falls silent.

#include "card/card.h"
#include "regdb/fields/sdi_fields.h"
#include "regdb/register_numbers.h"
#include "regdb/watchdog_kick.h"

namespace {

// Names no mask or shift, so the timeout takes up the whole register.
constexpr RegisterField kTimeout{kRegSDIWatchdogTimeout};

// Uses just the mask and shift of the field. The write goes to the control and status register
// whatever register the field names, so it must be a field of that one.
bool WriteControlBit(CZYL4Card& card, const RegisterField& bit, bool set) {
    return card.WriteWatchdogControl(set, bit.mask, bit.shift);
}

}  // namespace

// Both words are needed, the second register before the first; if the first write fails, the other
// is not tried.
bool CZYL4Card::KickSdiWatchdog() {
    return WriteRegister(kRegSDIWatchdogKick2, kWatchdogKick2Word) &&
           WriteRegister(kRegSDIWatchdogKick1, kWatchdogKick1Word);
}

// Kicks before each control write, so callers need no kick of their own. If the kick fails, the
// control register is not touched.
bool CZYL4Card::WriteWatchdogControl(uint32_t value, uint32_t mask, uint32_t shift) {
    return KickSdiWatchdog() && WriteRegister(kRegSDIWatchdogControlStatus, value, mask, shift);
}

bool CZYL4Card::SetSdiRelayControl12(uint32_t control) {
    // Just kRelayThroughDevice sets the bit; any other value clears it and is not reported as an
    // error.
    return WriteControlBit(*this, kSdiRelay12Control, control == kRelayThroughDevice);
}

bool CZYL4Card::SetSdiRelayControl34(uint32_t control) {
    return WriteControlBit(*this, kSdiRelay34Control, control == kRelayThroughDevice);
}

bool CZYL4Card::GetSdiRelayControl12(uint32_t& control) const { return ReadField(kSdiRelay12Control, control); }
bool CZYL4Card::GetSdiRelayControl34(uint32_t& control) const { return ReadField(kSdiRelay34Control, control); }

// The position is a field of its own, apart from the control bit that the setters write, so the
// two can be compared.
bool CZYL4Card::GetSdiRelayPosition12(uint32_t& position) const { return ReadField(kSdiRelay12Position, position); }
bool CZYL4Card::GetSdiRelayPosition34(uint32_t& position) const { return ReadField(kSdiRelay34Position, position); }

bool CZYL4Card::SetSdiRelayWatchdogEnable12(bool enable) { return WriteControlBit(*this, kSdiRelay12Watchdog, enable); }
bool CZYL4Card::SetSdiRelayWatchdogEnable34(bool enable) { return WriteControlBit(*this, kSdiRelay34Watchdog, enable); }

bool CZYL4Card::GetSdiRelayWatchdogEnable12(bool& enabled) const { return ReadField(kSdiRelay12Watchdog, enabled); }
bool CZYL4Card::GetSdiRelayWatchdogEnable34(bool& enabled) const { return ReadField(kSdiRelay34Watchdog, enabled); }

// The timeout is not in the control register and so does not pass through WriteWatchdogControl;
// the kick has to be made here.
bool CZYL4Card::SetSdiWatchdogTimeout(uint32_t ticks) { return KickSdiWatchdog() && WriteField(kTimeout, ticks); }
bool CZYL4Card::GetSdiWatchdogTimeout(uint32_t& ticks) const { return ReadField(kTimeout, ticks); }

bool CZYL4Card::GetSdiWatchdogStatus(uint32_t& status) const { return ReadField(kSdiWatchdogStatus, status); }

// The watchdog is enabled last, once it has its timeout.
bool CZYL4Card::SetSdiWatchdogState(const ZYL4SdiWatchdogState& state) {
    // The chain stops at the first failure and keeps what was already written, so a failed timeout
    // leaves both enable bits as they were. The positions and the status in the state are readings
    // and are not written.
    return SetSdiRelayControl12(state.relayControl12) && SetSdiRelayControl34(state.relayControl34) &&
           SetSdiWatchdogTimeout(state.timeout) && SetSdiRelayWatchdogEnable12(state.watchdogEnable12) &&
           SetSdiRelayWatchdogEnable34(state.watchdogEnable34);
}

bool CZYL4Card::GetSdiWatchdogState(ZYL4SdiWatchdogState& state) const {
    // Gathered in a local copy, because the chain can stop half way; the caller's state is
    // replaced as a whole or not at all.
    ZYL4SdiWatchdogState read;
    const bool complete = GetSdiRelayControl12(read.relayControl12) && GetSdiRelayControl34(read.relayControl34) &&
                          GetSdiRelayPosition12(read.relayPosition12) && GetSdiRelayPosition34(read.relayPosition34) &&
                          GetSdiWatchdogStatus(read.watchdogStatus) &&
                          GetSdiRelayWatchdogEnable12(read.watchdogEnable12) &&
                          GetSdiRelayWatchdogEnable34(read.watchdogEnable34) && GetSdiWatchdogTimeout(read.timeout);
    if (complete) state = read;
    return complete;
}
